// Free-form ("list-directed") reading: values separated by blanks or by a
// comma with optional blanks; blank lines passed over; a read that needs more
// values continues on the next line; two commas in a row leave the item
// between them unchanged; "/" ends the read and leaves the remaining items
// unchanged; "r*c" repeats c r times ("r*" leaves r items unchanged). Each
// read starts on a fresh line and drops what follows its last item.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rt {

// A text item received into a fixed-length field of `len` characters.
struct TextField {
  std::string& text;
  std::size_t len;
};

struct FreeTarget {
  enum class Kind { i32, f32, f64, text };
  Kind kind;
  void* ptr;
  std::size_t len = 0;
};

inline FreeTarget free_target(std::int32_t& v) { return {FreeTarget::Kind::i32, &v}; }
inline FreeTarget free_target(float& v) { return {FreeTarget::Kind::f32, &v}; }
inline FreeTarget free_target(double& v) { return {FreeTarget::Kind::f64, &v}; }
inline FreeTarget free_target(TextField f) { return {FreeTarget::Kind::text, &f.text, f.len}; }
inline FreeTarget free_target(FreeTarget t) { return t; }

enum class ReadStatus { ok, end, error };

// A source of lines for a read that may span several lines.
class LineFeed {
 public:
  virtual ~LineFeed() = default;
  // Gives the next line; false at the end of the input.
  virtual bool next(std::string_view& line) = 0;
};

// Which real values a read takes: any the text spells, infinities and NaN
// included, or finite ones only (answers), another being an error.
enum class Reals { any, finite };

// Reads the targets from the lines of `feed`. On `error`, `detail` (when
// given) receives a short description of the offending value.
ReadStatus read_free(LineFeed& feed, std::span<const FreeTarget> targets, std::string* detail = nullptr,
                     Reals reals = Reals::any);

// Reads the targets from one text; its end before the last item is `end`.
ReadStatus read_free(std::string_view text, std::span<const FreeTarget> targets, std::string* detail = nullptr);

template <class... T>
ReadStatus read_free_text(std::string_view text, T&&... targets) {
  const FreeTarget list[] = {free_target(targets)...};
  return read_free(text, std::span<const FreeTarget>(list, sizeof...(T)));
}

// Lines of a file unit, for a read that may span several lines.
class UnitFeed : public LineFeed {
 public:
  explicit UnitFeed(int unit) : unit_(unit) {}
  bool next(std::string_view& line) override;

 private:
  int unit_;
  std::string buffer_;
};

// Reads the targets from the next lines of a unit.
ReadStatus read_free_unit(int unit, std::span<const FreeTarget> targets, std::string* detail = nullptr);
template <class... T>
ReadStatus read_free_unit(int unit, T&&... targets) {
  const FreeTarget list[] = {free_target(targets)...};
  return read_free_unit(unit, std::span<const FreeTarget>(list, sizeof...(T)));
}

}  // namespace rt
