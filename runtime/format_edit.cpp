// The numeric edit forms Iw.m, Fw.d, Ew.dEe and ESw.dEe, as the GNU Fortran
// runtime writes them. Decimal conversion is std::to_chars: the exact binary
// value correctly rounded (ties to even), with no locale and no allocation.
// The usual values take a fast path (one scaling by an exact power of ten and
// an integer rounding) whenever its rounding is certain; the text is the same.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "runtime/format.hpp"
#include "runtime/format_program.hpp"

namespace rt::fmt {
namespace {

// Room for one converted number: on the stack for any width a line can hold,
// on the heap only for absurdly wide fields.
class Scratch {
 public:
  char* get(std::size_t n) {
    if (n <= local_.size()) return local_.data();
    heap_.resize(n);
    return heap_.data();
  }

 private:
  std::array<char, 512> local_;
  std::string heap_;
};

void append_right(std::string& out, std::string_view text, int w) {
  out.append(static_cast<std::size_t>(w) - text.size(), ' ');
  out.append(text);
}

// Infinity and NaN: "Infinity" when the field holds it, else "Inf"; "NaN".
void append_special(std::string& out, double x, int w) {
  if (std::isnan(x)) {
    if (w < 3) return append_stars(out, w);
    return append_right(out, "NaN", w);
  }
  const bool negative = std::signbit(x);
  if (w < 3 || (negative && w < 4)) return append_stars(out, w);
  std::string_view text = negative ? (w >= 9 ? "-Infinity" : "-Inf") : (w >= 8 ? "Infinity" : "Inf");
  append_right(out, text, w);
}

int decimal_digits(unsigned value) {
  int n = 1;
  while (value >= 10) {
    value /= 10;
    ++n;
  }
  return n;
}

// The exponent part of E and ES: "E+dd", or "+ddd" beyond 99 when no
// exponent width is given; "E" and `e` digits when it is. Returns its length,
// or 0 when the exponent does not fit.
int exponent_length(int exponent, int e) {
  const int digits = decimal_digits(static_cast<unsigned>(std::abs(exponent)));
  if (e > 0) return digits <= e ? e + 2 : 0;
  return digits <= 3 ? 4 : 0;
}

// Writes the exponent part, whose length exponent_length gave, at `p`.
void put_exponent(char* p, int length, int exponent, int e) {
  unsigned magnitude = static_cast<unsigned>(std::abs(exponent));
  char* end = p + length;
  if (e > 0 || magnitude <= 99) *p++ = 'E';
  *p++ = exponent < 0 ? '-' : '+';
  while (end > p) {
    *--end = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
}

// Mantissa digits and decimal exponent of `x` rounded to `precision` digits
// after the first one, from std::to_chars' "d.ddde±x" form.
struct Scientific {
  bool negative = false;
  char lead = '0';
  std::string_view fraction;
  int exponent = 0;
};

bool to_scientific(double x, int precision, char* buf, std::size_t cap, Scientific& s) {
  auto r = std::to_chars(buf, buf + cap, x, std::chars_format::scientific, precision);
  if (r.ec != std::errc()) return false;
  const char* p = buf;
  s.negative = *p == '-';
  if (s.negative) ++p;
  s.lead = *p++;
  if (*p == '.') ++p;
  const char* fraction_start = p;
  while (p < r.ptr && *p != 'e') ++p;
  s.fraction = std::string_view(fraction_start, static_cast<std::size_t>(p - fraction_start));
  if (p == r.ptr) return false;
  ++p;  // 'e'
  const bool negative_exponent = *p == '-';
  ++p;  // sign
  int value = 0;
  std::from_chars(p, r.ptr, value);
  s.exponent = negative_exponent ? -value : value;
  return true;
}

// Powers of ten 10^-44 .. 10^44, each the double nearest to it (exact from
// 10^0 to 10^22).
constexpr int power_bias = 44;
constexpr std::array<double, 2 * power_bias + 1> powers_of_ten = {
    1e-44, 1e-43, 1e-42, 1e-41, 1e-40, 1e-39, 1e-38, 1e-37, 1e-36, 1e-35, 1e-34,
    1e-33, 1e-32, 1e-31, 1e-30, 1e-29, 1e-28, 1e-27, 1e-26, 1e-25, 1e-24, 1e-23,
    1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12,
    1e-11, 1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1,
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10,
    1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21,
    1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28, 1e29, 1e30, 1e31, 1e32,
    1e33, 1e34, 1e35, 1e36, 1e37, 1e38, 1e39, 1e40, 1e41, 1e42, 1e43,
    1e44
};

double power_of_ten(int s) { return powers_of_ten[static_cast<std::size_t>(s + power_bias)]; }

// `ax` (finite, > 0) times 10^s, within two roundings of the exact product
// (relative error below 2^-52), or 0 beyond the table.
double scale_by_ten(double ax, int s) {
  if (s > power_bias || s < -power_bias) return 0.0;
  return ax * power_of_ten(s);
}

// `y` (an exact value scaled with a relative error below 2^-52) rounded to
// the nearest integer, when the side of the half is certain: the exact value
// is not within that error of a tie. Ties and near-ties return false and go
// to the general conversion, which rounds the exact binary value (ties to
// even).
bool round_if_certain(double y, std::uint64_t& rounded) {
  if (!(y < 9.0e15)) return false;
  const double whole = static_cast<double>(static_cast<std::uint64_t>(y));
  const double fraction = y - whole;  // exact below 2^53
  const double margin = y * 0x1p-49;
  if (std::fabs(fraction - 0.5) <= margin) return false;
  rounded = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1u : 0u);
  return true;
}

// "00" .. "99": two decimal digits at a time without a division each.
constexpr std::array<char, 200> digit_pairs = [] {
  std::array<char, 200> t{};
  for (int v = 0; v < 100; ++v) {
    t[static_cast<std::size_t>(2 * v)] = static_cast<char>('0' + v / 10);
    t[static_cast<std::size_t>(2 * v + 1)] = static_cast<char>('0' + v % 10);
  }
  return t;
}();

void put_pair(char* p, std::uint32_t v) { std::memcpy(p, digit_pairs.data() + 2 * v, 2); }

// Writes `value` (below 10^count) as exactly `count` decimal digits at `p`,
// count at most 9, pairs from the end.
void put_digits32(char* p, std::uint32_t value, int count) {
  for (; count >= 2; count -= 2) {
    put_pair(p + count - 2, value % 100);
    value /= 100;
  }
  if (count == 1) p[0] = static_cast<char>('0' + value);
}

// Writes `value` as exactly `count` decimal digits at `p` (at most 17): the
// last eight in 32-bit arithmetic, the rest before them.
void put_digits(char* p, std::uint64_t value, int count) {
  if (count <= 9) return put_digits32(p, static_cast<std::uint32_t>(value), count);
  put_digits32(p, static_cast<std::uint32_t>(value / 100000000u), count - 8);
  put_digits32(p + count - 8, static_cast<std::uint32_t>(value % 100000000u), 8);
}

// Fast path of to_scientific for the usual values: `digits` significant
// digits (at most 15) by one scaling in double precision and an integer
// rounding, when that rounding is certain. Returns false to fall back.
bool to_scientific_fast(double x, int digits, char* buf, Scientific& s) {
  if (digits < 1 || digits > 15 || x == 0.0) return false;
  const double ax = std::fabs(x);
  const int biased = static_cast<int>(std::bit_cast<std::uint64_t>(ax) >> 52);
  if (biased == 0) return false;  // subnormal
  // Decimal exponent from the binary one, floor((e - 1) log10 2): exact or
  // one too small.
  int k = ((biased - 1023) * 78913) >> 18;
  double y = scale_by_ten(ax, digits - 1 - k);
  const double low = power_of_ten(digits - 1);
  const double high = power_of_ten(digits);
  if (y >= high) {
    ++k;
    y = scale_by_ten(ax, digits - 1 - k);
  }
  if (!(y >= low && y < high)) return false;
  std::uint64_t rounded = 0;
  if (!round_if_certain(y, rounded)) return false;
  if (rounded == static_cast<std::uint64_t>(high)) {  // 9.99..5 and up carries
    rounded = static_cast<std::uint64_t>(low);
    ++k;
  }
  put_digits(buf, rounded, digits);
  s.negative = std::signbit(x);
  s.lead = buf[0];
  s.fraction = std::string_view(buf + 1, static_cast<std::size_t>(digits - 1));
  s.exponent = k;
  return true;
}

void append_exponent_general(std::string& out, double x, int w, int d, int e, bool scientific);
void put_exponent_form(std::string& out, double x, int w, int d, int e, bool scientific, const Scientific& s);

// The usual Ew.d with `D` digits: its sign, rounded digits and exponent.
// (Left uninitialized: zeroing them first costs as much as the arithmetic.)
struct UsualE {
  std::uint64_t digits;
  int exponent;  // of the 0.ddd form, within -99 .. 99
  int negative;
};

// `ax` (|x|, finite; given as 1 for a value that is not normal, which
// `biased` shows) rounded to `D` significant digits by one scaling by a
// power of ten and an integer rounding, the rounding of to_scientific_fast.
// The steps run without branches on the data; whatever sends a value to the
// general conversion (zero, subnormal, infinity, NaN, beyond the table, ties
// and near-ties) is gathered into one answer: false.
template <int D>
[[gnu::always_inline]] inline bool rounded_e_digits(double y, int k, bool fail, UsualE& u);

template <int D>
[[gnu::always_inline]] inline bool usual_e_digits(double ax, int biased, UsualE& u) {
  // floor(log10(ax)): the estimate from the binary exponent is exact or
  // one too small; the comparison settles it. Kept inside the table (k and
  // the scale D - 1 - k both), anything beyond fails below.
  const int estimate = ((biased - 1023) * 78913) >> 18;
  constexpr int k_min = D - 1 - power_bias;
  constexpr int k_max = power_bias - 1;
  bool fail = static_cast<unsigned>(biased - 1) >= 0x7feu;  // not a normal number
  fail |= estimate < k_min || estimate > k_max;
  int k = std::clamp(estimate, k_min, k_max);
  k += static_cast<int>(ax >= power_of_ten(k + 1));
  const double y = ax * power_of_ten(D - 1 - k);  // relative error below 2^-52
  return rounded_e_digits<D>(y, k, fail, u);
}

// `y`, the value scaled to D digits before the point with k its decimal
// exponent, rounded: the digits and exponent of the 0.ddd form into `u`;
// false (with `fail` already set or here) when the general conversion must
// decide.
template <int D>
[[gnu::always_inline]] inline bool rounded_e_digits(double y, int k, bool fail, UsualE& u) {
  constexpr double low = powers_of_ten[power_bias + D - 1];
  constexpr double high = powers_of_ten[power_bias + D];
  fail |= !(y >= low && y < high);
  // y rounded to an integer, in the last bits of y + 2^52 (y is below
  // 2^50); the part left over is exact.
  constexpr double shift = 0x1p52;
  const double sum = y + shift;
  const double fraction = y - (sum - shift);  // -0.5 .. 0.5
  // The side of the half is certain only beyond the error of y: the margin
  // of round_if_certain taken at the top of the range, wider still.
  constexpr double margin = high * 0x1p-49;
  fail |= 0.5 - std::fabs(fraction) <= margin;
  std::uint64_t rounded = std::bit_cast<std::uint64_t>(sum) & ((std::uint64_t{1} << 52) - 1);
  const bool carry = rounded == static_cast<std::uint64_t>(high);  // 0.99995 and up
  rounded = carry ? static_cast<std::uint64_t>(low) : rounded;
  u.digits = rounded;
  u.exponent = k + 1 + static_cast<int>(carry);
  return !fail;
}

// What usual_e_digits works out from the binary exponent, kept for each
// exponent of a float (as a double has it: every normal float lies well
// inside the table): the estimate of the decimal exponent, the power of ten
// that settles it and the scale for either outcome. Exponents 0 and 255
// (zero, subnormal, infinity, NaN) are not usable.
struct FloatScale {
  double threshold = 1.0;
  // The scale when the estimate is right, and when it is one too small:
  // picked by index, as a branch would go either way on data.
  std::array<double, 2> scale{1.0, 1.0};
  int estimate = 0;
  bool usable = false;
};

template <int D>
constexpr std::array<FloatScale, 256> float_scales = [] {
  std::array<FloatScale, 256> t{};
  for (int e = 1; e < 255; ++e) {
    FloatScale& f = t[static_cast<std::size_t>(e)];
    f.estimate = ((e - 127) * 78913) >> 18;
    // The range usual_e_digits keeps to (with few digits, every float).
    if (f.estimate < D - 1 - power_bias || f.estimate > power_bias - 2) continue;
    f.threshold = powers_of_ten[static_cast<std::size_t>(power_bias + f.estimate + 1)];
    f.scale[0] = powers_of_ten[static_cast<std::size_t>(power_bias + D - 1 - f.estimate)];
    f.scale[1] = powers_of_ten[static_cast<std::size_t>(power_bias + D - 2 - f.estimate)];
    f.usable = true;
  }
  return t;
}();

// usual_e_digits and the sign of a float, its exponent's work taken from
// the table: the same digits, the same failures.
template <int D>
[[gnu::always_inline]] inline bool usual_e_float(float x, int w, UsualE& u) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  u.negative = static_cast<int>(bits >> 31);
  const bool fits = u.negative + D + 6 <= w;
  const FloatScale& f = float_scales<D>[(bits >> 23) & 0xffu];
  // What is not usable is worked out on 1 (a NaN would raise the
  // invalid-operation flag in the comparisons) and fails.
  const double ax = f.usable ? std::fabs(static_cast<double>(x)) : 1.0;
  const int next = static_cast<int>(ax >= f.threshold);
  const double y = ax * f.scale[static_cast<std::size_t>(next)];
  return rounded_e_digits<D>(y, f.estimate + next, !f.usable, u) & fits;
}

// The usual Ew.d of a nonzero `x` in a field of `w`: true with its parts
// when it fits "-0.ddddE+xx" and the rounding is certain.
template <int D>
[[gnu::always_inline]] inline bool usual_e(double x, int w, UsualE& u) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  u.negative = static_cast<int>(bits >> 63);
  const bool fits = u.negative + D + 6 <= w;
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  // A NaN would raise the invalid-operation flag in the comparisons of
  // usual_e_digits (reported at the stop): anything not normal is worked
  // out on 1 instead, and fails there.
  const std::uint64_t magnitude = static_cast<unsigned>(biased - 1) < 0x7feu ? bits & ~(std::uint64_t{1} << 63)
                                                                            : std::bit_cast<std::uint64_t>(1.0);
  return usual_e_digits<D>(std::bit_cast<double>(magnitude), biased, u) & fits;
}

