// The lines of a file read in large pieces (not part of the public API):
// for a whole pass over a large file, without the cost of one library call
// per line. The lines are those of the unit line reader: a line ends at a
// newline, which is not part of it, nor is one carriage return before the
// newline (or at the end of the file); a NUL stays in its line; a last line
// without its newline is still a line.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace cef::detail {

class file_lines {
 public:
  // Opens the file; is_open() tells whether that succeeded.
  explicit file_lines(const std::string& path);
  ~file_lines();
  file_lines(const file_lines&) = delete;
  file_lines& operator=(const file_lines&) = delete;

  bool is_open() const { return file_ != nullptr; }
  // The next line; false at the end of the file (or on a read error). The
  // view stays valid until the next call.
  bool next(std::string_view& line);

 private:
  // Reads more of the file after the bytes not yet used; false when nothing
  // more came.
  bool refill();

  std::FILE* file_ = nullptr;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // the first byte not yet used
  std::size_t end_ = 0;    // the end of the bytes read
  bool at_end_ = false;
};

}  // namespace cef::detail
