// Three linear congruential generators and a shuffle table of 97 values.
// The first generator gives the high part of a value, the second its low
// part, the third picks the table entry handed out, which is then refilled.
//
// Seeding (the classic scheme of this generator): a negative seed s starts
// the first generator at mod(54773 - s, 259200), steps it once, takes the
// second generator's start as that state mod 134456, steps the first again
// and takes the third's start as that state mod 243000; then the 97 table
// entries are filled from the next 97 steps of the first two generators.
// The caller's seed counter starts at -2 and rises by 1 before every call,
// so the first call seeds with -1 and sets the counter to 1; later calls
// never seed again.
#include "plenxlib/random.hpp"

#include <array>
#include <cstdint>

#include "runtime/stop.hpp"

namespace plenx {
namespace {

constexpr std::int32_t m1 = 259200, ia1 = 7141, ic1 = 54773;
constexpr std::int32_t m2 = 134456, ia2 = 8121, ic2 = 28411;
constexpr std::int32_t m3 = 243000, ia3 = 4561, ic3 = 51349;
constexpr float rm1 = 1.0f / static_cast<float>(m1);
constexpr float rm2 = 1.0f / static_cast<float>(m2);
constexpr int table_size = 97;

struct RandomState {
  std::int32_t idum = -2;  // seed counter
  bool seeded = false;
  std::int32_t ix1 = 0, ix2 = 0, ix3 = 0;
  std::array<float, table_size> r{};
};

RandomState random_state;

// mod(a * ix + c, m) in 64 bits, so no product can overflow.
std::int32_t step(std::int32_t ix, std::int32_t a, std::int32_t c, std::int32_t m) {
  return static_cast<std::int32_t>((std::int64_t{a} * ix + c) % m);
}

float mixed(const RandomState& st) {
  return (static_cast<float>(st.ix1) + static_cast<float>(st.ix2) * rm2) * rm1;
}

void seed(RandomState& st) {
  st.seeded = true;
  st.ix1 = static_cast<std::int32_t>((std::int64_t{ic1} - st.idum) % m1);
  st.ix1 = step(st.ix1, ia1, ic1, m1);
  st.ix2 = st.ix1 % m2;
  st.ix1 = step(st.ix1, ia1, ic1, m1);
  st.ix3 = st.ix1 % m3;
  for (float& entry : st.r) {
    st.ix1 = step(st.ix1, ia1, ic1, m1);
    st.ix2 = step(st.ix2, ia2, ic2, m2);
    entry = mixed(st);
  }
  st.idum = 1;
}

}  // namespace

void cranval_(float& ranval) {
  RandomState& st = random_state;
  st.idum += 1;
  if (st.idum < 0 || !st.seeded) seed(st);
  st.ix1 = step(st.ix1, ia1, ic1, m1);
  st.ix2 = step(st.ix2, ia2, ic2, m2);
  st.ix3 = step(st.ix3, ia3, ic3, m3);
  const std::int32_t j = 1 + static_cast<std::int32_t>((std::int64_t{table_size} * st.ix3) / m3);
  if (j > table_size || j < 1) rt::stop_error("*** pb cranval_, j.gt.97.or.j.lt.1");
  const auto k = static_cast<std::size_t>(j - 1);
  ranval = st.r[k];
  st.r[k] = mixed(st);
}

void reset_cranval() { random_state = RandomState{}; }

}  // namespace plenx
