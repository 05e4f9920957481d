// plot_quad_gradients: the gradient result file over a chosen window, on two
// pages of stacked panels. Routines by topic:
//   quadgrad_reader.cpp  the result file and lect_quadgrad (library)
//   dialogue.cpp         the two questions, the titles cut after a colon
//   window.cpp           window selection, its summary, the time axis, titles
//   field_page.cpp       "quad_field_orbits.ps": positions and fields
//   gradient_page.cpp    "plot_quad_gradients.ps": current, div, curl, shape
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "programs/plot_quad_gradients/quadgrad_reader.hpp"
#include "programs/stacked_panels/stacked_panels.hpp"

namespace quadgrad {

// ---- How a run ends: the termination and stop texts, whole, as the log shows them.
inline constexpr std::string_view termination_text = "plot_quad_gradients.exe          : NORMAL TERMINATION";
inline constexpr std::string_view aborted_text = "plot_quad_gradients.exe         : *** ERROR !! Program aborted !";
// A result file that cannot be read, or holds no record.
inline constexpr std::string_view bad_termination_text = "plot_quad_gradients.exe          : ***BAD TERMINATION";

inline constexpr int ps_unit = 7;

// The state of one run.
struct Run {
  std::string datiso1, datiso2;    // the answers, 27 characters
  std::string datiso11, datiso12;  // first and last record of the file
  QuadGrad q;
  float t1 = 0.0f, t2 = 0.0f;      // window bounds, hours
  std::int32_t i1 = 0, i2 = 0;     // first and last record drawn
  std::int32_t nbp_r = 0;
  stacked_panels::TimeAxis axis;   // rounded t1, t2 and the graduation
  std::string titleft, titright;   // 64 characters
  std::vector<float> work1, work2, work3, work4;

  stacked_panels::Records drawn() const { return {i1, i2}; }
  stacked_panels::Records all() const { return {1, q.nbp}; }
};

// ---- dialogue.cpp
void ask_questions(Run& run);
// The text after the first ":", shifted to the start and padded; a text
// without ":" stays whole.
std::string cut_title(const std::string& title);
void cut_titles(Run& run);

// ---- window.cpp
// i1, i2 for the bounds t1, t2: time(i) <= t1 < time(i+1) gives i1 = i and
// time(i) < t2 <= time(i+1) gives i2 = i + 1 (a later match wins); no match
// gives 1 and nbp.
void select_records(const std::vector<float>& time, float t1, float t2, std::int32_t& i1, std::int32_t& i2);
void select_window(Run& run);
void compute_time_axis(Run& run);
void build_titles(Run& run);

// ---- pages
inline constexpr std::string_view field_page_file = "quad_field_orbits.ps";
inline constexpr std::string_view gradient_page_file = "plot_quad_gradients.ps";
// Stops before the first page is opened when either page would replace the
// result file, or when the two page names name one file.
void check_page_names();
// dopegra_ on the page's file and the page frame.
void open_page(const Run& run, std::string_view psfile);
void draw_field_page(Run& run);
void draw_gradient_page(Run& run);

}  // namespace quadgrad
