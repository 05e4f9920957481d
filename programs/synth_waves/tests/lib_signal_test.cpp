/*
 * Checks the plane-wave routines of lib_signal from the rotations upwards. The frame tests compare
 * ret_b0_coord with axes worked out separately in double precision, then pair it with co_b0_coord
 * as its inverse. The wave tests build on this: a wave made in the xy plane is the reference for
 * one along a wave vector, which in turn is the reference for the varying-frequency wave. Refusals
 * are caught as rt::Stop and compared by their whole text.
 */
#include "programs/synth_waves/lib_signal.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/stop.hpp"

namespace lib_signal {
namespace {

using V3 = std::array<float, 3>;

// Takes components in the frame whose z' lies along ref and gives them in the base frame; unit z
// becomes ref divided by its length.
V3 to_base(const V3& v, const V3& ref) {
  V3 out{};
  ret_b0_coord(v[0], v[1], v[2], ref[0], ref[1], ref[2], out[0], out[1], out[2]);
  return out;
}

V3 from_base(const V3& v, const V3& ref) {
  V3 out{};
  co_b0_coord(v[0], v[1], v[2], ref[0], ref[1], ref[2], out[0], out[1], out[2]);
  return out;
}

// Widens before multiplying, so that single-precision products add no error to the 1e-6
// comparisons.
double dot(const V3& a, const V3& b) {
  return double(a[0]) * b[0] + double(a[1]) * b[1] + double(a[2]) * b[2];
}

// Axes x', y', z' of the frame along ref, from its polar angle and azimuth
// taken in double precision.
std::array<V3, 3> axes_of(const V3& ref) {
  const double r = std::sqrt(dot(ref, ref));
  const double t = std::acos(ref[2] / r);
  // On the z axis the azimuth is undefined and is fixed at 0. For (0, 0, -1) this gives x' = (-1,
  // 0, 0) and y' = (0, 1, 0), as SpecialReferences expects.
  const double p = std::hypot(ref[0], ref[1]) > 0 ? std::atan2(ref[1], ref[0]) : 0.0;
  return {V3{float(std::cos(t) * std::cos(p)), float(std::cos(t) * std::sin(p)), float(-std::sin(t))},
          V3{float(-std::sin(p)), float(std::cos(p)), 0.0f},
          V3{float(std::sin(t) * std::cos(p)), float(std::sin(t) * std::sin(p)), float(std::cos(t))}};
}

// Both poles, axes along x and y, and a vector only 1e-6 rad off the pole. Lengths differ on
// purpose of the check: only the direction of a reference may matter.
const std::vector<V3> references = {{0, 0, 1},  {0, 0, -1}, {1, 0, 0},       {0.5f, 0.5f, 1},
                                    {-3, 2, -1}, {0, -7, 0}, {1e-3f, 0, 1e3f}, {2, -2, 0.1f}};

TEST(PlaneWaveFrames, RotationsAreOrthonormalAndInverse) {
  const std::array<V3, 3> unit = {V3{1, 0, 0}, V3{0, 1, 0}, V3{0, 0, 1}};
  for (const V3& ref : references) {
    const auto want = axes_of(ref);
    std::array<V3, 3> img{};
    for (std::size_t j = 0; j < 3; ++j) {
      img[j] = to_base(unit[j], ref);
      for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(img[j][i], want[j][i], 1e-6) << j << i;
    }
    for (std::size_t j = 0; j < 3; ++j) {
      for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(dot(img[j], img[k]), j == k ? 1.0 : 0.0, 1e-6);
    }
    // Both orders of the round trip are checked, since each routine must undo the other.
    const V3 v = {0.3f, -1.7f, 2.2f};
    const V3 back = from_base(to_base(v, ref), ref);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(back[i], v[i], 1e-6);
    const V3 there = to_base(from_base(v, ref), ref);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(there[i], v[i], 1e-6);
  }
}

TEST(PlaneWaveFrames, SpecialReferences) {
  const V3 v = {0.3f, -1.7f, 2.2f};
  EXPECT_EQ(to_base(v, {0, 0, 1}), v);
  EXPECT_EQ(from_base(v, {0, 0, 1}), v);
  EXPECT_EQ(to_base(v, {0, 0, -1}), (V3{-0.3f, -1.7f, -2.2f}));
  EXPECT_EQ(to_base({1, 0, 0}, {1, 0, 0}), (V3{0, 0, -1}));
  // The azimuth rotation alone: R along y turns x into y; theta plays no part.
  V3 out{};
  // With R along y, cos = 0 and sin = 1, so (1, 0) goes to (0, 1) and z = 5 passes through. The
  // next call has R along z, with no azimuth to turn by.
  rot_xy_b0(1, 0, 5, 0, 3, 0.2f, out[0], out[1], out[2]);
  EXPECT_EQ(out, (V3{0, 1, 5}));
  rot_xy_b0(1, 2, 3, 0, 0, 1, out[0], out[1], out[2]);
  EXPECT_EQ(out, (V3{1, 2, 3}));
}

struct Wave {
  std::vector<float> x, y, z;
  explicit Wave(std::size_t n) : x(n), y(n), z(n) {}
};

TEST(PlaneWaves, EllipseInThePlane) {
  Wave w(9);
  // Each step turns 2 Hz * 0.125 s = 0.25 of a period: index 1 lies on the b axis, index 2 at -a,
  // and index 8 is back at a after two turns.
  co_plane_wave_xy(10.0f, 9.0f, 2.0f, 0.125f, 9, 0.0f, w.x, w.y, w.z);  // 4 samples a period
  EXPECT_EQ(w.x[0], 10.0f);
  EXPECT_EQ(w.y[0], 0.0f);
  EXPECT_NEAR(w.x[1], 0.0f, 1e-5);
  EXPECT_NEAR(w.y[1], 9.0f, 1e-5);  // turning from x towards y
  EXPECT_NEAR(w.x[2], -10.0f, 1e-5);
  EXPECT_NEAR(w.x[8], 10.0f, 1e-4);
  for (float z : w.z) EXPECT_EQ(z, 0.0f);
  // A phase k.r delays the wave.
  Wave d(2);
  // A phase of -pi/2 therefore starts the wave a quarter period ahead, at the point index 1 had
  // above.
  co_plane_wave_xy(10.0f, 9.0f, 2.0f, 0.125f, 2, -3.1415927f / 2, d.x, d.y, d.z);
  EXPECT_NEAR(d.x[0], 0.0f, 1e-5);
  EXPECT_NEAR(d.y[0], 9.0f, 1e-5);

  Wave k(9);
  // Along z the rotation is the identity, so the values must match exactly.
  co_plane_wave(0, 0, 1, 10.0f, 9.0f, 2.0f, 0.125f, 9, 0.0f, k.x, k.y, k.z);
  EXPECT_EQ(k.x, w.x);
  EXPECT_EQ(k.y, w.y);
  EXPECT_EQ(k.z, w.z);
  // Along another wave vector the ellipse is perpendicular to it.
  co_plane_wave(-3, 2, -1, 10.0f, 9.0f, 2.0f, 0.1f, 9, 0.4f, k.x, k.y, k.z);
  // Rotation keeps lengths, so the squared length stays between b * b = 81 and a * a = 100.
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_NEAR(dot({k.x[i], k.y[i], k.z[i]}, {-3, 2, -1}), 0.0, 1e-4);
    const double len2 = double(k.x[i]) * k.x[i] + double(k.y[i]) * k.y[i] + double(k.z[i]) * k.z[i];
    EXPECT_GE(len2, 81.0 - 1e-3);
    EXPECT_LE(len2, 100.0 + 1e-3);
  }
}

// The simulator's frequency law: f1 = 3, f2 = 8 Hz, sequences of 3600 s
// sampled every 0.04 s (90000 samples).
TEST(PlaneWaves, FrequencyLawOfTheSimulator) {
  const int32_t nvdt = sequence_samples(3600.0f, 0.04f);
  EXPECT_EQ(nvdt, 90000);
  struct Edge {
    int32_t sample;
    double f;
  };
  // The pairs straddle multiples of nvdt / 2 = 45000. The frequency climbs about 1.25 Hz within
  // each half sequence and drops 2.5 Hz, half of f2 - f1, at each multiple, as from 4.24996 to
  // 1.74996. The net fall makes it negative at sample 135000.
  const std::vector<Edge> edges = {
      {1, 3.0},           {44999, 4.24996},   {45000, 1.74996},   {89999, 2.99994},
      {90000, 0.49994},   {134999, 1.74993},  {135000, -0.75007}, {179999, 0.49992},
      {180000, -2.00008}, {224999, -0.75010}, {225000, -3.25010}, {269999, -2.00011},
      {270000, -4.50011},
  };
  for (const Edge& e : edges) {
    EXPECT_NEAR(plane_wave_frequency(e.sample, nvdt, 3.0f, 8.0f), e.f, 1e-5) << e.sample;
  }
}

TEST(PlaneWaves, VaryingFrequencyWave) {
  // First sample: a along x' of the wave vector.
  Wave w(4);
  co_plane_wave_fv(0.5f, 0.5f, 1.0f, 10.0f, 9.0f, 3.0f, 8.0f, 3600.0f, 4, 0.04f, 0.0f, w.x, w.y,
                   w.z);
  const auto axes = axes_of({0.5f, 0.5f, 1.0f});
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR((V3{w.x[0], w.y[0], w.z[0]})[i], 10.0f * axes[0][i], 1e-5);
  // With f1 = f2 the wave is co_plane_wave's.
  Wave fv(50), plain(50);
  // The 50 samples span several sequences of 0.4 / 0.02 = 20, so the sequence boundaries must
  // leave no trace. Note that n comes before dt here, but after it in co_plane_wave.
  co_plane_wave_fv(-3, 2, -1, 4.0f, 1.5f, 1.25f, 1.25f, 0.4f, 50, 0.02f, 0.3f, fv.x, fv.y, fv.z);
  co_plane_wave(-3, 2, -1, 4.0f, 1.5f, 1.25f, 0.02f, 50, 0.3f, plain.x, plain.y, plain.z);
  EXPECT_EQ(fv.x, plain.x);
  EXPECT_EQ(fv.y, plain.y);
  EXPECT_EQ(fv.z, plain.z);
  // n <= 0 writes nothing.
  Wave none(1);
  none.x[0] = 7.0f;
  // The sequence of 0.01 s is also too short for dt = 0.04 s, so an empty request must return
  // before that refusal.
  co_plane_wave_fv(0, 0, 1, 1, 1, 1, 2, 0.01f, 0, 0.04f, 0, none.x, none.y, none.z);
  EXPECT_EQ(none.x[0], 7.0f);
}

// Takes a plain function pointer, so the lambdas cannot capture and must build their own arrays.
std::string stop_text_of(void (*call)()) {
  try {
    call();
  } catch (const rt::Stop& s) {
    EXPECT_EQ(s.kind, rt::StopKind::error);
    return s.text;
  }
  return "";
}

TEST(PlaneWaves, Refusals) {
  // A sequence shorter than two samples would divide by zero.
  EXPECT_EQ(stop_text_of([] {
              Wave w(3);
              co_plane_wave_fv(0, 0, 1, 1, 1, 1, 2, 0.05f, 3, 0.04f, 0, w.x, w.y, w.z);
            }),
            "*** lib_signal/co_plane_wave_fv: a frequency sequence needs at least 2 samples "
            "(dtvf >= 2 dt)");
  // A zero dt makes the quotient infinite, which must be refused before any conversion to an
  // integer.
  EXPECT_EQ(stop_text_of([] { sequence_samples(1.0f, 0.0f); }),
            "*** lib_signal/co_plane_wave_fv: dtvf / dt is too large for a sample count");
  EXPECT_EQ(stop_text_of([] { sequence_samples(-1.0f, 0.04f); }),
            "*** lib_signal/co_plane_wave_fv: a frequency sequence needs at least 2 samples "
            "(dtvf >= 2 dt)");
  EXPECT_EQ(stop_text_of([] {
              Wave w(3);
              co_plane_wave(0, 0, 1, 1, 1, 1, 0.04f, 4, 0, w.x, w.y, w.z);
            }),
            "*** lib_signal/co_plane_wave: the output arrays hold fewer than n samples");
}

}  // namespace
}  // namespace lib_signal
