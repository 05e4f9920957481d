// ISO date texts: writing, reading, pattern form.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>

#include "runtime/fixed_text.hpp"
#include "runtime/free_input.hpp"
#include "runtime/list_output.hpp"
#include "runtime/short_decimal.hpp"
#include "runtime/stop.hpp"
#include "time/fields.hpp"
#include "time/timelib.hpp"

namespace timelib {
namespace {

using namespace detail;

[[noreturn]] void decode_bad_format() {
  rt::print("DECODE_DATISO *** ABORTED ! Input data have a bad format ***");
  rt::stop_error(stop_decode_datiso);
}

// A fixed field that the date-only form reads without a check: an unreadable
// one is an input failure of the run.
int32_t unguarded_field(std::string_view datiso, std::size_t first, std::size_t last) {
  std::string_view field;
  int32_t v = 0;
  if (!field_at(datiso, first, last, field) || !read_int_field(field, v))
    rt::io_failure("input failure: decode_datiso cannot read an integer in positions " + std::to_string(first) +
                   "-" + std::to_string(last) + " of \"" + std::string(datiso) + "\"");
  return v;
}

// Columns of the six fixed fields year .. second.
constexpr std::size_t fixed_field_bounds[6][2] = {{1, 4}, {6, 7}, {9, 10}, {12, 13}, {15, 16}, {18, 19}};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The value of the digits of columns first..last, when they all are digits.
bool all_digits(std::string_view datiso, std::size_t first, std::size_t last, int32_t& value) {
  int32_t v = 0;
  for (std::size_t i = first - 1; i < last; ++i) {
    if (!is_digit(datiso[i])) return false;
    v = v * 10 + (datiso[i] - '0');
  }
  value = v;
  return true;
}

// The six fixed fields year .. second; false when one is not an integer.
bool read_fixed_fields(std::string_view datiso, int32_t* out) {
  const auto& bounds = fixed_field_bounds;
  for (int i = 0; i < 6; ++i) {
    std::string_view field;
    if (!field_at(datiso, bounds[i][0], bounds[i][1], field) || !read_int_field(field, out[i])) return false;
  }
  return true;
}

// Seconds with their fraction, held in single precision, split into whole
// seconds, milliseconds and microseconds by truncation.
void split_seconds(float s, int32_t& is, int32_t& ims, int32_t& imc) {
  // The whole seconds become a 32-bit integer: refuse what would not fit.
  if (!std::isfinite(s) || std::fabs(s) >= 2147483648.0f) decode_bad_format();
  // Each conversion to an integer truncates towards zero; every value is
  // within the 32-bit range here.
  is = static_cast<int32_t>(s);
  const float millis = 1000.0f * (s - static_cast<float>(is));
  ims = static_cast<int32_t>(millis);
  const float micros = 1000.0f * (millis - static_cast<float>(ims));
  imc = static_cast<int32_t>(micros);
}

}  // namespace

void encode_datiso(int32_t iyear, int32_t imon, int32_t iday, int32_t ih, int32_t im, int32_t is, int32_t ims,
                   int32_t imc, std::string& datiso) {
  if (datiso.size() < datiso_ms_length) {
    rt::print("*** error in encode_datiso");
    rt::print("*** ABORTED !");
    rt::print("ENCODE_DATISO *** ABORTED ! DATISO < 24 CHARACTERS     ***");
    rt::stop_error(stop_encode_datiso);
  }
  if (imc >= 0 && datiso.size() < datiso_length) {
    rt::print("*** ABORTED !");
    rt::print("ENCODE_DATISO *** ABORTED ! DATISO < 27 CHARACTERS     ***");
    rt::stop_error(stop_encode_datiso);
  }
  std::string text = zero_padded(iyear, 4) + "-" + zero_padded(imon, 2) + "-" + zero_padded(iday, 2) + "T" +
                     zero_padded(ih, 2) + ":" + zero_padded(im, 2) + ":" + zero_padded(is, 2) + "." +
                     zero_padded(ims, 3);
  if (imc >= 0) text += zero_padded(imc, 3);
  text += "Z";
  rt::fit_into(datiso, text, datiso.size());
}

namespace {

// The seconds field (columns 18-19) and, when a fraction follows, the
// seconds with their fraction up to the "Z" at 1-based column nz, into
// f[5..7]: false when decode_datiso_plain leaves the text.
bool read_plain_seconds(std::string_view datiso, std::size_t nz, std::array<int32_t, 8>& f) {
  if (nz < 20 || datiso.size() < 19) return false;
  if (!all_digits(datiso, 18, 19, f[5])) return false;
  if (nz > 20) {
    float s = 0.0f;
    if (!rt::read_short_decimal(datiso.substr(17, nz - 18), s)) return false;
    if (!std::isfinite(s) || std::fabs(s) >= 2147483648.0f) return false;
    split_seconds(s, f[5], f[6], f[7]);
  }
  return true;
}

// Seconds texts of whole milliseconds, "SS.fff000", in the order SS * 1000 +
// fff: the slot of such a text, or -1 for any other.
constexpr std::size_t millisecond_texts = 60000;

long millisecond_slot(std::string_view seconds) {
  if (seconds.size() != 9 || seconds[2] != '.' || seconds.substr(6) != "000") return -1;
  long slot = 0;
  for (const std::size_t i : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{4}, std::size_t{5}}) {
    if (!is_digit(seconds[i])) return -1;
    slot = slot * 10 + (seconds[i] - '0');
  }
  return slot < static_cast<long>(millisecond_texts) ? slot : -1;
}

// Fields 6 to 8 packed in one word, with bit 31 set; 0 when they do not fit.
std::uint32_t packed_seconds(const std::array<int32_t, 8>& f) {
  if (f[5] < 0 || f[5] > 127 || f[6] < 0 || f[6] > 1023 || f[7] < 0 || f[7] > 1023) return 0;
  return 0x80000000u | static_cast<std::uint32_t>(f[5]) | static_cast<std::uint32_t>(f[6]) << 7 |
         static_cast<std::uint32_t>(f[7]) << 17;
}

// read_plain_seconds, with the fields of the whole-millisecond texts kept in
// the memo once worked out: such texts come back every minute.
bool read_memo_seconds(std::string_view datiso, std::size_t nz, std::array<int32_t, 8>& f, IsoMinuteMemo& memo) {
  const long slot = nz > 20 ? millisecond_slot(datiso.substr(17, nz - 18)) : -1;
  if (slot < 0) return read_plain_seconds(datiso, nz, f);
  if (memo.millisecond_fields.empty()) memo.millisecond_fields.assign(millisecond_texts, 0);
  std::uint32_t& known = memo.millisecond_fields[static_cast<std::size_t>(slot)];
  if (known != 0) {
    f[5] = static_cast<int32_t>(known & 0x7fu);
    f[6] = static_cast<int32_t>(known >> 7 & 0x3ffu);
    f[7] = static_cast<int32_t>(known >> 17 & 0x3ffu);
    return true;
  }
  if (!read_plain_seconds(datiso, nz, f)) return false;
  known = packed_seconds(f);
  return true;
}

}  // namespace

