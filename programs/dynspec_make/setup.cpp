// Working arrays, weighting function and transform tables of the windows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "programs/dynspec_make/dynspec.hpp"
#include "runtime/list_output.hpp"
#include "runtime/program_kit.hpp"
#include "signal/signal_lib.hpp"

namespace dynspec {

namespace {

// Log lines printed before each array is allocated and again before it is
// released.
constexpr const char* log_data_vec = "  Data Vector for window acquisition         : ";
constexpr const char* log_proc_vec = "  Data Vector for calibration processing     : ";
constexpr const char* log_ra1d = "  Float   working 1D array dimension         : ";
constexpr const char* log_weight = "  Float   Weight  1D array dimension         : ";
constexpr const char* log_complex = "  Complex working 1D array dimension         : ";
constexpr const char* log_index = "  Character 1D array dimension for index     : ";
constexpr const char* log_exind = "  Character 1D array dimension for ext_index : ";
constexpr const char* log_dss = "  Float   sine table 1D array dimension      : ";
constexpr const char* log_dcs = "  Float cosine table 1D array dimension      : ";

// How dynspec_make's data lines are read and reported.
constexpr sig::WindowRules window_rules{
    .values = sig::WindowRules::Values::reals,
    .ext_index_length = 27,
    .fill_value = 0,
    .eof_warning = "-> WARNING ! eof reached on unit ",
    .end_line_warning = "-> WARNING ! end of indexed data on unit ",
    .no_z_stop = no_z_terminator_text,
    .end_report = " -> WARNING : dynspec_make: ",
    .end_report_names_line = true,
    .unreadable_values = " -> WARNING dynspec_make: missing or unreadable values in line ",
    .no_continuity_test = " *** time res < 1 msec. => test_block_continuity impossible",
};

std::size_t kern_size(const Run& run) { return static_cast<std::size_t>(run.n_kern); }

void trapezium_weighting(Run& run) {
  // Only powers of 2 get past the kernel question, so this bound refuses 32 and below and lets 64
  // through, which agrees with the "> 32" of the message. At 64 each ramp has 64/16 = 4 points.
  if (run.n_kern <= 63) {
    rt::abort_with({"", "*** error in dynspec_make: for apod, N_Kern must be > 32", "    Program aborted ! "},
                   aborted_text);
  }
  // Ramps of n_kern/16 points from 0 to 1 at both ends: the library's
  // "Trapeze" window.
  std::string nom;
  sig::capodi(run.weight, run.n_kern, 1, nom);
}

// Falls to about 0.001 at both ends: the library's "Gauss" window.
void gaussian_weighting(Run& run) {
  std::string nom;
  sig::capodi(run.weight, run.n_kern, 8, nom);
}

}  // namespace

// Sizes the arrays the later steps write into: make_weighting fills run.weight and
// make_transform_tables fills dss and dcs, so this must run before both, and n_kern must be final
// by then.
void allocate_arrays(Run& run) {
  rt::print("Allocate memory begin");
  // The base 2 logarithm of n_kern, rounded by adding 0.5 before the cast cuts off the fraction.
  // For 64 the quotient is about 6.0; should float rounding give 5.9999995, the cast alone would
  // yield 5 and the sine and cosine tables would be one entry short.
  run.m_kern = static_cast<int32_t>(std::log(static_cast<float>(run.n_kern)) / 0.6931472f + 0.5f);
  rt::print(log_data_vec, ncomp1, run.n_kern);
  run.win = sig::make_window_state(window_rules, sig::window_positions(run.n_kern, run.in_file_name));
  rt::print(log_proc_vec, ncomp2, run.n_kern);
  // Six rows of n_kern values: rows 1 to 3 take the real parts and rows 4 to 6 the imaginary parts
  // of the three components.
  run.proc_vec.assign(static_cast<std::size_t>(ncomp2) * kern_size(run), 0.0f);
  rt::print(log_ra1d, run.n_kern);
  run.ra1d_tmp.assign(kern_size(run), 0.0f);
  rt::print(log_weight, run.n_kern);
  run.weight.assign(kern_size(run), 1.0f);
  rt::print(log_complex, run.n_kern);
  // The index and ext_index texts are members of run.win, so their lines are logged without an
  // assign here.
  rt::print(log_index, run.n_kern);
  rt::print(log_exind, run.n_kern);
  rt::print(log_dss, run.m_kern);
  run.dss.assign(static_cast<std::size_t>(run.m_kern), 0.0f);
  rt::print(log_dcs, run.m_kern);
  run.dcs.assign(static_cast<std::size_t>(run.m_kern), 0.0f);
  rt::print("Allocate memory done...");
}

// Weighting function: trapezium for "t...", Gaussian for "g...", flat
// otherwise; then its mean power and rms amplitude.
void make_weighting(Run& run) {
  // Starting again from 1 gives the flat weighting for any first letter but "t" and "g", an empty
  // answer included.
  std::fill(run.weight.begin(), run.weight.end(), 1.0f);
  const char c = run.apod.empty() ? ' ' : run.apod[0];
  if (c == 't') trapezium_weighting(run);
  if (c == 'g') gaussian_weighting(run);
  float power = 0.0f;
  for (float w : run.weight) power = power + w * w;
  // pui_w holds the mean power for the first log line, then its square root, the value
  // component_spectrum divides by. A trapezium of 64 points has power 0.92361 and rms 0.96105; a
  // flat window has 1 for both.
  run.pui_w = power / static_cast<float>(run.n_kern);
  rt::print("total power   of the weihting function : ", run.pui_w);
  run.pui_w = std::sqrt(run.pui_w);
  rt::print("rms amplitude of the weihting function : ", run.pui_w);
}

// Needs m_kern and the table sizes set by allocate_arrays, and must come before the first window
// is transformed.
void make_transform_tables(Run& run) { sig::fft_tables(run.m_kern, run.dss, run.dcs); }

// Empties the arrays in the order allocate_arrays logged them. n_kern and m_kern keep their
// values, so the log repeats the same sizes, but no window can be processed afterwards without a
// new allocation.
void release_arrays(Run& run) {
  rt::print(log_data_vec, ncomp1, run.n_kern);
  run.win.data_vec = {};
  rt::print(log_proc_vec, ncomp2, run.n_kern);
  run.proc_vec = {};
  rt::print(log_ra1d, run.n_kern);
  run.ra1d_tmp = {};
  rt::print(log_weight, run.n_kern);
  run.weight = {};
  rt::print(log_complex, run.n_kern);
  rt::print(log_index, run.n_kern);
  run.win.data_index = {};
  rt::print(log_exind, run.n_kern);
  run.win.data_exind = {};
  rt::print(log_dss, run.m_kern);
  run.dss = {};
  rt::print(log_dcs, run.m_kern);
  run.dcs = {};
}

}  // namespace dynspec
