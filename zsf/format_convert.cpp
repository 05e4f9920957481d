// Format texts between their write form (a field separator written as the
// quoted comma ,",",) and their read form (the separator's column skipped).
#include <string>
#include <string_view>

#include "runtime/fixed_text.hpp"
#include "zsf/internal.hpp"
#include "zsf/lib_rw_zsf.hpp"

namespace zsf {
namespace {

constexpr std::string_view quoted_comma = ",\",\",";  // ,",",

void store(std::string& out, std::string_view result) {
  result = rt::trim_right(result);
  if (out.empty()) {
    out.assign(result);
  } else {
    rt::fit_into(out, result, out.size());
  }
}

}  // namespace

void zsf_format_w_to_r(std::string_view format_w, std::string& format_r) {
  std::string work = rt::fit(format_w, detail::line_len);
  for (std::size_t k = work.find(quoted_comma); k != std::string::npos; k = work.find(quoted_comma))
    work.replace(k, quoted_comma.size(), ", 1x,");
  store(format_r, work);
}

// ",1x" followed by a comma becomes the quoted comma ,",",. When something
// else follows (the closing parenthesis of "(a27,1x)"), that character is kept
// after the quoted comma ,"," so the result stays a complete format text.
void zsf_format_r_to_w(std::string_view format_r, std::string& format_w) {
  std::string work = rt::fit(format_r, detail::line_len);
  for (std::size_t k = work.find(",1x"); k != std::string::npos; k = work.find(",1x")) {
    const bool comma_follows = k + 3 < work.size() && work[k + 3] == ',';
    if (comma_follows) {
      work.replace(k, 4, quoted_comma);  // four characters become five
    } else {
      work.replace(k, 3, ",\",\"");  // ,"," : three characters become four
    }
    work.resize(detail::line_len);
  }
  store(format_w, work);
}

}  // namespace zsf
