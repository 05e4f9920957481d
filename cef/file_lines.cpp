// Lines of a file read in large pieces.
#include "cef/file_lines.hpp"

#include <cstring>

namespace cef::detail {
namespace {

constexpr std::size_t piece = std::size_t{1} << 16;

}  // namespace

file_lines::file_lines(const std::string& path) : file_(std::fopen(path.c_str(), "rb")), buffer_(piece) {
  // The pieces go straight into the buffer.
  if (file_) std::setvbuf(file_, nullptr, _IONBF, 0);
}

file_lines::~file_lines() {
  if (file_) std::fclose(file_);
}

bool file_lines::refill() {
  if (at_end_ || !file_) return false;
  // The bytes not yet used move to the front; a line longer than the
  // buffer makes it grow.
  const std::size_t kept = end_ - begin_;
  if (kept > 0 && begin_ > 0) std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
  begin_ = 0;
  end_ = kept;
  if (buffer_.size() - end_ < piece / 2) buffer_.resize(2 * buffer_.size());
  const std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
  end_ += got;
  if (got == 0) at_end_ = true;
  return got > 0;
}

bool file_lines::next(std::string_view& line) {
  for (;;) {
    const char* const from = buffer_.data() + begin_;
    const void* newline = std::memchr(from, '\n', end_ - begin_);
    std::size_t n = 0;
    if (newline) {
      n = static_cast<std::size_t>(static_cast<const char*>(newline) - from);
      begin_ += n + 1;
    } else if (!refill()) {
      // The last line, without its newline.
      if (begin_ == end_) return false;
      n = end_ - begin_;
      begin_ = end_;
    } else {
      continue;
    }
    const char* const text = buffer_.data() + begin_ - n - (newline ? 1 : 0);
    if (n > 0 && text[n - 1] == '\r') --n;
    line = std::string_view(text, n);
    return true;
  }
}

}  // namespace cef::detail
