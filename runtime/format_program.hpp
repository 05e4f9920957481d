// The parsed form of a format text, shared by the parser, the writer and the
// fixed-field reader. Private to the runtime.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt::fmt {

// Deepest nesting of parenthesized groups inside the outer parentheses. The
// writer and the reader keep their group counters on the stack.
inline constexpr int max_group_depth = 32;

enum class Op : std::uint8_t {
  group_open,   // "k(": `count` passes, `partner` = index of the closing element
  group_close,  // ")": `partner` = index of the opening element
  literal,      // quoted text: `width` characters of Program::literals from `offset`
  skip,         // "nX": `width` blanks (output) or columns (input)
  a,            // "Aw" (`width` w) or "A" (`width` -1)
  i,            // "Iw" or "Iw.m" (`digits` m, -1 when not given)
  f,            // "Fw.d"
  e,            // "Ew.d" or "Ew.dEe" (`exponent` e, 0 when not given)
  es,           // "ESw.d" or "ESw.dEe"
};

struct Element {
  Op op;
  int count = 1;       // repeat count of a data element or of a group
  int width = 0;       // w (blanks of a skip, length of a literal)
  int digits = -1;     // d of F/E/ES, m of I
  int exponent = 0;    // e of Ew.dEe / ESw.dEe
  std::size_t partner = 0;
  std::size_t offset = 0;  // start of a literal in Program::literals
};

inline bool is_data(Op op) { return op == Op::a || op == Op::i || op == Op::f || op == Op::e || op == Op::es; }

struct Program {
  std::string text;      // the format text as given
  std::string error;     // why it is not valid (empty when valid)
  bool valid = false;
  std::vector<Element> elements;  // the elements inside the outer parentheses
  std::string literals;           // the quoted texts, unquoted, one after another
  std::size_t reversion = 0;      // where a new line starts when items remain
  bool reversion_has_data = false;  // an element from `reversion` on takes an item
};

// The edit forms, appended to `out` (exactly `w` characters each).
void append_i(std::string& out, std::int64_t value, int w, int m);
void append_f(std::string& out, double value, int w, int d);
void append_e(std::string& out, double value, int w, int d, int e);
void append_es(std::string& out, double value, int w, int d, int e);
void append_stars(std::string& out, int w);

// The same forms by the general conversion alone, without the fast paths that
// append_f, append_e and append_es take for the usual values; the tests
// compare the two.
void append_f_general(std::string& out, double value, int w, int d);
void append_exponent_form_general(std::string& out, double value, int w, int d, int e, bool scientific);

}  // namespace rt::fmt
