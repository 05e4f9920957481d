// dynspec_make: spectrogram files from waveform files.
//
// The state of a run (`struct Run`, fields named as the program names them)
// and the program's routines, one topic per source file:
//   dialogue.cpp   banner, questions and echo of the answers
//   checks.cpp     refusal of answers and of input files
//   header.cpp     input header and constants, output header
//   setup.cpp      working arrays, weighting function, transform tables
//   window_loop.cpp filling and shifting of the windows over the data lines
//   spectra.cpp    spectrum of one window and its block of lines
//   output.cpp     scratch file, report and output file
// main.cpp holds the run's steps in order and every way the run ends.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "signal/data_windows.hpp"

namespace dynspec {

// ---- How a run ends: the termination and stop texts, whole, as the log shows them.
inline constexpr std::string_view termination_text = "dynspec_make.exe           : NORMAL TERMINATION";
inline constexpr std::string_view abnormal_termination_text =
    "dynspec_make.exe           : ABNORMAL TERMINATION, NO DATA";
inline constexpr std::string_view aborted_text = "dynspec_make.exe          : *** ERROR !! Program aborted !";
inline constexpr std::string_view nor_index_empty_text = "dynspec_make.exe          : *** ERROR nor_index vide";
// The data-line reader's stop at an index without "Z".
inline constexpr std::string_view no_z_terminator_text = "*** Error, no Z terminator in ISO time index";

using std::int32_t;
using std::int64_t;

// File units.
constexpr int in_file_unit = 1;
constexpr int ou_file_unit = 2;
constexpr int scratch_unit = 3;
constexpr int header_probe_unit = 4;  // the header written once ahead, to learn its length

// Lengths of the dialogue texts.
constexpr std::size_t name_length = 255;
constexpr std::size_t apod_length = 32;

constexpr int32_t ncomp1 = 3;   // components of a window line
constexpr int32_t ncomp2 = 6;   // rows of proc_vec: real and imaginary parts
constexpr float fill_val = -1.0e30f;

// The state of one run, built in main() and passed to every stage.
struct Run {
  std::string in_file_name;   // 255
  std::string ou_file_name;   // 255
  int32_t n_kern = 0;         // samples per window
  int32_t n_shift = 0;        // samples by which a window advances
  std::string apod;           // 32: weighting function name

  double sample_rate = 0.0;
  double time_res = 0.0;

  int32_t ncompvec = 0;       // values per input data line
  int32_t block_number1 = 0;  // BLOCK_NUMBER of the input
  int32_t n_win = 0;          // windows to process
  int32_t n_read = 0;         // input lines these windows need
  std::string credate;        // 24
  std::string first_index;    // 27
  std::string last_index;     // 27
  int32_t o_block = 0;        // spectra written to the scratch file
  // Where the blocks begin in the scratch file: 0, or the length the output's
  // header is expected to have when the scratch file can become the output.
  int64_t data_offset = 0;
  bool scratch_beside_output = false;
  bool pr_out = true;         // per-window detail on the console

  // The window itself (data_vec, data_index, data_exind, flt_block, dx, dy,
  // k_block, i_block, imsres, ierrtime, i_win, i) is the reader's state.
  sig::WindowState win;
  // proc_vec(r, k), r = 1..6, k = 1..n_kern, stored row after row so that
  // each component's real parts are contiguous for the transform.
  std::vector<float> proc_vec;
  std::vector<float> ra1d_tmp;
  std::vector<float> weight;
  std::vector<float> dss;
  std::vector<float> dcs;
  int32_t m_kern = 0;
  float pui_w = 1.0f;
  std::string block_text;  // the spectral lines of one block, kept between blocks
};

// ---- dialogue.cpp -------------------------------------------------------------
void print_banner();
void read_input(std::string& in_name, std::string& ou_name, int32_t& kern, int32_t& shift,
                std::string& weighting);
void echo_parameters(const Run& run);

// ---- checks.cpp -----------------------------------------------------------------
// The largest kernel size accepted (2**24 samples).
constexpr int32_t largest_kernel = int32_t{1} << 24;
void check_kernel_size(int32_t kern);  // at the question
void check_weighting(const Run& run);
void check_shift(const Run& run);
void check_output_is_not_input(const Run& run);
void check_input_class(Run& run);
void check_time_resolution(const Run& run);
void check_time_step(const Run& run);

// ---- header.cpp ---------------------------------------------------------------
void read_input_header(const Run& run);
void read_input_constants(Run& run);
void modify_metadata(Run& run);
void list_new_header();
void set_final_header_fields(const Run& run);
// The same fields for given first and last indexes and number of blocks.
void set_final_header_fields(std::string_view first_index, std::string_view last_index, int32_t blocks);

// ---- setup.cpp, window_loop.cpp ------------------------------------------------
enum class LoopEnd { done, no_data };
void allocate_arrays(Run& run);
void make_weighting(Run& run);
void make_transform_tables(Run& run);
LoopEnd window_loop(Run& run);
void release_arrays(Run& run);

// ---- spectra.cpp --------------------------------------------------------------
void spectrum_of_window(Run& run);
std::string spectral_line(const std::vector<float>& proc, int32_t kern, int32_t bin, bool last);
void append_spectral_line(std::string& line, const std::vector<float>& proc, int32_t kern, int32_t bin, bool last);

// ---- output.cpp ---------------------------------------------------------------
void open_scratch_file(Run& run);
// Called before the first block is written: leaves room for the header at
// the start of the scratch file when it can become the output.
void place_first_block(Run& run);
bool position_input(const Run& run);  // false: the header announces no data
void set_no_data(Run& run);
void report_reading(const Run& run);
void write_output_file(const Run& run);

}  // namespace dynspec
