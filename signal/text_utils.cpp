// Text helpers: path split, case conversion, the bell, and the edit
// descriptor decoder and encoder.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "signal/utility.hpp"

namespace util {

namespace {

// Works on fixed-length, blank-padded text. Path splitting pads the input to a work field, strips
// it from the left until just the name remains, and derives the directory from the lengths. The
// descriptor decoder picks characters out by position and passes the digits to a shared reader.
// The functions keep no state between calls, so their order does not matter.
constexpr std::size_t path_length = 255;

// The copy without everything up to its first "/", kept to np positions.
std::string after_first_slash(const std::string& copy, std::size_t np) {
  const std::size_t k = copy.find('/');
  // Text without a slash comes back unchanged, so surplus passes in basename do no harm.
  if (k == std::string::npos) return copy;
  const std::size_t from = k + 1;
  const std::string tail = from < np ? copy.substr(from, np - from) : std::string();
  return rt::fit(tail, path_length);
}

// A number in a fixed field: blanks count as nothing, digits only.
int32_t read_digits(std::string_view field) {
  int32_t value = 0;
  for (char ch : field) {
    // Skipping blanks lets " 5" and "5 " both give 5, and an all-blank field gives 0.
    if (ch == ' ') continue;
    if (ch < '0' || ch > '9') {
      rt::io_failure("udecfor: bad integer in edit descriptor field \"" + std::string(field) +
                     "\"");
    }
    value = value * 10 + (ch - '0');
  }
  return value;
}

}  // namespace

void basename(std::string_view path, std::string& dir, int32_t& nd, std::string& name,
              int32_t& nf) {
  std::string copy = rt::fit(path, path_length);
  const std::size_t np = rt::len_trim(copy);
  // np characters hold at most np slashes, so np passes suffice. For "a/b/cd" (np 6) the copy
  // becomes "b/cd", then "cd": nf is 2 and dir is the first 6 - 2 - 1 = 3 characters, "a/b".
  for (std::size_t pass = 0; pass < np; ++pass) copy = after_first_slash(copy, np);
  const std::size_t name_length = rt::len_trim(copy);
  nf = static_cast<int32_t>(name_length);
  name = rt::fit(copy, name.size());
  const std::size_t dir_length = np > name_length ? np - name_length - 1 : 0;
  dir = rt::fit(rt::fit(path, path_length).substr(0, dir_length), dir.size());
  nd = static_cast<int32_t>(rt::len_trim(dir));
  // Both lengths plus one slash must give np. A path with no slash prints this line, yet its
  // results are still returned.
  if (static_cast<std::size_t>(nd) + name_length + 1 != np) {
    rt::print("!!!, np,nd,nf=", static_cast<int32_t>(np), nd, nf);
  }
}

void ringbel() { rt::print(std::string(1, '\a')); }

void upper_case(std::string& string, int32_t nc) {
  const std::size_t n = nc > 0 ? std::min<std::size_t>(static_cast<std::size_t>(nc), string.size()) : 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (string[i] >= 'a' && string[i] <= 'z') string[i] = static_cast<char>(string[i] - 32);
  }
}

void lower_case(std::string& string, int32_t nc) {
  const std::size_t n = nc > 0 ? std::min<std::size_t>(static_cast<std::size_t>(nc), string.size()) : 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (string[i] >= 'A' && string[i] <= 'Z') string[i] = static_cast<char>(string[i] + 32);
  }
}

void udecfor(std::string_view format, std::string& ifg, int32_t& n, int32_t& nd) {
  // Padding to 8 characters keeps the fixed positions up to s[7] readable for short input.
  const std::string s = rt::fit(format, 8);
  // s(k) of the description is s[k - 1]; field(a, b) is s(a..b).
  auto field = [&s](int a, int b) { return std::string_view(s).substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1)); };
  ifg = rt::fit(std::string_view(&s[1], 1), ifg.size());
  if (s[1] == 'i') {
    nd = 0;
    // "(i5)" closes at s[3] and "(i12)" at s[4]; if neither matches, n keeps the caller's value.
    if (s[3] == ')') n = read_digits(field(3, 3));
    if (s[4] == ')') n = read_digits(field(3, 4));
    return;
  }
  if (s[3] == '.') {
    n = read_digits(field(3, 3));
    nd = read_digits(field(5, 5));
    return;
  }
  // "(f10.3)" closes at s[6], giving 10 and 3; "(f12.10)" closes at s[7], giving 12 and 10.
  if (s[6] == ')') {
    n = read_digits(field(3, 4));
    nd = read_digits(field(6, 6));
  }
  if (s[7] == ')') {
    n = read_digits(field(3, 4));
    nd = read_digits(field(6, 7));
  }
}

void uencfor(std::string& format, char /*ifg*/, int32_t /*n*/, int32_t /*nd*/) {
  if (format.size() < 8) rt::print("UENCFOR : *** ABORTED ! FORMAT < 8 CHARACTERS ***");
  rt::stop_error("lib_utility.o / uencfor            : *** ERROR !! Program aborted !");
}

}  // namespace util
