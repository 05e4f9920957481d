// The fast paths of the Fw.d, Ew.d(Ee) and ESw.d(Ee) edit forms must write
// exactly the text of the general conversion for every value: random doubles
// of every magnitude, widened floats, zeros, subnormals, decimal ties and
// near-ties, powers of ten and their neighbours, huge values, NaN and
// infinities, and values too wide for the field (asterisks). The count is
// bounded here; FORMAT_FAST_CHECK_COUNT sets a longer run by hand.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cfenv>
#include <cstdlib>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/format.hpp"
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

// More values for the E writers: exponents of three digits, and values
// just below a power of ten (9.99995e-3 and its neighbours) that round up
// into the next decade at some number of digits.
double random_e_value(std::mt19937_64& gen) {
  const double sign = (gen() & 1) ? -1.0 : 1.0;
  switch (gen() % 5) {
    case 0: {
      const int exponent = static_cast<int>(gen() % 200) + 100;
      return sign * std::ldexp(static_cast<double>(gen() >> 11), -53) * std::pow(10.0, (gen() & 2) ? exponent : -exponent);
    }
    case 1: {
      const double p = std::pow(10.0, static_cast<int>(gen() % 61) - 30);
      double v = p * (1.0 - 5.0 * std::pow(10.0, -static_cast<int>(gen() % 6 + 3)));
      for (int step = static_cast<int>(gen() % 5) - 2; step != 0; step += step < 0 ? 1 : -1)
        v = std::nextafter(v, step < 0 ? 0.0 : 1.0e300);
      return sign * v;
    }
    default:
      return random_value(gen);
  }
}

// put_edit_e (one field at a pointer) and put_edit_e_list (a line of
// fields and separators) against the general conversion, for doubles and
// for floats widened as the data arrays pass them.
TEST(FormatFastPath, InPlaceEWritersWriteTheTextOfTheGeneralConversion) {
  long count = 600000;  // doubles, and as many floats
  if (const char* env = std::getenv("FORMAT_FAST_CHECK_COUNT")) count = std::atol(env);
  const Form e_forms[] = {{'e', 11, 4, 0}, {'e', 14, 6, 0}, {'e', 15, 6, 0}, {'e', 12, 5, 0},
                          {'e', 10, 4, 0}, {'e', 9, 2, 0},  {'e', 24, 15, 0}};
  const std::string separator = ", ";
  std::mt19937_64 gen(20261219);
  long mismatches = 0;
  // The floating-point flags a program reports when it stops.
  constexpr int reported = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW;
  int writer_flags = 0;
  auto check = [&](const Form& f, double x, std::string_view text, const char* writer) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const std::string general = general_text(f, x);
    const int general_flags = std::fetestexcept(reported);
    if (text != general && ++mismatches <= 10) {
      ADD_FAILURE() << writer << " e" << f.w << '.' << f.d << " of " << std::hexfloat << x << ": \"" << text
                    << "\", general \"" << general << '"';
    }
    if ((writer_flags & ~general_flags) != 0 && ++mismatches <= 10) {
      ADD_FAILURE() << writer << " e" << f.w << '.' << f.d << " of " << std::hexfloat << x
                    << " raises floating-point flags " << writer_flags << " the general conversion does not";
    }
  };
  for (long k = 0; k < count; k += 6) {
    std::array<double, 6> doubles;
    std::array<float, 6> floats;
    for (std::size_t n = 0; n < 6; ++n) {
      doubles[n] = random_e_value(gen);
      floats[n] = static_cast<float>(random_e_value(gen));
    }
    for (const Form& f : e_forms) {
      const auto w = static_cast<std::size_t>(f.w);
      std::string field(w, '#');
      for (double x : doubles) {
        std::feclearexcept(FE_ALL_EXCEPT);
        rt::fmt::put_edit_e(field.data(), x, f.w, f.d);
        writer_flags = std::fetestexcept(reported);
        check(f, x, field, "put_edit_e");
      }
      std::string line(6 * w + 5 * separator.size() + 1, '#');
      std::feclearexcept(FE_ALL_EXCEPT);
      char* end = rt::fmt::put_edit_e_list(line.data(), floats, f.w, f.d, separator);
      writer_flags = std::fetestexcept(reported);
      EXPECT_EQ(end, line.data() + line.size() - 1);
      EXPECT_EQ(line.back(), '#');
      for (std::size_t n = 0; n < 6; ++n) {
        const std::string_view text(line.data() + n * (w + separator.size()), w);
        check(f, floats[n], text, "put_edit_e_list");
        if (n < 5) {
          EXPECT_EQ(line.substr(n * (w + separator.size()) + w, separator.size()), separator);
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  std::feclearexcept(FE_ALL_EXCEPT);
}

// Floats at the edges of the line writer's exponent table and its rounding:
// powers of two whose digits end in a tie, powers of ten and their
// neighbours, the smallest and largest floats, zeros, infinities and NaN.
TEST(FormatFastPath, LineOfFloatsAtTheEdges) {
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<float> values = {
      0x1p-6f, 0x1p-7f, 0x1p-10f, 99995.0f, 9.9995f, 0.5f, 1.0f, 10.0f, 1e-38f, 1e38f,
      std::nextafter(10.0f, 0.0f), std::nextafter(1000.0f, 0.0f), std::numeric_limits<float>::max(),
      std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(), 1e-40f, 0.0f, -0.0f, -1.5f,
      inf, -inf, std::numeric_limits<float>::quiet_NaN(), -12345.678f, 3.4e-5f};
  for (const Form& f : {Form{'e', 11, 4, 0}, Form{'e', 14, 6, 0}, Form{'e', 15, 6, 0}}) {
    const auto w = static_cast<std::size_t>(f.w);
    std::string line(values.size() * (w + 1), '#');
    char* end = rt::fmt::put_edit_e_list(line.data(), values, f.w, f.d, ";");
    EXPECT_EQ(end, line.data() + line.size() - 1);
    for (std::size_t n = 0; n < values.size(); ++n)
      EXPECT_EQ(line.substr(n * (w + 1), w), general_text(f, values[n])) << f.w << '.' << f.d << ' ' << values[n];
  }
}

}  // namespace
