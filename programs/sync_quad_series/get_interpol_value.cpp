// get_interpol_value: one vector at one ISO time, between the first pair of
// samples that encloses it (millisecond resolution), with no gap test.
#include "programs/sync_quad_series/alitime_internal.hpp"
#include "programs/sync_quad_series/lib_alitime.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"

namespace lib_alitime {
namespace {

// Seconds of the day of a time text, in single precision.
float seconds_of_day(std::string_view datiso) {
  // The date is decoded along with the rest but not passed on, so the result depends on the time
  // of day alone.
  std::int32_t year = 0, month = 0, day = 0, ih = 0, im = 0, is = 0, ims = 0, imc = 0;
  timelib::decode_datiso(datiso, year, month, day, ih, im, is, ims, imc);
  float decsec = 0.0f;
  timelib::codecsec(0, ih, im, is, ims, imc, decsec);
  return decsec;
}

}  // namespace

// j1 is the 1-based sample where the search starts, and it is changed only when it is not
// positive. On success k1 and k2 give the pair used; when no pair is found, both are 0, the vector
// is zero and ierr is 1.
void get_interpol_value(std::string_view datiso, std::span<const std::string> datiso_arr,
                        std::span<const float> vectim_arr, std::int32_t nbloc, std::int32_t& j1,
                        std::array<float, 3>& val_xyz, std::int32_t& k1, std::int32_t& k2, std::int32_t& ierr) {
  k1 = 0;
  k2 = 0;
  ierr = 0;
  if (j1 <= 0) {
    rt::print("*** warning get_interpol_value : j1 =", j1);
    rt::print("    J1 set to 1");
    j1 = 1;
  }
  // Both sizes are checked before the search indexes the arrays. A count of 0 or 1 passes but
  // leaves no pair to try, so it ends in the warning below.
  detail::require_size(detail::routine_get_interpol_value, "datiso_arr", datiso_arr.size(), nbloc);
  detail::require_size(detail::routine_get_interpol_value, "vectim_arr", vectim_arr.size(), nbloc, 3);
  for (std::int64_t j = j1; j < nbloc; ++j) {
    std::int32_t after_first = 0, before_second = 0;
    timelib::compare_datiso(datiso, datiso_arr[static_cast<std::size_t>(j - 1)], after_first);
    timelib::compare_datiso(datiso, datiso_arr[static_cast<std::size_t>(j)], before_second);
    // Both ends count as inside. A time equal to a sample shared by two pairs takes the earlier
    // pair: with samples at 1, 2 and 3 s, a search from the first for 2 s gives samples 1 and 2.
    if (after_first <= 0 && before_second >= 0) {
      k1 = static_cast<std::int32_t>(j);
      k2 = static_cast<std::int32_t>(j + 1);
      break;
    }
  }
  // Leaving here matters, since k1 - 1 would wrap round to a huge index further down.
  if (k1 == 0) {
    rt::print("*** warning get_interpol_value : k1 or k2=0");
    rt::print("    values set to 0.");
    val_xyz = {0.0f, 0.0f, 0.0f};
    ierr = 1;
    return;
  }
  const float decsec0 = seconds_of_day(datiso);
  const float decsec1 = seconds_of_day(datiso_arr[static_cast<std::size_t>(k1 - 1)]);
  const float decsec2 = seconds_of_day(datiso_arr[static_cast<std::size_t>(k2 - 1)]);
  // Two samples at one time: the first one's vector.
  const float fac = decsec2 == decsec1 ? 0.0f : (decsec0 - decsec1) / (decsec2 - decsec1);
  for (std::size_t c = 0; c < 3; ++c) {
    // Vectors lie one after another, three floats each, so sample 2 starts at index 3. With
    // samples at 10 s and 14 s and a time of 11 s, fac is 0.25, and components 2 and 6 give 3.
    const float v1 = vectim_arr[3 * static_cast<std::size_t>(k1 - 1) + c];
    const float v2 = vectim_arr[3 * static_cast<std::size_t>(k2 - 1) + c];
    val_xyz[c] = v1 + (v2 - v1) * fac;
  }
}

}  // namespace lib_alitime
