/*
 * Turns an open text file into records of an hour and three reals. The count is read first and
 * sets how many lines the loop asks for; each line is then split after its first "Z", the left
 * part going through hours_of_day and the rest through the free-form reader. Reading stops at the
 * first failure, which is told by the returned status and a problem text to which the caller can
 * add the file's name. The unit must be open and stand at the start of the file.
 */
#include "programs/plot_quad_dynspec/plain_records.hpp"

#include <algorithm>

#include "runtime/fixed_text.hpp"
#include "runtime/free_input.hpp"
#include "runtime/units.hpp"
#include "time/timelib.hpp"

namespace plot_quad_dynspec {
namespace {

constexpr std::size_t line_length = 255;
// The full width of a date such as 2020-02-05T15:00:00.000000Z, final "Z" included.
constexpr std::size_t date_length = 27;
// Records reserved ahead at most: a count alone never sizes the memory.
constexpr std::int32_t reserve_limit = 1 << 16;

}  // namespace

float hours_of_day(std::string_view datiso) {
  std::int32_t iyear = 0, imon = 0, iday = 0, ih = 0, im = 0, is = 0, ims = 0, imc = 0;
  timelib::decode_datiso(datiso, iyear, imon, iday, ih, im, is, ims, imc);
  // For example 15:30:36 gives 15 + 0.5 + 0.01 = 15.51. The day is dropped, so times after
  // midnight start again from 0.
  return (static_cast<float>(ih) + static_cast<float>(im) / 60.0f) + static_cast<float>(is) / 3600.0f;
}

// On a failure, records keeps the lines read before it, so the status must be tested before they
// are used.
PlainStatus read_plain_records(int unit, std::int32_t& count, std::vector<PlainRecord>& records,
                               std::string& problem) {
  records.clear();
  std::string detail;
  const rt::FreeTarget target[] = {rt::free_target(count)};
  const rt::ReadStatus status = rt::read_free_unit(unit, std::span<const rt::FreeTarget>(target), &detail);
  if (status == rt::ReadStatus::end) {
    problem = "the file ends before its record count";
    return PlainStatus::failure;
  }
  if (status == rt::ReadStatus::error) {
    problem = "the record count cannot be read (" + detail + ")";
    return PlainStatus::failure;
  }
  if (count < 0) {
    problem = "the record count " + std::to_string(count) + " is negative";
    return PlainStatus::failure;
  }
  // A count of a million reserves 65536 records; the vector grows beyond that only as lines are
  // really read.
  records.reserve(static_cast<std::size_t>(std::min(count, reserve_limit)));
  std::string line;
  // A "/" in a record leaves the values of the record before.
  std::array<float, 3> values{};
  for (std::int32_t i = 1; i <= count; ++i) {
    if (!rt::units::read_line(unit, line, line_length)) {
      problem = "the file ends after " + std::to_string(i - 1) + " of its " + std::to_string(count) + " records";
      return PlainStatus::failure;
    }
    const std::size_t z = line.find('Z');
    // k is the length of the date part: a "Z" at index 26 gives 27. Without a "Z" it is 0, so the
    // date text handed on is blank.
    const std::size_t k = z == std::string::npos ? 0 : z + 1;
    PlainRecord rec;
    rec.hours = hours_of_day(rt::fit(std::string_view(line).substr(0, k), date_length));
    const rt::ReadStatus read = rt::read_free_text(std::string_view(line).substr(k), values[0], values[1], values[2]);
    if (read != rt::ReadStatus::ok) {
      problem = "record " + std::to_string(i) + " does not hold three numbers after its date: \"" +
                std::string(rt::trim_right(line)) + "\"";
      return PlainStatus::failure;
    }
    rec.values = values;
    records.push_back(rec);
  }
  return PlainStatus::ok;
}

}  // namespace plot_quad_dynspec
