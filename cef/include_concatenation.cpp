// The include concatenation: the data records of a CEF file counted, and for
// a file with INCLUDE lines the concatenated copy written with every header
// include file inserted.
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "cef/data_lines.hpp"
#include "cef/data_part.hpp"
#include "cef/file_lines.hpp"
#include "cef/header_readers.hpp"
#include "cef/internal.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace cef {
namespace {

constexpr int include_unit = 2;
constexpr int copy_unit = 3;
constexpr std::size_t index_len = 27;
constexpr int preamble_lines = 7;
constexpr std::string_view routine = "concatenate_include_files";

// The first 27 characters of a record, blank-padded, in a text kept from
// record to record.
void keep_index(std::string& index, std::string_view line) {
  if (line.size() >= index_len && index.size() == index_len) {
    line.copy(index.data(), index_len);
    return;
  }
  index.assign(line.substr(0, index_len));
  index.resize(index_len, ' ');
}

// What the count gives back.
struct Records {
  std::int32_t n_block = 0;
  std::string first = std::string(index_len, ' ');
  std::string last = std::string(index_len, ' ');

  void add(std::string_view line) {
    if (n_block == INT32_MAX) detail::count_one(n_block, "data record", detail::routine_stop(routine));
    ++n_block;
    if (n_block == 1) keep_index(first, line);
    keep_index(last, line);
  }
};

[[noreturn]] void stop_with(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) rt::put(line);
  rt::stop_error(detail::routine_stop(routine));
}

// Prints the message and stops; concatenate_include_files then closes the
// step's units and removes the copy.
[[noreturn]] void abandon(int ifc, std::initializer_list<std::string_view> lines) {
  rt::units::close(ifc);
  stop_with(lines);
}

// After an open of `path` failed: the reason is named when the path stands
// for something the step does not read (a FIFO, whose lines it needs twice,
// a device or a socket).
[[noreturn]] void unable_to_open(int ifc, const std::string& path) {
  const std::string_view reason = rt::units::refusal_reason(errno);
  rt::units::close(ifc);
  rt::print("*** unable to open file : ", path);
  if (!reason.empty()) rt::print(reason);
  rt::stop_error(detail::routine_stop(routine));
}

// The records of a file without INCLUDE lines: every line after the
// DATA_UNTIL line that is neither a comment nor an INCLUDE line, up to the
// END_OF_FILE line when the DATA_UNTIL line announces one.
Records scan_records(int ifc, const std::string& input) {
  Records r;
  errno = 0;
  detail::file_lines in(input);
  if (!in.is_open()) unable_to_open(ifc, input);
  bool in_data = false;
  bool until_end_of_file = false;
  std::string_view line;
  while (detail::read_data_line(in, line)) {
    if (detail::is_passed_over(line)) continue;
    if (!in_data) {
      if (detail::is_data_until(line)) {
        in_data = true;
        until_end_of_file = detail::ends_at_end_of_file(line);
      }
      continue;
    }
    if (until_end_of_file && detail::is_end_of_file(line)) break;
    r.add(line);
  }
  return r;
}

// An INCLUDE name as the header reader returns it, made a plain file name:
// its double quotes removed; "/" and ".." refused.
std::string plain_include_name(int ifc, const std::string& value) {
  std::string name = value;
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  if (name.find('/') != std::string::npos || name.find("..") != std::string::npos)
    abandon(ifc,
            {" *** INCLUDE file name " + value + " refused: a header include file is named without \"/\" or \"..\""});
  return name;
}

// Where an INCLUDE file is looked up: the caller's directory, else the
// including file's.
std::string include_path(std::string_view include_dirname, std::string_view input_path, const std::string& name) {
  const std::string_view dir = rt::trim_right(include_dirname);
  if (!dir.empty()) return std::string(dir) + (dir.back() == '/' ? "" : "/") + name;
  const std::size_t slash = input_path.rfind('/');
  return std::string(slash == std::string_view::npos ? std::string_view() : input_path.substr(0, slash + 1)) + name;
}

std::vector<std::string> read_include_paths(int ifc, std::int32_t n_include, std::string_view include_dirname,
                                            const std::string& input_path) {
  std::vector<std::string> names(static_cast<std::size_t>(n_include));
  cef_r_include(ifc, n_include, names, "");
  std::vector<std::string> paths;
  for (const std::string& value : names)
    paths.push_back(include_path(include_dirname, input_path, plain_include_name(ifc, value)));
  return paths;
}

