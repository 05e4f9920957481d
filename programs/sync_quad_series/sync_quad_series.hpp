// sync_quad_series: four ZSF VecTime files, one per spacecraft, put on the
// time grid of the one that starts last (lib_alitime); four "_ali" files
// written. Each input's header waits in "toto<k>.tmp" between its read and
// its output. Routines by topic:
//   dialogue.cpp   banner, the four paths, the output names, refused names
//   reading.cpp    the reads, their checks, the temporary headers
//   alignment.cpp  the coordinate systems, the reference's gap, the alignment
//   extension.cpp  status words and phases of the index extension on the grid
//   output.cpp     headers read back, the four outputs
//   run.cpp        align_files: every step after the dialogue
// main.cpp holds body() and the end of the run.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "zsf/data_def.hpp"

namespace sync_quad_series {

constexpr std::size_t path_length = 255;
constexpr float default_fill = 1.0e30f;

// ---- How a run ends: the termination and stop texts, whole, as the log shows them.
inline constexpr std::string_view termination_text = "sync_quad_series.exe             : NORMAL TERMINATION";
inline constexpr std::string_view aborted_text = "sync_quad_series.exe            : *** ERROR !! Program aborted !";
// The stop of files in different coordinate systems, under the name without ".exe".
inline constexpr std::string_view bare_name_aborted_text =
    "sync_quad_series                : *** ERROR !! Program aborted !";
// The last line of every error stop.
inline constexpr std::string_view program_aborted_line = "     program aborted";

// The unit of input and output k (1 to 4) and of its temporary header.
constexpr int file_unit(std::size_t k) { return static_cast<int>(k) + 1; }
constexpr int temp_unit(std::size_t k) { return static_cast<int>(k) + 11; }
std::string temp_name(std::size_t k);  // "toto1.tmp" to "toto4.tmp"

// What the run keeps of input k (index k - 1).
struct Input {
  std::string file_in;   // path_length characters, as answered
  std::string file_out;  // path_length characters
  zsf::data_array<std::string> datiso;  // the input's index texts
  zsf::data_array<float> vectim;        // its vectors; after the alignment, on the grid
  zsf::data_array<std::string> status;  // its index extension, when it has one
  zsf::data_array<float> phase;
  bool extension = false;
  std::int32_t nbloc = 0;
  float dt = 0.0f;             // TIME_RESOLUTION in single precision
  std::string rep;             // first four characters of DATA_COORDINATE_SYSTEM
  float fill_val = default_fill;  // DATA_FILL_VALUE as a number
};

// The temporary headers that exist: whatever stops the run (the program's
// own checks or a library's), none is left behind once the run is over.
struct TempHeaders {
  std::array<bool, 4> written{false, false, false, false};
  TempHeaders() = default;
  TempHeaders(const TempHeaders&) = delete;
  TempHeaders& operator=(const TempHeaders&) = delete;
  ~TempHeaders();
  // Closes the unit of header k and deletes its file.
  void remove(std::size_t k);
};

// The state of one run.
struct Run {
  std::array<Input, 4> in;
  std::int32_t iref = 0;    // the reference input, 1 to 4
  std::int32_t nbpint = 0;  // common times
  std::string credate;      // date of the run, 27 characters
  TempHeaders temp;
};

// Everything after the dialogue: the output names made and checked, the
// four inputs read and checked, the alignment and the four outputs written.
// The temporary headers go with the Run.
void align_files(Run& run);

// ---- dialogue.cpp
void print_banner();
void ask_files(Run& run);
void make_output_names(Run& run);
void refuse_colliding_names(const Run& run);

// ---- reading.cpp
void read_inputs(Run& run);

// ---- alignment.cpp
void check_coordinate_systems(const Run& run);
void check_reference_interval(const Run& run);
void align(Run& run);

// ---- extension.cpp
// Status words and phases of input k at the grid times: its sample nearest
// in time to each (millisecond of the day). The reference keeps its own.
void extension_on_grid(Run& run, std::size_t k);

// ---- output.cpp
void write_outputs(Run& run);

}  // namespace sync_quad_series