// Writes `value` (below 10^D) as exactly `D` decimal digits at `p`.
template <int D>
void put_fixed_digits(char* p, std::uint64_t value) {
  if constexpr (D <= 9) {
    auto v = static_cast<std::uint32_t>(value);
    for (int k = D; k >= 2; k -= 2) {
      put_pair(p + k - 2, v % 100);
      v /= 100;
    }
    if constexpr (D % 2 == 1) p[0] = static_cast<char>('0' + v);
  } else {
    put_fixed_digits<D - 8>(p, value / 100000000u);
    put_fixed_digits<8>(p + D - 8, value % 100000000u);
  }
}

// "E-99" .. "E+99": the exponent part of the usual Ew.d, one 4-byte entry
// per exponent from -99.
constexpr std::array<char, 4 * 199> exponent_texts = [] {
  std::array<char, 4 * 199> t{};
  for (int e = -99; e <= 99; ++e) {
    const auto at = static_cast<std::size_t>(4 * (e + 99));
    const int magnitude = e < 0 ? -e : e;
    t[at] = 'E';
    t[at + 1] = e < 0 ? '-' : '+';
    t[at + 2] = static_cast<char>('0' + magnitude / 10);
    t[at + 3] = static_cast<char>('0' + magnitude % 10);
  }
  return t;
}();