bool decode_datiso_plain(std::string_view datiso, std::array<int32_t, 8>& fields) {
  const std::size_t nt = first_pos(datiso, 'T');
  const std::size_t nz = first_pos(datiso, 'Z');
  if (nt != 11 || nz < 20 || datiso.size() < 19) return false;
  std::array<int32_t, 8> f{};
  for (int i = 0; i < 5; ++i)
    if (!all_digits(datiso, fixed_field_bounds[i][0], fixed_field_bounds[i][1], f[static_cast<std::size_t>(i)]))
      return false;
  if (!read_plain_seconds(datiso, nz, f)) return false;
  fields = f;
  return true;
}

bool decode_datiso_plain(std::string_view datiso, std::array<int32_t, 8>& fields, IsoMinuteMemo& memo) {
  constexpr std::size_t minute = std::tuple_size_v<decltype(memo.prefix)>;
  if (memo.valid && datiso.size() >= minute && std::memcmp(datiso.data(), memo.prefix.data(), minute) == 0) {
    // The same first 17 characters as a text read whole: its "T" is the
    // 11th character and no "Z" comes before the 20th, so only the seconds
    // remain to be read.
    std::array<int32_t, 8> f{};
    std::copy(memo.fields.begin(), memo.fields.end(), f.begin());
    const std::size_t z = datiso.find('Z', minute);
    if (!read_memo_seconds(datiso, z == std::string_view::npos ? 0 : z + 1, f, memo)) return false;
    fields = f;
    return true;
  }
  if (!decode_datiso_plain(datiso, fields)) return false;
  std::copy_n(datiso.begin(), memo.prefix.size(), memo.prefix.begin());
  std::copy_n(fields.begin(), memo.fields.size(), memo.fields.begin());
  memo.valid = true;
  return true;
}

