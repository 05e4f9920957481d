// The short decimal reader must give the bits std::from_chars gives for every
// text it accepts, and refuse what from_chars would not read as a whole.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "runtime/short_decimal.hpp"

namespace {

// What from_chars reads from the whole text, if it reads all of it.
template <class F>
bool whole_from_chars(const std::string& text, F& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

template <class F>
void expect_same_as_from_chars(const std::string& text) {
  F fast{}, reference{};
  if (!rt::read_short_decimal(text, fast)) return;  // left to from_chars
  ASSERT_TRUE(whole_from_chars(text, reference)) << '"' << text << "\" read, from_chars refuses it";
  using Bits = std::conditional_t<sizeof(F) == 4, std::uint32_t, std::uint64_t>;
  ASSERT_EQ(std::bit_cast<Bits>(fast), std::bit_cast<Bits>(reference)) << '"' << text << '"';
}

TEST(ShortDecimal, AcceptsTheUsualNumbersAndRefusesTheRest) {
  struct Case {
    const char* text;
    bool read;
    double value;
  };
  const Case cases[] = {
      {"1.5", true, 1.5},           {"-2.25E+01", true, -22.5},   {"3.000000E-05", true, 3e-5},
      {"7", true, 7.0},             {".5", true, 0.5},            {"5.", true, 5.0},
      {"-0.0", true, -0.0},         {"0e99999", true, 0.0},      {"1e999999", false, 0},      {"0001.25", true, 1.25},       {"000000000000000000001.25", false, 0},
      {"123456789012345", true, 123456789012345.0},
      {"1234567890123456", true, 1234567890123456.0}, {"9007199254740993", false, 0},
      {"12345678901234567890", false, 0}, {"0.00000000000000000001", false, 0}, {"1e22", true, 1e22},       {"1e23", false, 0},
      {"1e-22", true, 1e-22},       {"1e-23", false, 0},          {"+1.5", false, 0},
      {"1.5d3", false, 0},          {"1.5+3", false, 0},          {"1e", false, 0},
      {"1e+", false, 0},            {".", false, 0},              {"-", false, 0},
      {"", false, 0},               {"1.2.3", false, 0},          {"nan", false, 0},
      {"inf", false, 0},            {" 1.5", false, 0},           {"1.5 ", false, 0},
      {"0x10", false, 0},           {"--5", false, 0},            {"1,5", false, 0},
  };
  for (const Case& c : cases) {
    double d = -7.0;
    EXPECT_EQ(rt::read_short_decimal(c.text, d), c.read) << '"' << c.text << '"';
    if (c.read) {
      EXPECT_EQ(d, c.value) << '"' << c.text << '"';
      EXPECT_EQ(std::signbit(d), std::signbit(c.value)) << '"' << c.text << '"';
    }
  }
}

TEST(ShortDecimal, LeavesFloatHalfwayPointsToFromChars) {
  // 2^24 + 1 and 2^25 + 2 lie halfway between two floats.
  for (const char* text : {"16777217", "16777217.0", "3.3554434e7", "-16777217"}) {
    float f = 0.0f;
    EXPECT_FALSE(rt::read_short_decimal(text, f)) << text;
    double d = 0.0;
    EXPECT_TRUE(rt::read_short_decimal(text, d)) << text;
  }
}

TEST(ShortDecimal, GivesTheBitsOfFromCharsOnRandomTexts) {
  std::mt19937_64 gen(2026);
  char text[64];
  for (int i = 0; i < 400000; ++i) {
    const double magnitude = std::ldexp(static_cast<double>(gen() >> 11) * 0x1p-53, static_cast<int>(gen() % 120) - 60);
    const double x = (gen() & 1) ? -magnitude : magnitude;
    const int digits = static_cast<int>(gen() % 17);
    switch (gen() % 3) {
      case 0: std::snprintf(text, sizeof text, "%.*e", digits, x); break;
      case 1: std::snprintf(text, sizeof text, "%.*f", digits, x); break;
      default: std::snprintf(text, sizeof text, "%.*E", digits, x); break;
    }
    expect_same_as_from_chars<float>(text);
    expect_same_as_from_chars<double>(text);
    // Values next to float halfway points, written with few digits.
    const float f = static_cast<float>(magnitude);
    const double halfway = (static_cast<double>(f) + static_cast<double>(std::nextafter(f, 2.0f * f + 1.0f))) / 2;
    std::snprintf(text, sizeof text, "%.*g", 6 + digits % 10, halfway);
    expect_same_as_from_chars<float>(text);
    // Within a few units of the double of a halfway point, where the product
    // by a power of ten cannot tell the side and the quotient must.
    std::snprintf(text, sizeof text, "%.*e", 14 + digits % 3, std::nextafter(halfway, (gen() & 1) ? 0.0 : 1e300));
    expect_same_as_from_chars<float>(text);
    std::snprintf(text, sizeof text, "%lld.%03d", static_cast<long long>(gen() % 100000000), static_cast<int>(gen() % 1000));
    expect_same_as_from_chars<float>(text);
    expect_same_as_from_chars<double>(text);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(ShortDecimal, PrefixEndsWhereTheNumberEnds) {
  struct Case {
    const char* text;
    std::ptrdiff_t length;  // of the number read; -1 when none is
    float value;
  };
  const Case cases[] = {
      {"1.5 2", 3, 1.5f},     {"-0.25E+01,", 9, -2.5f}, {"7", 1, 7.0f},        {"2.5d0", 3, 2.5f},
      {"1e5x", 3, 1e5f},      {"1e x", -1, 0},          {"1E+", -1, 0},        {". 5", -1, 0},
      {"16777217 1", -1, 0},  {"1e23 1", -1, 0},        {"", -1, 0},
  };
  for (const Case& c : cases) {
    const std::string text = c.text;
    float v = -7.0f;
    const char* end = rt::read_short_decimal_prefix(text.data(), text.data() + text.size(), v);
    if (c.length < 0) {
      EXPECT_EQ(end, nullptr) << '"' << c.text << '"';
      continue;
    }
    ASSERT_NE(end, nullptr) << '"' << c.text << '"';
    EXPECT_EQ(end - text.data(), c.length) << '"' << c.text << '"';
    EXPECT_EQ(v, c.value) << '"' << c.text << '"';
  }
}

// The rules every text is held to, one character at a time: where the
// number at the start of `t` ends, or -1 when it is refused whatever its
// value (malformed, more than 19 digits, an integer above 2^53, a power of
// ten beyond 10^22 or an exponent past the reach of an int).
std::ptrdiff_t rule_end(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  std::uint64_t digits = 0;
  int count = 0, decimals = 0;
  const auto run = [&](bool fraction) {
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++count, decimals += fraction)
      digits = digits * 10 + static_cast<std::uint64_t>(t[i] - '0');
  };
  run(false);
  if (i < t.size() && t[i] == '.') {
    ++i;
    run(true);
  }
  if (count == 0 || count > 19 || digits > (std::uint64_t{1} << 53)) return -1;
  int exponent = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    if (++i == t.size()) return -1;
    const bool negative = t[i] == '-';
    if (negative || t[i] == '+') ++i;
    const std::size_t first = i;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
      if (exponent > 10000) return -1;
      exponent = exponent * 10 + (t[i] - '0');
    }
    if (i == first) return -1;
    if (negative) exponent = -exponent;
  }
  if (digits != 0 && std::abs(exponent - decimals) > 22) return -1;
  return static_cast<std::ptrdiff_t>(i);
}

// A double halfway between two floats: the float read is left to from_chars.
bool halfway_for_float(double v) { return (std::bit_cast<std::uint64_t>(v) & 0x1FFFFFFFu) == 0x10000000u; }

template <class F>
F from_chars_value(std::string_view t) {
  F v{};
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  EXPECT_TRUE(ec == std::errc() && end == t.data() + t.size()) << '"' << t << '"';
  return v;
}

// `text` read whole (double and float) and as a prefix, from a buffer that
// ends where its allocation ends, against the rules and from_chars.
void expect_rules_kept(std::string_view text) {
  const std::vector<char> buffer(text.begin(), text.end());
  const std::string_view t(buffer.data(), buffer.size());
  SCOPED_TRACE('"' + std::string(text) + '"');
  const std::ptrdiff_t end = rule_end(t);
  const bool whole = end == static_cast<std::ptrdiff_t>(t.size());
  const double exact = end < 0 ? 0.0 : from_chars_value<double>(t.substr(0, static_cast<std::size_t>(end)));
  const bool float_read = end >= 0 && !halfway_for_float(exact);

  double d = -7.0;
  ASSERT_EQ(rt::read_short_decimal(t, d), whole);
  if (whole) {
    ASSERT_EQ(std::bit_cast<std::uint64_t>(d), std::bit_cast<std::uint64_t>(exact));
  }
  float f = -7.0f;
  ASSERT_EQ(rt::read_short_decimal(t, f), whole && float_read);
  if (whole && float_read) {
    ASSERT_EQ(std::bit_cast<std::uint32_t>(f), std::bit_cast<std::uint32_t>(from_chars_value<float>(t)));
  }

  float g = -7.0f;
  const char* const stop = rt::read_short_decimal_prefix(t.data(), t.data() + t.size(), g);
  if (!float_read) {
    ASSERT_EQ(stop, nullptr);
    return;
  }
  ASSERT_EQ(stop, t.data() + end);
  ASSERT_EQ(std::bit_cast<std::uint32_t>(g),
            std::bit_cast<std::uint32_t>(from_chars_value<float>(t.substr(0, static_cast<std::size_t>(end)))));
}

// Digits of a run: random, or all nines, or zeros (which keep long runs
// within the limits).
std::string digit_run(std::mt19937_64& gen, int length) {
  std::string run;
  const unsigned kind = static_cast<unsigned>(gen() % 4);
  for (int k = 0; k < length; ++k)
    run += kind == 0 ? '9' : kind == 1 ? '0' : static_cast<char>('0' + gen() % 10);
  return run;
}

TEST(ShortDecimal, KeepsItsRulesForRunsOfEveryLengthAtEveryDistanceFromTheEnd) {
  // Runs of 0 .. 25 digits before and after a point, with the exponents and
  // the endings of data, followed by 0 .. 9 blanks or another character, so
  // that every run ends at every distance from the end of the buffer (words
  // of 8 bytes are read only where 8 bytes remain).
  std::mt19937_64 gen(53);
  const char* const exponents[] = {"", "E+01", "e-5", "E-22", "E+00", "E", "E+", "E-123456", "e3"};
  std::vector<std::string> endings = {"x", "E", ".", "-", "\t1"};
  for (int blanks = 0; blanks <= 9; ++blanks) endings.push_back(std::string(static_cast<std::size_t>(blanks), ' '));
  for (const char* sign : {"", "-"}) {
    for (int whole = 0; whole <= 25; ++whole) {
      for (int fraction = -1; fraction <= 25; ++fraction) {  // -1: no point
        for (const char* exponent : exponents) {
          for (const std::string& ending : endings) {
            std::string text = sign + digit_run(gen, whole);
            if (fraction >= 0) text += '.' + digit_run(gen, fraction);
            expect_rules_kept(text + exponent + ending);
            if (::testing::Test::HasFatalFailure()) return;
          }
        }
      }
    }
  }
}

TEST(ShortDecimal, KeepsItsRulesAtTheLengthsOfAWordAndAtTheLimits) {
  const char* const texts[] = {
      // 8, 9, 16 and 17 characters, around the 8 bytes read as one word.
      "0.273671", "00.008000", "12345678", "1234567.", ".1234567", "1234567.8", "0.12345678", "-0.1234567",
      "0.273671E-01", "-0.163716E+00", "0.2736710E-0", "0.273671e+012", "0.273671E+1", "0.273671E1x", "1.5.5.5.", "1.234567",
      "123456789012345.", "0.12345678901234", "-0.1234567890123", "1234567890123456", "12345678901234567", "0.1234567890123456",
      "1.2.3456", "-.1234567", ".......", "0-123456", "0.12345-7", "0.1234567E+01 2",
      // The limits: 19 digits, 2^53, 10^22.
      "9007199254740992", "9007199254740993", "900719925474099.2", "900719925474099.3", "0.9007199254740992",
      "0.9007199254740993", "1234567.8901234567", "1234567.89012345678", "1234567.890123456789", "0.000000E+00",
      "-0.000000E-99", "0.100000E+23", "0.1000000E+30", "0.0000000E+30", "0.1000000E-15", "0.1000000E-16",
      "00000000000000000001", "0.0000000000000000001", "1e10000", "1e100000", "1e0000000000000001",
  };
  for (const char* text : texts) {
    expect_rules_kept(text);
    if (::testing::Test::HasFatalFailure()) return;
  }
  double d = 0.0;
  EXPECT_TRUE(rt::read_short_decimal("900719925474099.2", d));
  EXPECT_EQ(d, 900719925474099.2);
  EXPECT_FALSE(rt::read_short_decimal("0.9007199254740993", d));
  float f = 0.0f;
  EXPECT_TRUE(rt::read_short_decimal("00.008000", f));
  EXPECT_EQ(f, 0.008f);
}

}  // namespace
