// Working arrays, weighting function and transform tables of the windows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "programs/dynspec_make/dynspec.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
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

std::size_t kern_size() { return static_cast<std::size_t>(n_kern); }

void trapezium_weighting() {
  if (n_kern <= 63) {
    rt::put("");
    rt::put("*** error in dynspec_make: for apod, N_Kern must be > 32");
    rt::put("    Program aborted ! ");
    rt::stop_error(abort_stop_text);
  }
  // Ramps of n_kern/16 points from 0 to 1 at both ends: the library's
  // "Trapeze" window.
  std::string nom;
  sig::capodi(weight, n_kern, 1, nom);
}

// Falls to about 0.001 at both ends: the library's "Gauss" window.
void gaussian_weighting() {
  std::string nom;
  sig::capodi(weight, n_kern, 8, nom);
}

}  // namespace

void allocate_arrays() {
  rt::print("Allocate memory begin");
  m_kern = static_cast<int32_t>(std::log(static_cast<float>(n_kern)) / 0.6931472f + 0.5f);
  rt::print(log_data_vec, ncomp1, n_kern);
  win = sig::make_window_state(sig::WindowProgram::dynspec_make, sig::window_positions(n_kern, in_file_name));
  rt::print(log_proc_vec, ncomp2, n_kern);
  proc_vec.assign(static_cast<std::size_t>(ncomp2) * kern_size(), 0.0f);
  rt::print(log_ra1d, n_kern);
  ra1d_tmp.assign(kern_size(), 0.0f);
  rt::print(log_weight, n_kern);
  weight.assign(kern_size(), 1.0f);
  rt::print(log_complex, n_kern);
  rt::print(log_index, n_kern);
  rt::print(log_exind, n_kern);
  rt::print(log_dss, m_kern);
  dss.assign(static_cast<std::size_t>(m_kern), 0.0f);
  rt::print(log_dcs, m_kern);
  dcs.assign(static_cast<std::size_t>(m_kern), 0.0f);
  rt::print("Allocate memory done...");
}

// Weighting function: trapezium for "t...", Gaussian for "g...", flat
// otherwise; then its mean power and rms amplitude.
void make_weighting() {
  std::fill(weight.begin(), weight.end(), 1.0f);
  const char c = apod.empty() ? ' ' : apod[0];
  if (c == 't') trapezium_weighting();
  if (c == 'g') gaussian_weighting();
  float power = 0.0f;
  for (float w : weight) power = power + w * w;
  pui_w = power / static_cast<float>(n_kern);
  rt::print("total power   of the weihting function : ", pui_w);
  pui_w = std::sqrt(pui_w);
  rt::print("rms amplitude of the weihting function : ", pui_w);
}

void make_transform_tables() {
  const double pi = 3.141592653589793;
  for (int32_t i = 1; i <= m_kern; ++i) {
    const int32_t le1 = (int32_t{1} << (m_kern + 1 - i)) / 2;
    const double arg = pi / static_cast<double>(le1);
    dss[static_cast<std::size_t>(i - 1)] = static_cast<float>(std::sin(arg));
    dcs[static_cast<std::size_t>(i - 1)] = static_cast<float>(std::cos(arg));
  }
}

void release_arrays() {
  rt::print(log_data_vec, ncomp1, n_kern);
  win.data_vec = {};
  rt::print(log_proc_vec, ncomp2, n_kern);
  proc_vec = {};
  rt::print(log_ra1d, n_kern);
  ra1d_tmp = {};
  rt::print(log_weight, n_kern);
  weight = {};
  rt::print(log_complex, n_kern);
  rt::print(log_index, n_kern);
  win.data_index = {};
  rt::print(log_exind, n_kern);
  win.data_exind = {};
  rt::print(log_dss, m_kern);
  dss = {};
  rt::print(log_dcs, m_kern);
  dcs = {};
}

}  // namespace dynspec
