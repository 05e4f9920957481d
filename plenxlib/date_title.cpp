// The date title: year, month name, day and the day number from 1950 or 2000.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "plenxlib/clock.hpp"
#include "plenxlib/date_title.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/list_output.hpp"
#include "time/timelib.hpp"

namespace plenx {
namespace {

// Columns of the day number: one or two more than its digits, by the
// rounded logarithm; 2 for day 0, whose logarithm gives no width.
std::int32_t day_number_width(std::int32_t jd00) {
  const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(jd00));
  if (magnitude == 0) return 2;
  const float lg = std::log10(static_cast<float>(magnitude));
  return static_cast<std::int32_t>(lg + 0.5f) + 2;
}

}  // namespace

void cdattit_(std::int32_t iyear, std::int32_t imon, std::int32_t iday, std::string& dattit) {
  std::int32_t jd00 = 0;
  if (iyear >= 2000) {
    timelib::cojd00(iyear, imon, iday, jd00);
  } else {
    timelib::cojd50(iyear, imon, iday, jd00);
  }
  const std::int32_t idec = day_number_width(jd00);
  rt::print("jd00,idec=", jd00, idec);

  std::string month(9, ' ');
  cmoncar_(imon, month);
  const std::string_view name = rt::trim_right(month);

  const std::string format =
      rt::fit("(i4.4,1x,a,1x,i2.2,\"   (Julian day \",I" + std::to_string(idec) + ",\")\")", 80);
  rt::print("format=", format);

  const std::string title = rt::fmt::format_line(format, iyear, name, iday, jd00);
  rt::fit_into(dattit, title, std::max(dattit.size(), title.size()));
  rt::print("dattit=", rt::trim_right(dattit));
}

}  // namespace plenx