namespace {

// The fields (year .. microsecond) of a text decode_datiso_plain leaves: the
// date-only form, blanks or signs in the fixed fields, seconds the free-form
// read reads; stops on anything else.
std::array<int32_t, 8> decode_general(std::string_view datiso) {
  const std::size_t nt = first_pos(datiso, 'T');
  const std::size_t nz = first_pos(datiso, 'Z');
  if (nz == 0) {
    rt::print("*** error in decode_datiso");
    rt::print("***/ BAD DATE FORMAT: ", datiso);
    rt::print("***/ len=", static_cast<int32_t>(datiso.size()), static_cast<int32_t>(rt::len_trim(datiso)));
    rt::print("DECODE_DATISO *** ABORTED ! ERROR ON ISO DATE, NO Z    ***");
    rt::stop_error(stop_decode_datiso);
  }
  std::array<int32_t, 8> f{};
  if (nz == 11) {
    f[0] = unguarded_field(datiso, 1, 4);
    f[1] = unguarded_field(datiso, 6, 7);
    f[2] = unguarded_field(datiso, 9, 10);
    return f;
  }
  if (nt != 11 || nz <= 19) {
    rt::print("*** error in decode_datiso");
    rt::print("***/ BAD DATE FORMAT: ", datiso);
    rt::print("DECODE_DATISO *** ABORTED ! ERROR ON ISO DATE FORMAT   ***");
    rt::stop_error(stop_decode_datiso);
  }
  if (!read_fixed_fields(datiso, f.data())) {
    rt::print("lib_time.o/decode_datiso : datiso=", rt::trim_right(datiso));
    decode_bad_format();
  }
  if (nz == 20) return f;
  float s = 0.0f;
  const std::string_view seconds = datiso.substr(17, nz - 18);
  if (rt::read_free_text(seconds, s) != rt::ReadStatus::ok) decode_bad_format();
  split_seconds(s, f[5], f[6], f[7]);
  return f;
}

}  // namespace

void decode_datiso(std::string_view datiso, int32_t& iyear, int32_t& imon, int32_t& iday, int32_t& ih,
                   int32_t& im, int32_t& is, int32_t& ims, int32_t& imc) {
  std::array<int32_t, 8> f{};
  if (!decode_datiso_plain(datiso, f)) f = decode_general(datiso);
  iyear = f[0];
  imon = f[1];
  iday = f[2];
  ih = f[3];
  im = f[4];
  is = f[5];
  ims = f[6];
  imc = f[7];
}

void clean_datiso(std::string_view datiso, std::string& datpat) {
  const std::string source(datiso);  // datpat may be the same string
  rt::fit_into(datpat, source, datpat.size());
  const std::size_t nt = first_pos(source, 'T');
  const std::size_t nz = first_pos(source, 'Z');
  if (nt == 0) {
    rt::print("clean_datiso: pas de champ \"T\" dans datiso");
    return;
  }
  if (nz == 0) {
    rt::print("clean_datiso: pas de champ \"Z\" dans datiso");
    return;
  }
  if (nt <= datpat.size()) datpat[nt - 1] = ' ';
  if (nz <= datpat.size()) datpat[nz - 1] = ' ';
}

void encode_datpat(int32_t iyear, int32_t imon, int32_t iday, int32_t ih, int32_t im, int32_t is, int32_t ims,
                   int32_t imus, std::string& datpat) {
  std::string work(datiso_length, ' ');
  encode_datiso(iyear, imon, iday, ih, im, is, ims, imus, work);
  clean_datiso(work, datpat);
}

}  // namespace timelib