bool same_path(const std::string& a, const std::string& b) { return a == b || rt::units::same_file(a, b); }

void refuse_copy_over_input(int ifc, const std::string& copy, const std::string& input,
                            const std::vector<std::string>& includes) {
  bool clash = same_path(copy, input);
  for (const std::string& p : includes) clash = clash || same_path(copy, p);
  if (clash) abandon(ifc, {" *** the concatenated copy " + copy + " would replace one of its own inputs"});
}

// The copy's lines, written to its unit in large pieces, in order: lines
// gathered in a buffer, and runs of input lines that go into the copy as
// they stand, written straight from the input's piece.
class CopyOut {
 public:
  // A line of the copy: the text without its trailing blanks, a newline.
  void line(std::string_view text) {
    end_run();
    buffer_.append(detail::without_trailing_blanks(text));
    buffer_ += '\n';
    if (buffer_.size() >= piece) flush_buffer();
  }
  // A line whose bytes in the input, its newline included, are those of the
  // copy; they stay where they are until end_run.
  void as_is(std::string_view bytes) {
    if (!run_.empty() && run_.data() + run_.size() == bytes.data()) {
      run_ = std::string_view(run_.data(), run_.size() + bytes.size());
      return;
    }
    end_run();
    flush_buffer();
    run_ = bytes;
  }
  // Writes the run of lines as they stand; due before the input's piece ends.
  void end_run() {
    if (run_.empty()) return;
    rt::units::write_text(copy_unit, run_);
    run_ = {};
  }
  void flush() {
    end_run();
    flush_buffer();
  }

 private:
  void flush_buffer() {
    if (buffer_.empty()) return;
    rt::units::write_text(copy_unit, buffer_);
    buffer_.clear();
  }

  static constexpr std::size_t piece = 1 << 16;
  std::string buffer_;
  std::string_view run_;
};

// The lines of one INCLUDE file, then an empty line.
void insert_include(int ifc, const std::string& path, CopyOut& out) {
  errno = 0;
  if (!rt::units::open_read(include_unit, path)) unable_to_open(ifc, path);
  std::string_view line;
  while (detail::read_data_line(include_unit, line)) {
    if (detail::is_data_until(line))
      abandon(ifc, {" *** the header include file " + path + " holds a DATA_UNTIL line"});
    out.line(line);
  }
  rt::units::close(include_unit);
  out.line("");
}

// The copy's lines from line 8 of the input on (`line8` holds line 8): the
// header without comment and INCLUDE lines, the DATA_UNTIL line, the records
// and the END_OF_FILE line.
Records copy_rest(int ifc, const std::string& input, detail::file_lines& in, const std::string& line8, CopyOut& out) {
  Records r;
  bool in_data = false;
  // One line (cut to 255 characters) into the copy: its bytes in the input
  // when they are those of the copy, else the line again. True once the
  // END_OF_FILE line is copied.
  const auto copy_line = [&](std::string_view line, std::string_view bytes) {
    if (detail::is_passed_over(line)) return false;
    if (!in_data && detail::is_data_until(line)) {
      if (!detail::ends_at_end_of_file(line))
        abandon(ifc, {" *** " + input + ": a file with INCLUDE lines must end its header with the line " +
                      std::string(detail::data_until_end_of_file) + ", not " + std::string(rt::trim_right(line))});
      in_data = true;
    } else if (in_data && !detail::is_end_of_file(line)) {
      r.add(line);
    }
    if (bytes.empty())
      out.line(line);
    else
      out.as_is(bytes);
    return in_data && detail::is_end_of_file(line);
  };
  if (copy_line(line8, {})) return r;
  std::string_view piece;
  while (in.next_piece(piece)) {
    while (!piece.empty()) {
      const char* const start = piece.data();
      std::string_view line;
      bool plain = false;
      detail::take_line(piece, line, plain);
      // A line of at most 255 characters with one newline after it and no
      // trailing blank goes into the copy as it stands.
      const bool as_is =
          plain && line.size() <= detail::data_line_length && (line.empty() || line.back() != ' ');
      line = line.substr(0, detail::data_line_length);
      if (copy_line(line, as_is ? std::string_view(start, line.size() + 1) : std::string_view())) {
        out.end_run();
        return r;
      }
    }
    out.end_run();
  }
  if (!in_data) abandon(ifc, {" *** " + input + ": no DATA_UNTIL line after the first seven lines"});
  abandon(ifc, {" *** " + input + ": the data end without their END_OF_FILE line"});
}

