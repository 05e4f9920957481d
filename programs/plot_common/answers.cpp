/*
 * Turns the plotters' dialogue answers into usable values: paths are cut from the end left after
 * trimming blanks, and window answers are settled against the indexes of the current file.
 * settle_answers drives the second part: it reads the first and last index, applies the rules,
 * checks both results and prints them. It needs zsf::data_index still filled, so it has to run
 * before load_records, which releases that table.
 */
#include "programs/plot_common/answers.hpp"

#include "runtime/runtime.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace plot_common {

std::string path_suffix(std::string_view path) {
  const std::string_view trimmed = rt::trim_right(path);
  return std::string(trimmed.substr(trimmed.size() < 3 ? 0 : trimmed.size() - 3));
}

bool has_zsf_suffix(std::string_view path) { return path_suffix(path) == "zsf"; }

std::string path_less_suffix(std::string_view path) {
  const std::string_view trimmed = rt::trim_right(path);
  return std::string(trimmed.substr(0, trimmed.size() < 4 ? 0 : trimmed.size() - 4));
}

void apply_answer_rules(std::string& datiso1, std::string& datiso2, std::string_view first,
                        std::string_view last) {
  const std::size_t len = datiso1.size();
  if (!datiso1.empty() && datiso1[0] == '0') datiso1 = rt::fit(first, len);
  if (!datiso2.empty() && datiso2[0] == '0') datiso2 = rt::fit(last, datiso2.size());
  // This test sees the results of the "0" rules: a first answer "0" with a second equal to the
  // file's first index gives two equal texts here, so the whole file is taken.
  if (datiso1 == datiso2) {
    datiso1 = rt::fit(first, len);
    datiso2 = rt::fit(last, datiso2.size());
  }
}

void print_window_times(std::string_view first, std::string_view last, std::string_view datiso1,
                        std::string_view datiso2) {
  rt::put("");
  rt::print("datiso1 in the file:", first);
  rt::print("datiso1 in the file:", last);
  rt::put("");
  rt::print("datiso1 asked:", datiso1);
  rt::print("datiso2 asked:", datiso2);
}

void settle_answers(std::string& datiso1, std::string& datiso2, std::int32_t nbloc) {
  const std::string first = zsf::data_index(1);
  const std::string last = zsf::data_index(nbloc);
  apply_answer_rules(datiso1, datiso2, first, last);
  timelib::check_datiso(datiso1);
  timelib::check_datiso(datiso2);
  print_window_times(first, last, datiso1, datiso2);
}

}  // namespace plot_common
