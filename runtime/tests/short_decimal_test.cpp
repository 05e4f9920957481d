// The short decimal reader must give the bits std::from_chars gives for every
// text it accepts, and refuse what from_chars would not read as a whole.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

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

}  // namespace
