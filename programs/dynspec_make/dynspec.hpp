// dynspec_make: spectrogram files from waveform files.
//
// The run state of the program (namespace-scope variables named as the
// program names them) and its routines, one topic per source file:
//   dialogue.cpp   banner, questions and echo of the answers
//   checks.cpp     refusal of answers and of input files
//   header.cpp     input header and constants, output header
//   setup.cpp      working arrays, weighting function, transform tables
//   window_loop.cpp filling and shifting of the windows over the data lines
//   spectra.cpp    spectrum of one window and its block of lines
//   output.cpp     scratch file, report, output file and termination
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "signal/data_windows.hpp"

namespace dynspec {

using std::int32_t;
using std::int64_t;

// File units.
constexpr int in_file_unit = 1;
constexpr int ou_file_unit = 2;
constexpr int scratch_unit = 3;

// Lengths of the dialogue texts.
constexpr std::size_t name_length = 255;
constexpr std::size_t apod_length = 32;

// The stop text of every refusal of the program.
inline constexpr const char* abort_stop_text =
    "dynspec_make.exe          : *** ERROR !! Program aborted !";

// ---- Run state --------------------------------------------------------------
inline std::string in_file_name;   // 255
inline std::string ou_file_name;   // 255
inline int32_t n_kern = 0;         // samples per window
inline int32_t n_shift = 0;        // samples by which a window advances
inline std::string apod;           // 32: weighting function name

inline double sample_rate = 0.0;
inline double time_res = 0.0;
inline double spin_period = 0.0;
inline float vo_range_min = 0.0f, vo_range_max = 0.0f;
inline int32_t tm_range_min = 0, tm_range_max = 0;

inline int32_t ncompvec = 0;       // values per input data line
inline constexpr int32_t ncomp1 = 3;
inline constexpr int32_t ncomp2 = 6;
inline int32_t block_number1 = 0;  // BLOCK_NUMBER of the input
inline int32_t n_win = 0;          // windows to process
inline int32_t n_read = 0;         // input lines these windows need
inline constexpr float fill_val = -1.0e30f;
inline std::string credate;        // 24
inline std::string first_index;    // 27
inline std::string last_index;     // 27
inline int32_t o_block = 0;        // spectra written to the scratch file
inline bool pr_out = true;         // per-window detail on the console

// ---- Window arrays and loop scalars -----------------------------------------
// The window itself (data_vec, data_index, data_exind, flt_block, dx, dy,
// k_block, i_block, imsres, ierrtime, i_win, i) is the reader's state.
inline sig::WindowState win;
// proc_vec(r, k), r = 1..6, k = 1..n_kern, stored row after row so that each
// component's real parts are contiguous for the transform.
inline std::vector<float> proc_vec;
inline std::vector<float> ra1d_tmp;
inline std::vector<float> weight;
inline std::vector<float> dss;
inline std::vector<float> dcs;
inline int32_t m_kern = 0;
inline float pui_w = 1.0f;

// ---- dialogue.cpp -------------------------------------------------------------
// An empty line, a title and a line of `dashes` dashes (free-form lines).
void section_title(const std::string& title, std::size_t dashes);

void print_banner();
void read_input(std::string& in_name, std::string& ou_name, int32_t& kern, int32_t& shift,
                std::string& weighting);
void echo_parameters();

// ---- checks.cpp -----------------------------------------------------------------
bool is_power_of_two(int32_t n);
// The largest kernel size accepted (2**24 samples).
constexpr int32_t largest_kernel = int32_t{1} << 24;
void check_kernel_size(int32_t kern);  // at the question
void check_weighting();
void check_shift();
void check_output_is_not_input();
void check_input_class();
void check_time_resolution();
void check_time_step();
[[noreturn]] void abort_run(const std::string& message, const std::string& detail = "");

// ---- header.cpp ---------------------------------------------------------------
void read_input_header();
void read_input_constants();
void modify_metadata();
void list_new_header();
void set_final_header_fields();

// ---- setup.cpp, window_loop.cpp ------------------------------------------------
enum class LoopEnd { done, no_data };
void allocate_arrays();
void make_weighting();
void make_transform_tables();
LoopEnd window_loop();
void release_arrays();

// ---- spectra.cpp --------------------------------------------------------------
void spectrum_of_window();
std::string spectral_line(const std::vector<float>& proc, int32_t kern, int32_t bin, bool last);

// ---- output.cpp ---------------------------------------------------------------
void open_scratch_file();
bool position_input();  // false: the header announces no data
void set_no_data();
void report_reading();
void write_output_file();
[[noreturn]] void terminate_run();

}  // namespace dynspec
