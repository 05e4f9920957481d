// Parsing of format texts into a Program: a flat list of elements in which a
// group is an opening element with its repeat count and a closing element.
// Blanks outside quoted texts are ignored, letters may be of either case,
// commas between elements may be left out where the elements stay distinct,
// and whatever follows the closing parenthesis is ignored.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/format.hpp"
#include "runtime/format_program.hpp"

namespace rt::fmt {
namespace {

// Counts and widths above this are refused (they would only exhaust memory).
constexpr int max_number = 1000000;
// Nested counts multiply: one record of the format, written or read, may
// hold at most this many fields and characters, counts multiplied through
// the groups (a ZSF line holds 255 characters).
constexpr std::uint64_t max_record = 1000000;

// Fields and characters of one pass through the elements [first, last),
// counts multiplied through the groups; above max_record it returns
// max_record + 1. Each element counts at least 1, so that an empty text
// repeated without end is refused too.
std::uint64_t record_size(const std::vector<Element>& elements, std::size_t first, std::size_t last) {
  std::uint64_t total = 0;
  for (std::size_t k = first; k < last && total <= max_record; ++k) {
    const Element& el = elements[k];
    std::uint64_t one = 1;
    if (el.op == Op::group_open) {
      one = record_size(elements, k + 1, el.partner) + 1;
      k = el.partner;
    } else if (el.width > 1) {
      one = static_cast<std::uint64_t>(el.width);
    }
    total += std::min(one, max_record + 1) * static_cast<std::uint64_t>(el.count);
  }
  return std::min(total, max_record + 1);
}

class Parser {
 public:
  Parser(std::string_view text, Program& program) : text_(text), program_(program) {}

  bool run() {
    if (!expect('(')) return fail("a format text starts with \"(\"");
    if (!list(0)) return false;
    if (record_size(program_.elements, 0, program_.elements.size()) > max_record)
      return fail("one record would hold more than " + std::to_string(max_record) + " fields and characters");
    return true;
  }

 private:
  bool fail(const std::string& why) {
    if (program_.error.empty()) program_.error = why + " (column " + std::to_string(pos_ + 1) + ")";
    return false;
  }

  void skip_blanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }

