// A one-line free-form read takes a fast path for plain lines (blank-separated
// values); it must give the status, values and detail of the general read
// (through a line feed) for every line: plain values, exponent spellings the
// general read rewrites ("1.5D3", "2.5+3"), null values, slashes, repeat
// counts, quotes, bad values and too few values. The count is bounded here;
// FREE_FAST_CHECK_COUNT sets a longer run by hand.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/free_input.hpp"

namespace {

class OneLine : public rt::LineFeed {
 public:
  explicit OneLine(std::string_view text) : text_(text) {}
  bool next(std::string_view& line) override {
    if (used_) return false;
    used_ = true;
    line = text_;
    return true;
  }

 private:
  std::string_view text_;
  bool used_ = false;
};

const std::vector<std::string> tokens = {
    "1.5",   "-2.25E+01", "3.000000E-05", "-0.0", "7",     "+4.5",  "1e40",  "1e-50", "1.5D3", "2.5+3",
    "1.5-3", "nan",       "inf",          "-inf", "abc",   "1.2.3", "--5",   "+-5",   "e5",    "2*1.5",
    "3*",    "/",         ",",            ";",    "'x'",   "\"y\"", "1,2",   "9999999999", "-12", "0x10",
    ".5",    "5.",        "1E",           "1e+",  "1.0q2", "\t",    "2147483648"};

std::string random_line(std::mt19937& gen) {
  std::string line;
  const int count = static_cast<int>(gen() % 6);
  for (int k = 0; k < count; ++k) {
    line += std::string(gen() % 3, ' ');
    // Mostly plain numbers, so that the fast path is taken often.
    line += (gen() % 3 != 0) ? tokens[gen() % 5] : tokens[gen() % tokens.size()];
    line += ' ';
  }
  return line;
}

template <class T>
void compare_reads(const std::string& line, std::size_t n) {
  std::array<T, 4> fast{}, general{};
  fast.fill(T(-7));
  general.fill(T(-7));
  std::vector<rt::FreeTarget> ft, gt;
  for (std::size_t k = 0; k < n; ++k) {
    ft.push_back(rt::free_target(fast[k]));
    gt.push_back(rt::free_target(general[k]));
  }
  std::string fast_detail, general_detail;
  const rt::ReadStatus fs = rt::read_free(std::string_view(line), ft, &fast_detail);
  OneLine feed(line);
  const rt::ReadStatus gs = rt::read_free(feed, gt, &general_detail);
  ASSERT_EQ(fs, gs) << '"' << line << '"';
  ASSERT_EQ(fast_detail, general_detail) << '"' << line << '"';
  for (std::size_t k = 0; k < n; ++k) {
    using Bytes = std::array<unsigned char, sizeof(T)>;
    ASSERT_TRUE(std::bit_cast<Bytes>(fast[k]) == std::bit_cast<Bytes>(general[k])) << '"' << line << "\" value " << k;
  }
}

TEST(FreeInputFastPath, GivesWhatTheGeneralReadGives) {
  long count = 100000;
  if (const char* env = std::getenv("FREE_FAST_CHECK_COUNT")) count = std::atol(env);
  std::mt19937 gen(15);
  for (long k = 0; k < count; ++k) {
    const std::string line = random_line(gen);
    const std::size_t n = 1 + gen() % 4;
    compare_reads<float>(line, n);
    compare_reads<double>(line, n);
    compare_reads<std::int32_t>(line, n);
  }
}

}  // namespace
