/*
 * Reads a listing from front to back on one unit and echoes its header while filling the tables.
 * The calls must follow the order of the lines: the common header first, further header lines if
 * the program has them, then the directory lines, which also close the unit. The tree counts the
 * lines read so that messages can point at the right one. Failures end the run through the
 * program's own stop texts or as an input failure.
 */
#include "programs/folder_tree/tree_listing.hpp"

#include <cerrno>
#include <new>

#include "runtime/fixed_text.hpp"
#include "runtime/free_input.hpp"
#include "runtime/list_output.hpp"
#include "runtime/program_kit.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace folder_tree {

namespace {

// Header rows 5 to 9 are labelled in 23 characters, the count rows in 31.
void write_labelled(std::string_view label, std::string_view line) {
  rt::put(std::string(label) + std::string(rt::trim_right(line)));
}

}  // namespace

std::string listing_error_line(const ProgramId& prog, std::string_view message) {
  return rt::list_line("*** ", prog.exe, ": ", message);
}

void clear_tables(Tree& tree) { tree = Tree{}; }

// The sign counts as a character, and a negative width is taken as 0, which gives an empty text.
// For example 4 in width 6 becomes five blanks and "4", while 1234567 becomes six stars.
std::string fixed_int(std::int64_t value, int width) {
  std::string digits = std::to_string(value);
  const auto w = static_cast<std::size_t>(width < 0 ? 0 : width);
  if (digits.size() > w) return std::string(w, '*');
  return std::string(w - digits.size(), ' ') + digits;
}

void write_dashes(std::size_t n) { rt::put(std::string(n, '-')); }

std::string read_header_line(Tree& tree, const ProgramId& prog, std::size_t len) {
  std::string line;
  if (!rt::units::read_line(listing_unit, line, len)) {
    rt::io_failure(std::string(prog.listing) + ": end of file after line " + std::to_string(tree.lines_read) +
                   ", the listing header has " + std::to_string(prog.header_lines) + " lines");
  }
  ++tree.lines_read;
  return line;
}

// The message takes its line number from the tree, so call this before another line is read.
std::int32_t read_count(Tree& tree, const ProgramId& prog, std::string_view line, std::string_view what) {
  std::int32_t value = 0;
  if (rt::read_free_text(line, value) != rt::ReadStatus::ok) {
    rt::io_failure(std::string(prog.listing) + ", line " + std::to_string(tree.lines_read) + ": the " +
                   std::string(what) + " is not an integer: \"" + std::string(rt::trim_right(line)) + "\"");
  }
  return value;
}

// Takes five lines from the listing: date, host, kernel, starting directory and count. A program
// with a longer header must read the rest itself before read_directory_lines, or those lines would
// be stored as directories.
std::int32_t write_listing_header(Tree& tree, const ProgramId& prog) {
  rt::put("");
  write_dashes(79);
  // The listing is read once from front to back: a FIFO or a pipe will do.
  errno = 0;
  if (!rt::units::open_read_once(listing_unit, std::string(prog.listing))) {
    const std::string_view refused = rt::units::refusal_reason(errno);
    rt::abort_with({listing_error_line(prog, "cannot read the listing file " + std::string(prog.listing) +
                            " in the working directory (" +
                            std::string(refused.empty() ? "missing or unreadable" : refused) + ")")},
                   prog.aborted_text);
  }
  rt::put(prog.banner);
  rt::put("");
  write_labelled("Starting date        : ", read_header_line(tree, prog, header_length));
  rt::put("");
  write_labelled("host name            : ", read_header_line(tree, prog, header_length));
  write_labelled("kernel name/release  : ", read_header_line(tree, prog, header_length));
  write_labelled("Starting directory   : ", read_header_line(tree, prog, header_length));
  rt::put(" ");
  const std::int32_t declared =
      read_count(tree, prog, read_header_line(tree, prog, header_length), "declared number of directories");
  // The count is shown as read, even when negative; check_declared_count is a separate step for
  // the caller.
  rt::put("Total number of directories  : " + fixed_int(declared, 6));
  return declared;
}

void check_declared_count(const ProgramId& prog, std::int32_t declared) {
  if (declared < 0) {
    rt::abort_with({listing_error_line(prog, "the declared number of directories of " + std::string(prog.listing) +
                            " is negative: " + std::to_string(declared))}, prog.aborted_text);
  }
}

// Fewer lines than declared are accepted without a message; the closing row shows how many were
// found, the root included.
void read_directory_lines(Tree& tree, const ProgramId& prog, std::int32_t declared) {
  // The tables hold the declared count plus one lines: the root and the
  // directories below it.
  const std::int64_t capacity = static_cast<std::int64_t>(declared) + 1;
  std::string line;
  try {
    while (rt::units::read_line(listing_unit, line, line_length)) {
      ++tree.lines_read;
      // Tested before the line is stored: with 3 declared, four lines fit and the fifth stops the
      // run.
      if (static_cast<std::int64_t>(tree.lin.size()) >= capacity) {
        rt::abort_with({listing_error_line(prog, std::string(prog.listing) + " holds more than " + std::to_string(capacity) +
                                " directory lines (the declared " + std::to_string(declared) +
                                " directories and the starting one)")}, prog.aborted_text);
      }
      tree.lin.push_back(line);
    }
  } catch (const std::bad_alloc&) {
    // Does not return, so the rows below are written only when the whole listing has been stored.
    allocate_error(prog);
  }
  rt::units::close(listing_unit);
  rt::put(" ");
  rt::put("nb. of directories considered: " + fixed_int(static_cast<std::int64_t>(tree.lin.size()), 6));
}

// Prints two lines, the program's own message and the abort notice, and then stops with a text
// separate from that of other errors.
void allocate_error(const ProgramId& prog) {
  rt::abort_with({rt::list_line(prog.allocate_message), rt::list_line("    program aborted !!!")}, prog.allocate_stop_text);
}

}  // namespace folder_tree
