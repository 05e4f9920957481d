#include "runtime/console.hpp"

#include <cstdio>

#include "runtime/fixed_text.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace rt {
namespace {

enum class AnswerRead { ok, end, too_long };

// The next line of standard input without its newline (and a carriage
// return before it), as the file units read lines; `too_long`, with at most
// answer_line_limit + 1 characters read of it, when it has more than
// answer_line_limit characters. A line that ends the input without a
// newline counts; a read error ends the input.
AnswerRead read_answer_line(std::string& line) {
  std::FILE* in = units::stream_of(units::stdin_unit);
  line.clear();
  for (;;) {
    const int c = std::getc(in);
    if (c == EOF) {
      if (line.empty()) return AnswerRead::end;
      break;
    }
    if (c == '\n') break;
    // One character beyond the limit is kept for a carriage return.
    if (line.size() > answer_line_limit) return AnswerRead::too_long;
    line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line.size() > answer_line_limit ? AnswerRead::too_long : AnswerRead::ok;
}

// The answer lines of one free-form read; a line over the limit ends them,
// noted for the caller.
class AnswerFeed : public LineFeed {
 public:
  bool next(std::string_view& line) override {
    if (too_long_) return false;
    const AnswerRead got = read_answer_line(buffer_);
    too_long_ = got == AnswerRead::too_long;
    if (got != AnswerRead::ok) return false;
    line = buffer_;
    return true;
  }
  bool too_long() const { return too_long_; }

 private:
  std::string buffer_;
  bool too_long_ = false;
};

[[noreturn]] void input_failure(std::string_view cause, std::string_view what) {
  io_failure("input failure: " + std::string(cause) + " while reading " + std::string(what));
}

[[noreturn]] void too_long_failure(std::string_view what) {
  input_failure("an answer line longer than " + std::to_string(answer_line_limit) + " characters", what);
}

}  // namespace

std::string ask_line(std::size_t len, std::string_view what) {
  units::flush(units::stdout_unit);
  std::string line;
  const AnswerRead got = read_answer_line(line);
  if (got == AnswerRead::end) input_failure("end of standard input", what);
  if (got == AnswerRead::too_long) too_long_failure(what);
  return fit(line, len);
}

void ask_values(std::string_view what, std::span<const FreeTarget> targets) {
  units::flush(units::stdout_unit);
  AnswerFeed feed;
  std::string detail;
  const ReadStatus st = read_free(feed, targets, &detail, Reals::finite);
  // A cut line may have looked like the end of the input, or even given
  // the last item (a quoted text running on): the length decides first.
  if (feed.too_long()) too_long_failure(what);
  if (st == ReadStatus::end) input_failure("end of standard input", what);
  if (st == ReadStatus::error) input_failure(detail, what);
}

}  // namespace rt
