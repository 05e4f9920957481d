// Free-form ("list-directed") output lines: a leading blank, integers
// right-aligned in 11 characters, single reals in 16 characters with 9
// significant digits, doubles in 25 with 17; one blank before each item
// except a text that follows a text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

class ListLine {
 public:
  ListLine& operator<<(std::string_view text);
  ListLine& operator<<(const char* text) { return *this << std::string_view(text); }
  ListLine& operator<<(const std::string& text) { return *this << std::string_view(text); }
  ListLine& operator<<(char c) { return *this << std::string_view(&c, 1); }
  ListLine& operator<<(std::int32_t value);
  ListLine& operator<<(std::int64_t value);
  ListLine& operator<<(float value);
  ListLine& operator<<(double value);
  ListLine& operator<<(bool value);

  const std::string& str() const { return line_; }
  void clear();

 private:
  enum class Last { none, text, number };
  void separate(bool is_text);
  std::string line_;
  Last last_ = Last::none;
};

// The item forms on their own (without the separating blank).
std::string list_int(std::int64_t value, int width = 11);
std::string list_real(float value);    // 16 characters
std::string list_double(double value); // 25 characters

template <class... Items>
std::string list_line(const Items&... items) {
  ListLine line;
  ((line << items), ...);
  return line.str();
}

// Writes a free-form line on standard output (unit 6).
template <class... Items>
void print(const Items&... items);

// Writes a free-form line on a unit.
void write_list_line(int unit, const ListLine& line);
template <class... Items>
void write_list(int unit, const Items&... items) {
  ListLine line;
  ((line << items), ...);
  write_list_line(unit, line);
}

template <class... Items>
void print(const Items&... items) {
  write_list(6, items...);
}

// Writes a whole line on standard output exactly as given.
void put(std::string_view text);

}  // namespace rt
