// plot_quad_waveforms: four ZSF VecTime files overlaid on one PostScript
// page of six stacked panels (three components, magnitude, Theta, Phi in
// degrees), black, red, green and blue, on the window and hour axis of the
// first file. The page is begun from file 1 alone and finished once the
// other three are loaded. Routines by topic:
//   dialogue.cpp   banner, the six answers, suffix tests, the window
//   loading.cpp    each file read, checked, selected, loaded and kept
//   page.cpp       the page in its two stages
// main.cpp holds body() and the end of the run.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "programs/plot_common/plot_common.hpp"

namespace plot_quad_waveforms {

constexpr int file_count = 4;

// What the page takes from file 1's header right after file 1 is loaded.
struct FirstHeader {
  std::string mission, experi, mode, rep;  // 120 characters each
  std::string sub_title;                   // after loading
  float time_resolution = 0.0f;
};

// The state of one run.
struct Run {
  std::array<std::string, file_count> vt;  // paths as typed, 255 characters
  std::string datiso1, datiso2;            // window, settled on file 1
  std::int32_t nbloc = 0;                  // block count of the file just read
  plot_common::Window window;              // of the file just read
  std::int64_t reference_day = 0;          // serial of the day of file 1's first block
  std::string titright;                    // date title, 64 characters
  std::string work;                        // YYYYMMDD of file 1's first block
  FirstHeader first;
  std::array<plot_common::LoadedSet, file_count> sets;  // vectime1..4, time1..4
  plot_common::TimeAxis axis;
};

// ---- How a run ends: the termination and stop texts, whole, as the log shows them.
inline constexpr std::string_view termination_text = "plot_quad_waveforms.exe          : NORMAL TERMINATION";
inline constexpr std::string_view aborted_text = "plot_quad_waveforms.exe         : *** ERROR !! Program aborted !";
// The stop of a file name without the .zsf suffix.
inline constexpr std::string_view suffix_aborted_text =
    "plot_quad_waveforms.exe            : *** ERROR !! Program aborted !";

inline constexpr int ps_unit = 1;

// ---- dialogue.cpp
void ask_questions(Run& run);
void check_suffixes(const Run& run);
void settle_window(Run& run);

// ---- loading.cpp
void check_meta();
void read_first_file(Run& run);
void read_other_files(Run& run);
void load_data(Run& run, plot_common::LoadedSet& set);
void extend(plot_common::Records& vect);

// ---- page.cpp
void begin_page(Run& run);
void finish_page(Run& run);

}  // namespace plot_quad_waveforms
