// The fast paths of the Fw.d, Ew.d(Ee) and ESw.d(Ee) edit forms must write
// exactly the text of the general conversion for every value: random doubles
// of every magnitude, widened floats, zeros, subnormals, decimal ties and
// near-ties, powers of ten and their neighbours, huge values, NaN and
// infinities, and values too wide for the field (asterisks). The count is
// bounded here; FORMAT_FAST_CHECK_COUNT sets a longer run by hand.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "runtime/format_program.hpp"

namespace {

using namespace rt::fmt;

struct Form {
  char kind;  // 'f', 'e' or 's' (ES)
  int w, d, e;
};

const std::vector<Form> forms = {
    {'e', 11, 4, 0}, {'e', 15, 6, 0}, {'e', 14, 6, 3}, {'e', 9, 2, 0},  {'e', 5, 1, 0},
    {'e', 24, 15, 0}, {'e', 10, 1, 1}, {'s', 12, 4, 0}, {'s', 15, 6, 2}, {'s', 8, 0, 0},
    {'f', 8, 3, 0},  {'f', 6, 1, 0},  {'f', 10, 0, 0}, {'f', 4, 2, 0},  {'f', 20, 10, 0},
    {'f', 12, 5, 0}, {'f', 25, 15, 0}};

std::string fast_text(const Form& f, double x) {
  std::string out;
  if (f.kind == 'f') append_f(out, x, f.w, f.d);
  if (f.kind == 'e') append_e(out, x, f.w, f.d, f.e);
  if (f.kind == 's') append_es(out, x, f.w, f.d, f.e);
  return out;
}

std::string general_text(const Form& f, double x) {
  std::string out;
  if (f.kind == 'f') append_f_general(out, x, f.w, f.d);
  if (f.kind != 'f') append_exponent_form_general(out, x, f.w, f.d, f.e, f.kind == 's');
  return out;
}

// One value of a random class.
double random_value(std::mt19937_64& gen) {
  std::uniform_int_distribution<int> pick(0, 9);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_int_distribution<int> small_exponent(-12, 12);
  const double sign = (gen() & 1) ? -1.0 : 1.0;
  switch (pick(gen)) {
    case 0:  // any bit pattern: every magnitude, subnormals, NaN, infinities
      return std::bit_cast<double>(gen());
    case 1:  // any float bit pattern, widened as the data arrays pass it
      return static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(gen())));
    case 2:  // floats of data-like magnitudes
      return static_cast<double>(static_cast<float>(sign * unit(gen) * std::pow(10.0, small_exponent(gen))));
    case 3:  // doubles of data-like magnitudes
      return sign * unit(gen) * std::pow(10.0, small_exponent(gen));
    case 4: {  // exact binary decimal ties such as 0.125, 2.5, 1.0625
      const double m = static_cast<double>(gen() % 100000) + 0.5;
      return sign * std::ldexp(m, -static_cast<int>(gen() % 12));
    }
    case 5: {  // d.ddd5 decimals: the nearest double lies just off the tie
      const double m = static_cast<double>(gen() % 1000000) * 10.0 + 5.0;
      return sign * m * std::pow(10.0, small_exponent(gen) - 6);
    }
    case 6: {  // powers of ten and their neighbours
      const double p = std::pow(10.0, small_exponent(gen) * 2);
      const int step = static_cast<int>(gen() % 5) - 2;
      return sign * (step < 0 ? std::nextafter(p, 0.0) : step > 0 ? std::nextafter(p, 1e300) : p);
    }
    case 7: {  // 9.9995-like values that carry into the next power
      const double p = std::pow(10.0, small_exponent(gen));
      return sign * (p - p * 1e-5 * unit(gen));
    }
    case 8:  // zeros, subnormals, limits
    {
      const double specials[] = {0.0, -0.0, std::numeric_limits<double>::denorm_min(),
                                 std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
                                 static_cast<double>(std::numeric_limits<float>::denorm_min()),
                                 static_cast<double>(std::numeric_limits<float>::max()),
                                 std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                                 1e22, 1e23, 9.0e15, 0.5, 0.05, 1e-22, 1e-23};
      return sign * specials[gen() % std::size(specials)];
    }
    default:  // large values that overflow the fixed fields
      return sign * unit(gen) * std::pow(10.0, 3 + small_exponent(gen) + 12);
  }
}

TEST(FormatFastPath, WritesTheTextOfTheGeneralConversion) {
  long count = 200000;
  if (const char* env = std::getenv("FORMAT_FAST_CHECK_COUNT")) count = std::atol(env);
  std::mt19937_64 gen(20261218);
  long mismatches = 0;
  for (long k = 0; k < count; ++k) {
    const double x = random_value(gen);
    for (const Form& f : forms) {
      const std::string fast = fast_text(f, x), general = general_text(f, x);
      if (fast != general && ++mismatches <= 10) {
        ADD_FAILURE() << f.kind << f.w << '.' << f.d << 'e' << f.e << " of " << std::hexfloat << x
                      << ": fast \"" << fast << "\", general \"" << general << '"';
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
