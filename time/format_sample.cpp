// A format text built from a sample line of numbers.
#include <cstddef>
#include <string>
#include <vector>

#include "runtime/fixed_text.hpp"
#include "time/timelib.hpp"

namespace timelib {
namespace {

constexpr std::size_t sample_length = 255;

std::size_t digits_in(std::string_view s) {
  std::size_t n = 0;
  for (char c : s)
    if (c >= '0' && c <= '9') ++n;
  return n;
}

// The edit descriptor of one token: E, F or I with the token's width.
std::string descriptor_of(std::string_view token) {
  const std::size_t point = token.find('.');
  const std::size_t upper_e = token.find('E');
  const std::size_t lower_e = token.find('e');
  const bool has_point = point != std::string_view::npos;
  const std::string width = std::to_string(token.size());
  // A capital E alone marks an exponent, but a small e needs a point as well: 1E5 gives E3.0, 1e5
  // gives I3.
  if (upper_e != std::string_view::npos || (lower_e != std::string_view::npos && has_point)) {
    const std::size_t exponent = upper_e != std::string_view::npos ? upper_e : lower_e;
    std::size_t decimals = 0;
    // Only digits between point and exponent count: 25 in 1.25E+03, giving E8.2.
    if (has_point && point < exponent) decimals = digits_in(token.substr(point + 1, exponent - point - 1));
    return "E" + width + "." + std::to_string(decimals);
  }
  if (has_point) return "F" + width + "." + std::to_string(digits_in(token.substr(point + 1)));
  return "I" + width;
}

}  // namespace

// Splits the sample at blanks, describes each token and merges equal neighbours under a repeat
// count: "1.5 2.5 10" becomes (2F3.1,1I2). A blank sample gives ().
void coforstr(std::string_view str, std::string& format) {
  // A token crossing the cut is measured by the part that remains.
  const std::string_view sample = str.substr(0, std::min(str.size(), sample_length));
  std::vector<std::string> descriptors;
  std::size_t pos = 0;
  while (pos < sample.size()) {
    if (sample[pos] == ' ') {
      ++pos;
      continue;
    }
    std::size_t end = sample.find(' ', pos);
    if (end == std::string_view::npos) end = sample.size();
    descriptors.push_back(descriptor_of(sample.substr(pos, end - pos)));
    pos = end;
  }
  std::string text = "(";
  for (std::size_t i = 0; i < descriptors.size();) {
    // Only adjacent equals merge, which keeps the order of the values.
    std::size_t run = 1;
    while (i + run < descriptors.size() && descriptors[i + run] == descriptors[i]) ++run;
    if (i > 0) text += ",";
    text += std::to_string(run) + descriptors[i];
    i += run;
  }
  text += ")";
  // The length format has on entry is the target size, so the caller sets it beforehand.
  rt::fit_into(format, text, format.size());
}

}  // namespace timelib
