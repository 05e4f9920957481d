// plot_formation: the formation result file on one page of ten panels in
// three groups (positions about the centre of mass; distances and areas;
// characteristic lengths, elongation and planarity). Routines by topic:
//   formexa_reader.cpp  the result file and its two readers (library)
//   page.cpp            the page
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "programs/plot_formation/formexa_reader.hpp"

namespace formexa {

// ---- How a run ends: the termination and stop texts, whole, as the log shows them.
inline constexpr std::string_view termination_text = "plot_formation.exe               : NORMAL TERMINATION";
inline constexpr std::string_view aborted_text = "plot_formation.exe              : *** ERROR !! Program aborted !";
// A result file that holds no record.
inline constexpr std::string_view empty_file_text = "plot_formation.exe               : ***ERR, EMPTY FORMEXA.resu FILE";

inline constexpr int ps_unit = 7;
inline constexpr std::size_t rep_length = 8;

// The state of one run.
struct Run {
  std::string rep = std::string(rep_length, ' ');  // coordinate system name
  std::int32_t nrec = 0;
  Formexa f;
};

// Opens the file, reads the header and the records; a negative count is
// refused before anything is drawn.
void read_file(Run& run);
// FORMEXA.ps, drawn and closed.
void draw_page(Run& run);

}  // namespace formexa