  // The next character other than a blank, lowered; '\0' at the end.
  char peek() {
    skip_blanks();
    return pos_ < text_.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(text_[pos_]))) : '\0';
  }

  bool expect(char c) {
    if (peek() != c) return false;
    ++pos_;
    return true;
  }

  // An unsigned number whose digits may be separated by blanks; -1 if none.
  bool number(int& value) {
    value = -1;
    while (std::isdigit(static_cast<unsigned char>(peek()))) {
      const int digit = text_[pos_++] - '0';
      value = (value < 0 ? 0 : value) * 10 + digit;
      if (value > max_number) return fail("number too large");
    }
    return true;
  }

  // The elements up to and including the closing parenthesis of a list.
  bool list(int depth) {
    if (expect(')')) return true;
    for (;;) {
      if (!element(depth)) return false;
      const char c = peek();
      if (c == ')') {
        ++pos_;
        return true;
      }
      if (c == '\0') return fail("missing \")\"");
      if (c == ',') {
        ++pos_;
        const char next = peek();
        if (next == ',' || next == ')') return fail("element expected after \",\"");
      }
    }
  }

  bool element(int depth) {
    int count = -1;
    if (!number(count)) return false;
    if (count == 0) return fail("repeat count 0");
    const char c = peek();
    if (c == '\0') return fail("missing \")\"");
    ++pos_;
    switch (c) {
      case '(':
        return group(depth, count < 0 ? 1 : count);
      case '\'':
      case '"':
        if (count > 0) return fail("repeat count before a quoted text");
        return literal(c);
      case 'x':
        return add({Op::skip, 1, count < 0 ? 1 : count});
      case 'a':
        return data_a(count);
      case 'i':
        return data_i(count);
      case 'f':
        return data_real(Op::f, count);
      case 'e':
        if (peek() == 's') {
          ++pos_;
          return data_real(Op::es, count);
        }
        return data_real(Op::e, count);
      default:
        --pos_;
        return fail(std::string("unknown element \"") + text_[pos_] + "\"");
    }
  }

  bool add(const Element& element) {
    program_.elements.push_back(element);
    return true;
  }

  bool group(int depth, int count) {
    if (depth + 1 > max_group_depth) return fail("groups nested too deeply");
    const std::size_t open = program_.elements.size();
    add({Op::group_open, count});
    if (!list(depth + 1)) return false;
    const std::size_t close = program_.elements.size();
    add({Op::group_close, 1});
    program_.elements[open].partner = close;
    program_.elements[close].partner = open;
    if (depth == 0) program_.reversion = open;
    return true;
  }

  bool literal(char quote) {
    const std::size_t offset = program_.literals.size();
    for (;;) {
      if (pos_ >= text_.size()) return fail("quoted text not closed");
      const char c = text_[pos_++];
      if (c == quote) {
        if (pos_ < text_.size() && text_[pos_] == quote) {
          ++pos_;  // a doubled quote stands for one
        } else {
          break;
        }
      }
      program_.literals += c;
    }
    Element element{Op::literal};
    element.width = static_cast<int>(program_.literals.size() - offset);
    element.offset = offset;
    return add(element);
  }

  bool width(int& w, const char* what) {
    if (!number(w)) return false;
    if (w < 1) return fail(std::string("width expected after \"") + what + "\"");
    return true;
  }

  bool data_a(int count) {
    int w = -1;
    if (!number(w)) return false;
    if (w == 0) return fail("width 0 after \"a\"");
    return add({Op::a, count < 0 ? 1 : count, w});
  }

  bool data_i(int count) {
    int w = 0;
    if (!width(w, "i")) return false;
    int m = -1;
    if (expect('.')) {
      if (!number(m)) return false;
      if (m < 0) return fail("digits expected after \".\"");
    }
    return add({Op::i, count < 0 ? 1 : count, w, m});
  }

  bool data_real(Op op, int count) {
    const char* name = op == Op::f ? "f" : op == Op::e ? "e" : "es";
    int w = 0;
    if (!width(w, name)) return false;
    if (!expect('.')) return fail(std::string("\".\" and decimals expected after \"") + name + "\" and its width");
    int d = -1;
    if (!number(d)) return false;
    if (d < 0) return fail("decimals expected after \".\"");
    if (op == Op::e && d == 0) return fail("\"e\" needs at least one decimal");
    int e = 0;
    if (op != Op::f && peek() == 'e' && pos_ + 1 < text_.size() &&
        std::isdigit(static_cast<unsigned char>(text_[pos_ + 1]))) {
      ++pos_;
      if (!number(e)) return false;
      if (e == 0) return fail("exponent width 0");
    }
    return add({op, count < 0 ? 1 : count, w, d, e});
  }

  std::string_view text_;
  Program& program_;
  std::size_t pos_ = 0;
};

const Program& empty_program() {
  static const Program empty = [] {
    Program p;
    p.error = "no format text";
    return p;
  }();
  return empty;
}

}  // namespace

Format::Format() : program_(std::make_unique<Program>(empty_program())) {}
Format::~Format() = default;
Format::Format(const Format& other)
    : program_(std::make_unique<Program>(other.program_ ? *other.program_ : empty_program())) {}
Format& Format::operator=(const Format& other) {
  if (this != &other) program_ = std::make_unique<Program>(other.program_ ? *other.program_ : empty_program());
  return *this;
}
Format::Format(Format&&) noexcept = default;
Format& Format::operator=(Format&&) noexcept = default;

Format Format::parse(std::string_view text) {
  Format format;
  Program& program = *format.program_;
  program = Program{};
  program.text = std::string(text);
  program.valid = Parser(text, program).run();
  for (std::size_t k = program.reversion; k < program.elements.size(); ++k)
    if (is_data(program.elements[k].op)) program.reversion_has_data = true;
  if (!program.valid) {
    program.elements.clear();
    program.literals.clear();
    program.reversion_has_data = false;
    program.reversion = 0;
  }
  return format;
}

bool Format::valid() const { return program_ && program_->valid; }

const std::string& Format::error() const { return program_ ? program_->error : empty_program().error; }

const std::string& Format::text() const { return program_ ? program_->text : empty_program().text; }

}  // namespace rt::fmt
