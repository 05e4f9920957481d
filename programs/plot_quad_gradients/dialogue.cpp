// The two questions and the parameter titles.
#include "programs/plot_quad_gradients/plot_quad_gradients.hpp"
#include "runtime/runtime.hpp"

namespace quadgrad {

// Asks for the two window times, and cuts the parameter titles, once the result file has been
// read, to the text after their first colon.
void ask_questions(Run& run) {
  rt::print(std::string(72, '-') + " ");
  rt::print("datiso1 ? ex:2020-02-05T15:00:00.000000Z");
  run.datiso1 = rt::ask_echoed_line(rt::iso_time_length, "datiso1");
  rt::print("datiso2 ? ex:2020-02-08T05:32:00.000000Z");
  run.datiso2 = rt::ask_echoed_line(rt::iso_time_length, "datiso2");
}

std::string cut_title(const std::string& title) {
  const std::size_t colon = title.find(':');
  if (colon == std::string::npos) return title;
  // Fitted back to the old length: "ab:cd" becomes "cd" padded to five characters.
  return rt::fit(std::string_view(title).substr(colon + 1), title.size());
}

void cut_titles(Run& run) {
  for (std::string& t : run.q.titpar) t = cut_title(t);
}

}  // namespace quadgrad
