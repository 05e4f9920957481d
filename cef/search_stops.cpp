// The stops of the keyword searches, noted as the file is first read.
#include "cef/search_stops.hpp"

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "cef/internal.hpp"
#include "cef/keyword_search.hpp"
#include "cef/type_def_cef.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/units.hpp"

namespace cef::detail {
namespace {

constexpr std::size_t wide_line_len = 300;  // the line length get_cef_paramc_new reads
constexpr std::int64_t none = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t batch_bytes = std::int64_t{1} << 18;  // the lines noted at least past a stop

std::int64_t position(int ifc) { return static_cast<std::int64_t>(::ftello(rt::units::stream_of(ifc))); }

bool seek(int ifc, std::int64_t offset) {
  return ::fseeko(rt::units::stream_of(ifc), static_cast<off_t>(offset), SEEK_SET) == 0;
}

// The size of a regular file; the largest offset for any other.
std::int64_t file_size(int ifc) {
  struct stat st {};
  if (::fstat(::fileno(rt::units::stream_of(ifc)), &st) != 0 || !S_ISREG(st.st_mode)) return none;
  return static_cast<std::int64_t>(st.st_size);
}

// The first of n items sorted by at(i) whose at(i) is at or after `from`
// (n when none). The searches of one block after another ask for the item
// at the cursor or the one after it, which are tried first.
template <class At>
std::size_t first_from(std::size_t n, std::size_t& cursor, std::int64_t from, At at) {
  for (const std::size_t c : {cursor, cursor + 1})
    if (c <= n && (c == n || at(c) >= from) && (c == 0 || at(c - 1) < from)) return cursor = c;
  std::size_t lo = 0, hi = n;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (at(mid) < from)
      lo = mid + 1;
    else
      hi = mid;
  }
  return cursor = lo;
}

// The first n characters of the line without its blanks, into `out`.
void packed_head(std::string_view line, std::size_t n, std::string& out) {
  out.resize(n);
  std::size_t w = 0;
  for (std::size_t i = 0; i < line.size() && w < n; ++i)
    if (line[i] != ' ') out[w++] = line[i];
  out.resize(w);
}

// The value of a keyword line as get_cef_paramc_new gives it (what follows
// the first "=", cut or padded to 255 characters), left-justified and
// without trailing blanks.
std::string held_value(std::string_view line, std::size_t eq) {
  std::string_view value = line.substr(eq + 1);
  value = value.substr(0, std::min(value.size(), field_len));
  value = rt::trim_right(value);
  const std::size_t first = value.find_first_not_of(' ');
  return std::string(first == std::string_view::npos ? std::string_view() : value.substr(first));
}

}  // namespace

search_stops::search_stops(std::vector<std::string_view> keywords, std::string_view end_of_search)
    : end_(rt::trim_right(end_of_search)), matches_(keywords.size()), match_cursors_(keywords.size(), 0) {
  for (std::string_view k : keywords) {
    keywords_.emplace_back(rt::trim_right(k));
    longest_ = std::max(longest_, keywords_.back().size());
  }
  for (std::size_t j = 0; j < keywords_.size(); ++j)
    if (keywords_[j].empty())
      empty_keywords_.push_back(j);
    else
      by_first_[static_cast<unsigned char>(keywords_[j][0])].push_back(j);
}

std::string search_stops::value(int ifc, std::size_t k, std::int32_t& data_reach) {
  const std::int64_t from = position(ifc);
  // A unit that cannot be placed is searched line by line.
  if (from < 0) return get_cef_paramc_new(keywords_[k], ifc, data_reach, end_);
  return value_at(ifc, k, data_reach, from);
}

std::string search_stops::value_at(int ifc, std::size_t k, std::int32_t& data_reach, std::int64_t from) {
  moved_ = false;
  const std::int64_t stop = next_stop(ifc, k, from);
  // A seek costs a new buffer of the file: none when the unit stands there.
  if ((moved_ || stop != from) && !seek(ifc, stop)) seek(ifc, from);
  return get_cef_paramc_new(keywords_[k], ifc, data_reach, end_);
}

