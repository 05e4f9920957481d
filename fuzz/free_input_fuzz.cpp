// The free-form reader on any text: the first byte picks the kinds of the
// targets (two bits each), the rest is read as lines.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/free_input.hpp"

namespace {

// The lines of the input, one after another.
class InputLines : public rt::LineFeed {
 public:
  explicit InputLines(std::string_view text) : rest_(text) {}
  bool next(std::string_view& line) override {
    if (done_) return false;
    const std::size_t end = rest_.find('\n');
    line = rest_.substr(0, end);
    if (end == std::string_view::npos) {
      done_ = true;
    } else {
      rest_.remove_prefix(end + 1);
    }
    return true;
  }

 private:
  std::string_view rest_;
  bool done_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned kinds = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::array<std::int32_t, 4> ints{};
  std::array<float, 4> floats{};
  std::array<double, 4> doubles{};
  std::array<std::string, 4> texts;
  std::vector<rt::FreeTarget> targets;
  for (std::size_t k = 0; k < 4; ++k) {
    switch ((kinds >> (2 * k)) & 3u) {
      case 0: targets.push_back(rt::free_target(ints[k])); break;
      case 1: targets.push_back(rt::free_target(floats[k])); break;
      case 2: targets.push_back(rt::free_target(doubles[k])); break;
      default: targets.push_back(rt::free_target(rt::TextField{texts[k], 27})); break;
    }
  }
  InputLines lines(text);
  std::string detail;
  rt::read_free(lines, targets, &detail);
  rt::read_free(text, targets, &detail);
  return 0;
}
