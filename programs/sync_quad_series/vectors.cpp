// vec_xyz and xyz_vec: vectors of three components split into three arrays
// and joined again.
#include "programs/sync_quad_series/alitime_internal.hpp"
#include "programs/sync_quad_series/lib_alitime.hpp"

namespace lib_alitime {

// Converts vectors between one interleaved array (x, y, z, x, y, z and so on) and three component
// arrays; over the first nbp vectors the two routines undo each other. Both pass all four sizes to
// require_size before their loop starts.
void vec_xyz(std::span<const float> vecti, std::span<float> xini, std::span<float> yini, std::span<float> zini,
             std::int32_t nbp) {
  detail::require_size(detail::routine_vec_xyz, "vecti", vecti.size(), nbp, 3);
  detail::require_size(detail::routine_vec_xyz, "xini", xini.size(), nbp);
  detail::require_size(detail::routine_vec_xyz, "yini", yini.size(), nbp);
  detail::require_size(detail::routine_vec_xyz, "zini", zini.size(), nbp);
  for (std::size_t j = 0; j < static_cast<std::size_t>(nbp); ++j) {
    // Vector j, counted from 0, occupies elements 3j to 3j + 2: j = 2 reads vecti[6], vecti[7] and
    // vecti[8].
    xini[j] = vecti[3 * j];
    yini[j] = vecti[3 * j + 1];
    zini[j] = vecti[3 * j + 2];
  }
}

void xyz_vec(std::span<const float> xini, std::span<const float> yini, std::span<const float> zini,
             std::span<float> vecti, std::int32_t nbp) {
  // The loop writes up to vecti[3 * nbp - 1], hence the factor 3 in this check alone.
  detail::require_size(detail::routine_xyz_vec, "vecti", vecti.size(), nbp, 3);
  detail::require_size(detail::routine_xyz_vec, "xini", xini.size(), nbp);
  detail::require_size(detail::routine_xyz_vec, "yini", yini.size(), nbp);
  detail::require_size(detail::routine_xyz_vec, "zini", zini.size(), nbp);
  for (std::size_t j = 0; j < static_cast<std::size_t>(nbp); ++j) {
    vecti[3 * j] = xini[j];
    vecti[3 * j + 1] = yini[j];
    vecti[3 * j + 2] = zini[j];
  }
}

}  // namespace lib_alitime