bool search_stops::noted_value(int ifc, std::size_t k, std::int32_t& data_reach, std::int64_t from,
                               std::string_view& held, std::int64_t& next) {
  for (;;) {
    const std::size_t m = first_match(k, from);
    const std::size_t e = first_end(from);
    const std::int64_t match = m < lines_.size() ? lines_[m].offset : none;
    const std::int64_t end = e < ends_.size() ? ends_[e] : none;
    if (match < end) {
      if (!lines_[m].plain) return false;  // the search prints a note
      held = lines_[m].held;
      next = lines_[m].next;
      return true;
    }
    if (end != none) {
      data_reach = 1;
      held = {};
      next = end_nexts_[e];
      return true;
    }
    if (at_end_) return false;  // the search meets the end of the file
    note_lines(ifc, k, from);
  }
}

std::size_t search_stops::first_match(std::size_t k, std::int64_t from) {
  const std::vector<std::size_t>& of_k = matches_[k];
  const std::size_t i =
      first_from(of_k.size(), match_cursors_[k], from, [&](std::size_t j) { return lines_[of_k[j]].offset; });
  return i == of_k.size() ? lines_.size() : of_k[i];
}

std::size_t search_stops::first_end(std::int64_t from) {
  return first_from(ends_.size(), end_cursor_, from, [&](std::size_t j) { return ends_[j]; });
}

std::int64_t search_stops::next_stop(int ifc, std::size_t k, std::int64_t from) {
  for (;;) {
    const std::size_t m = first_match(k, from);
    const std::size_t e = first_end(from);
    const std::int64_t stop = std::min(m < lines_.size() ? lines_[m].offset : none, e < ends_.size() ? ends_[e] : none);
    if (stop != none) return stop;
    if (at_end_) return std::max(noted_, from);
    note_lines(ifc, k, from);
  }
}

void search_stops::note_lines(int ifc, std::size_t k, std::int64_t from) {
  moved_ = true;
  if (!seek(ifc, noted_)) {
    at_end_ = true;
    return;
  }
  // Lines are noted on past the stop found, a batch at a time, so that each
  // line of the file is read once whatever the searches ask.
  const std::int64_t base = noted_;
  bool found = false;
  std::string_view line;
  while (!found || noted_ - base < batch_bytes) {
    if (!rt::units::read_line_view(ifc, line)) {
      at_end_ = true;
      return;
    }
    const std::int64_t next = position(ifc);
    if (next < 0) {
      // Not placed: the searches read the file from here.
      at_end_ = true;
      return;
    }
    found = note_line(line.substr(0, std::min(line.size(), wide_line_len)), noted_, next, k, from) || found;
    noted_ = next;
  }
  // A file noted to its last byte needs no more reading to know it.
  if (noted_ >= file_size(ifc)) at_end_ = true;
}

// Each line as the search reads and tests it (its first 300 characters):
// the end text in column 1 first, then the keyword in the blank-free text.
bool search_stops::note_line(std::string_view line, std::int64_t offset, std::int64_t next, std::size_t k,
                             std::int64_t from) {
  if (begins_with(line, end_)) {
    ends_.push_back(offset);
    end_nexts_.push_back(next);
    return offset >= from;
  }
  packed_head(line, longest_, packed_);
  // Only the keywords of the line's first character can match it, and the
  // empty ones, which match every line.
  std::vector<std::size_t>& matched = matched_;
  matched.clear();
  if (!packed_.empty())
    for (std::size_t j : by_first_[static_cast<unsigned char>(packed_[0])])
      if (begins_with(packed_, keywords_[j])) matched.push_back(j);
  matched.insert(matched.end(), empty_keywords_.begin(), empty_keywords_.end());
  if (matched.empty()) return false;
  const std::size_t eq = line.find('=');
  lines_.push_back({offset, next, eq != std::string_view::npos,
                    eq == std::string_view::npos ? std::string() : held_value(line, eq)});
  bool found = false;
  for (std::size_t j : matched) {
    matches_[j].push_back(lines_.size() - 1);
    found = found || (j == k && offset >= from);
  }
  return found;
}

}  // namespace cef::detail
