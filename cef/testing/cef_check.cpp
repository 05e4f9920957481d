/*
 * Parses a CEF file strictly and collects the broken rules in a Result instead of stopping at the
 * first. read_file drives one Reader: read sends lines to header_line until a DATA_UNTIL line,
 * then to data_line, and is entered again for INCLUDE files, so the open block and the header or
 * data state carry over from file to file. The header checks run once, at DATA_UNTIL or, without
 * it, in finish, which must come last because it gives the Result away. Record checks rely on the
 * finished header, from which layout derives the expected value types.
 */
#include "cef/testing/cef_check.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <set>

namespace cef_check {
namespace {

namespace fs = std::filesystem;

// The file given to read_file has depth 0, so INCLUDE files may go eight levels below it. The
// limit also ends a file that includes itself.
constexpr int max_include_depth = 8;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && is_space(s[b])) ++b;
  while (e > b && is_space(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

// Empty text does not count as digits; this is what refuses a lone sign in is_integer and a bare
// "." after the seconds in is_iso_time.
bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_keyword_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The line without its comment: "!" outside double quotes starts it.
// Empty optional when a quote stays open.
std::optional<std::string> strip_comment(std::string_view line) {
  bool in_quote = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') in_quote = !in_quote;
    // In A = "x!y" ! note the first "!" is inside quotes and stays; the second one cuts the line.
    if (line[i] == '!' && !in_quote) return std::string(line.substr(0, i));
  }
  if (in_quote) return std::nullopt;
  return std::string(line);
}

// Splits at commas outside quotes.
std::vector<std::string> split_commas(std::string_view text) {
  std::vector<std::string> parts;
  bool in_quote = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') in_quote = !in_quote;
    if (text[i] == ',' && !in_quote) {
      parts.push_back(trim(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  // The last part is added even when it is empty, so there is at least one part: "1," gives "1"
  // and an empty text, which parse_item then refuses.
  parts.push_back(trim(text.substr(start)));
  return parts;
}

// One item: a whole double-quoted text, or a bare word without blanks or quotes.
std::optional<Item> parse_item(const std::string& text) {
  // The next quote after the opening one must be the last character, so "a" "b" is refused while
  // "" is a quoted item with empty text. The size test keeps a single quote character from passing
  // as both ends.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"' &&
      text.find('"', 1) == text.size() - 1)
    return Item{text.substr(1, text.size() - 2), true};
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (is_space(c) || c == '"') return std::nullopt;
  return Item{text, false};
}

// One bad part voids the whole list. A list that is returned holds at least one item, because
// split_commas gives at least one part.
std::optional<std::vector<Item>> parse_items(std::string_view value) {
  std::vector<Item> items;
  for (const std::string& part : split_commas(value)) {
    std::optional<Item> item = parse_item(part);
    if (!item) return std::nullopt;
    items.push_back(*item);
  }
  return items;
}

bool is_leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12 since it indexes the table; is_iso_time tests the month before it asks for the
// days.
int days_in_month(int y, int m) {
  static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && is_leap(y) ? 29 : days[static_cast<std::size_t>(m - 1)];
}

// Expects digits only and few of them: there is no test for overflow, and is_iso_time passes at
// most four.
int number(std::string_view s) {
  int v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

// yyyy-mm-ddThh:mm:ss[.f]Z with a real date.
bool is_iso_time(std::string_view s) {
  // The shortest form, 2001-02-03T04:05:06Z, has 20 characters, so the fixed positions read below
  // exist.
  if (s.size() < 20 || s.back() != 'Z') return false;
  if (s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':') return false;
  const std::string_view fields[] = {s.substr(0, 4), s.substr(5, 2), s.substr(8, 2),
                                     s.substr(11, 2), s.substr(14, 2), s.substr(17, 2)};
  for (std::string_view f : fields)
    if (!all_digits(f)) return false;
  // What stands between the seconds and the Z: nothing at 20 characters, ".25" when the text ends
  // in 06.25Z.
  const std::string_view rest = s.substr(19, s.size() - 20);
  if (!rest.empty() && (rest[0] != '.' || !all_digits(rest.substr(1)))) return false;
  const int y = number(fields[0]), mo = number(fields[1]), d = number(fields[2]);
  if (mo < 1 || mo > 12 || d < 1 || d > days_in_month(y, mo)) return false;
  // Seconds end at 59, so a leap second written as 60 is refused.
  return number(fields[3]) < 24 && number(fields[4]) < 60 && number(fields[5]) < 60;
}

bool is_integer(std::string_view s) {
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
  return all_digits(s);
}

// Splits at the exponent letter, then at the point. "1.", ".5" and "-1.5D+03" pass; "." fails for
// want of a digit, and "E5" because its mantissa is empty.
bool is_real(std::string_view s) {
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
  const std::size_t e = s.find_first_of("EeDd");
  const std::string_view mantissa = s.substr(0, e);
  if (e != std::string_view::npos && !is_integer(s.substr(e + 1))) return false;
  const std::size_t dot = mantissa.find('.');
  if (dot == std::string_view::npos) return all_digits(mantissa);
  const std::string_view whole = mantissa.substr(0, dot), frac = mantissa.substr(dot + 1);
  return (whole.empty() || all_digits(whole)) && (frac.empty() || all_digits(frac)) && !(whole.empty() && frac.empty());
}

// Serves two tests: a VALUE_TYPE outside the set is reported for its variable, and record values
// under such a type are then left unchecked.
const std::set<std::string, std::less<>> known_types = {"FLOAT", "DOUBLE", "INT", "BYTE",
                                                        "ISO_TIME", "ISO_TIME_RANGE", "CHAR"};

// A value valid for its type; record values and FILLVAL alike.
bool valid_value(std::string_view type, const std::string& text) {
  // The text must still carry its quotes, because only CHAR accepts a quoted item.
  std::optional<Item> item = parse_item(text);
  if (!item) return false;
  if (type == "CHAR") return true;
  if (item->quoted) return false;
  const std::string& v = item->text;
  if (type == "FLOAT" || type == "DOUBLE") return is_real(v);
  if (type == "INT") return is_integer(v);
  // The length test comes before std::stoi, so a long run of digits cannot overflow it. The range
  // covers both signed and unsigned bytes, and four characters are enough for "-128" and "+255".
  if (type == "BYTE") return is_integer(v) && v.size() <= 4 && std::stoi(v) >= -128 && std::stoi(v) <= 255;
  if (type == "ISO_TIME") return is_iso_time(v);
  if (type == "ISO_TIME_RANGE") {
    const std::size_t slash = v.find('/');
    // The split is at the first slash; a second one stays in the right half, where is_iso_time
    // refuses it.
    return slash != std::string::npos && is_iso_time(std::string_view(v).substr(0, slash)) &&
           is_iso_time(std::string_view(v).substr(slash + 1));
  }
  return false;
}

std::string first_text(const Attribute& a) { return a.items.empty() ? std::string() : a.items.front().text; }

// The reader's state while lines stream in from the file and its INCLUDE files.
class Reader {
 public:
  explicit Reader(Mode mode) : mode_(mode) {}

  // Reads one file to its end or to the end text. include calls this again in the middle of a
  // header line, and the line count is local, so the outer file goes on with its own numbers.
  // done_ and in_header_ are shared: an end text met in an included file stops the outer loops
  // too, and a DATA_UNTIL there turns the remaining outer lines into data.
  void read(const fs::path& path, int depth) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    int number = 0;
    while (!done_ && std::getline(in, line)) {
      ++number;
      // The stream is binary, so the carriage return of a CRLF line end is still there and would
      // show up in the error details.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (in_header_)
        header_line(path, number, line, depth);
      else
        data_line(path.string(), number, line);
    }
  }

  // To be called once, after the outermost read has returned: it reports what only the end of the
  // input can show, then moves the Result out.
  Result finish(const std::string& path) {
    if (in_header_) {
      if (open_) {
        error(open_->file, open_->line, Rule::block_pairing, "block " + open_->name + " not closed");
        close_open_block();
      }
      if (mode_ == Mode::whole_file) error(path, 0, Rule::data_until, "no DATA_UNTIL line");
      // data_until has not run in this branch, so the header checks are still to be made.
      check_header(path);
    } else if (end_text_ && !done_) {
      // With EOF there is no end text, and running out of lines is the regular end.
      error(path, 0, Rule::end_text, "no line begins with the end text \"" + *end_text_ + "\"");
    }
    // Text still pending means that a record was begun and its marker did not follow. This is
    // tested even when the end text was met.
    if (!pending_.empty()) error(path, 0, Rule::record_count, "last record not ended by the end-of-record marker");
    return std::move(result_);
  }

 private:
  // The block being filled, with the name and place of its START line. Those are kept beside the
  // Block so that pairing errors can cite them.
  struct OpenBlock {
    bool meta = false;
    std::string name;
    std::string file;
    int line = 0;
    Block block;
  };

  void error(const std::string& file, int line, Rule rule, std::string detail) {
    result_.errors.push_back({file, line, rule, std::move(detail)});
  }

  void header_line(const fs::path& path, int number, const std::string& line, int depth) {
    const std::string file = path.string();
    const std::optional<std::string> text = strip_comment(line);
    if (!text) return error(file, number, Rule::unterminated_quote, line);
    const std::string body = trim(*text);
    if (body.empty()) return;
    std::size_t k = 0;
    while (k < body.size() && is_keyword_char(body[k])) ++k;
    std::size_t eq = k;
    while (eq < body.size() && is_space(body[eq])) ++eq;
    // A line must be a word, optional blanks and "=". For FILE_NAME = "x.cef" the word ends at k =
    // 9 and eq is 10; a line that begins with another character has k = 0.
    if (k == 0 || eq >= body.size() || body[eq] != '=') return error(file, number, Rule::line_syntax, line);
    Attribute a;
    a.keyword = body.substr(0, k);
    a.value = trim(std::string_view(body).substr(eq + 1));
    a.file = file;
    a.line = number;
    std::optional<std::vector<Item>> items = parse_items(a.value);
    // A line whose items cannot be read is dropped after the report, so its keyword also counts as
    // absent in the later header checks.
    if (!items) return error(file, number, Rule::value_items, line);
    a.items = std::move(*items);
    keyword_line(path, std::move(a), depth);
  }

  // Routes one attribute. k refers into a, so it must not be read once a has been moved into a
  // list.
  void keyword_line(const fs::path& path, Attribute a, int depth) {
    const std::string& k = a.keyword;
    if (k == "START_META" || k == "START_VARIABLE") return start_block(a, k == "START_META");
    if (k == "END_META" || k == "END_VARIABLE") return end_block(a, k == "END_META");
    if (k == "DATA_UNTIL") {
      if (open_) {
        error(a.file, a.line, Rule::block_pairing, "block " + open_->name + " still open at DATA_UNTIL");
        close_open_block();
      }
      return data_until(a);
    }
    if (k == "INCLUDE") {
      // Copied, not moved, since include still needs it. Inside a block the INCLUDE line itself is
      // not kept, but the lines it brings in join the open block.
      if (!open_) result_.globals.push_back(a);
      return include(path, a, depth);
    }
    if (open_)
      open_->block.attributes.push_back(std::move(a));
    else
      result_.globals.push_back(std::move(a));
  }

  // A block left open is kept as if closed, so that one fault is reported once.
  void close_open_block() {
    (open_->meta ? result_.metas : result_.variables).push_back(std::move(open_->block));
    // The Block has been moved away, so open_ must be emptied before the next keyword line looks
    // at it.
    open_.reset();
  }

  void start_block(const Attribute& a, bool meta) {
    // Blocks do not nest: the one still open is stored before the new one takes its place.
    if (open_) {
      error(a.file, a.line, Rule::block_pairing, "block " + first_text(a) + " opened inside " + open_->name);
      close_open_block();
    }
    open_ = OpenBlock{meta, first_text(a), a.file, a.line, Block{first_text(a), {}, a.file, a.line}};
  }

  void end_block(const Attribute& a, bool meta) {
    // An END of the other kind closes nothing: END_META inside a variable is reported and the
    // variable stays open for its own END line.
    if (!open_ || open_->meta != meta) {
      error(a.file, a.line, Rule::block_pairing, a.keyword + " " + first_text(a) + " without its START line");
      return;
    }
    // A wrong name is reported, but the block is closed all the same, since the kind fits.
    if (open_->name != first_text(a))
      error(a.file, a.line, Rule::block_pairing, a.keyword + " " + first_text(a) + " closes block " + open_->name);
    close_open_block();
  }

  void include(const fs::path& path, const Attribute& a, int depth) {
    const std::string name = first_text(a);
    // Without "/" and ".." the name can only be looked up in the directory of the file that holds
    // the INCLUDE line.
    if (a.items.size() != 1 || name.empty() || name.find('/') != std::string::npos ||
        name.find("..") != std::string::npos)
      return error(a.file, a.line, Rule::include, "not a plain file name: " + a.value);
    const fs::path target = path.parent_path() / name;
    if (!fs::is_regular_file(target)) {
      // Outside whole_file mode a missing INCLUDE file is passed over without an error.
      if (mode_ == Mode::whole_file) error(a.file, a.line, Rule::include, "file not found: " + target.string());
      return;
    }
    if (depth >= max_include_depth) return error(a.file, a.line, Rule::include, "INCLUDE files nested too deep");
    read(target, depth + 1);
  }

  // Ends the header for good. A quoted text sets end_text_, a bare EOF leaves it empty, and any
  // other value is reported and then read like EOF. The header checks run here because the blocks
  // and globals are now complete.
  void data_until(const Attribute& a) {
    result_.header_ended = true;
    in_header_ = false;
    if (a.items.size() == 1 && a.items[0].quoted && !a.items[0].text.empty())
      end_text_ = a.items[0].text;
    else if (a.items.size() != 1 || a.items[0].quoted || a.items[0].text != "EOF")
      error(a.file, a.line, Rule::data_until, "neither EOF nor a quoted end text: " + a.value);
    check_header(a.file);
    // Later lines overwrite earlier ones, so the last END_OF_RECORD_MARKER counts, whereas
    // Result::global returns the first match.
    for (const Attribute& g : result_.globals)
      if (g.keyword == "END_OF_RECORD_MARKER") marker_ = first_text(g);
  }

  // ---- header checks, once the header is complete -------------------------

  void check_header(const std::string& file) {
    check_file_keywords(file);
    std::set<std::string, std::less<>> names;
    // All names are gathered before any variable is checked, so DEPEND_0 may name a variable
    // declared further down.
    for (const Block& v : result_.variables) names.insert(v.name);
    for (const Block& v : result_.variables) check_variable(v, names);
  }

  void check_file_keywords(const std::string& file) {
    const Attribute* name = result_.global("FILE_NAME");
    // Absence is an error only in whole_file mode; a wrong value is reported in any mode.
    if (!name && mode_ == Mode::whole_file) error(file, 0, Rule::file_name, "no FILE_NAME");
    if (name && (name->items.size() != 1 || first_text(*name).find('/') != std::string::npos))
      error(name->file, name->line, Rule::file_name, "not a plain file name: " + name->value);
    const Attribute* version = result_.global("FILE_FORMAT_VERSION");
    if (!version && mode_ == Mode::whole_file) error(file, 0, Rule::format_version, "no FILE_FORMAT_VERSION");
    if (version && (version->items.size() != 1 || first_text(*version) != "CEF-2.0"))
      error(version->file, version->line, Rule::format_version, version->value);
  }

  void check_variable(const Block& v, const std::set<std::string, std::less<>>& names) {
    const Attribute* type = v.find("VALUE_TYPE");
    const std::string type_name = type ? first_text(*type) : std::string();
    if (!type || type->items.size() != 1 || !known_types.contains(type_name))
      error(v.file, v.line, Rule::value_type, v.name + ": " + (type ? type->value : std::string("no VALUE_TYPE")));
    const std::optional<long long> size = values_of(v);
    // Compared only when SIZES could be read, because values_of has already reported a bad one.
    if (const Attribute* data = v.find("DATA"); data && size && static_cast<long long>(data->items.size()) != *size)
      error(data->file, data->line, Rule::data_count,
            v.name + ": " + std::to_string(data->items.size()) + " values, SIZES gives " + std::to_string(*size));
    if (const Attribute* dep = v.find("DEPEND_0"); dep && (dep->items.size() != 1 || !names.contains(first_text(*dep))))
      error(dep->file, dep->line, Rule::depend_0, v.name + ": " + dep->value);
    // The value is split again because items hold their text without quotes, which valid_value
    // needs to see. Under an unknown VALUE_TYPE no FILLVAL passes, so both are reported.
    if (const Attribute* fill = v.find("FILLVAL");
        fill && (fill->items.size() != 1 || !valid_value(type_name, split_commas(fill->value).front())))
      error(fill->file, fill->line, Rule::fillval, v.name + ": " + fill->value);
  }

  // product(SIZES), 1 without SIZES; empty after a SIZES error.
  std::optional<long long> values_of(const Block& v) {
    const Attribute* sizes = v.find("SIZES");
    if (!sizes) return 1;
    long long product = 1;
    for (const Item& item : sizes->items) {
      // At most nine digits keep std::stol within a 32-bit long; the tests in front of it must
      // stay in this order.
      if (item.quoted || !all_digits(item.text) || item.text.size() > 9 || std::stol(item.text) <= 0) {
        error(sizes->file, sizes->line, Rule::sizes, v.name + ": " + sizes->value);
        return std::nullopt;
      }
      product *= std::stol(item.text);
      // Tested after each factor, so the product stays far inside long long. SIZES = 3, 2 gives 6.
      if (product > 100000000) {
        error(sizes->file, sizes->line, Rule::sizes, v.name + ": too many values");
        return std::nullopt;
      }
    }
    return product;
  }

  // ---- data records ----------------------------------------------------------

  // The VALUE_TYPE of each value position of a record; empty when a SIZES
  // cannot be read (already reported), so that records are not checked.
  const std::optional<std::vector<std::string>>& layout() {
    // Built at the first record and kept. layout_ is empty both before the build and after a
    // failed one, so layout_done_ is needed to tell them apart.
    if (layout_done_) return layout_;
    layout_done_ = true;
    layout_.emplace();
    for (const Block& v : result_.variables) {
      // A variable with DATA has its values in the header and takes no place in the records.
      if (v.find("DATA")) continue;
      const Attribute* type = v.find("VALUE_TYPE");
      const std::optional<long long> n = quiet_size(v);
      if (!n) {
        layout_.reset();
        break;
      }
      // One entry for each value: a time without SIZES and a FLOAT with SIZES = 3 give four. A
      // missing type still takes its places, so the count stays right.
      for (long long i = 0; i < *n; ++i) layout_->push_back(type ? first_text(*type) : std::string());
    }
    return layout_;
  }

  // The rules and limits of values_of without the report, which check_header has already made.
  // Both must change together, or records would be checked against another size.
  static std::optional<long long> quiet_size(const Block& v) {
    const Attribute* sizes = v.find("SIZES");
    if (!sizes) return 1;
    long long product = 1;
    for (const Item& item : sizes->items) {
      if (item.quoted || !all_digits(item.text) || item.text.size() > 9 || std::stol(item.text) <= 0)
        return std::nullopt;
      product *= std::stol(item.text);
      if (product > 100000000) return std::nullopt;
    }
    return product;
  }

  void data_line(const std::string& file, int number, const std::string& line) {
    // Compared with the raw line before comments are stripped, so an end text that itself begins
    // with "!" is still found.
    if (end_text_ && line.compare(0, end_text_->size(), *end_text_) == 0) {
      done_ = true;
      return;
    }
    const std::optional<std::string> text = strip_comment(line);
    if (!text) return error(file, number, Rule::unterminated_quote, line);
    // Without a marker each line that is not blank is a record of its own.
    if (marker_.empty()) {
      if (!trim(*text).empty()) record(file, number, *text);
      return;
    }
    // Lines are joined until the marker comes: with the marker "$", the lines "1, 2," and "3 $"
    // make one record of three values.
    pending_ += *text;
    const std::size_t mark = marker_position(pending_);
    if (mark == std::string::npos) {
      // Blank lines between records are forgotten, or finish would take them for an unfinished
      // record.
      if (trim(pending_).empty()) pending_.clear();
      return;
    }
    // Errors in a record of several lines carry the number of the line with its marker.
    record(file, number, pending_.substr(0, mark));
    pending_.clear();
  }

  // Finds the first marker outside quotes. marker_ must not be empty, as it would match at once;
  // data_line turns that case away before.
  std::size_t marker_position(const std::string& text) const {
    bool in_quote = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '"') in_quote = !in_quote;
      if (!in_quote && text.compare(i, marker_.size(), marker_) == 0) return i;
    }
    return std::string::npos;
  }

  void record(const std::string& file, int number, const std::string& text) {
    std::vector<std::string> values = split_commas(text);
    const std::optional<std::vector<std::string>>& known = layout();
    // With no layout to compare with, the record is kept unchecked.
    if (!known) {
      result_.records.push_back(std::move(values));
      return;
    }
    const std::vector<std::string>& types = *known;
    if (values.size() != types.size())
      error(file, number, Rule::record_count,
            std::to_string(values.size()) + " values, the header gives " + std::to_string(types.size()));
    // After a wrong count the values both sides have are still checked by position.
    for (std::size_t i = 0; i < std::min(values.size(), types.size()); ++i)
      if (known_types.contains(types[i]) && !valid_value(types[i], values[i]))
        error(file, number, Rule::record_value, "value " + std::to_string(i + 1) + " \"" + values[i] + "\" is no " + types[i]);
    // Kept even when it has errors, and moved only now because the messages above still read the
    // values.
    result_.records.push_back(std::move(values));
  }

  Mode mode_;
  Result result_;
  std::optional<OpenBlock> open_;
  bool in_header_ = true;
  bool done_ = false;
  std::optional<std::string> end_text_;
  std::string marker_;
  // The text of the current record since the last marker, comments removed.
  std::string pending_;
  std::optional<std::vector<std::string>> layout_;
  bool layout_done_ = false;
};

}  // namespace

std::string_view rule_name(Rule rule) {
  switch (rule) {
    case Rule::line_syntax: return "line syntax";
    case Rule::unterminated_quote: return "unterminated quote";
    case Rule::value_items: return "value items";
    case Rule::block_pairing: return "block pairing";
    case Rule::file_name: return "FILE_NAME";
    case Rule::format_version: return "FILE_FORMAT_VERSION";
    case Rule::include: return "INCLUDE";
    case Rule::value_type: return "VALUE_TYPE";
    case Rule::sizes: return "SIZES";
    case Rule::data_count: return "DATA count";
    case Rule::depend_0: return "DEPEND_0";
    case Rule::fillval: return "FILLVAL";
    case Rule::data_until: return "DATA_UNTIL";
    case Rule::end_text: return "end text";
    case Rule::record_count: return "record count";
    case Rule::record_value: return "record value";
  }
  // Reached only for a value outside the cases above.
  return "?";
}

// Gives the first match or null. The pointer leads into attributes and holds only while that list
// is unchanged.
const Attribute* Block::find(std::string_view keyword) const {
  for (const Attribute& a : attributes)
    if (a.keyword == keyword) return &a;
  return nullptr;
}

std::vector<const Attribute*> Block::all(std::string_view keyword) const {
  std::vector<const Attribute*> out;
  for (const Attribute& a : attributes)
    if (a.keyword == keyword) out.push_back(&a);
  return out;
}

bool Result::has(Rule rule) const {
  return std::any_of(errors.begin(), errors.end(), [&](const Error& e) { return e.rule == rule; });
}

// True when the errors break exactly these rules: none outside the list, and each listed rule at
// least once. An empty list asks for no errors at all.
bool Result::only(std::initializer_list<Rule> rules) const {
  for (const Error& e : errors)
    if (std::find(rules.begin(), rules.end(), e.rule) == rules.end()) return false;
  return std::all_of(rules.begin(), rules.end(), [&](Rule r) { return has(r); });
}

std::string Result::report() const {
  std::string out;
  for (const Error& e : errors)
    out += e.file + ":" + std::to_string(e.line) + ": " + std::string(rule_name(e.rule)) + ": " + e.detail + "\n";
  return out;
}

const Attribute* Result::global(std::string_view keyword) const {
  for (const Attribute& a : globals)
    if (a.keyword == keyword) return &a;
  return nullptr;
}

const Block* Result::meta(std::string_view name) const {
  for (const Block& b : metas)
    if (b.name == name) return &b;
  return nullptr;
}

const Block* Result::variable(std::string_view name) const {
  for (const Block& b : variables)
    if (b.name == name) return &b;
  return nullptr;
}

// Each call has its own Reader, so nothing carries over from one file to the next.
Result read_file(const std::string& path, Mode mode) {
  Reader reader(mode);
  if (!fs::is_regular_file(path)) {
    Result r;
    // Returned at once, so a missing file gives this one error and not also those for absent
    // keywords.
    r.errors.push_back({path, 0, Rule::include, "file not found"});
    return r;
  }
  reader.read(fs::path(path), 0);
  return reader.finish(path);
}

}  // namespace cef_check