// Writes the field of `u` (which fits) as exactly `w` characters at `p`:
// blanks, then a blank or "-" (without a branch on the sign, which data
// give in any order) just before "0.ddddE+xx".
template <int D>
[[gnu::always_inline]] inline void put_usual_e(char* p, const UsualE& u, int w) {
  const int lead = w - (D + 6);
  for (int k = 0; k < lead - 1; ++k) p[k] = ' ';
  if (lead > 0) p[lead - 1] = static_cast<char>(' ' + ('-' - ' ') * u.negative);
  p += lead;
  std::memcpy(p, "0.", 2);
  put_fixed_digits<D>(p + 2, u.digits);
  std::memcpy(p + D + 2, exponent_texts.data() + 4 * (u.exponent + 99), 4);
}

// The commonest case of Ew.d (no exponent width) with `D` digits, written
// as exactly `w` characters at `p`: zero or a normal value, a two-digit
// exponent and room for the whole "-0.ddddE+xx". The rounding is that of
// to_scientific_fast (ties and near-ties are left to the general
// conversion), so the text is the same. Returns false for anything else,
// having written nothing the caller keeps.
template <int D>
bool put_e_usual_digits(char* p, double x, int w) {
  UsualE u;
  if (!usual_e<D>(x, w, u)) {
    if (x != 0.0 || u.negative + D + 6 > w) return false;
    u.digits = 0;  // zero and -0: "0.0000E+00"
    u.exponent = 0;
  }
  put_usual_e<D>(p, u, w);
  return true;
}

