// Checking and comparing ISO date texts.
#include <array>
#include <cstdint>
#include <string>

#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "time/fields.hpp"
#include "time/timelib.hpp"

namespace timelib {
namespace {

using namespace detail;

struct FieldLimit {
  int32_t limit;
  std::size_t first, last;  // digit positions, 1-based
};

// Upper limits in the order they are tested: year, month, day, hour, minute,
// second, millisecond, microsecond.
constexpr std::array<FieldLimit, 8> limits = {{{5000, 1, 4},
                                               {12, 6, 7},
                                               {31, 9, 10},
                                               {24, 12, 13},
                                               {60, 15, 16},
                                               {60, 18, 19},
                                               {999, 21, 23},
                                               {999, 24, 26}}};

constexpr std::string_view separators = "    -  -  T  :  :  .      ";

// Marker line: the separators standing before the field and "X" under its digits.
std::string marker_line(const FieldLimit& f) {
  std::string line(datiso_length, ' ');
  for (std::size_t p = 1; p < f.first; ++p) line[p - 1] = separators[p - 1];
  for (std::size_t p = f.first; p <= f.last; ++p) line[p - 1] = 'X';
  return line;
}

// Digits of the given positions read as one integer (at most 9 characters).
// A blank after the first digit counts as 0, as does a position past the end
// of a shorter text, so that "06Z" and date-only texts compare as whole
// seconds and midnight instead of shifting their digits. Other characters are
// an input failure of the run.
int32_t digits_as_integer(std::string_view text, std::initializer_list<std::pair<std::size_t, std::size_t>> spans) {
  std::string buffer;
  for (auto [first, last] : spans)
    for (std::size_t p = first; p <= last; ++p) buffer.push_back(p <= text.size() ? text[p - 1] : ' ');
  const std::size_t n = buffer.size();
  std::size_t start = 0;
  while (start < n && buffer[start] == ' ') ++start;
  for (std::size_t i = start; i < n; ++i)
    if (buffer[i] == ' ') buffer[i] = '0';
  const std::string_view digits(buffer.data(), n);
  int32_t v = 0;
  if (!read_int_field(digits, v))
    rt::io_failure("input failure: compare_datiso cannot read \"" + std::string(digits) + "\" as an integer in \"" +
                   std::string(text) + "\"");
  return v;
}

int32_t order_of(int32_t a, int32_t b) { return a < b ? 1 : (a > b ? -1 : 0); }

// The last field (year .. microsecond) over its upper limit; null when none is.
const FieldLimit* last_field_over_limit(const std::array<int32_t, 8>& fields) {
  const FieldLimit* failed = nullptr;
  for (std::size_t i = 0; i < limits.size(); ++i)
    if (fields[i] > limits[i].limit) failed = &limits[i];
  return failed;
}

}  // namespace

void check_datiso(std::string_view datiso) {
  std::array<int32_t, 8> f{};
  decode_datiso(datiso, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
  const FieldLimit* failed = last_field_over_limit(f);
  if (failed == nullptr) return;
  const std::string stars(datiso_length, '*');
  rt::put(stars);
  rt::put(datiso);
  rt::put(marker_line(*failed));
  rt::put(stars);
  rt::print("check_datiso    *** ABORTED ! iso date not correct ***");
  rt::stop_error(stop_check_datiso);
}

bool datiso_fields_within_limits(const std::array<int32_t, 8>& fields) {
  return last_field_over_limit(fields) == nullptr;
}

void compare_datiso(std::string_view datiso1, std::string_view datiso2, int32_t& icomp) {
  icomp = 0;
  const int32_t date1 = digits_as_integer(datiso1, {{1, 4}, {6, 7}, {9, 10}});
  const int32_t date2 = digits_as_integer(datiso2, {{1, 4}, {6, 7}, {9, 10}});
  icomp = order_of(date1, date2);
  if (icomp != 0) return;
  const int32_t time1 = digits_as_integer(datiso1, {{12, 13}, {15, 16}, {18, 19}, {21, 23}});
  const int32_t time2 = digits_as_integer(datiso2, {{12, 13}, {15, 16}, {18, 19}, {21, 23}});
  icomp = order_of(time1, time2);
}

}  // namespace timelib
