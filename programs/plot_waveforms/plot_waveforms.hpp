// plot_waveforms: one ZSF VecTime file over a chosen time window as a
// PostScript page of six stacked panels (three components, magnitude, Theta,
// Phi) on one hour axis. Routines by topic:
//   dialogue.cpp   banner, the three questions, the name test
//   loading.cpp    header test, extent report, window, date title, load_data
//   page.cpp       the page
// main.cpp holds body() and the end of the run.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "programs/plot_common/plot_common.hpp"

namespace plot_waveforms {

// The state of one run.
struct Run {
  std::string vt_file;   // path, 255 characters
  std::string datiso1;   // window start, 27 characters
  std::string datiso2;   // window end, 27 characters
  std::int32_t nbloc = 0;
  plot_common::Window window;
  std::int64_t reference_day = 0;  // day the hours count from (serial)
  std::string titright;            // date title, 64 characters
  plot_common::Records records;
  std::string label, units, rep;   // DATA_LABEL, DATA_UNITS, DATA_COORDINATE_SYSTEM as loaded
};

// ---- How a run ends: the termination and stop texts, whole, as the log shows them.
inline constexpr std::string_view termination_text = "plot_waveforms.exe               : NORMAL TERMINATION";
inline constexpr std::string_view aborted_text = "plot_waveforms.exe              : *** ERROR !! Program aborted !";

inline constexpr int vt_unit = 1;
inline constexpr int ps_unit = 1;

// ---- dialogue.cpp
void ask_questions(Run& run);
void check_name(const Run& run);

// ---- loading.cpp
void read_file(Run& run);
void check_meta();
void report_extent(Run& run);
void settle_window(Run& run);
void compute_date_title(Run& run);
void load_data(Run& run);
void load(Run& run);

// ---- page.cpp
void draw_page(Run& run);

}  // namespace plot_waveforms