// Writes the concatenated copy of `input`; returns the records it holds.
Records write_copy(int ifc, const std::string& input, const std::string& copy,
                   const std::vector<std::string>& includes) {
  errno = 0;
  if (!rt::units::open_write(copy_unit, copy)) unable_to_open(ifc, copy);
  if (!rt::units::open_read(ifc, input)) unable_to_open(ifc, input);
  detail::file_lines in(input);
  if (!in.is_open()) unable_to_open(ifc, input);
  const std::string too_short = " *** " + input + ": a file with INCLUDE lines needs more than seven lines";
  CopyOut out;
  std::vector<std::string> first_lines(preamble_lines);
  for (std::string& l : first_lines)
    if (!detail::read_data_line(in, l)) abandon(ifc, {too_short});
  std::string line;
  if (!detail::read_data_line(in, line)) abandon(ifc, {too_short});
  for (const std::string& l : first_lines) {
    if (detail::is_data_until(l))
      abandon(ifc, {" *** " + input +
                    ": the DATA_UNTIL line stands within the first seven lines, before the included headers"});
    out.line(l);
  }
  for (const std::string& p : includes) insert_include(ifc, p, out);
  Records r = copy_rest(ifc, input, in, line, out);
  rt::units::close(ifc);
  out.flush();
  rt::units::flush(copy_unit);
  if (rt::units::write_failed(copy_unit)) abandon(ifc, {" *** writing the concatenated copy " + copy + " failed"});
  rt::units::close(copy_unit);
  return r;
}

void concatenate(int ifc, std::string_view include_dirname, std::string& cef_file_name, std::int32_t& n_block,
                 std::string& block_first_index, std::string& block_last_index);

}  // namespace

std::string concatenated_copy_path(std::string_view path) {
  path = rt::trim_right(path);
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return "concatenated_" + std::string(path);
  return std::string(path.substr(0, slash + 1)) + "concatenated_" + std::string(path.substr(slash + 1));
}

void concatenate_include_files(int ifc, std::string_view include_dirname, std::string& cef_file_name,
                               std::int32_t& n_block, std::string& block_first_index, std::string& block_last_index) {
  try {
    concatenate(ifc, include_dirname, cef_file_name, n_block, block_first_index, block_last_index);
  } catch (...) {
    // Any stop of the step, its own or one of the header readers (no
    // DATA_UNTIL line, too many INCLUDE lines), leaves its units closed and no
    // copy; a file the caller holds on unit 3 is never removed.
    const bool copy_open =
        rt::units::is_open(copy_unit) && rt::units::path_of(copy_unit) == concatenated_copy_path(cef_file_name);
    rt::units::close(ifc);
    rt::units::close(include_unit);
    if (copy_open) rt::units::close_delete(copy_unit);
    throw;
  }
}

namespace {

void concatenate(int ifc, std::string_view include_dirname, std::string& cef_file_name, std::int32_t& n_block,
                 std::string& block_first_index, std::string& block_last_index) {
  const std::string input(rt::trim_right(cef_file_name));
  errno = 0;
  if (!rt::units::open_read(ifc, input)) unable_to_open(ifc, input);
  std::int32_t n_include = 0;
  cef_find_n_include(ifc, n_include);
  Records r;
  if (n_include == 0) {
    r = scan_records(ifc, input);
    rt::units::close(ifc);
  } else {
    rt::print("n_include=", n_include);
    const std::vector<std::string> includes = read_include_paths(ifc, n_include, include_dirname, input);
    rt::units::close(ifc);
    const std::string copy = concatenated_copy_path(input);
    refuse_copy_over_input(ifc, copy, input, includes);
    r = write_copy(ifc, input, copy, includes);
    cef_file_name = rt::fit(copy, std::max(cef_file_name.size(), copy.size()));
  }
  n_block = r.n_block;
  block_first_index = r.first;
  block_last_index = r.last;
}

}  // namespace
}  // namespace cef