// Ew.d fields of `values` with `separator` between them, at `p`, with the
// digits known to the compiler. Returns the end.
template <int D, int W = 0>
char* put_e_list_digits(char* p, std::span<const float> values, int w, std::string_view separator) {
  if constexpr (W > 0) w = W;  // a width known to the compiler as well
  for (std::size_t n = 0; n < values.size(); ++n) {
    if (n > 0) {
      if (separator.size() == 2) {
        std::memcpy(p, separator.data(), 2);
        p += 2;
      } else {
        p = std::copy(separator.begin(), separator.end(), p);
      }
    }
    UsualE u;
    if (usual_e_float<D>(values[n], w, u)) {
      put_usual_e<D>(p, u, w);
    } else {
      put_edit_e(p, values[n], w, D);
    }
    p += w;
  }
  return p;
}

// put_e_usual_digits for `d` digits, 1 to 15.
bool put_e_usual(char* p, double x, int w, int d) {
  switch (d) {
    case 1: return put_e_usual_digits<1>(p, x, w);
    case 2: return put_e_usual_digits<2>(p, x, w);
    case 3: return put_e_usual_digits<3>(p, x, w);
    case 4: return put_e_usual_digits<4>(p, x, w);
    case 5: return put_e_usual_digits<5>(p, x, w);
    case 6: return put_e_usual_digits<6>(p, x, w);
    case 7: return put_e_usual_digits<7>(p, x, w);
    case 8: return put_e_usual_digits<8>(p, x, w);
    case 9: return put_e_usual_digits<9>(p, x, w);
    case 10: return put_e_usual_digits<10>(p, x, w);
    case 11: return put_e_usual_digits<11>(p, x, w);
    case 12: return put_e_usual_digits<12>(p, x, w);
    case 13: return put_e_usual_digits<13>(p, x, w);
    case 14: return put_e_usual_digits<14>(p, x, w);
    case 15: return put_e_usual_digits<15>(p, x, w);
    default: return false;
  }
}

