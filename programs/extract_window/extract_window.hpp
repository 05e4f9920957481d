// extract_window: a time window of a ZSF VecTime file. The header, updated,
// goes into the output file; the data section with its closing lines into
// "data.tmp" in the working directory: the output followed by "data.tmp" is
// the complete file. Routines by topic:
//   dialogue.cpp  banner, the four answers, the refusal of colliding files
//   window.cpp    the input header, the corrected window, the reduction
//   copy.cpp      "data.tmp": the data lines of the window copied as text
//   header.cpp    the output header: block fields, history, writing
//   run.cpp       cut_window: every step after the dialogue
// main.cpp holds body() and the end of the run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace extract_window {

constexpr int input_unit = 1;
constexpr int output_unit = 2;
constexpr int data_unit = 3;
constexpr std::size_t line_length = 255;
constexpr std::size_t time_length = 27;
constexpr std::string_view data_file = "data.tmp";

// ---- How a run ends: the termination and stop texts, whole, as the log shows them.
inline constexpr std::string_view termination_text = "extract_window.exe               : NORMAL TERMINATION";
inline constexpr std::string_view aborted_text = "extract_window.exe              : *** ERROR !! Program aborted !";
// The stop of a window longer than the file.
inline constexpr std::string_view longer_window_aborted_text =
    "extract_window.exe               : *** ERROR !! Program aborted !";
// The last line of every error stop.
inline constexpr std::string_view program_aborted_line = "     program aborted";

// The state of one run.
struct Run {
  std::string file1;    // input path, 255 characters
  std::string file2;    // output path, 255 characters
  std::string datiso1;  // the window, 27 characters each
  std::string datiso2;
  std::string debfic;   // the input's first and last index, 27 characters
  std::string finfic;
  std::size_t ipos1 = 0;               // length of a line's key: up to the first "Z" of the first line
  std::string newb1 = std::string(time_length, '\0');  // key of the first copied line
  std::string newb2 = std::string(time_length, '\0');  // key of the line that ends the window
  std::string last_key;                // key of the last copied line
  std::int32_t i = 0;                  // lines copied
  std::int32_t iwarn = 0;              // 1 or 2 when an asked time was replaced
  double secdif = 0.0;
  double secdif3 = 0.0;
  double secdif4 = 0.0;
  float red = 0.0f;                    // share of the file left out, in percent
};

// Everything after the dialogue: the answers checked, the input header
// read, the window corrected to the file, "data.tmp" and the output header
// written. A stop on the way leaves neither output behind once the run ends
// (rt::run_program discards the outputs still open).
void cut_window(Run& run);

// Texts compared character by character, the shorter padded with blanks:
// negative, zero or positive as a sorts before, with or after b.
int compare_text(std::string_view a, std::string_view b);

// ---- dialogue.cpp
void print_banner();
void ask_answers(Run& run);
// Refuses answers that would make one file overwrite another.
void refuse_colliding_files(const Run& run);

// ---- window.cpp
void check_order(const Run& run);
void read_input_header(const Run& run);
void correct_window(Run& run);
void compute_reduction(Run& run);

// ---- copy.cpp
void copy_window(Run& run);

// ---- header.cpp
void update_header(const Run& run);
void write_header(const Run& run);

}  // namespace extract_window
