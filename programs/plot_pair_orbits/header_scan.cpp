/*
 * Gathers the mission, experiment and mode texts of two ZSF files and joins them into the plot
 * name and the left title. One set comes from the ZSF library's global records, the other straight
 * from a file's text lines, so that file need not be loaded before the plot is named.
 */
#include "programs/plot_pair_orbits/header_scan.hpp"

#include <cerrno>

#include "programs/plot_common/page_texts.hpp"
#include "programs/plot_orbit/orbit.hpp"
#include "runtime/runtime.hpp"
#include "zsf/zsf.hpp"

namespace pair {

namespace {

// Four characters for "PAR ", 26 for the padded keyword and 7 for "(STR): "; a start of any other
// length would never match.
constexpr std::size_t key_length = 37;

struct Key {
  std::string_view start;
  std::string Names::*field;
};

const Key keys[] = {{"PAR MISSION_NAME              (STR): ", &Names::mission},
                    {"PAR EXPERIMENT_NAME           (STR): ", &Names::experi},
                    {"PAR EXPERIMENT_MODE           (STR): ", &Names::mode}};

}  // namespace

// Reads the global manda_param, so call it before the second file is read.
Names header_names() {
  const zsf::mandatory_param& m = zsf::manda_param;
  return {rt::fit(m.mission_name, orbit::text_length), rt::fit(m.experiment_name, orbit::text_length),
          rt::fit(m.experiment_mode, orbit::text_length)};
}

Names scan_header(std::string_view path) {
  const std::string file(rt::trim_right(path));
  const std::string blanks(orbit::text_length, ' ');
  Names n{blanks, blanks, blanks};
  // Cleared so that the reason given below cannot stem from an earlier call.
  errno = 0;
  if (!rt::units::open_read(scan_unit, file)) {
    const std::string_view refused = rt::units::refusal_reason(errno);
    rt::io_failure("cannot open the second file " + file + (refused.empty() ? "" : ": " + std::string(refused)));
  }
  std::string line;
  for (int k = 0; k < scan_lines && rt::units::read_line(scan_unit, line, orbit::path_length); ++k) {
    for (const Key& key : keys) {
      if (line.compare(0, key_length, key.start) == 0) n.*key.field = line.substr(key_length, orbit::text_length);
    }
  }
  rt::units::close(scan_unit);
  return n;
}

std::string plot_name(const Names& first, const Names& second, const std::string& date) {
  using plot_common::name_piece;
  return name_piece(first.mission, 3) + "_" + name_piece(first.experi, 3) + "_" + name_piece(second.mission, 3) +
         "_" + name_piece(second.experi, 3) + "_" + date + "_3D.ps";
}

// Only the first mission goes in at its full trimmed length. The other parts and separators take
// 22 characters, so at a width of 64 a mission beyond 42 pushes the end off.
std::string left_title(const Names& first, const Names& second) {
  return rt::fit(std::string(rt::trim_right(first.mission)) + "/" + rt::fit(first.experi, 3) + "/" +
                     rt::fit(first.mode, 4) + "-" + rt::fit(second.mission, 3) + "/" + rt::fit(second.experi, 3) +
                     "/" + rt::fit(second.mode, 4),
                 orbit::title_length);
}

}  // namespace pair
