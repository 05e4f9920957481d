// The lines of a file read in large pieces (not part of the public API):
// for a whole pass over a large file, without the cost of one library call
// per line. The lines are those of the unit line reader: a line ends at a
// newline, which is not part of it, nor is one carriage return before the
// newline (or at the end of the file); a NUL stays in its line; a last line
// without its newline is still a line.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace cef::detail {

class file_lines {
 public:
  // The size of the pieces read: large enough that most of the bytes go
  // straight between the files and the pieces, small enough to stay in the
  // processor's cache.
  static constexpr std::size_t piece_size = std::size_t{1} << 18;

  // Opens the file; is_open() tells whether that succeeded.
  explicit file_lines(const std::string& path);
  // Reads the file open on `unit` from where the unit stands; the unit is
  // left where the pieces read end.
  explicit file_lines(int unit);
  ~file_lines();
  file_lines(const file_lines&) = delete;
  file_lines& operator=(const file_lines&) = delete;

  bool is_open() const { return file_ != nullptr || unit_ >= 0; }
  // The next line; false at the end of the file (or on a read error). The
  // view stays valid until the next call of next or next_piece.
  bool next(std::string_view& line);
  // The next lines as they stand in the file, whole lines only (the last
  // line of the file may lack its newline); the lines not yet given by next
  // come first. False at the end. Split it with take_line. The view stays
  // valid until the next call of next or next_piece.
  bool next_piece(std::string_view& piece);
  // How many bytes of the file, from where reading began, the lines given
  // by next took, their newlines included.
  std::uint64_t used() const;

 private:
  // Reads more of the file after the bytes not yet used; false when nothing
  // more came.
  bool refill();

  std::FILE* file_ = nullptr;  // the file opened by path
  int unit_ = -1;              // else the unit read
  std::vector<char> buffer_;
  std::uint64_t base_ = 0;  // bytes of the file before buffer_[0]
  std::size_t begin_ = 0;   // the first byte not yet given out
  std::size_t end_ = 0;     // the end of the bytes read
  bool at_end_ = false;
  std::string_view piece_;  // what next has not yet given of the last piece
};

// Takes the first line off a non-empty piece: `line` as next gives it; `plain`
// tells whether its bytes in the file are the line and one newline.
inline void take_line(std::string_view& piece, std::string_view& line, bool& plain) {
  const std::size_t newline = piece.find('\n');
  std::size_t n = newline == std::string_view::npos ? piece.size() : newline;
  line = piece.substr(0, n);
  piece.remove_prefix(newline == std::string_view::npos ? n : n + 1);
  plain = newline != std::string_view::npos;
  if (n > 0 && line[n - 1] == '\r') {
    line.remove_suffix(1);
    plain = false;
  }
}

}  // namespace cef::detail