// The usual Ew.d appended to `out`; false, with `out` as it was, for
// anything else.
bool append_e_usual(std::string& out, double x, int w, int d) {
  if (w <= 0) return false;
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(w));
  if (put_e_usual(out.data() + at, x, w, d)) return true;
  out.resize(at);
  return false;
}

// Ew.dEe (`scientific` false: "0." and d digits) or ESw.dEe (one digit,
// the point and d digits).
void append_exponent_form(std::string& out, double x, int w, int d, int e, bool scientific, bool fast) {
  if (fast && !scientific && e == 0 && append_e_usual(out, x, w, d)) return;
  if (w <= 0) return;
  if (!std::isfinite(x)) return append_special(out, x, w);
  if (d < (scientific ? 0 : 1) || d > w || e < 0 || e > w) return append_stars(out, w);
  Scientific s;
  std::array<char, 16> digits;
  if (!(fast && to_scientific_fast(x, scientific ? d + 1 : d, digits.data(), s))) {
    return append_exponent_general(out, x, w, d, e, scientific);
  }
  put_exponent_form(out, x, w, d, e, scientific, s);
}

// Ew.dEe or ESw.dEe by the general conversion alone.
void append_exponent_general(std::string& out, double x, int w, int d, int e, bool scientific) {
  Scratch scratch;
  const std::size_t cap = static_cast<std::size_t>(w) + 16;
  Scientific s;
  if (!to_scientific(x, scientific ? d : d - 1, scratch.get(cap), cap, s)) return append_stars(out, w);
  put_exponent_form(out, x, w, d, e, scientific, s);
}

