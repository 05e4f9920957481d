// Lines of a file read in large pieces.
#include "cef/file_lines.hpp"

#include <cstring>

#include "runtime/units.hpp"

namespace cef::detail {

file_lines::file_lines(const std::string& path) : file_(rt::units::open_regular_file(path)), buffer_(piece_size) {
  // The pieces go straight into the buffer.
  if (file_) std::setvbuf(file_, nullptr, _IONBF, 0);
}

file_lines::file_lines(int unit) : unit_(unit), buffer_(piece_size) {}

file_lines::~file_lines() {
  if (file_) std::fclose(file_);
}

bool file_lines::refill() {
  if (at_end_ || !is_open()) return false;
  // The bytes not yet given out move to the front; a line longer than the
  // buffer makes it grow.
  const std::size_t kept = end_ - begin_;
  if (kept > 0 && begin_ > 0) std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
  base_ += begin_;
  begin_ = 0;
  end_ = kept;
  if (buffer_.size() - end_ < piece_size / 2) buffer_.resize(2 * buffer_.size());
  char* const to = buffer_.data() + end_;
  const std::size_t room = buffer_.size() - end_;
  const std::size_t got = file_ ? std::fread(to, 1, room, file_) : rt::units::read_bytes(unit_, to, room);
  end_ += got;
  if (got == 0) at_end_ = true;
  return got > 0;
}

bool file_lines::next_piece(std::string_view& piece) {
  if (!piece_.empty()) {
    piece = piece_;
    piece_ = {};
    return true;
  }
  for (;;) {
    const std::string_view rest(buffer_.data() + begin_, end_ - begin_);
    const std::size_t last_newline = rest.rfind('\n');
    if (last_newline != std::string_view::npos) {
      piece = rest.substr(0, last_newline + 1);
      begin_ += piece.size();
      return true;
    }
    if (!refill()) {
      // The last line, without its newline.
      if (rest.empty()) return false;
      piece = std::string_view(buffer_.data() + begin_, end_ - begin_);
      begin_ = end_;
      return true;
    }
  }
}

std::uint64_t file_lines::used() const {
  const std::size_t at = piece_.empty() ? begin_ : static_cast<std::size_t>(piece_.data() - buffer_.data());
  return base_ + at;
}

bool file_lines::next(std::string_view& line) {
  if (piece_.empty() && !next_piece(piece_)) return false;
  bool plain = false;
  take_line(piece_, line, plain);
  return true;
}

}  // namespace cef::detail
