// The library's stop lines, its array checks, the millisecond of the day, the
// allowed gap and the choice of the reference series.
#include <cmath>
#include <limits>
#include <string>

#include "programs/sync_quad_series/alitime_internal.hpp"
#include "programs/sync_quad_series/lib_alitime.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"

namespace lib_alitime {
namespace detail {

std::string reason_line(const Routine& routine, std::string_view reason) {
  return rt::list_line("***lib_alitime/", routine.name, ": ", reason);
}

// The stop text is that of the routine passed in, so the log names the caller and not this check.
void require_size(const Routine& routine, std::string_view array, std::size_t size, std::int64_t count,
                  std::int64_t per_item) {
  // The size is divided instead of multiplying the count, so no product can overflow. With 8
  // elements and 3 per item, 8 / 3 gives 2: a count of 2 fits and 3 does not. A zero count fits
  // any array, even an empty one, and per_item must not be zero.
  const bool fits = count >= 0 && (count == 0 || static_cast<std::uint64_t>(count) <=
                                                     size / static_cast<std::uint64_t>(per_item));
  if (fits) return;
  const std::string reason = std::string(array) + " holds " + std::to_string(size) +
                             " values, too few for a count of " + std::to_string(count);
  rt::abort_with({reason_line(routine, reason), program_aborted_line}, routine.stop_text);
}

}  // namespace detail

// Only ih, im, is and ims enter the result: 01:02:03.004 gives 3600000 + 120000 + 3000 + 4 =
// 3723004. The sum is made in 64 bits so that an out-of-range field is reported instead of
// overflowing.
std::int32_t milday_of(std::string_view datiso) {
  std::int32_t year = 0, month = 0, day = 0, ih = 0, im = 0, is = 0, ims = 0, imc = 0;
  timelib::decode_datiso(datiso, year, month, day, ih, im, is, ims, imc);
  const std::int64_t milday = std::int64_t{ih} * 3600000 + std::int64_t{im} * 60000 + std::int64_t{is} * 1000 + ims;
  if (milday < std::numeric_limits<std::int32_t>::min() || milday > std::numeric_limits<std::int32_t>::max()) {
    const std::string reason = "the time " + std::string(rt::trim_right(datiso)) + " gives " + std::to_string(milday) +
                               " milliseconds of the day, beyond 32 bits";
    rt::abort_with({detail::reason_line(detail::routine_milday, reason), detail::program_aborted_line},
                   detail::routine_milday.stop_text);
  }
  return static_cast<std::int32_t>(milday);
}

// mdtma is written only when the result is true. An interval of 0.125 s gives 187.5 and so a limit
// of 187; one of 0.0005 s gives 0.75 and is refused.
bool gap_limit(float dt, std::int32_t& mdtma) {
  // Each product rounded to single precision, as the interval is kept.
  const float gap_seconds = 1.5f * dt;
  const float gap_millis = gap_seconds * 1000.0f;
  // The negated test also refuses NaN, which a plain "less than 1" would let through. The upper
  // bound is 2 to the power 31, which a float holds exactly, unlike 2147483647; anything below it
  // converts to 32 bits without overflow.
  if (!(gap_millis >= 1.0f) || gap_millis >= 2147483648.0f) return false;
  mdtma = static_cast<std::int32_t>(std::trunc(gap_millis));
  return true;
}

// The result counts from 1, so callers subtract 1 to index. The >= lets a later series win a tie:
// first times of 1000, 3000, 2000, 3000 move iref to 2 and then to 4.
std::int32_t reference_series(const std::array<std::int32_t, 4>& first_mils) {
  std::int32_t iref = 1;
  for (std::int32_t k = 2; k <= 4; ++k)
    if (first_mils[static_cast<std::size_t>(k - 1)] >= first_mils[static_cast<std::size_t>(iref - 1)]) iref = k;
  return iref;
}

}  // namespace lib_alitime
