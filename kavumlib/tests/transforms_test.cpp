/*
 * Tests the frame transformations mainly through properties a rotation must have: the inverse
 * restores the input, length is kept, axes stay perpendicular and right-handed, and a route
 * through another frame gives the direct result. Fixed expected values cover simple geometry and
 * degenerate input. The epoch routines take no time argument; they read the state left by the last
 * ctimpar call, so each test that uses them sets an epoch first. The shared vectors, instants and
 * routine tables feed turn, whose results go to expect_close or length.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "kavumlib/kavumlib.hpp"
#include "runtime/testing/test_kit.hpp"

namespace kavum {
namespace {

using V = std::array<float, 3>;
using Transform = void (*)(float, float, float, float&, float&, float&);

// Wraps a routine with three output references so that it returns a value, which lets calls be
// nested and chained in one expression.
V turn(Transform t, const V& v) {
  V o{};
  t(v[0], v[1], v[2], o[0], o[1], o[2]);
  return o;
}

// Widens to double before multiplying, so the float rounding of the squares does not use up the
// tight tolerances of the checks.
double length(const V& v) { return std::sqrt(double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2]); }
double dotd(const V& a, const V& b) { return double(a[0]) * b[0] + double(a[1]) * b[1] + double(a[2]) * b[2]; }

// The tolerance is absolute and applies to each component, so callers scale it by the vector's
// length. A tolerance of 0 demands equal values, and a NaN component fails.
void expect_close(const V& a, const V& b, double tol, const std::string& what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(i)], tol) << what << " component " << i;
}

struct Instant { int32_t y, m, d, h, mi, s; };
// Includes a leap day, the last second of a day and the year 2099; the ephemeris stops on 2100, so
// a later year cannot be added here.
const std::vector<Instant> instants = {
    {1950, 1, 1, 0, 0, 0},   {1963, 7, 19, 6, 12, 3},  {1979, 3, 21, 12, 0, 0},
    {1992, 11, 30, 23, 59, 59}, {2000, 1, 1, 12, 0, 0}, {2012, 2, 29, 17, 45, 10},
    {2020, 6, 21, 4, 0, 0},  {2047, 9, 9, 9, 9, 9},   {2099, 12, 31, 23, 0, 0},
};
// Lengths run from about 0.005 to 6483, which is why tolerances are relative: 3e-6 of the longest
// is about 0.019, larger than the whole shortest vector.
const std::vector<V> vectors = {
    {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {3.5f, -2.25f, 7.0f}, {-6371.2f, 1200.0f, -50.0f},
    {1e-3f, 2e-3f, -4e-3f}};

struct Pair { const char* name; Transform forward, back; };
// Both routines of a pair must run under the same epoch, since the angle between two frames can
// change with time.
const std::vector<Pair> epoch_pairs = {
    {"gei-geo", tgeigeo, tgeogei}, {"gei-mag", tgeimag, tmaggei}, {"gei-sm", tgeisma, tsmagei},
    {"gei-gsm", tgeigsm, tgsmgei}, {"gei-gse", tgeigse, tgsegei}, {"gei-gseq", tgeigsq, tgsqgei},
    {"geo-mag", tgeomag, tmaggeo}, {"geo-sm", tgeosma, tsmageo}, {"geo-gsm", tgeogsm, tgsmgeo},
    {"geo-gse", tgeogse, tgsegeo}, {"geo-gseq", tgeogsq, tgsqgeo}, {"mag-sm", tmagsma, tsmamag},
    {"gsm-sm", tgsmsma, tsmagsm},  {"gse-gsm", tgsegsm, tgsmgse},  {"gse-gseq", tgsegsq, tgsqgse},
    {"mag-gsm", tmaggsm, tgsmmag}, {"gsm-gseq", tgsmgsq, tgsqgsm},
};

TEST(EpochTransforms, EveryPairRoundTrips) {
  for (const Instant& t : instants) {
    ctimpar(t.y, t.m, t.d, t.h, t.mi, t.s);
    for (const Pair& p : epoch_pairs) {
      for (const V& v : vectors) {
        const V out = turn(p.forward, v);
        // A round trip alone would pass if the forward routine scaled by 2 and the back one by
        // 1/2; comparing lengths after the forward step rules that out.
        EXPECT_NEAR(length(out), length(v), 2e-6 * length(v)) << p.name;
        expect_close(turn(p.back, out), v, 3e-6 * length(v), std::string(p.name) + " " + std::to_string(t.y));
      }
    }
  }
}

// A frame's axes, obtained by carrying its unit vectors into GEI.
std::array<V, 3> axes_in_gei(Transform to_gei) {
  // The three images are the columns of the rotation matrix, in X, Y, Z order; the handedness
  // check depends on that order.
  return {turn(to_gei, {1, 0, 0}), turn(to_gei, {0, 1, 0}), turn(to_gei, {0, 0, 1})};
}

void expect_orthonormal_right_handed(const std::array<V, 3>& a, const std::string& what) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(length(a[static_cast<std::size_t>(i)]), 1.0, 2e-6) << what;
    // The index wraps round, so the pairs tested are X-Y, Y-Z and Z-X.
    EXPECT_NEAR(dotd(a[static_cast<std::size_t>(i)], a[static_cast<std::size_t>((i + 1) % 3)]), 0.0, 2e-6) << what;
  }
  const V& x = a[0];
  const V& y = a[1];
  // The cross product of X and Y must be Z. A mirrored frame passes the length and
  // perpendicularity checks but gives -Z here.
  const V z = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
  expect_close(z, a[2], 3e-6, what + " handedness");
}

TEST(EpochTransforms, FrameAxesAreOrthonormalAndRightHanded) {
  // Entries marked "/geo" carry the axes into GEO instead of GEI. The checks hold in either,
  // because a rotation keeps lengths, angles and handedness.
  const std::vector<std::pair<const char*, Transform>> frames = {
      {"geo", tgeogei}, {"mag", tmaggei}, {"sm", tsmagei}, {"gsm", tgsmgei},
      {"gse", tgsegei}, {"gseq", tgsqgei}, {"mag/geo", tmaggeo}, {"sm/geo", tsmageo},
      {"gsm/geo", tgsmgeo}, {"gse/geo", tgsegeo}, {"gseq/geo", tgsqgeo}};
  for (const Instant& t : instants) {
    ctimpar(t.y, t.m, t.d, t.h, t.mi, t.s);
    for (const auto& [name, to_gei] : frames) {
      expect_orthonormal_right_handed(axes_in_gei(to_gei), std::string(name) + " " + std::to_string(t.y));
    }
  }
}

// The rotation angles of the epoch describe the same frames as its axes:
// going through an intermediate frame gives the direct result.
TEST(EpochTransforms, AnglesAgreeWithAxes) {
  using Chain = std::pair<std::vector<Transform>, Transform>;
  // Each entry holds the steps, applied left to right, and then the direct routine they must
  // match. Each step's target frame has to be the next step's source frame.
  const std::vector<std::pair<const char*, Chain>> chains = {
      {"gei>geo>gse", {{tgeigeo, tgeogse}, tgeigse}},
      {"gei>geo>gsm", {{tgeigeo, tgeogsm}, tgeigsm}},
      {"gei>geo>gseq", {{tgeigeo, tgeogsq}, tgeigsq}},
      {"gei>geo>mag", {{tgeigeo, tgeomag}, tgeimag}},
      {"gei>geo>sm", {{tgeigeo, tgeosma}, tgeisma}},
      {"gei>mag>sm", {{tgeimag, tmagsma}, tgeisma}},
      {"gei>sm>gsm", {{tgeisma, tsmagsm}, tgeigsm}},
      {"gei>gse>gsm", {{tgeigse, tgsegsm}, tgeigsm}},
      {"gei>gse>gseq", {{tgeigse, tgsegsq}, tgeigsq}},
      {"gei>gsm>gseq", {{tgeigsm, tgsmgsq}, tgeigsq}},
      {"gei>mag>gsm", {{tgeimag, tmaggsm}, tgeigsm}},
  };
  for (const Instant& t : instants) {
    ctimpar(t.y, t.m, t.d, t.h, t.mi, t.s);
    for (const auto& [name, chain] : chains) {
      for (const V& v : vectors) {
        V step = v;
        for (Transform f : chain.first) step = turn(f, step);
        // Slightly looser than the round-trip limit: the two-step route and the direct route each
        // carry their own rounding.
        expect_close(step, turn(chain.second, v), 4e-6 * length(v), name);
      }
    }
  }
}

TEST(EpochTransforms, ChainsAreTheirTwoSteps) {
  ctimpar(2001, 5, 6, 7, 8, 9);
  const V v = {1.5f, -2.0f, 0.25f};
  // Zero tolerance: these two routines must give exactly what their two steps give in sequence.
  // Merging the steps into one matrix would be equivalent mathematically but could fail here by
  // rounding.
  expect_close(turn(tmaggsm, v), turn(tsmagsm, turn(tmagsma, v)), 0, "mag>gsm");
  expect_close(turn(tgsmgsq, v), turn(tgsegsq, turn(tgsmgse, v)), 0, "gsm>gseq");
}

// Each short name of an epoch transformation gives what its routine gives.
TEST(EpochTransforms, ShortNamesForwardToTheirRoutines) {
  const std::vector<std::pair<Transform, Transform>> names = {
      {tgeigeo, t_gei_to_geo}, {tgeimag, t_gei_to_mag}, {tgeisma, t_gei_to_sm},
      {tgeigsm, t_gei_to_gsm}, {tgeigse, t_gei_to_gse}, {tgeigsq, t_gei_to_gseq},
      {tgeogei, t_geo_to_gei}, {tgeomag, t_geo_to_mag}, {tgeosma, t_geo_to_sm},
      {tgeogsm, t_geo_to_gsm}, {tgeogse, t_geo_to_gse}, {tgeogsq, t_geo_to_gseq},
      {tmaggei, t_mag_to_gei}, {tsmagei, t_sm_to_gei}, {tgsmgei, t_gsm_to_gei},
      {tgsegei, t_gse_to_gei}, {tgsqgei, t_gseq_to_gei}, {tmaggeo, t_mag_to_geo},
      {tsmageo, t_sm_to_geo}, {tgsmgeo, t_gsm_to_geo}, {tgsegeo, t_gse_to_geo},
      {tgsqgeo, t_gseq_to_geo}, {tmagsma, t_mag_to_sm}, {tsmamag, t_sm_to_mag},
      {tgsmsma, t_gsm_to_sm}, {tsmagsm, t_sm_to_gsm}, {tgsegsm, t_gse_to_gsm},
      {tgsmgse, t_gsm_to_gse}, {tgsegsq, t_gse_to_gseq}, {tgsqgse, t_gseq_to_gse},
      {tmaggsm, t_mag_to_gsm}, {tgsmmag, t_gsm_to_mag}, {tgsmgsq, t_gsm_to_gseq},
      {tgsqgsm, t_gseq_to_gsm}};
  ctimpar(1996, 3, 4, 5, 6, 7);
  // A vector off all axes is needed for the inequality below. With (1, 0, 0), for example, GSE to
  // GSM and GSM to GSE would both return (1, 0, 0), as the frames share the Sun line.
  const V v = {0.6f, -1.7f, 2.3f};
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(turn(names[i].first, v), turn(names[i].second, v)) << "entry " << i;
    // And differs from every other routine of the table, so no two names share one.
    for (std::size_t j = 0; j < i; ++j) {
      // Two entries holding the same function pointer are skipped, since they would be bound to
      // give equal results.
      if (names[j].second != names[i].second) {
        // Compares whole arrays, so a difference in one component is enough.
        EXPECT_NE(turn(names[i].second, v), turn(names[j].second, v)) << i << " " << j;
      }
    }
  }
}

TEST(LocalFrames, RoundTrips) {
  ctimpar(2005, 8, 1, 10, 0, 0);
  // Latitude and longitude in radians. The two entries at plus and minus pi/2 are the poles, where
  // longitude no longer fixes a meridian by itself.
  const std::vector<std::pair<float, float>> places = {
      {0.8f, -1.2f}, {-0.3f, 2.9f}, {1.5707964f, 0.4f}, {-1.5707964f, 1.0f}, {0.0f, 0.0f}};
  for (const auto& [lat, lon] : places) {
    for (const V& v : vectors) {
      V o{}, b{};
      tgeovdh(v[0], v[1], v[2], lat, lon, o[0], o[1], o[2]);
      tvdhgeo(o[0], o[1], o[2], lat, lon, b[0], b[1], b[2]);
      expect_close(b, v, 3e-6 * length(v), "vdh");
      tgeodme(v[0], v[1], v[2], lat, lon, o[0], o[1], o[2]);
      tdmegeo(o[0], o[1], o[2], lat, lon, b[0], b[1], b[2]);
      expect_close(b, v, 3e-6 * length(v), "dm");
    }
  }
  // The axes are deliberately not all of unit length, and the last two lie along GSE X, where
  // projecting X across the spin axis leaves nothing to build a frame from.
  const std::vector<V> spin_axes = {{0, 0, 5}, {0.1f, -0.2f, 0.97f}, {-3, 1, 2}, {0, 1, 0}, {2, 0, 0}, {-1, 0, 0}};
  for (const V& r : spin_axes) {
    for (const V& v : vectors) {
      V o{}, b{};
      tgsesr2(v[0], v[1], v[2], r[0], r[1], r[2], o[0], o[1], o[2]);
      // An axis of length 5 must not stretch the result, so this also shows that only the axis
      // direction counts.
      EXPECT_NEAR(length(o), length(v), 2e-6 * length(v));
      tsr2gse(o[0], o[1], o[2], r[0], r[1], r[2], b[0], b[1], b[2]);
      expect_close(b, v, 3e-6 * length(v), "sr2");
    }
  }
  for (float dt : {0.0f, 0.7f, 123.4f}) {
    float x2, y2, x1, y1;
    tsresr2(3.0f, -4.0f, 0.25f, 1.1f, dt, x2, y2);
    tsr2sre(x2, y2, 0.25f, 1.1f, dt, x1, y1);
    EXPECT_NEAR(x1, 3.0f, 2e-5);
    EXPECT_NEAR(y1, -4.0f, 2e-5);
  }
  for (const V& v : vectors) {
    V o{}, b{};
    // These three angles are in degrees, unlike the radians passed to the latitude and longitude
    // routines above.
    t_xyz_to_vdh(v[0], v[1], v[2], 33.0f, -120.0f, 271.5f, o[0], o[1], o[2]);
    t_vdh_to_xyz(o[0], o[1], o[2], 33.0f, -120.0f, 271.5f, b[0], b[1], b[2]);
    expect_close(b, v, 3e-6 * length(v), "euler");
  }
}

TEST(LocalFrames, VerticalFrameAxes) {
  // At 45 N 90 E: vertical up, D east (-X of GEO), H north.
  const float lat = 0.7853982f, lon = 1.5707964f;
  V o{};
  tgeovdh(0.0f, 0.0f, 1.0f, lat, lon, o[0], o[1], o[2]);
  // Output order is vertical, D, H: at 45 degrees north, GEO Z has sin 45 = 0.7071 along the
  // vertical, nothing along east and cos 45 = 0.7071 along north.
  expect_close(o, {0.70710677f, 0.0f, 0.70710677f}, 1e-6, "z");
  tgeovdh(-1.0f, 0.0f, 0.0f, lat, lon, o[0], o[1], o[2]);
  expect_close(o, {0.0f, 1.0f, 0.0f}, 1e-6, "east");
  // On a pole the axes stay finite and orthonormal.
  for (float pole_lat : {1.5707964f, -1.5707964f}) {
    std::array<V, 3> a;
    for (int i = 0; i < 3; ++i) {
      V e{};
      e[static_cast<std::size_t>(i)] = 1;
      // The extra latitude and longitude arguments do not fit the Transform type, so the axes are
      // built here without axes_in_gei.
      tvdhgeo(e[0], e[1], e[2], pole_lat, 0.3f, a[static_cast<std::size_t>(i)][0], a[static_cast<std::size_t>(i)][1], a[static_cast<std::size_t>(i)][2]);
    }
    // Passed as D, H, V, for which east cross north is up. This is a cyclic shift of V, D, H, so
    // it has the same handedness.
    expect_orthonormal_right_handed({a[1], a[2], a[0]}, "pole");
  }
}

TEST(LocalFrames, DipoleMeridianOnTheDipoleAxisStaysFinite) {
  ctimpar(2005, 8, 1, 10, 0, 0);
  float dx, dy, dz, gx, gy, gz;
  // The last three outputs are the GEO direction of the dipole axis, the one needed here because
  // tgeodme takes a geographic position.
  gdipdir(dx, dy, dz, gx, gy, gz);
  float r, lat, lon;
  tcarsph(gx, gy, gz, r, lat, lon);
  // tcarsph returns the angle from the Z axis, 0 at +Z and pi at -Z, so it is turned into a
  // latitude before use.
  lat = 1.5707964f - lat;
  V o{};
  tgeodme(1.0f, 2.0f, 3.0f, lat, lon, o[0], o[1], o[2]);
  // The meridian is ill-defined this close to the axis; the result stays finite.
  for (float c : o) EXPECT_TRUE(std::isfinite(c));
  // The limit is far wider than elsewhere because nearly cancelling terms magnify rounding this
  // close to the axis.
  EXPECT_NEAR(length(o), length({1, 2, 3}), 1e-2);
}

TEST(LocalFrames, SpinFrameCases) {
  V o{};
  tgsesr2(1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 5.0f, o[0], o[1], o[2]);
  expect_close(o, {1, 2, 3}, 1e-6, "axis along Z");
  tgsesr2(1.0f, 2.0f, 3.0f, 0.0f, 1.0f, 0.0f, o[0], o[1], o[2]);
  // Z is GSE Y, X stays GSE X, and Y = Z cross X is minus GSE Z; (1, 2, 3) therefore becomes (1,
  // -3, 2).
  expect_close(o, {1, -3, 2}, 1e-6, "axis along Y");
  // Spin axis along GSE X: no NaN, still a rotation with Z on the axis.
  tgsesr2(1.0f, 2.0f, 3.0f, -4.0f, 0.0f, 0.0f, o[0], o[1], o[2]);
  // The new Z is -X of GSE, so the input's X component of 1 appears as -1. The directions of the
  // other two axes are left open.
  EXPECT_NEAR(o[2], -1.0f, 1e-6);
  EXPECT_NEAR(length(o), length({1, 2, 3}), 1e-5);
  tgsesr2(1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, o[0], o[1], o[2]);
  // A null spin axis yields a zero vector, whereas a null field in the field-aligned routines
  // keeps the vector's length.
  expect_close(o, {0, 0, 0}, 0, "null axis");
  // Despinning: dt = 0 turns by the phase alone; whole spin periods change nothing.
  float x, y;
  tsresr2(1.0f, 0.0f, 0.5f, 0.5f, 0.0f, x, y);
  EXPECT_NEAR(x, std::cos(0.5f), 1e-6);
  EXPECT_NEAR(y, -std::sin(0.5f), 1e-6);
  float x4, y4;
  tsresr2(1.0f, 0.0f, 0.5f, 0.5f, 4.0f, x4, y4);
  // At 0.5 turns per time unit, 4 units make two whole turns, leaving the phase alone.
  EXPECT_NEAR(x4, x, 2e-6);
  EXPECT_NEAR(y4, y, 2e-6);
}

TEST(LocalFrames, FieldAligned) {
  V o{};
  t_gse_to_mfa(1.0f, 2.0f, 3.0f, 0.0f, 3.0f, 0.0f, o[0], o[1], o[2]);
  expect_close(o, {1, -3, 2}, 1e-6, "B along Y");
  // Z follows B; X lies in the plane of B and GSE X.
  const V b = {1.0f, -2.0f, 2.0f};
  t_gse_to_mfa(b[0], b[1], b[2], b[0], b[1], b[2], o[0], o[1], o[2]);
  // The field (1, -2, 2) has length 3, and all of it must fall on Z.
  expect_close(o, {0, 0, 3}, 2e-6, "B itself");
  t_gse_to_mfa(1.0f, 0.0f, 0.0f, b[0], b[1], b[2], o[0], o[1], o[2]);
  EXPECT_GT(o[0], 0.0f);
  // Zero on Y puts GSE X in the X-Z plane; the positive X component above fixes which way X
  // points.
  EXPECT_NEAR(o[1], 0.0f, 1e-6);
  // SR2 variant with the spin axis along GSE Z equals the GSE variant.
  V o2{};
  tsr2mfa(0.3f, 0.4f, -1.2f, b[0], b[1], b[2], 0.0f, 0.0f, 1.0f, o2[0], o2[1], o2[2]);
  t_gse_to_mfa(0.3f, 0.4f, -1.2f, b[0], b[1], b[2], o[0], o[1], o[2]);
  expect_close(o2, o, 1e-6, "sr2 mfa");
  // Degenerate fields give finite results that keep the length.
  const std::vector<V> fields = {{0, 0, 2}, {0, 0, -2}, {0, 0, 0}, {5, 0, 0}};
  // Fields along Z in both directions, a null field, and one along GSE X, which defines no plane
  // with that axis. Only length is checked, so the choice of axes stays free.
  for (const V& f : fields) {
    t_gse_to_mfa(1.0f, 2.0f, 3.0f, f[0], f[1], f[2], o[0], o[1], o[2]);
    EXPECT_NEAR(length(o), length({1, 2, 3}), 1e-5);
    tsr2mfa(1.0f, 2.0f, 3.0f, f[0], f[1], f[2], 1.0f, 0.0f, 0.0f, o[0], o[1], o[2]);
    EXPECT_NEAR(length(o), length({1, 2, 3}), 1e-5);
  }
}

TEST(LocalFrames, BoundaryNormal) {
  float t[3], p[3], n[3];
  cp_tpn_param(10.0f, 3.0f, 4.0f, 10.0f, t[0], t[1], t[2], p[0], p[1], p[2], n[0], n[1], n[2]);
  // The point is sqrt(9 + 16) = 5 from the X axis, so T is (0, -3/5, -4/5), pointing back towards
  // that axis.
  expect_close({t[0], t[1], t[2]}, {0, -0.6f, -0.8f}, 1e-6, "T at xs = xo");
  expect_close({n[0], n[1], n[2]}, {1, 0, 0}, 1e-6, "N at xs = xo");
  cp_tpn_param(5.0f, -2.0f, 7.0f, 11.0f, t[0], t[1], t[2], p[0], p[1], p[2], n[0], n[1], n[2]);
  expect_orthonormal_right_handed({V{t[0], t[1], t[2]}, V{p[0], p[1], p[2]}, V{n[0], n[1], n[2]}}, "tpn");
  EXPECT_GT(n[0], 0.0f);
  // Points on the X axis: finite unit axes.
  for (float xo : {11.0f, 4.0f}) {
    // With y and z both 0 the distance from the axis is 0, so dividing by it to find T would give
    // NaN without a special case.
    cp_tpn_param(xo, 0.0f, 0.0f, 11.0f, t[0], t[1], t[2], p[0], p[1], p[2], n[0], n[1], n[2]);
    expect_orthonormal_right_handed({V{t[0], t[1], t[2]}, V{p[0], p[1], p[2]}, V{n[0], n[1], n[2]}}, "on axis");
  }
  V o{};
  t_gse_to_tpn(0.0f, 0.0f, 2.0f, 10.0f, 3.0f, 4.0f, 10.0f, o[0], o[1], o[2]);
  // With T = (0, -0.6, -0.8) and N = (1, 0, 0), P = N cross T is (0, 0.8, -0.6). Projecting (0, 0,
  // 2) gives -1.6, -1.2 and 0.
  expect_close(o, {-1.6f, -1.2f, 0.0f}, 1e-6, "tpn projection");
  V o2{};
  t_gsm_to_tpn(0.0f, 0.0f, 2.0f, 10.0f, 3.0f, 4.0f, 10.0f, o2[0], o2[1], o2[2]);
  expect_close(o2, o, 0, "gsm");
}

TEST(Spherical, SpecialCases) {
  struct Case { V in; float r, teta, phi; };
  // The fourth and fifth rows show that a tiny y counts as zero: phi is exactly pi or 0, where a
  // plain atan2 would give about -3.1415917 or 0.000001.
  const std::vector<Case> cases = {
      {{0, 0, 0}, 0, 0, 0},
      {{0, 0, -2}, 2, 3.1415927f, 0},
      {{0, 0, 3}, 3, 0, 0},
      {{-1, -0.000001f, 0}, 1, 1.5707964f, 3.1415927f},
      {{1, 0.000001f, 0}, 1, 1.5707964f, 0},
      {{0, 1, 0}, 1, 1.5707964f, 1.5707964f},
  };
  for (const Case& c : cases) {
    float r, teta, phi;
    tcarsph(c.in[0], c.in[1], c.in[2], r, teta, phi);
    EXPECT_FLOAT_EQ(r, c.r);
    EXPECT_FLOAT_EQ(teta, c.teta);
    EXPECT_FLOAT_EQ(phi, c.phi);
  }
  for (const V& v : vectors) {
    float r, teta, phi;
    V b{};
    tcarsph(v[0], v[1], v[2], r, teta, phi);
    tsphcar(r, teta, phi, b[0], b[1], b[2]);
    expect_close(b, v, 3e-6 * length(v), "sph");
  }
}

TEST(Euler, Rotations) {
  V o{};
  t_xyz_to_vdh(1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, o[0], o[1], o[2]);
  expect_close(o, {1, 2, 3}, 0, "identity");
  t_xyz_to_vdh(1.0f, 0.0f, 0.0f, 90.0f, 0.0f, 0.0f, o[0], o[1], o[2]);
  // A positive first angle carries +X to +Y, which fixes the sense of rotation.
  expect_close(o, {0, 1, 0}, 1e-6, "a1 = 90");
}

TEST(Euler, Interpolation) {
  struct Case { float a1, b1, c1, a2, b2, c2, ti, dt, ai, bi, ci; };
  // Interpolation takes the shorter way round: 350 to 10 is +20, so halfway is 360, returned as 0.
  // In the third row a quarter of the way gives 10 + 90/4 = 32.5 and 30 - 30/4 = 22.5.
  const std::vector<Case> cases = {
      {350, 10, 170, 10, 350, -170, 1, 2, 0, 0, 180},
      {10, 0, 0, 10, 0, 0, 1, 2, 10, 0, 0},
      {10, 20, 30, 100, 60, 0, 1, 4, 32.5f, 30, 22.5f},
      {10, 20, 30, 100, 60, 0, 1, 0, 10, 20, 30},  // empty interval: start angles
      {-10, -20, 0, -10, -20, 0, 0, 1, 350, 340, 0},
  };
  for (const Case& c : cases) {
    float ai, bi, ci;
    cp_euler_interp(c.a1, c.b1, c.c1, c.a2, c.b2, c.c2, c.ti, c.dt, ai, bi, ci);
    EXPECT_NEAR(ai, c.ai, 1e-4);
    EXPECT_NEAR(bi, c.bi, 1e-4);
    EXPECT_NEAR(ci, c.ci, 1e-4);
    for (float a : {ai, bi, ci}) {
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
  }
  float ai, bi, ci;
  // In float, -1e-6 + 360 rounds to exactly 360, so adding a turn to a negative angle is not
  // enough to keep the result below 360.
  cp_euler_interp(0.0f, 0.0f, -1e-6f, 0.0f, 0.0f, -1e-6f, 0.0f, 1.0f, ai, bi, ci);
  EXPECT_LT(ci, 360.0f);
}

TEST(AngleAndRatio, Cases) {
  float angle, ratio;
  auto r = rt::testing::capture([&] { cangrat(1, 2, 3, 1, 2, 3, angle, ratio); });
  EXPECT_EQ(r.out, "");
  // Parallel vectors give a small nonzero angle, and an exact 0 would fail this check. The value
  // matches a cosine about 1e-13 below 1, as sqrt(2e-13) is 4.5e-7.
  EXPECT_NEAR(angle, 4.5e-7, 1e-7);
  EXPECT_FLOAT_EQ(ratio, 1.0f);
  cangrat(1, 2, 3, -2, -4, -6, angle, ratio);
  EXPECT_NEAR(angle, 3.1415927f, 1e-6);
  // The ratio is the first length over the second; the second vector is twice as long, hence 0.5.
  EXPECT_FLOAT_EQ(ratio, 0.5f);
  cangrat(1, 0, 0, 0, 7, 0, angle, ratio);
  EXPECT_FLOAT_EQ(angle, 1.5707964f);
  r = rt::testing::capture([&] { cangrat(0, 0, 0, 1, 1, 1, angle, ratio); });
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(angle, 0.0f);
  EXPECT_EQ(ratio, 0.0f);
  cangrat(1, 1, 1, 0, 0, 0, angle, ratio);
  EXPECT_EQ(angle, 0.0f);
  // A null second vector gives an infinite ratio, while the angle is still 0 and not NaN.
  EXPECT_TRUE(std::isinf(ratio));
}

}  // namespace
}  // namespace kavum
