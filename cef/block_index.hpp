// Where the blocks of a header begin (not part of the public API): one pass
// from the start of the file to its DATA_UNTIL line notes every START_ line,
// so that the block readers find each block by a lookup instead of a scan of
// the file from its start, and a header is read in time linear in its size.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cef::detail {

class block_index {
 public:
  // Reads the file open on the unit from its start; leaves the unit anywhere.
  explicit block_index(int ifc);

  // Leaves the unit exactly as rewinding it and go_to_keyword(key, ifc)
  // would, console lines and stops included, for a key that begins with
  // "START_" (any other key is searched that way).
  void go_to(int ifc, std::string_view key) const;
  // Where go_to leaves the unit when it finds a START line of the key in the
  // index (it then prints nothing, every time): the offset of the line after
  // that one. -1 when the index holds no such line.
  std::int64_t after(std::string_view key) const;

 private:
  // A START_ line before the DATA_UNTIL line: its text as go_to_keyword
  // matches it (cut to 255 characters, blanks and tabs removed) and where
  // it begins in the file.
  struct start_line {
    std::string packed;
    std::int64_t offset;
    std::int64_t next;  // where the line after it begins
  };

  void seek(int ifc, std::int64_t offset) const;
  // The lines of the index whose text begins with the key.
  std::pair<std::size_t, std::size_t> lines_of(std::string_view wanted) const;
  // The first line (in file order) among lines_[from, to).
  std::size_t first_line(std::size_t from, std::size_t to) const;
  // Of two lines, the one that comes first in the file.
  std::size_t earlier(std::size_t a, std::size_t b) const;

  bool seekable_ = false;
  std::vector<start_line> lines_;       // sorted by text, then offset
  std::vector<std::size_t> earliest_;   // tree of the earliest lines over lines_
  std::int64_t stop_offset_ = 0;        // the DATA_UNTIL line, or the end of the file
};

}  // namespace cef::detail
