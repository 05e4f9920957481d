// Fuzz target: the CEF header writers with texts chosen by the input, the
// written header read back by the library's readers and by the tests' own
// CEF reader. The input is cut into blocks at the lines "====". A block whose
// first line begins with "V" is a variable block: its next lines are the 40
// components in record order. Any other block is a metadata block: its first
// line the name, its second the value type, then its entries (a line "-"
// leaves its slot blank). Texts are cut or padded to 255 characters.
//
// Every block written must be counted and named again by the readers; when
// every name is one word and no block has all 200 entries, the whole read
// must end without a stop. The tests' reader must find the same blocks with
// the same names (when every name is of printable characters only).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cef/cef.hpp"
#include "cef/testing/cef_check.hpp"
#include "fuzz/fuzz_support.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace {

constexpr int unit = 1;
constexpr std::string_view separator = "====";

struct Blocks {
  std::vector<cef::cef_meta> metas;
  std::vector<cef::cef_parameter> variables;
};

std::vector<std::string_view> lines_of(std::string_view all) {
  std::vector<std::string_view> lines;
  while (!all.empty()) {
    const std::size_t end = all.find('\n');
    lines.push_back(all.substr(0, end));
    all.remove_prefix(end == std::string_view::npos ? all.size() : end + 1);
  }
  return lines;
}

std::string field(std::string_view text) { return rt::fit(text, cef::field_len); }

void add_block(Blocks& blocks, const std::vector<std::string_view>& lines) {
  if (lines.empty()) return;
  if (!lines[0].empty() && lines[0][0] == 'V') {
    cef::cef_parameter var;
    const auto& components = cef::parameter_components();
    for (std::size_t i = 1; i < lines.size() && i <= components.size(); ++i)
      var.*components[i - 1].member = field(lines[i]);
    blocks.variables.push_back(var);
    return;
  }
  cef::cef_meta meta;
  meta.name = field(lines[0]);
  if (lines.size() > 1) meta.value_type = field(lines[1]);
  for (std::size_t i = 2; i < lines.size() && i - 2 < cef::entry_slots; ++i)
    if (lines[i] != "-") meta.entry[i - 2] = field(lines[i]);
  blocks.metas.push_back(meta);
}

Blocks blocks_of(std::string_view input) {
  Blocks blocks;
  std::vector<std::string_view> block;
  for (std::string_view line : lines_of(input)) {
    if (line == separator) {
      add_block(blocks, block);
      block.clear();
    } else {
      block.push_back(line);
    }
  }
  add_block(blocks, block);
  return blocks;
}

// The name a reader gives back: what the START line holds after its "=",
// blanks trimmed on both sides.
std::string trimmed(std::string_view text) {
  text = rt::trim_right(text);
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string variable_name(const cef::cef_parameter& v) {
  return std::string(rt::trim_right(v.parameter_id)) + "__" + std::string(rt::trim_right(v.dataset_id));
}

// Printable characters only, and short enough that a START line keeps it
// whole in the readers' 255-character line.
bool plain(std::string_view name) {
  if (name.size() > 200) return false;
  for (char c : name)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

// One word: a name the block readers find again (a blank or a tab inside a
// name never matches a START line, whose blanks and tabs are not compared).
bool one_word(std::string_view name) { return name.find_first_of(" \t") == std::string_view::npos; }

bool readable_without_stop(const Blocks& blocks) {
  for (const cef::cef_meta& m : blocks.metas) {
    if (!one_word(trimmed(m.name))) return false;
    if (!rt::trim_right(m.entry[cef::entry_slots - 1]).empty()) return false;  // beyond the readers' 199
  }
  for (const cef::cef_parameter& v : blocks.variables)
    if (!one_word(trimmed(variable_name(v)))) return false;
  return true;
}

void check(bool condition) {
  if (!condition) std::abort();
}

void write_header(const std::string& path, const Blocks& blocks) {
  check(rt::units::open_write(unit, path));
  for (const cef::cef_meta& m : blocks.metas) cef::w_cef_meta(unit, m);
  for (const cef::cef_parameter& v : blocks.variables) cef::w_cef_parameter(unit, v);
  rt::units::write_line(unit, "DATA_UNTIL = EOF");
  rt::units::close(unit);
}

// Runs one step of the reading; a stop is allowed only where the header
// holds something the readers cannot read through.
template <class Step>
void attempt(const Blocks& blocks, Step step) {
  try {
    step();
  } catch (const rt::Stop&) {
    check(!readable_without_stop(blocks));
    rt::units::close(unit);
    check(rt::units::open_read(unit, fuzz::scratch_dir() + "/written.ceh"));
  }
}

void read_back(const Blocks& blocks) {
  std::int32_t n_meta = 0, n_var = 0;
  std::vector<std::string> meta_names, var_names;
  std::vector<cef::cef_meta> metas;
  std::vector<cef::cef_parameter> variables;
  attempt(blocks, [&] {
    cef::cef_find_n_metadata(unit, n_meta);
    cef::cef_r_metadata(unit, n_meta, meta_names);
    check(static_cast<std::size_t>(n_meta) == blocks.metas.size());
    for (std::size_t i = 0; i < blocks.metas.size(); ++i) {
      const std::string name = trimmed(blocks.metas[i].name);
      if (plain(name)) check(meta_names.at(i) == name);
    }
    cef::cef_r_entry(unit, metas, n_meta, meta_names);
  });
  attempt(blocks, [&] {
    cef::cef_find_n_variables(unit, n_var);
    cef::cef_r_variables(unit, n_var, var_names);
    check(static_cast<std::size_t>(n_var) == blocks.variables.size());
    for (std::size_t i = 0; i < blocks.variables.size(); ++i) {
      const std::string name = trimmed(variable_name(blocks.variables[i]));
      if (plain(name)) check(var_names.at(i) == name);
    }
    cef::cef_r_parameter(unit, variables, n_var, var_names);
  });
}

// The tests' reader sees the same blocks with the same names, where every
// name is one bare word to it (no comment, quote, comma or "=").
void check_independently(const std::string& path, const Blocks& blocks) {
  const auto comparable = [](const std::string& name) {
    return !name.empty() && plain(name) && one_word(name) && name.find_first_of("!\",=") == std::string::npos;
  };
  for (const cef::cef_meta& m : blocks.metas)
    if (!comparable(trimmed(m.name))) return;
  for (const cef::cef_parameter& v : blocks.variables)
    if (!comparable(trimmed(variable_name(v)))) return;
  const cef_check::Result r = cef_check::read_file(path, cef_check::Mode::fragment);
  check(r.metas.size() == blocks.metas.size());
  check(r.variables.size() == blocks.variables.size());
  for (std::size_t i = 0; i < blocks.metas.size(); ++i) {
    const std::string name = trimmed(blocks.metas[i].name);
    check(r.metas[i].name == name);
  }
  for (std::size_t i = 0; i < blocks.variables.size(); ++i) {
    const std::string name = trimmed(variable_name(blocks.variables[i]));
    check(r.variables[i].name == name);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::set_up();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Blocks blocks = blocks_of(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string path = fuzz::scratch_dir() + "/written.ceh";
  write_header(path, blocks);
  check(rt::units::open_read(unit, path));
  read_back(blocks);
  check_independently(path, blocks);
  rt::units::close_all();
  return 0;
}
