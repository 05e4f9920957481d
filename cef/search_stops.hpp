// The lines where the searches of get_cef_paramc_new stop (not part of the
// public API). A block reader searches a block for one keyword after another
// up to the block's END line; when END lines are missing, each search would
// run on through the blocks that follow. The lines a search stops at are
// noted once as the file is first read, and each search then goes straight
// to its line: the same values, console lines and stops, in time linear in
// the file's size. The search itself reads and tests the line it is sent
// to, so only a stop left out of the notes could change a result.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cef::detail {

class search_stops {
 public:
  // The keywords searched for and the end text of every search.
  search_stops(std::vector<std::string_view> keywords, std::string_view end_of_search);

  // get_cef_paramc_new(keyword k, ifc, data_reach, end text) from the unit's
  // position.
  std::string value(int ifc, std::size_t k, std::int32_t& data_reach);
  // The same for a unit the caller knows to stand at offset `from`.
  std::string value_at(int ifc, std::size_t k, std::int32_t& data_reach, std::int64_t from);
  // The same search from offset `from` answered from the lines noted,
  // where it would print nothing: its value left-justified without its
  // trailing blanks (`held`), and the offset of the line after the one it
  // stops at (`next`), where it would leave the unit. False when the search
  // must read the file (it would print or stop); the unit is left anywhere.
  bool noted_value(int ifc, std::size_t k, std::int32_t& data_reach, std::int64_t from, std::string_view& held,
                   std::int64_t& next);

 private:
  // The offset of the first line at or after `from` where the search for
  // keyword k stops (the end of the file when none).
  std::int64_t next_stop(int ifc, std::size_t k, std::int64_t from);
  // Reads on from the lines noted until a stop of keyword k at or after
  // `from`, or the end of the file.
  void note_lines(int ifc, std::size_t k, std::int64_t from);
  // Notes one line; true when it is a stop of keyword k at or after `from`.
  bool note_line(std::string_view line, std::int64_t offset, std::int64_t next, std::size_t k, std::int64_t from);
  // The first line of keyword k at or after `from` (lines_.size() when none).
  std::size_t first_match(std::size_t k, std::int64_t from);
  // The first end line at or after `from` (ends_.size() when none).
  std::size_t first_end(std::int64_t from);

  // A line where searches stop: where it begins, where the next begins and,
  // for a keyword line, the value the search gives (held as noted_value
  // gives it; `plain` false when the line holds no "=").
  struct stop_line {
    std::int64_t offset;
    std::int64_t next;
    bool plain;
    std::string held;
  };

  std::vector<std::string> keywords_;
  std::size_t longest_ = 0;  // the longest keyword
  std::array<std::vector<std::size_t>, 256> by_first_;  // the keywords of each first character
  std::vector<std::size_t> empty_keywords_;             // the empty ones
  std::string end_;
  std::vector<stop_line> lines_;                    // the keyword lines, in file order
  std::vector<std::vector<std::size_t>> matches_;   // per keyword, the lines_ it matches
  std::vector<std::int64_t> ends_;                  // the lines that end every search
  std::vector<std::int64_t> end_nexts_;             // the line after each of them
  std::vector<std::size_t> match_cursors_;          // per keyword, where its last search stopped in matches_
  std::size_t end_cursor_ = 0;                      // the same in ends_
  std::string packed_;                              // scratch: the head of a line without blanks
  std::vector<std::size_t> matched_;                // scratch: the keywords a line matches
  std::int64_t noted_ = 0;                          // the lines before this offset are noted
  bool at_end_ = false;                             // noted up to the end of the file
  bool moved_ = false;                              // noting lines moved the unit
};

}  // namespace cef::detail
