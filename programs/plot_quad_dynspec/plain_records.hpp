// The plain-text layout of the position and field files: line 1 holds the
// record count (read free-form from line 1 on), then one record per line: an
// ISO date text ending at the first "Z" of the line, followed by three reals
// read free-form. Only the first 255 characters of a line count, and lines
// after the last record are never read.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plot_quad_dynspec {

struct PlainRecord {
  float hours = 0.0f;                 // hours of the record's day
  std::array<float, 3> values{};      // the three reals of the record
};

enum class PlainStatus { ok, failure };

// Hours of the day of a date text, from its whole hour, minute and second in
// single precision (the date and the fraction of a second are not used);
// decode_datiso stops the run on a malformed text.
float hours_of_day(std::string_view datiso);

// Reads the count and the records from the open unit. On a failure (no
// count, a count or value that is not a number, a negative count, fewer
// record lines than the count, a record with fewer than three values)
// `problem` says what, without the file's name. A record whose date text is
// malformed stops the run inside decode_datiso. Memory follows the records
// actually read, never the count alone.
PlainStatus read_plain_records(int unit, std::int32_t& count, std::vector<PlainRecord>& records,
                               std::string& problem);

}  // namespace plot_quad_dynspec