// The field of Ew.dEe or ESw.dEe from the rounded digits and exponent.
void put_exponent_form(std::string& out, double x, int w, int d, int e, bool scientific, const Scientific& s) {
  int exponent = s.exponent;
  if (!scientific && x != 0.0) ++exponent;
  const int exp_len = exponent_length(exponent, e);
  if (exp_len == 0) return append_stars(out, w);
  // E: sign, "0", ".", d digits, exponent; the "0" goes when the field is short.
  // ES: sign, one digit, ".", d digits, exponent.
  int length = (s.negative ? 1 : 0) + 2 + d + exp_len;
  bool zero = !scientific;
  if (zero && length > w) {
    zero = false;
    --length;
  }
  if (length > w) return append_stars(out, w);
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(w), ' ');
  char* p = out.data() + at + (w - length);
  if (s.negative) *p++ = '-';
  if (scientific) {
    *p++ = s.lead;
    *p++ = '.';
  } else {
    if (zero) *p++ = '0';
    *p++ = '.';
    *p++ = s.lead;
  }
  p = std::copy(s.fraction.begin(), s.fraction.end(), p);
  put_exponent(p, exp_len, exponent, e);
}

}  // namespace

void append_stars(std::string& out, int w) {
  if (w > 0) out.append(static_cast<std::size_t>(w), '*');
}

void append_i(std::string& out, std::int64_t value, int w, int m) {
  if (w <= 0) return;
  if (m == 0 && value == 0) {
    out.append(static_cast<std::size_t>(w), ' ');
    return;
  }
  const bool negative = value < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
  const long long digits = r.ptr - buf;
  const long long zeros = m > digits ? m - digits : 0;
  const long long length = (negative ? 1 : 0) + zeros + digits;
  if (length > w) return append_stars(out, w);
  out.append(static_cast<std::size_t>(w - length), ' ');
  if (negative) out += '-';
  out.append(static_cast<std::size_t>(zeros), '0');
  out.append(buf, r.ptr);
}

