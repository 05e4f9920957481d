// The stops of the keyword searches, noted as the file is first read.
#include "cef/search_stops.hpp"

#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "cef/file_lines.hpp"
#include "cef/keyword_search.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/units.hpp"

namespace cef::detail {
namespace {

constexpr std::size_t wide_line_len = 300;  // the line length get_cef_paramc_new reads
constexpr std::int64_t none = std::numeric_limits<std::int64_t>::max();

std::int64_t position(int ifc) { return static_cast<std::int64_t>(::ftello(rt::units::stream_of(ifc))); }

bool seek(int ifc, std::int64_t offset) {
  return ::fseeko(rt::units::stream_of(ifc), static_cast<off_t>(offset), SEEK_SET) == 0;
}

std::int64_t first_at_or_after(const std::vector<std::int64_t>& lines, std::int64_t from) {
  const auto it = std::lower_bound(lines.begin(), lines.end(), from);
  return it == lines.end() ? none : *it;
}

std::string without_blanks(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (char c : line)
    if (c != ' ') out += c;
  return out;
}

}  // namespace

search_stops::search_stops(std::vector<std::string_view> keywords, std::string_view end_of_search)
    : end_(rt::trim_right(end_of_search)), matches_(keywords.size()) {
  for (std::string_view k : keywords) keywords_.emplace_back(rt::trim_right(k));
}

std::string search_stops::value(int ifc, std::size_t k, std::int32_t& data_reach) {
  const std::int64_t from = position(ifc);
  // A unit that cannot be placed is searched line by line.
  if (from >= 0) {
    const std::int64_t stop = next_stop(ifc, k, from);
    // A seek costs a new buffer of the file: none when the unit stands there.
    if (position(ifc) != stop && !seek(ifc, stop)) seek(ifc, from);
  }
  return get_cef_paramc_new(keywords_[k], ifc, data_reach, end_);
}

std::int64_t search_stops::next_stop(int ifc, std::size_t k, std::int64_t from) {
  for (;;) {
    const std::int64_t stop = std::min(first_at_or_after(matches_[k], from), first_at_or_after(ends_, from));
    if (stop != none) return stop;
    if (at_end_) return std::max(noted_, from);
    note_lines(ifc, k, from);
  }
}

void search_stops::note_lines(int ifc, std::size_t k, std::int64_t from) {
  if (!seek(ifc, noted_)) {
    at_end_ = true;
    return;
  }
  // Whole pieces of the file at a time, so that each of its bytes is read
  // once whatever the searches ask.
  file_lines lines(ifc);
  const std::int64_t base = noted_;
  bool found = false;
  std::string_view piece;
  while (!found) {
    const std::int64_t piece_offset = base + static_cast<std::int64_t>(lines.used());
    if (!lines.next_piece(piece)) {
      at_end_ = true;
      return;
    }
    const char* const piece_start = piece.data();
    while (!piece.empty()) {
      const std::int64_t offset = piece_offset + (piece.data() - piece_start);
      std::string_view line;
      bool plain = false;
      take_line(piece, line, plain);
      found = note_line(line.substr(0, std::min(line.size(), wide_line_len)), offset, k, from) || found;
    }
    noted_ = base + static_cast<std::int64_t>(lines.used());
  }
}

// Each line as the search reads and tests it (its first 300 characters):
// the end text in column 1 first, then the keyword in the blank-free text.
bool search_stops::note_line(std::string_view line, std::int64_t offset, std::size_t k, std::int64_t from) {
  if (rt::starts_with(line, end_)) {
    ends_.push_back(offset);
    return offset >= from;
  }
  const std::string packed = without_blanks(line);
  bool found = false;
  for (std::size_t j = 0; j < keywords_.size(); ++j) {
    if (!rt::starts_with(packed, keywords_[j])) continue;
    matches_[j].push_back(offset);
    found = found || (j == k && offset >= from);
  }
  return found;
}

}  // namespace cef::detail
