/*
 * Reads the run parameters at the head of a VecTime file as plain text and turns two of them into
 * numbers. read_vt_header opens the unit, and scan_unit feeds it line by line to scan_header_line,
 * which copies each recognised value into a caller's text. Absence is told by content: the block
 * count and time resolution start as zero bytes, and scanned_number ends the run if they still
 * are. The file is closed before the numbers are read, and the summary is printed only once both
 * are valid.
 */
#include "programs/plot_common/vt_header.hpp"

#include <algorithm>
#include <cerrno>
#include <array>

#include "runtime/fixed_text.hpp"
#include "runtime/free_input.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace plot_common {
namespace {

// Every text in the table below must have exactly this length: the head of a line is cut to it and
// compared whole, so a shorter or longer entry would never match.
constexpr std::size_t prefix_length = 37;

enum class Field { mission, experi, mode, rep, datiso1, datiso2, cbloc, cdt };

struct Prefix {
  std::string_view text;
  Field field;
};

constexpr std::array<Prefix, 8> prefixes = {{
    {"PAR MISSION_NAME              (STR): ", Field::mission},
    {"PAR EXPERIMENT_NAME           (STR): ", Field::experi},
    {"PAR EXPERIMENT_MODE           (STR): ", Field::mode},
    {"PAR DATA_COORDINATE_SYSTEM    (STR): ", Field::rep},
    {"PAR BLOCK_FIRST_INDEX         (STR): ", Field::datiso1},
    {"PAR BLOCK_LAST_INDEX          (STR): ", Field::datiso2},
    {"PAR BLOCK_NUMBER              (INT): ", Field::cbloc},
    {"PAR TIME_RESOLUTION           (DBL): ", Field::cdt},
}};

// Gives the caller's own string, not a copy, so assigning to the result fills the caller's text.
std::string& target(VtHeaderTexts& t, Field f) {
  switch (f) {
    case Field::mission: return t.mission;
    case Field::experi: return t.experi;
    case Field::mode: return t.mode;
    case Field::rep: return t.rep;
    case Field::datiso1: return t.datiso1;
    case Field::datiso2: return t.datiso2;
    case Field::cbloc: return t.cbloc;
    case Field::cdt: break;
  }
  return t.cdt;
}

// The scanned number text read free-form, or the run ends naming the file.
template <class T>
T scanned_number(std::string_view text, std::string_view keyword, std::string_view vt) {
  T value{};
  const std::string path(rt::trim_right(vt));
  // Tested before reading, so that a keyword never met is reported differently from a value that
  // cannot be read. A line with a blank value leaves blanks, not zero bytes, and so goes on to the
  // read below.
  if (is_unfilled(text))
    rt::io_failure("input failure: the header scan of " + path + " met no " + std::string(keyword) +
                   " line within its first " + std::to_string(scan_line_limit) + " lines");
  if (rt::read_free_text(text, value) != rt::ReadStatus::ok)
    rt::io_failure("input failure: " + std::string(keyword) + " \"" + std::string(rt::trim_right(text)) + "\" of " +
                   path + " cannot be read as a number");
  return value;
}

// Reads the lines of the open unit into the texts until the scan ends.
void scan_unit(int ifc, std::string_view vt, VtHeaderTexts texts) {
  std::string line;
  // n is the line about to be read, so a failed read reports n - 1 lines. Running through all 300
  // lines is no failure here: the resolution text is then still unfilled, and scanned_number
  // reports it.
  for (int n = 1; n <= scan_line_limit; ++n) {
    if (!rt::units::read_line(ifc, line, scan_line_length))
      rt::io_failure("input failure: " + std::string(rt::trim_right(vt)) + " ended after line " +
                     std::to_string(n - 1) + ", before the header scan found TIME_RESOLUTION");
    if (scan_header_line(line, texts)) return;
  }
}

}  // namespace

std::string unfilled_text(std::size_t len) { return std::string(len, '\0'); }

// An empty text counts as unfilled too, since all_of is true for an empty range.
bool is_unfilled(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == '\0'; });
}

bool scan_header_line(std::string_view line, VtHeaderTexts texts) {
  // Padding makes every line long enough for the cut at 37, even an empty one, so neither substr
  // can go out of range.
  const std::string padded = rt::fit(line, scan_line_length);
  const std::string_view head = std::string_view(padded).substr(0, prefix_length);
  for (const Prefix& p : prefixes) {
    if (head != p.text) continue;
    std::string& out = target(texts, p.field);
    // The part after the prefix has 255 - 37 = 218 characters. It is cut or blank-padded to the
    // present length of the text, so a 27-character time text drops whatever follows the time.
    out = rt::fit(std::string_view(padded).substr(prefix_length), out.size());
    return p.field == Field::cdt;
  }
  return false;
}

void read_vt_header(int ifc, std::string_view vt, std::int32_t& nbloc, std::string& mission, std::string& experi,
                    std::string& mode, std::string& rep, float& dt, std::string& datiso1, std::string& datiso2) {
  const std::string path(rt::trim_right(vt));
  rt::put("");
  rt::print("Read " + path + " file...");
  // These two start as zero bytes on each call, whatever the caller's texts hold, because
  // scanned_number depends on that state.
  std::string cbloc = unfilled_text(scan_number_length);
  std::string cdt = unfilled_text(scan_number_length);
  // The unit is freed first in case something is still connected to it.
  rt::units::close(ifc);
  // The file is read again as a whole later on: a FIFO is refused here, and
  // the refusal says why.
  errno = 0;
  if (!rt::units::open_read(ifc, path)) {
    // The reason is added only when there is one; otherwise the message ends after the unit
    // number.
    const std::string_view refused = rt::units::refusal_reason(errno);
    rt::io_failure("input failure: cannot open " + path + " for reading (header scan on unit " + std::to_string(ifc) +
                   ")" + (refused.empty() ? "" : ": " + std::string(refused)));
  }
  scan_unit(ifc, path, {mission, experi, mode, rep, datiso1, datiso2, cbloc, cdt});
  rt::units::close(ifc);
  // The raw texts are printed before they are read as numbers, so they are in the output even if
  // the run ends in the next two lines. The resolution comes first, so it is the one reported when
  // both are absent.
  rt::print("cdt,cbloc=", rt::trim_right(cdt), " ", rt::trim_right(cbloc));
  dt = scanned_number<float>(cdt, "TIME_RESOLUTION", path);
  nbloc = scanned_number<std::int32_t>(cbloc, "BLOCK_NUMBER", path);
  rt::print("MISSION_NAME            : ", rt::trim_right(mission));
  rt::print("EXPERIMENT_NAME         : ", rt::trim_right(experi));
  rt::print("EXPERIMENT_MODE         : ", rt::trim_right(mode));
  rt::print("DATA_COORDINATE_SYSTEM  : ", rt::trim_right(rep));
  rt::print("TIME_RESOLUTION         : ", dt);
  rt::print("PAR BLOCK_FIRST_INDEX   : ", rt::trim_right(datiso1));
  rt::print("BLOCK_LAST_INDEX        : ", rt::trim_right(datiso2));
  rt::print("BLOCK_NUMBER            : ", nbloc);
}

}  // namespace plot_common