namespace {

// Fast path of the fixed conversion for the usual values: |x| times 10^d
// rounded to an integer when that rounding is certain, written as to_chars
// writes it ("-" for any negative value, integer digits, the point and d
// digits; no point when d is 0). Returns the end, or nullptr to fall back.
char* to_fixed_fast(double x, int d, char* buf, std::size_t cap) {
  if (d > 15) return nullptr;
  const double y = scale_by_ten(std::fabs(x), d);
  std::uint64_t rounded = 0;
  if (x != 0.0 && (y == 0.0 || !round_if_certain(y, rounded))) return nullptr;
  std::array<char, 24> digits;
  const auto r = std::to_chars(digits.data(), digits.data() + digits.size(), rounded);
  int count = static_cast<int>(r.ptr - digits.data());
  std::string_view whole(digits.data(), static_cast<std::size_t>(count > d ? count - d : 0));
  const int zeros = count > d ? 0 : d - count;  // leading zeros of the decimals
  const std::size_t length = (std::signbit(x) ? 1u : 0u) + std::max<std::size_t>(whole.size(), 1) +
                             (d > 0 ? 1u + static_cast<std::size_t>(d) : 0u);
  if (length > cap) return nullptr;
  char* p = buf;
  if (std::signbit(x)) *p++ = '-';
  if (whole.empty()) {
    *p++ = '0';
  } else {
    p = std::copy(whole.begin(), whole.end(), p);
  }
  if (d > 0) {
    *p++ = '.';
    p = std::fill_n(p, zeros, '0');
    p = std::copy(digits.data() + whole.size(), r.ptr, p);
  }
  return p;
}

void append_fixed(std::string& out, double x, int w, int d, bool fast) {
  if (w <= 0) return;
  if (!std::isfinite(x)) return append_special(out, x, w);
  if (d < 0 || d >= w) return append_stars(out, w);  // even ".ddd" needs d + 1
  Scratch scratch;
  // Anything longer than w + 1 cannot fit, even without its leading zero.
  const std::size_t cap = static_cast<std::size_t>(w) + 2;
  char* buf = scratch.get(cap);
  char* end = fast ? to_fixed_fast(x, d, buf, cap) : nullptr;
  if (end == nullptr) {
    auto r = std::to_chars(buf, buf + cap, x, std::chars_format::fixed, d);
    if (r.ec != std::errc()) return append_stars(out, w);
    end = r.ptr;
  }
  if (d == 0) {
    if (end == buf + cap) return append_stars(out, w);
    *end++ = '.';
  }
  std::string_view number(buf, static_cast<std::size_t>(end - buf));
  const bool negative = number[0] == '-';
  if (number.size() > static_cast<std::size_t>(w) && d > 0) {
    // The "0" before the point is written only when it fits.
    const std::size_t zero = negative ? 1 : 0;
    if (number[zero] == '0' && number[zero + 1] == '.') {
      if (negative) buf[1] = '-';
      number.remove_prefix(1);
    }
  }
  if (number.size() > static_cast<std::size_t>(w)) return append_stars(out, w);
  append_right(out, number, w);
}

}  // namespace

void append_f(std::string& out, double x, int w, int d) { append_fixed(out, x, w, d, true); }

void append_f_general(std::string& out, double x, int w, int d) { append_fixed(out, x, w, d, false); }

void append_exponent_form_general(std::string& out, double x, int w, int d, int e, bool scientific) {
  append_exponent_form(out, x, w, d, e, scientific, false);
}

void append_e(std::string& out, double x, int w, int d, int e) { append_exponent_form(out, x, w, d, e, false, true); }

void append_es(std::string& out, double x, int w, int d, int e) { append_exponent_form(out, x, w, d, e, true, true); }

void put_edit_e(char* p, double value, int w, int d, int e) {
  if (e == 0 && put_e_usual(p, value, w, d)) return;
  if (w <= 0) return;
  std::string field;
  append_e(field, value, w, d, e);  // always w characters
  std::memcpy(p, field.data(), field.size());
}

char* put_edit_e_list(char* p, std::span<const float> values, int w, int d, std::string_view separator) {
  // The digits of the data files' forms known to the compiler.
  if (w == 11 && d == 4) return put_e_list_digits<4, 11>(p, values, w, separator);
  if (w > 0 && d == 4) return put_e_list_digits<4>(p, values, w, separator);
  if (w > 0 && d == 6) return put_e_list_digits<6>(p, values, w, separator);
  for (std::size_t n = 0; n < values.size(); ++n) {
    if (n > 0) p = std::copy(separator.begin(), separator.end(), p);
    put_edit_e(p, values[n], w, d);
    p += std::max(w, 0);
  }
  return p;
}

void append_edit_e(std::string& out, double value, int w, int d, int e) { append_e(out, value, w, d, e); }

std::string edit_i(std::int64_t value, int w, int m) {
  std::string s;
  append_i(s, value, w, m);
  return s;
}

std::string edit_f(double value, int w, int d) {
  std::string s;
  append_f(s, value, w, d);
  return s;
}

std::string edit_e(double value, int w, int d, int e) {
  std::string s;
  append_e(s, value, w, d, e);
  return s;
}

std::string edit_es(double value, int w, int d, int e) {
  std::string s;
  append_es(s, value, w, d, e);
  return s;
}

}  // namespace rt::fmt
