// The data record reader and its compact record table.
#include <algorithm>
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
  std::string line;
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

// The next record line; false at the end of the data.
bool next_record(int ifc, bool until_end_of_file, std::string& line) {
  while (detail::read_data_line(ifc, line)) {
    if (detail::is_passed_over(line)) continue;
    return !(until_end_of_file && detail::is_end_of_file(line));
  }
  return false;
}

// The text without its trailing blanks.
std::string_view without_trailing_blanks(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

// Splits a record into n fields: each of the first n - 1 is the text before
// the next comma without its trailing blanks (blank when no comma is left);
// the last is the rest up to the first "$", without its trailing blanks.
void split_record(std::string_view rest, std::size_t n, std::vector<std::string_view>& fields) {
  fields.clear();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    std::size_t c = 0;
    while (c < rest.size() && rest[c] != ',') ++c;
    if (c == rest.size()) {
      fields.emplace_back();
      continue;
    }
    fields.push_back(without_trailing_blanks(rest.substr(0, c)));
    rest.remove_prefix(c + 1);
  }
  const std::size_t mark = rest.find('$');
  if (mark != std::string_view::npos) rest = rest.substr(0, mark);
  fields.push_back(without_trailing_blanks(rest));
}

}  // namespace

void indexed_texts::reset(std::int32_t n_fields, std::int32_t expected) {
  release();
  n_fields_ = std::max(n_fields, 0);
  const std::size_t n = static_cast<std::size_t>(std::max(expected, 0));
  record_start_.reserve(n + 1);
  field_bounds_.reserve(2 * n * static_cast<std::size_t>(n_fields_));
  record_start_.push_back(0);
}

void indexed_texts::add_record(std::string_view record, const std::vector<std::string_view>& fields) {
  if (record_start_.empty()) record_start_.push_back(0);
  record = record.substr(0, 255);
  std::size_t used = 0;
  const std::size_t n = static_cast<std::size_t>(n_fields_);
  const std::size_t at = field_bounds_.size();
  field_bounds_.resize(at + 2 * n);
  std::uint8_t* bounds = field_bounds_.data() + at;
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t begin = 0, end = 0;
    if (i < fields.size() && !fields[i].empty() && fields[i].data() >= record.data() &&
        fields[i].data() + fields[i].size() <= record.data() + record.size()) {
      begin = static_cast<std::size_t>(fields[i].data() - record.data());
      end = begin + std::min(fields[i].size(), field_length_);
    }
    bounds[2 * i] = static_cast<std::uint8_t>(begin);
    bounds[2 * i + 1] = static_cast<std::uint8_t>(end);
    used = std::max(used, end);
  }
  text_.append(record.substr(0, used));
  record_start_.push_back(text_.size());
}

std::string_view indexed_texts::field(std::size_t j, std::size_t i) const {
  const std::size_t at = 2 * (j * static_cast<std::size_t>(n_fields_) + i);
  const std::size_t begin = field_bounds_[at], end = field_bounds_[at + 1];
  return std::string_view(text_).substr(record_start_[j] + begin, end - begin);
}

std::string indexed_texts::padded_field(std::size_t j, std::size_t i) const {
  return rt::fit(field(j, i), field_length_);
}

void indexed_texts::release() {
  text_ = std::string();
  record_start_ = std::vector<std::size_t>();
  field_bounds_ = std::vector<std::uint8_t>();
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
  const std::size_t n = static_cast<std::size_t>(n_of_vec_in_file);
  std::string line;
  std::vector<std::string_view> fields;
  fields.reserve(n);
  for (std::int32_t j = 0; j < n_block; ++j) {
    if (!next_record(ifc, until_end_of_file, line))
      stop_with(" *** " + std::string(routine) + ": " + std::to_string(n_block) + " records asked, only " +
                std::to_string(j) + " found after the DATA_UNTIL line");
    split_record(line, n, fields);
    indexed_data.add_record(line, fields);
  }
}

}  // namespace cef
