// The data part of a CEF file: the include concatenation, which resolves a
// file's INCLUDE lines into one concatenated copy and counts the data
// records, and the reader that splits each data record into its
// comma-separated fields.
//
// What both rely on:
// - the header ends at the first line whose first ten characters are
//   DATA_UNTIL; the data records follow it;
// - after the line DATA_UNTIL = "END_OF_FILE" a line made of END_OF_FILE alone
//   ends the data and is no record (a file with INCLUDE lines must use this
//   form); otherwise the data run to the end of the file;
// - lines with "!" in column 1 and lines beginning with INCLUDE are no
//   records; every line is read into 255 characters.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cef/large_buffer.hpp"

namespace cef {

// The fields of the data records, n_fields per record, held compactly: the
// record's text once, and where each field begins and ends in it. A field is
// kept without its trailing blanks (its leading blanks stay) and cut to
// field_length characters; the blank padding up to field_length is implied.
class indexed_texts {
 public:
  explicit indexed_texts(std::size_t field_length = 100) : field_length_(field_length) {}

  // Empties the table for records of n_fields fields; `expected` records are
  // reserved.
  void reset(std::int32_t n_fields, std::int32_t expected);
  // Room for `bytes` characters of record text, so that a large table is not
  // copied while it grows.
  void reserve_text(std::size_t bytes) { text_.reserve(bytes); }
  // Appends one record, cut to 255 characters, split at its commas into
  // n_fields fields: each of the first n_fields - 1 is the text before the
  // next comma (blank when no comma is left); the last is the rest of the
  // record up to its first "$" (end-of-record marker).
  void add_record(std::string_view record);

  std::size_t field_length() const { return field_length_; }
  std::int32_t n_fields() const { return n_fields_; }
  std::size_t n_records() const { return record_start_.empty() ? 0 : record_start_.size() - 1; }
  // Field i (0-based) of record j (0-based), without its trailing blanks.
  std::string_view field(std::size_t j, std::size_t i) const {
    const std::size_t at = 2 * (j * static_cast<std::size_t>(n_fields_) + i);
    const std::size_t begin = field_bounds_[at], end = field_bounds_[at + 1];
    return std::string_view(text_.data() + record_start_[j] + begin, end - begin);
  }
  // Whether record j reaches field i: false for a field before the last
  // one that no comma was left for (field() is then blank too).
  bool has_field(std::size_t j, std::size_t i) const {
    return i + 1 >= static_cast<std::size_t>(n_fields_) || i < commas_[j];
  }
  // The same blank-padded to field_length.
  std::string padded_field(std::size_t j, std::size_t i) const;
  // Releases the storage.
  void release();

 private:
  std::size_t field_length_;
  std::int32_t n_fields_ = 0;
  detail::large_buffer<char> text_;                // the records' texts, one after the other
  detail::large_buffer<std::size_t> record_start_;  // where each record begins in text_ (n + 1 entries)
  detail::large_buffer<std::uint8_t> field_bounds_;  // begin and end of each field within its record
  detail::large_buffer<std::uint8_t> commas_;        // the commas that ended fields, per record
};

// Opens cef_file_name (trailing blanks aside) on unit ifc, counts its data
// records into n_block and returns the first 27 characters of the first and
// of the last record (blank when there is none).
//
// Without INCLUDE lines the file is only scanned. With INCLUDE lines
// ("n_include=" and the count are printed) the concatenated copy is written
// on unit 3, each INCLUDE file being read on unit 2: the first seven lines of
// the file, the lines of each INCLUDE file followed by an empty line, then the
// rest of the file up to its END_OF_FILE line without comment and INCLUDE
// lines; cef_file_name then names the copy ("concatenated_" in front of the
// base name, in the file's directory). All units are closed on return.
//
// INCLUDE names are plain file names, looked up in include_dirname when it is
// not blank, otherwise in the directory of cef_file_name; double quotes
// around a name are removed. A name holding "/" or "..", a file that cannot
// be opened, a copy that would replace one of its inputs, a DATA_UNTIL line
// other than DATA_UNTIL = "END_OF_FILE" (or within the first seven lines), an
// INCLUDE file holding a DATA_UNTIL line, a file of fewer than eight lines
// and data without their END_OF_FILE line stop the run with a message and
// "lib_rw_cef.o/concatenate_include_files: *** ERROR !! Program aborted !";
// no copy is left behind.
void concatenate_include_files(int ifc, std::string_view include_dirname, std::string& cef_file_name,
                               std::int32_t& n_block, std::string& block_first_index, std::string& block_last_index);

// The path of the concatenated copy of `path`: "concatenated_" put in front
// of its base name, in its directory.
std::string concatenated_copy_path(std::string_view path);

// Reads n_block data records of the file open on unit ifc (rewound and
// positioned after its DATA_UNTIL line; the positioning line
// *** Keyword DUMMY not found before "DATA_UNTIL" is printed) and splits each
// at its commas into n_of_vec_in_file fields: a field is the text before the
// next comma without its trailing blanks (blank when no comma is left); the
// last field is the rest of the record up to its "$" (end-of-record marker).
// Comment and INCLUDE lines are passed over, as the count does. The unit is
// left after the last line read. Fewer records than n_block, or fewer than
// one field, stop the run with a message.
void cef_r_indexed_data(int ifc, std::int32_t n_of_vec_in_file, std::int32_t n_block, indexed_texts& indexed_data);

}  // namespace cef
