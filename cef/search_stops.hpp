// The lines where the searches of get_cef_paramc_new stop (not part of the
// public API). A block reader searches a block for one keyword after another
// up to the block's END line; when END lines are missing, each search would
// run on through the blocks that follow. The lines a search stops at are
// noted once as the file is first read, and each search then goes straight
// to its line: the same values, console lines and stops, in time linear in
// the file's size. The search itself reads and tests the line it is sent
// to, so only a stop left out of the notes could change a result.
#pragma once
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

 private:
  // The offset of the first line at or after `from` where the search for
  // keyword k stops (the end of the file when none).
  std::int64_t next_stop(int ifc, std::size_t k, std::int64_t from);
  // Reads on from the lines noted until a stop of keyword k at or after
  // `from`, or the end of the file.
  void note_lines(int ifc, std::size_t k, std::int64_t from);
  // Notes one line; true when it is a stop of keyword k at or after `from`.
  bool note_line(std::string_view line, std::int64_t offset, std::size_t k, std::int64_t from);

  std::vector<std::string> keywords_;
  std::string end_;
  std::vector<std::vector<std::int64_t>> matches_;  // per keyword, the lines it matches
  std::vector<std::int64_t> ends_;                  // the lines that end every search
  std::int64_t noted_ = 0;                          // the lines before this offset are noted
  bool at_end_ = false;                             // noted up to the end of the file
};

}  // namespace cef::detail
