// Number formats: one-item format texts such as "(f6.2)", chosen, built, read
// and checked, with the numeric helpers they rest on (mantissa and power of
// ten, significant digits, integer powers). Reals are single precision.
// Text results go into `std::string&` whose size is the declared length.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace plenx {

// x = rma * 10^ie with 0.1 <= |rma| < 1; |x| below 1e-36 gives 0 and 0.
void cmanexp_(float x, float& rma, int32_t& ie);
// 10^n, limited to 1e-36 .. 1e36.
void ctenpon_(int32_t n, float& power);
// Significant digits of x (1..6), from its mantissa written with 6 decimals.
void csigdig_(float x, int32_t& nosd);
// Shortest fixed or exponent format showing every significant digit of x.
void cbesfor_(float x, std::string& format);
// Shortest integer format of ix.
void cbesfori(int32_t ix, std::string& format);
// Builds a format text from its letter, width and decimals.
void uencfor_(std::string& format, std::string_view ifg, int32_t n, int32_t nd);
// Reads letter, width and decimals back from a format text.
void udecfor_(std::string_view format, std::string& ifg, int32_t& n, int32_t& nd);
// Checks a format text; stops the run (naming `com`) when it is not usable.
void uverfor_(std::string_view format, std::string_view com);
// One format for every long-tick value of a graduation x1..x2 by bgx.
void cgrafor_(float x1, float x2, float bgx, std::string& fx);
// a^x.
void capowex_(float a, float x, float& apowx);
// 2^n for 0 <= n <= 30.
void ctwopon_(int32_t n, int32_t& ipower);

// The integer part (truncation toward zero) of a real, limited to the 32-bit
// range; a not-a-number gives 0. Every real-to-integer step of the library's
// number work goes through it.
int32_t int_part(float x);

// `value` written with a one-item format text, as the value writers put it on
// the page ("(i4)" writes an integer, the other letters a real).
std::string format_integer(std::string_view format, int64_t value);
std::string format_real(std::string_view format, float value);

}  // namespace plenx
