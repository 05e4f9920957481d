// The header scan of a VecTime file: the parameter lines of the ZSF writer
// read as plain text, before and apart from the library's own reading. Eight
// prefixes of 37 characters are recognised ("PAR ", the keyword in 25
// characters, the type mark); their values are taken from column 38 as they
// stand. The scan ends after the TIME_RESOLUTION line or the 300th line.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plot_common {

constexpr std::size_t scan_line_length = 255;
constexpr int scan_line_limit = 300;
// Length of the block-count and time-resolution texts of the scan.
constexpr std::size_t scan_number_length = 120;

// Where the values of the scan go. Each text keeps its length; a text whose
// keyword is not met keeps what it held.
struct VtHeaderTexts {
  std::string& mission;
  std::string& experi;
  std::string& mode;
  std::string& rep;
  std::string& datiso1;
  std::string& datiso2;
  std::string& cbloc;
  std::string& cdt;
};

// One header line (any length; cut to 255 characters): its value goes to
// the text of its prefix. True when it was the TIME_RESOLUTION line, which
// ends the scan.
bool scan_header_line(std::string_view line, VtHeaderTexts texts);

// A text of `len` zero bytes: the state of a text the scan has not filled.
std::string unfilled_text(std::size_t len);
// True when the text still holds nothing but zero bytes.
bool is_unfilled(std::string_view text);

// Scans the file `vt` on unit `ifc` (opened for reading only) and reports
// what it found; `dt` and `nbloc` are the scanned texts read free-form. A
// file that cannot be opened, that ends before the scan does, or whose
// block count or time resolution is absent or not a number ends the run as
// an unhandled input failure. The six texts keep the caller's lengths.
void read_vt_header(int ifc, std::string_view vt, std::int32_t& nbloc, std::string& mission, std::string& experi,
                    std::string& mode, std::string& rep, float& dt, std::string& datiso1, std::string& datiso2);

}  // namespace plot_common
