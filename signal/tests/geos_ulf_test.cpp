// GEOS/ULF transfer function, delay correction and Euler rotations.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/stop.hpp"
#include "runtime/testing/test_kit.hpp"
#include "signal/geos_ulf.hpp"
#include "signal/signal_lib.hpp"

namespace {

// Checks the frequency response, the delay correction and the rotations against tabulated values,
// limits and symmetries. Complex gains pass through modpha, which splits them into modulus and
// phase in degrees, before they are compared with the table. The in-place correction is run on
// spectra of ones, so what remains in each bin is the rotation applied to it. Rotations are
// checked as a round trip and then by one known turn, since a round trip alone would accept any
// two mutually inverse mappings.
struct Typical {
  float f, modulus, phase;
};

TEST(Gaingeos, TypicalValues) {
  const Typical cases[] = {{1.0f / 6.0f, 0.00224f, 89.3f},
                           {1.0f, 0.0134f, 65.6f},
                           {5.0f, 0.0470f, -54.0f},
                           {10.0f, 0.0159f, -137.6f}};
  for (const auto& c : cases) {
    float rm = 0, rp = 0;
    sig::modpha(sig::gaingeos(c.f), rm, rp);
    EXPECT_NEAR(rm, c.modulus, 0.005f * c.modulus) << c.f;  // values given to 3 digits
    // Phases are tabulated to 0.1 degree, so the bound is half of the last digit plus a little.
    EXPECT_NEAR(rp, c.phase, 0.051f) << c.f;
  }
}

TEST(Gaingeos, ZeroAtZeroAndCubicFallFarAbove) {
  const auto g0 = sig::gaingeos(0.0f);
  EXPECT_EQ(g0.real(), 0.0f);
  EXPECT_EQ(g0.imag(), 0.0f);
  // Far above the band the modulus falls as 1/f^3, so doubling the frequency divides it by 2^3 =
  // 8.
  const float ratio = std::abs(sig::gaingeos(2000.0f)) / std::abs(sig::gaingeos(4000.0f));
  EXPECT_NEAR(ratio, 8.0f, 0.05f);
}

TEST(Modpha, ZeroAndMinusOne) {
  float rm = -1, rp = -1;
  sig::modpha({0.0f, 0.0f}, rm, rp);
  EXPECT_EQ(rm, 0.0f);
  // Zero has no phase of its own; modpha's result for it is pinned at 45 degrees, with modulus 0.
  EXPECT_NEAR(rp, 45.0f, 1e-4f);
  sig::modpha({-1.0f, 0.0f}, rm, rp);
  EXPECT_EQ(rm, 1.0f);
  EXPECT_NEAR(rp, 180.0f, 1e-4f);
}

TEST(Correch, RotatesMirrorBinsByOppositeAngles) {
  const int32_t nbp = 16;
  std::vector<std::complex<float>> s(nbp, {1.0f, 0.0f});
  sig::correch(s, nbp, 32.0f, 3);
  EXPECT_EQ(s[0], std::complex<float>(1.0f, 0.0f));
  for (int i = 2; i <= nbp; ++i) {
    // For i = 9 the mirror index 16 + 2 - 9 is 9 again, and the comparison would demand a zero
    // imaginary part.
    if (i == nbp / 2 + 1) continue;  // the bin of -nbp/2 has no mirror
    const auto& a = s[static_cast<std::size_t>(i - 1)];
    // Positions counted from 1 pair as i and nbp + 2 - i: bin 2 goes with bin 16, which is s[15].
    const auto& b = s[static_cast<std::size_t>(nbp + 2 - i - 1)];
    EXPECT_NEAR(a.real(), b.real(), 1e-6f) << i;
    EXPECT_NEAR(a.imag(), -b.imag(), 1e-6f) << i;
  }
  // Bin 2 is 2 Hz: phase advance 2*pi*2*0.0296.
  EXPECT_NEAR(std::arg(s[1]), 2 * 3.14159265f * 2.0f * 0.0296f, 1e-5f);
}

TEST(Correch, SensorOutsideOneToThreeIsRefused) {
  for (int32_t j : {0, 4, -1}) {
    std::vector<std::complex<float>> s(8, {1.0f, 0.0f});
    const rt::testing::Outcome r = rt::testing::capture([&] { sig::correch(s, 8, 32.0f, j); });
    EXPECT_TRUE(rt::testing::stopped_with(r, rt::StopKind::error, "lib_deconvo.o / correch            : *** ERROR !! Program aborted !"));
    EXPECT_EQ(r.out,
              " *** correch: sensor number j=" + std::to_string(j) + " is not 1, 2 or 3\n");
    // A refused sensor number leaves the spectrum as it was.
    EXPECT_EQ(s, std::vector<std::complex<float>>(8, {1.0f, 0.0f}));
  }
}

TEST(EulerRotations, InverseGivesTheInputBack) {
  // Angles are in half turns, so 0.1 is 18 degrees. The last triple is the case without rotation.
  const float angles[][3] = {{0.1f, 0.7f, -0.3f}, {1.0f, 0.5f, 0.25f}, {0, 0, 0}};
  for (const auto& a : angles) {
    float x, y, z, v, d, h;
    sig::vdh_to_xyz(1.0f, -2.0f, 3.0f, a[0], a[1], a[2], x, y, z);
    sig::xyz_to_vdh(x, y, z, a[0], a[1], a[2], v, d, h);
    EXPECT_NEAR(v, 1.0f, 1e-5f);
    EXPECT_NEAR(d, -2.0f, 1e-5f);
    EXPECT_NEAR(h, 3.0f, 1e-5f);
  }
  // a1 = 0.5 (a quarter turn about z): v along x goes to y.
  float x, y, z;
  sig::vdh_to_xyz(1.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, x, y, z);
  EXPECT_NEAR(x, 0.0f, 1e-6f);
  EXPECT_NEAR(y, 1.0f, 1e-6f);
  EXPECT_NEAR(z, 0.0f, 1e-6f);
}

}  // namespace
