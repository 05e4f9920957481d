// s300_unfold: calibration of GEOS/ULF S300 integer waveform files into
// volts or nanotesla, by processing level. Run state shared by the stages.
#pragma once
#include <array>
#include <complex>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/fixed_text.hpp"
#include "signal/data_windows.hpp"

namespace s300 {

// ---- How a run ends: the termination and stop texts, whole, as the log shows them.
inline constexpr std::string_view termination_text = "s300_unfold.exe   : NORMAL TERMINATION";
inline constexpr std::string_view no_data_termination_text = "s300_unfold.exe   : NORMAL TERMINATION BUT NO DATA";
inline constexpr std::string_view aborted_text = "s300_unfold.exe  : *** ERROR !! Program aborted !";
// The data-line reader's stop at an index without "Z" (the name written with a colon).
inline constexpr std::string_view no_z_aborted_text = "s300_unfold:.exe  : *** ERROR !! Program aborted !";

// A fixed-length text without its trailing blanks.
std::string trimmed(std::string_view s);

using std::int32_t;
using cfloat = std::complex<float>;

constexpr int in_unit = 1;       // input ZSF file
constexpr int ou_unit = 2;       // output ZSF file
constexpr int scratch_unit = 3;  // output lines collected during the run
constexpr int console_unit = 6;

constexpr float pisd = 0.0174532924f;  // degrees to radians

// The tables of the window processing (computed once) and the window arrays.
struct Tables {
  int32_t m_kern = 0;
  int32_t i1 = 0;
  int32_t i2 = 0;
  float fmax = 0.0f;
  std::array<float, 3> mod_sr{};  // mod_sr1..3 (V/nT)
  std::array<float, 3> pha_sr{};  // pha_sr1..3 (degrees)
  float pui_w = 0.0f;
  bool gaussian = false;          // weighting chosen by the answer's first letter
  std::string line_layout;        // text of the output line layout
  std::vector<float> proc_vec;    // 5 rows of n_kern, one row after the other
  std::vector<float> ra1_tmp, ra2_tmp, ra3_tmp;
  std::vector<float> weight;
  std::vector<cfloat> tfcor;      // 3 x n_kern, sensor fastest
  std::vector<cfloat> cspec;      // 3 x n_kern, sensor fastest
  std::vector<float> dss, dcs;
};

// The state of one run, built in main() and passed to every stage: the
// answers of the dialogue, the run's values, the tables and the window.
struct Run {
  std::string in_file_name;   // 255
  std::string ou_file_name;   // 255
  float fdet = 0.0f;
  float fc = 0.0f;
  float f1 = 0.0f;
  float f2 = 0.0f;
  int32_t cal_step = 0;
  int32_t n_kern = 0;
  int32_t n_shift = 0;
  std::string apod;           // 32

  double sample_rate = 0.0;
  float sam_rate = 0.0f;
  double spin_period = 0.0;
  float spin_rate = 0.0f;
  float vo_range_min = 0.0f;
  float vo_range_max = 0.0f;
  int32_t tm_range_min = 0;
  int32_t tm_range_max = 0;
  bool detrend = false;
  int32_t nbp_liss = 0;
  int32_t block_number1 = 0;
  int32_t n_win = 0;
  int32_t n_read = 0;
  int32_t ncomp = 3;
  std::string ou_data_format;  // 120
  std::string credate;         // 24
  int32_t o_block = 0;
  std::string first_index;     // 27
  std::string last_index;      // 27

  Tables tab;
  sig::WindowState win;
};

// Results of the processing of one window.
struct WindowResult {
  std::array<float, 5> mod_d{}, pha_d{};     // spin tone removed, rows 1..5
  std::array<float, 5> bperp{}, phacor{};    // the same in nT, phase-corrected
  float bperp_a = 0.0f, diff = 0.0f, pha_a = 0.0f;
  float misal_angle = 0.0f;
  float alpha = 0.0f, rotdeg = 0.0f;
  float bdc_x = 0.0f, bdc_y = 0.0f;
  float dyna = 0.0f, tm_offset = 0.0f;
};

// One GEOS index extension: "(i1,1x,i9,f10.7,3f7.2,1x,a1,i2,1x,f7.2)".
struct GeosExtension {
  int32_t flag = 0;
  int32_t counter = 0;
  float fraction = 0.0f;
  float eul1 = 0.0f, eul2 = 0.0f, eul3 = 0.0f;
  std::string sensrot = " ";
  int32_t code = 0;
  float spin_phase = 0.0f;
};

// proc_vec(row, pos), both 1-based.
float& proc(Run& run, int32_t row, int32_t pos);

// Dialogue.
void read_input(std::string& in_file_name, std::string& ou_file_name, float& fdet, float& fc,
                float& f1, float& f2, int32_t& cal_step, int32_t& n_kern, int32_t& n_shift,
                std::string& apod);

// Stage I and II checks and set-up.
void check_input_parameters(Run& run);
void read_input_header(Run& run);
void take_constants(Run& run);
void modify_metadata(Run& run);

// Stage III tables, stage IV windows.
void make_tables(Run& run);
void process_all_windows(Run& run);
void release_window_arrays(Run& run);
void process_window(Run& run, WindowResult& res, bool pr_out);
GeosExtension read_geos_extension(std::string_view ext);

// Stages IV to VI: scratch file, report and output assembly.
void open_scratch();
// One output line: time index and extension of window position `stamp`,
// values of position `pos`.
void write_output_line(Run& run, int32_t stamp, int32_t pos, int32_t nvalues);
void report_counts(Run& run);
void write_output_file(Run& run);

// How s300_unfold's data lines are read and reported.
sig::WindowRules window_rules();

// Console helpers.
void empty_line();
void dash_line(int count);

}  // namespace s300
