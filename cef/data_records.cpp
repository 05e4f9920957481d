// The data record reader and its compact record table.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cef/data_lines.hpp"
#include "cef/data_part.hpp"
#include "cef/internal.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace cef {
namespace {

constexpr std::string_view routine = "cef_r_indexed_data";

[[noreturn]] void stop_with(const std::string& message) {
  rt::put(message);
  rt::stop_error(detail::routine_stop(routine));
}

bool is_comment(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first != std::string_view::npos && line[first] == '!';
}

// Rewinds the unit and reads past the DATA_UNTIL line, passing over comment
// lines as the keyword search does; returns whether the data end at an
// END_OF_FILE line.
bool position_after_data_until(int ifc) {
  rt::units::rewind(ifc);
  std::string_view line;
  for (;;) {
    if (!detail::read_data_line(ifc, line)) {
      rt::print("*** eof reached");
      rt::print("    Program aborted !!!");
      rt::stop_error(detail::stop_eof);
    }
    if (is_comment(line) || !detail::is_data_until(line)) continue;
    rt::print("*** Keyword DUMMY not found before \"DATA_UNTIL\"");
    return detail::ends_at_end_of_file(line);
  }
}

// Reads n_block records into the table, each the next line of next_line
// (a line source: bool(std::string_view&)) that is a record; fewer records
// than asked stop the run.
template <class NextLine>
void read_records(NextLine&& next_line, bool until_end_of_file, std::int32_t n_block, indexed_texts& indexed_data) {
  std::string_view line;
  for (std::int32_t j = 0; j < n_block; ++j) {
    bool found = false;
    while (next_line(line)) {
      line = line.substr(0, detail::data_line_length);
      if (detail::is_passed_over(line)) continue;
      found = !(until_end_of_file && detail::is_end_of_file(line));
      break;
    }
    if (!found)
      stop_with(" *** " + std::string(routine) + ": " + std::to_string(n_block) + " records asked, only " +
                std::to_string(j) + " found after the DATA_UNTIL line");
    indexed_data.add_record(line);
  }
}

#ifdef __SSE2__
// Calls f(position) for each comma of the text in order while f returns
// true; sixteen characters are compared at a time.
template <class F>
void for_each_comma(std::string_view s, F&& f) {
  const __m128i comma = _mm_set1_epi8(',');
  for (std::size_t w = 0; w < s.size(); w += 16) {
    __m128i chars;
    if (s.size() - w >= 16) {
      chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + w));
    } else {
      std::array<char, 16> tail{};
      std::memcpy(tail.data(), s.data() + w, s.size() - w);
      chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tail.data()));
    }
    auto m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, comma)));
    for (; m != 0; m &= m - 1)
      if (!f(w + static_cast<std::size_t>(std::countr_zero(m)))) return;
  }
}
#else
// The bytes of `word` equal to `c`: the high bit of each such byte is set,
// every other bit is clear.
constexpr std::uint64_t bytes_equal(std::uint64_t word, char c) {
  constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
  const std::uint64_t x = word ^ (0x0101010101010101ULL * static_cast<unsigned char>(c));
  return ~(((x & low7) + low7) | x | low7);
}

// Calls f(position) for each comma of the text in order while f returns
// true; eight characters are looked at a time.
template <class F>
void for_each_comma(std::string_view s, F&& f) {
  if constexpr (std::endian::native == std::endian::little) {
    for (std::size_t w = 0; w < s.size(); w += 8) {
      std::uint64_t word = 0;
      if (s.size() - w >= 8)
        std::memcpy(&word, s.data() + w, 8);
      else
        std::memcpy(&word, s.data() + w, s.size() - w);
      for (std::uint64_t m = bytes_equal(word, ','); m != 0; m &= m - 1)
        if (!f(w + static_cast<std::size_t>(std::countr_zero(m) >> 3))) return;
    }
  } else {
    for (std::size_t c = 0; c < s.size(); ++c)
      if (s[c] == ',' && !f(c)) return;
  }
}
#endif

}  // namespace

