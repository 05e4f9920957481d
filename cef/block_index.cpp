// The index of block positions and the lookup of a block in it.
#include "cef/block_index.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "cef/internal.hpp"
#include "cef/keyword_search.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/units.hpp"

namespace cef::detail {
namespace {

constexpr std::size_t line_len = 255;  // the line length go_to_keyword reads
constexpr std::string_view indexed_head = "START_";

std::string packed_text(std::string_view line) {
  std::string out;
  for (char c : line.substr(0, std::min(line.size(), line_len)))
    if (c != ' ' && c != '\t') out += c;
  return out;
}

}  // namespace

block_index::block_index(int ifc) {
  std::FILE* const stream = rt::units::stream_of(ifc);
  rt::units::rewind(ifc);
  seekable_ = ::ftello(stream) == 0;
  if (!seekable_) return;
  // The lines as go_to_keyword reads them, through the unit.
  std::string_view line;
  std::int64_t offset = 0;
  for (;;) {
    stop_offset_ = offset;
    if (!rt::units::read_line_view(ifc, line)) break;
    const std::int64_t next = static_cast<std::int64_t>(::ftello(stream));
    if (next < 0) {
      // A unit that cannot tell its place is searched line by line.
      seekable_ = false;
      lines_.clear();
      return;
    }
    // Tested as go_to_keyword tests it: its first 255 characters.
    const std::string_view cut = line.substr(0, std::min(line.size(), line_len));
    const std::int64_t at = std::exchange(offset, next);
    if (packed_begins_with(cut, "!", true)) continue;
    if (begins_with(line, "DATA_UNTIL")) break;
    if (packed_begins_with(cut, indexed_head, true)) lines_.push_back({packed_text(line), at, next});
  }
  // By text, then offset: the lines come in file order.
  std::stable_sort(lines_.begin(), lines_.end(), [](const start_line& a, const start_line& b) { return a.packed < b.packed; });
  // A bottom-up tree: leaf i at n + i, each node the earlier of its two children.
  const std::size_t n = lines_.size();
  earliest_.assign(2 * n, 0);
  for (std::size_t i = 0; i < n; ++i) earliest_[n + i] = i;
  for (std::size_t i = n; i-- > 1;) earliest_[i] = earlier(earliest_[2 * i], earliest_[2 * i + 1]);
}

std::size_t block_index::earlier(std::size_t a, std::size_t b) const {
  return lines_[b].offset < lines_[a].offset ? b : a;
}

std::size_t block_index::first_line(std::size_t from, std::size_t to) const {
  const std::size_t n = lines_.size();
  std::size_t best = earliest_[n + from];
  for (std::size_t l = from + n, r = to + n; l < r; l /= 2, r /= 2) {
    if (l & 1) best = earlier(best, earliest_[l++]);
    if (r & 1) best = earlier(best, earliest_[--r]);
  }
  return best;
}

void block_index::seek(int ifc, std::int64_t offset) const {
  std::FILE* const stream = rt::units::stream_of(ifc);
  if (::fseeko(stream, static_cast<off_t>(offset), SEEK_SET) != 0) rt::units::rewind(ifc);
}

std::pair<std::size_t, std::size_t> block_index::lines_of(std::string_view wanted) const {
  // The lines whose text begins with the key stand together in the sorted
  // index, from the first text not below the key.
  const auto from = std::lower_bound(lines_.begin(), lines_.end(), wanted,
                                     [](const start_line& l, std::string_view k) { return l.packed < k; });
  const auto to = std::partition_point(from, lines_.end(),
                                       [&](const start_line& l) { return rt::starts_with(l.packed, wanted); });
  return {static_cast<std::size_t>(from - lines_.begin()), static_cast<std::size_t>(to - lines_.begin())};
}

std::int64_t block_index::after(std::string_view key) const {
  const std::string_view wanted = rt::trim_right(key);
  if (!seekable_ || !rt::starts_with(wanted, indexed_head)) return -1;
  const auto [from, to] = lines_of(wanted);
  return from == to ? -1 : lines_[first_line(from, to)].next;
}

void block_index::go_to(int ifc, std::string_view key) const {
  const std::string_view wanted = rt::trim_right(key);
  if (!seekable_ || !rt::starts_with(wanted, indexed_head)) {
    rt::units::rewind(ifc);
    go_to_keyword(key, ifc);
    return;
  }
  // The search then reads the line found, or the DATA_UNTIL line (or the
  // end of the file) and says what it says there.
  const auto [from, to] = lines_of(wanted);
  seek(ifc, from == to ? stop_offset_ : lines_[first_line(from, to)].offset);
  go_to_keyword(key, ifc);
}

}  // namespace cef::detail
