// Writing items through a parsed format: each item takes the next element
// that needs one, texts and blanks are written as they come, and a format
// that runs out of elements while items remain starts a new line at its last
// top-level group. Blanks from nX are held back until something follows them,
// so a line never ends with them.
#include <array>
#include <string>

#include "runtime/format.hpp"
#include "runtime/format_program.hpp"

namespace rt::fmt {
namespace {

// A text in w characters: cut to its first w, or right-aligned after blanks.
void append_a(std::string& out, std::string_view text, int w) {
  if (w < 0) {
    out.append(text);
  } else if (text.size() >= static_cast<std::size_t>(w)) {
    out.append(text.substr(0, static_cast<std::size_t>(w)));
  } else {
    out.append(static_cast<std::size_t>(w) - text.size(), ' ');
    out.append(text);
  }
}

// One item under one data element; an item of the wrong kind fills the field
// with asterisks (one for a bare "a").
void append_item(std::string& out, const Element& el, const Item& item) {
  const bool is_text = item.kind == Item::Kind::text;
  const bool is_integer = item.kind == Item::Kind::integer;
  const bool is_real = item.kind == Item::Kind::real;
  switch (el.op) {
    case Op::a:
      if (is_text) return append_a(out, item.t, el.width);
      return append_stars(out, el.width < 0 ? 1 : el.width);
    case Op::i:
      if (is_integer) return append_i(out, item.i, el.width, el.digits);
      break;
    case Op::f:
      if (is_real) return append_f(out, item.r, el.width, el.digits);
      break;
    case Op::e:
      if (is_real) return append_e(out, item.r, el.width, el.digits, el.exponent);
      break;
    case Op::es:
      if (is_real) return append_es(out, item.r, el.width, el.digits, el.exponent);
      break;
    default:
      return;
  }
  append_stars(out, el.width);
}

struct GroupPass {
  std::size_t open;
  int left;  // passes still to make, this one included
};

}  // namespace

void write(std::string& out, const Format& format, std::span<const Item> items) {
  if (!format.valid()) {
    out += '\n';  // an invalid format writes an empty line and nothing else
    return;
  }
  const Program& program = format.program();
  const auto& elements = program.elements;
  std::array<GroupPass, max_group_depth> groups;
  int depth = 0;
  std::size_t pc = 0;         // current element
  int done_in_element = 0;    // items already taken by a repeated data element
  std::size_t next_item = 0;
  std::size_t pending_blanks = 0;

  for (;;) {
    if (pc == elements.size()) {
      // Items left over for a format whose repeated part takes none are
      // dropped: another pass would never use them.
      if (next_item == items.size() || !program.reversion_has_data) break;
      out += '\n';
      pending_blanks = 0;
      pc = program.reversion;
      depth = 0;
      continue;
    }
    const Element& el = elements[pc];
    switch (el.op) {
      case Op::group_open:
        groups[static_cast<std::size_t>(depth++)] = {pc, el.count};
        ++pc;
        break;
      case Op::group_close: {
        GroupPass& pass = groups[static_cast<std::size_t>(depth - 1)];
        if (--pass.left > 0) {
          pc = pass.open + 1;
        } else {
          --depth;
          ++pc;
        }
        break;
      }
      case Op::literal:
        out.append(pending_blanks, ' ');
        pending_blanks = 0;
        out.append(program.literals, el.offset, static_cast<std::size_t>(el.width));
        ++pc;
        break;
      case Op::skip:
        pending_blanks += static_cast<std::size_t>(el.width);
        ++pc;
        break;
      default:
        if (next_item == items.size()) {
          out += '\n';
          return;
        }
        out.append(pending_blanks, ' ');
        pending_blanks = 0;
        append_item(out, el, items[next_item++]);
        if (++done_in_element == el.count) {
          done_in_element = 0;
          ++pc;
        }
        break;
    }
  }
  out += '\n';
}

std::string format_items(const Format& format, std::span<const Item> items) {
  std::string out;
  write(out, format, items);
  out.pop_back();
  return out;
}

}  // namespace rt::fmt
