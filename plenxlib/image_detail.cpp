#include "plenxlib/image_detail.hpp"

#include <string>

#include "plenxlib/line_attributes.hpp"
#include "plenxlib/messages.hpp"
#include "plenxlib/state.hpp"

namespace plenx::image_detail {

std::size_t matrix_count(std::string_view routine, std::size_t have, std::int64_t nx,
                         std::int64_t ny) {
  if (nx <= 0 || ny <= 0) return 0;
  const std::int64_t need = nx * ny;  // both below 2^31: no overflow in 64 bits
  if (static_cast<std::uint64_t>(need) > have)
    uperror_(std::string(routine) + ": array smaller than nx*ny (" + std::to_string(have) + " < " +
             std::to_string(need) + ")");
  return static_cast<std::size_t>(need);
}

std::int32_t level_of(float t, std::int32_t n) {
  if (n < 1) return 1;
  if (!(t >= 0.0f)) return 1;  // negative or not a number
  if (t >= static_cast<float>(n)) return n;
  const auto level = static_cast<std::int32_t>(t) + 1;
  return level > n ? n : level;
}

namespace {

// The fraction times 255 truncated; values far outside 0..1 (or not a
// number) are first brought to just outside, where crgbico_ limits them.
std::int32_t component(float fraction) {
  float v = fraction * 255.0f;
  if (!(v >= -1.0f)) v = -1.0f;
  if (v > 256.0f) v = 256.0f;
  return static_cast<std::int32_t>(v);
}

}  // namespace

std::int32_t map_level_code(std::int32_t level) {
  const auto k = static_cast<std::size_t>(level - 1);
  float r = 0.0f, g = 0.0f, b = 0.0f;
  chsbrgb_(colmap.hueu[k], colmap.satu[k], colmap.briu[k], r, g, b);
  std::int32_t ir = component(r);
  std::int32_t ig = component(g);
  std::int32_t ib = component(b);
  std::int32_t ico = 0;
  crgbico_(ir, ig, ib, ico);
  return ico;
}

}  // namespace plenx::image_detail
