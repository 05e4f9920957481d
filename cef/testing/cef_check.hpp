// A CEF reader of the tests' own, written from the CEF-2.0 rules and never
// calling the library: it checks every CEF file the suite writes.
//
//   const cef_check::Result r = cef_check::read_file(path, cef_check::Mode::whole_file);
//   EXPECT_TRUE(r.ok()) << r.report();
//
// The file is read with its INCLUDE files; each broken rule is reported with
// the file and line where it is seen. The header (file-level keywords,
// metadata blocks, variable blocks) and the data records are returned.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace cef_check {

enum class Mode {
  whole_file,  // a CEF file: FILE_NAME, FILE_FORMAT_VERSION and DATA_UNTIL required
  fragment,    // a .ceh file or a header-only file: none required, a missing INCLUDE file accepted
};

enum class Rule {
  line_syntax,         // a header line is KEYWORD = VALUE
  unterminated_quote,  // a double quote opened and not closed on its line
  value_items,         // a value is one item or a comma list of quoted texts or bare words
  block_pairing,       // START_/END_ pairs with equal names, no nesting, none open at DATA_UNTIL
  file_name,           // FILE_NAME present (whole file) and a plain file name
  format_version,      // FILE_FORMAT_VERSION present (whole file) and "CEF-2.0"
  include,             // INCLUDE names a plain file found beside the including file
  value_type,          // every variable has a known VALUE_TYPE
  sizes,               // SIZES is a list of positive integers
  data_count,          // DATA holds product(SIZES) values
  depend_0,            // DEPEND_0 names a defined variable
  fillval,             // FILLVAL is one value valid for the VALUE_TYPE
  data_until,          // DATA_UNTIL present (whole file), EOF or a quoted end text
  end_text,            // the end text of DATA_UNTIL begins a later line
  record_count,        // a record holds the values of every variable without DATA
  record_value,        // each record value is valid for its VALUE_TYPE
};

std::string_view rule_name(Rule rule);

struct Error {
  std::string file;
  int line = 0;
  Rule rule = Rule::line_syntax;
  std::string detail;
};

// One item of a value: its text without the quotes, and whether it was quoted.
struct Item {
  std::string text;
  bool quoted = false;
};

struct Attribute {
  std::string keyword;
  std::string value;  // the text after "=", comment removed, blanks trimmed
  std::vector<Item> items;
  std::string file;
  int line = 0;
};

struct Block {
  std::string name;
  std::vector<Attribute> attributes;
  std::string file;
  int line = 0;  // of the START_ line

  const Attribute* find(std::string_view keyword) const;  // the first line of that keyword
  std::vector<const Attribute*> all(std::string_view keyword) const;
};

struct Result {
  std::vector<Attribute> globals;  // file-level keyword lines, INCLUDE lines included
  std::vector<Block> metas;
  std::vector<Block> variables;
  std::vector<std::vector<std::string>> records;  // value texts, blanks trimmed, quotes kept
  std::vector<Error> errors;
  bool header_ended = false;  // a DATA_UNTIL line was met

  bool ok() const { return errors.empty(); }
  bool has(Rule rule) const;
  // Only errors of these rules (and at least one of each)?
  bool only(std::initializer_list<Rule> rules) const;
  std::string report() const;  // one line per error: file:line: rule: detail
  const Attribute* global(std::string_view keyword) const;
  const Block* meta(std::string_view name) const;
  const Block* variable(std::string_view name) const;
};

Result read_file(const std::string& path, Mode mode);

}  // namespace cef_check
