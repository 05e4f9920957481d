/*
 * Holds the failure path shared by the signal routines. The three checks return silently when
 * their condition holds and otherwise end in fail, which prints the reason before stopping the
 * run. Callers can therefore index and shift without testing again.
 */
#include "signal/checks.hpp"

#include <cmath>
#include <string>

#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"

namespace sig::detail {

void fail(std::string_view routine, std::string_view why) {
  rt::put(" *** " + std::string(routine) + ": " + std::string(why));
  rt::stop_error("lib_deconvo.o / " + rt::fit(routine, 19) + ": *** ERROR !! Program aborted !");
}

void require_count(std::string_view routine, std::string_view array,
                   std::size_t have, std::int64_t need) {
  // A zero or negative need passes; testing the sign first keeps -1 from becoming a huge unsigned
  // value.
  if (need > 0 && static_cast<std::uint64_t>(need) > have) {
    fail(routine, "array " + std::string(array) + " holds " + std::to_string(have) +
                      " values, " + std::to_string(need) + " needed");
  }
}

void require_fft_size(std::string_view routine, std::int32_t n, std::int32_t m,
                      std::size_t dss_size, std::size_t dcs_size) {
  // The range of m is tested first because shifting by a negative or too large count is undefined.
  if (m < 0 || m > 30 || n != (std::int32_t{1} << m)) {
    fail(routine, "transform size n=" + std::to_string(n) + " is not 2**m with m=" +
                      std::to_string(m));
  }
  require_count(routine, "dss", dss_size, m);
  require_count(routine, "dcs", dcs_size, m);
}

std::int32_t trunc_to_int32(std::string_view routine, std::string_view what, double v) {
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(v > -2147483649.0 && v < 2147483648.0)) {
    fail(routine, std::string(what) + " is not a finite 32-bit number");
  }
  return static_cast<std::int32_t>(v);
}

}  // namespace sig::detail
