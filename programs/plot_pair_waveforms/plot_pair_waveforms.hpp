// plot_pair_waveforms: two ZSF VecTime files overlaid on one PostScript page
// of six stacked panels (three components, magnitude, Theta, Phi in
// radians), the first file in black, the second in red, on the hour axis of
// the first. Routines by topic:
//   dialogue.cpp    banner, the four questions, suffix checks, header
//                   scans, report and window
//   loading.cpp     both files read, checked, selected, loaded and kept
//   spherical.cpp   car_to_sph and extend (angles in radians)
//   page.cpp        the page
// main.cpp holds body() and the end of the run.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "programs/plot_common/plot_common.hpp"

namespace plot_pair_waveforms {

// The state of one run.
struct Run {
  std::string vt1, vt2;          // paths as typed, 255 characters
  std::string datiso1, datiso2;  // window, 27 characters
  // From the header scans: zero bytes where a keyword was not met.
  std::string mission1, experi1, mode1, rep1, mission2, experi2, mode2, rep2;  // 120 characters
  std::string datiso11, datiso12, datiso21, datiso22;                          // 27 characters
  std::int32_t nbloc1 = 0, nbloc2 = 0;
  float dt1 = 0.0f, dt2 = 0.0f;
  plot_common::Window window;       // the file being loaded
  std::int64_t reference_day = 0;   // serial day the hours of that file count from
  plot_common::LoadedSet set1, set2;  // vectime1/time1, vectime2/time2
  std::string com;                  // SUB_TITLE of the first file after loading

  Run();
};

// ---- How a run ends: the termination and stop texts, whole, as the log shows them.
inline constexpr std::string_view termination_text = "plot_pair_waveforms  .exe        : NORMAL TERMINATION";
inline constexpr std::string_view aborted_text = "plot_pair_waveforms  .exe       : *** ERROR !! Program aborted !";
// The stop of a file name without the .zsf suffix.
inline constexpr std::string_view suffix_aborted_text =
    "plot_pair_waveforms  .exe          : *** ERROR !! Program aborted !";

inline constexpr int scan_unit1 = 1;
inline constexpr int scan_unit2 = 2;
inline constexpr int vt1_unit = 1;
inline constexpr int vt2_unit = 20;
inline constexpr int ps_unit = 1;

// ---- dialogue.cpp
void ask_questions(Run& run);
void check_suffixes(const Run& run);
void scan_headers(Run& run);
void report_first_file(const Run& run);
void settle_window(Run& run);

// ---- loading.cpp
void check_meta();
void read_first_file(Run& run);
void read_second_file(Run& run);
void load_data(Run& run, plot_common::LoadedSet& set);

// ---- spherical.cpp
// Magnitude, polar angle (0 to pi) and azimuth (-pi to pi) in radians, in
// single precision; points near the Z axis get the azimuth 0 and the polar
// angle 0 or pi.
void car_to_sph(float x, float y, float z, float& r, float& teta, float& phi);
// Rows 4 to 6 of every record through car_to_sph, with its console lines.
void extend(plot_common::Records& vect);

// ---- page.cpp
void draw_page(Run& run);

}  // namespace plot_pair_waveforms
