// The mission, experiment and mode of both files of plot_pair_orbits: the
// first file's from the header records, the second file's from a scan of
// its first lines before it is read; the plot name and the left title.
#pragma once
#include <string>
#include <string_view>

namespace pair {

struct Names {
  std::string mission, experi, mode;  // 120 characters each
};

constexpr int scan_unit = 2;
constexpr int scan_lines = 300;

// MISSION_NAME, EXPERIMENT_NAME and EXPERIMENT_MODE of the header records.
Names header_names();

// The three values from the text parameter lines among the first 300 lines
// of `path` (the last matching line wins; the scan ends early at the end of
// a shorter file); a keyword not found leaves blanks. A file that cannot be
// opened is an input failure.
Names scan_header(std::string_view path);

// "<MIS>_<EXP>_<MIS2>_<EXP2>_<yyyymmdd>_3D.ps", in the working directory.
std::string plot_name(const Names& first, const Names& second, const std::string& date);

// "<mission>/<exp>/<mode>-<mis2>/<exp2>/<mod2>", 64 characters.
std::string left_title(const Names& first, const Names& second);

}  // namespace pair
