// plot_mean_psd: the power spectral densities of the three components of one
// ZSF Spectrogram file, summed over a time window and drawn over a frequency
// band against a linear and a logarithmic frequency axis, optionally after
// turning X and Y into left- and right-hand circular components.
// Routines by topic:
//   dialogue.cpp   banner, the six questions, the name test
//   reading.cpp    whole-file read, check_meta, extent report, window
//   band.cpp       co_ind, the arrays and freq
//   spectra.cpp    load_data: circular conversion, densities, sums
//   loading.cpp    date title, loading and the count test
//   page.cpp       the page and its title block
//   figure.cpp     plot_ave_spe, one figure of the three curves
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "programs/plot_common/plot_common.hpp"

namespace plot_mean_psd {

// ---- How a run ends: the termination and stop texts, whole, as the log shows them.
inline constexpr std::string_view termination_text = "plot_mean_psd.exe                : NORMAL TERMINATION";
inline constexpr std::string_view aborted_text = "plot_mean_psd.exe                : *** ERROR !! Program aborted !";
// The suffix and count tests stop under another program's name.
inline constexpr std::string_view suffix_aborted_text = "plot_sonogram.exe               : *** ERROR !! Program aborted !";
inline constexpr std::string_view count_aborted_text = "plot_sonogram.exe                : *** ERROR !! Program aborted !";

// Page constants (cm).
constexpr float tctit = 0.45f;  // page title, figure titles
constexpr float tccom = 0.27f;  // title line, parameter line, spin and window lines
constexpr float tclab = 0.35f;  // axis and component labels
constexpr float posfx = 2.5f;
constexpr float first_posfy = 13.2f;
constexpr float sizfx = 15.0f;
constexpr float sizfy = 8.6f;

// The densities of the loaded blocks: row n (from 1) of each array belongs
// to the n-th block load_data goes through, nbfre values a row.
struct Densities {
  std::vector<float> spebx, speby, spebz;
};

// The state of one run.
struct Run {
  // Answers.
  std::string sp_file;  // path, 255 characters
  std::string datiso1;  // window start, 27 characters
  std::string datiso2;  // window end, 27 characters
  float f1 = 0.0f, f2 = 0.0f;        // band, Hz (as corrected by co_ind)
  float p1imp = 0.0f, p2imp = 0.0f;  // power limits as powers of ten
  std::string xy;                    // "LR" asks for circular components; 3 characters

  // The file.
  std::int32_t nbspe = 0;  // BLOCK_NUMBER
  std::int32_t nbfre = 0;  // DATA_DIMENSION(2), frequency bins
  float dt = 0.0f, df = 0.0f;
  plot_common::Window window;  // nbloc2 is nbspe2

  // Band and arrays.
  std::int32_t if1 = 0, if2 = 0, nbfre2 = 0;
  std::vector<float> freq, puix, puiy, puiz;
  Densities spe;
  std::int32_t nbvec = 0;
  std::string titright;  // date title, 64 characters

  // Page.
  float posfy = first_posfy;
  std::string titpan = "Log Power Spectral Density";
  std::string labx;
  std::int32_t linlog = 0;
  std::array<std::string, 3> laby;
};

inline constexpr int sp_unit = 1;
inline constexpr int ps_unit = 7;

bool circular(const Run& run);  // the answer "LR"
std::int32_t nbspe2(const Run& run);

// ---- dialogue.cpp
void ask_questions(Run& run);
void check_name(const Run& run);

// ---- reading.cpp
void read_file(const Run& run);
void check_meta();
void report_extent(Run& run);
void settle_window(Run& run);

// ---- band.cpp
// A double of the header in single precision; beyond the single range it
// becomes an infinity of its sign (never an out-of-range conversion).
float to_single(double value);
// "" when FREQUENCY_RESOLUTION gives a usable df, else what is wrong.
std::string resolution_problem(double frequency_resolution);
void co_ind(Run& run);
void create_arrays(Run& run);

// ---- spectra.cpp
// Rows 1 to 4 of one bin (x1..x4, the real and imaginary parts of X and Y)
// turned into those of L = (conj(X) + i conj(Y))/2 and R = (X + i Y)/2.
void to_circular(float& x1, float& x2, float& x3, float& x4);
void load_data(Run& run);

// ---- loading.cpp
void compute_date_title(Run& run);
void load(Run& run);

// ---- figure.cpp
void plot_ave_spe(Run& run);

// ---- page.cpp
void plot_tit_spectro_(std::int32_t nbp, float f1, float f2, float fc, float fs, float dt, float df, float sdec,
                       float srasc, std::string_view titpan, std::string_view titspe, float tctit_, float tccom_);
// The output name: the path less its last four characters, "_ave_spe.ps".
std::string output_name(std::string_view sp_file);
// The page, its two figures, and the PostScript file closed.
void draw_page(Run& run);

}  // namespace plot_mean_psd
