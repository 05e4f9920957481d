// Uniform random generator: three linear congruential sequences mixed
// through a shuffle table of 97 entries; and its scaled wrapper.
#include <cstdint>

#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "signal/utility.hpp"

namespace util {

RandState rand_state;
int32_t crandom_ii = 0;

namespace {

constexpr int32_t m1 = 259200, ia1 = 7141, ic1 = 54773;
constexpr int32_t m2 = 134456, ia2 = 8121, ic2 = 28411;
constexpr int32_t m3 = 243000, ia3 = 4561, ic3 = 51349;
constexpr float rm1 = 1.0f / 259200.0f;
constexpr float rm2 = 1.0f / 134456.0f;

// mod(a*ix + c, m), remainder with the sign of the dividend; 64-bit so the
// product cannot overflow whatever the state.
int32_t step(int32_t ix, int32_t a, int32_t c, int32_t m) {
  return static_cast<int32_t>((std::int64_t{a} * ix + c) % m);
}

float table_value(const RandState& st) {
  return (static_cast<float>(st.ix1) + static_cast<float>(st.ix2) * rm2) * rm1;
}

void restart(RandState& st, int32_t& idum) {
  st.iff = 1;
  st.ix1 = static_cast<int32_t>((std::int64_t{ic1} - idum) % m1);
  st.ix1 = step(st.ix1, ia1, ic1, m1);
  st.ix2 = st.ix1 % m2;
  st.ix1 = step(st.ix1, ia1, ic1, m1);
  st.ix3 = st.ix1 % m3;
  for (float& entry : st.r) {
    st.ix1 = step(st.ix1, ia1, ic1, m1);
    st.ix2 = step(st.ix2, ia2, ic2, m2);
    entry = table_value(st);
  }
  idum = 1;
}

}  // namespace

void randgen71(float& ranval, int32_t& idum) {
  RandState& st = rand_state;
  if (idum < 0 || st.iff == 0) restart(st, idum);
  st.ix1 = step(st.ix1, ia1, ic1, m1);
  st.ix2 = step(st.ix2, ia2, ic2, m2);
  st.ix3 = step(st.ix3, ia3, ic3, m3);
  const int32_t j = 1 + (97 * st.ix3) / m3;
  if (j > 97 || j < 1) {
    rt::print("*** randgen71 : j > 97 or < 1");
    rt::stop_error("lib_utility.o / randgen71          : *** ERROR !! Program aborted !");
  }
  ranval = st.r[static_cast<std::size_t>(j - 1)];
  st.r[static_cast<std::size_t>(j - 1)] = table_value(st);
}

void crandom01(float& ranval, float size) {
  int32_t idum = 1;
  if (crandom_ii == 0) {
    crandom_ii = 1;
    idum = -1;
    float discarded = 0.0f;
    randgen71(discarded, idum);
  }
  idum = 1;
  float drawn = 0.0f;
  randgen71(drawn, idum);
  ranval = drawn * size;
}

}  // namespace util