void indexed_texts::reset(std::int32_t n_fields, std::int32_t expected) {
  release();
  n_fields_ = std::max(n_fields, 0);
  const std::size_t n = static_cast<std::size_t>(std::max(expected, 0));
  record_start_.reserve(n + 1);
  field_bounds_.reserve(2 * n * static_cast<std::size_t>(n_fields_));
  commas_.reserve(n);
  record_start_.push_back(0);
}

void indexed_texts::add_record(std::string_view record) {
  if (record_start_.empty()) record_start_.push_back(0);
  record = record.substr(0, detail::data_line_length);
  const std::size_t n = static_cast<std::size_t>(n_fields_);
  const char* const text = record.data();
  std::uint8_t* const bounds = field_bounds_.extend(2 * n);
  std::size_t i = 0, pos = 0, used = 0;
  // Field i runs from pos to end: kept without its trailing blanks and cut
  // to field_length; an empty field is blank (0, 0). Fields come in order,
  // so the last one set ends the text kept.
  const auto set_field = [&](std::size_t end) {
    while (end > pos && text[end - 1] == ' ') --end;
    if (end == pos) {
      bounds[2 * i] = bounds[2 * i + 1] = 0;
      return;
    }
    used = pos + std::min(end - pos, field_length_);
    bounds[2 * i] = static_cast<std::uint8_t>(pos);
    bounds[2 * i + 1] = static_cast<std::uint8_t>(used);
  };
  // The first n - 1 fields end at the next commas; those without a comma
  // left are blank.
  if (n > 1)
    for_each_comma(record, [&](std::size_t comma) {
      set_field(comma);
      pos = comma + 1;
      return ++i < n - 1;
    });
  // A record of 255 characters holds at most 255 commas.
  commas_.push_back(static_cast<std::uint8_t>(std::min<std::size_t>(i, 255)));
  if (n > 0) {
    for (; i + 1 < n; ++i) bounds[2 * i] = bounds[2 * i + 1] = 0;
    // The last is the rest up to the marker.
    const void* mark = pos < record.size() ? std::memchr(text + pos, '$', record.size() - pos) : nullptr;
    set_field(mark ? static_cast<std::size_t>(static_cast<const char*>(mark) - text) : record.size());
  }
  text_.append(text, used);
  record_start_.push_back(text_.size());
}

std::string indexed_texts::padded_field(std::size_t j, std::size_t i) const {
  return rt::fit(field(j, i), field_length_);
}

void indexed_texts::release() {
  text_.release();
  record_start_.release();
  field_bounds_.release();
  commas_.release();
}

void cef_r_indexed_data(int ifc, std::int32_t n_of_vec_in_file, std::int32_t n_block, indexed_texts& indexed_data) {
  if (n_of_vec_in_file < 1)
    stop_with(" *** " + std::string(routine) + ": records of " + std::to_string(n_of_vec_in_file) +
              " fields cannot be read");
  const bool until_end_of_file = position_after_data_until(ifc);
  indexed_data.reset(n_of_vec_in_file, n_block);
  // The fields are shorter than their lines, and the lines than the file.
  std::error_code ec;
  const std::uintmax_t file_size = std::filesystem::file_size(rt::units::path_of(ifc), ec);
  const std::uintmax_t lines_size = static_cast<std::uintmax_t>(std::max(n_block, 0)) * 255;
  if (!ec) indexed_data.reserve_text(static_cast<std::size_t>(std::min(file_size, lines_size)));
  std::FILE* const stream = rt::units::stream_of(ifc);
  const long start = std::ftell(stream);
  if (start < 0) {
    // A stream that cannot be positioned is read line by line.
    read_records([&](std::string_view& line) { return rt::units::read_line_view(ifc, line); }, until_end_of_file,
                 n_block, indexed_data);
    return;
  }
  // The data in large pieces; the unit is then set after the last line
  // read, where reading line by line leaves it, whether the records are all
  // read or the run stops.
  detail::file_lines in(ifc);
  struct SetAfterLinesRead {
    std::FILE* stream;
    long start;
    const detail::file_lines& in;
    ~SetAfterLinesRead() { std::fseek(stream, start + static_cast<long>(in.used()), SEEK_SET); }
  } set_after{stream, start, in};
  read_records([&](std::string_view& line) { return in.next(line); }, until_end_of_file, n_block, indexed_data);
}

}  // namespace cef
