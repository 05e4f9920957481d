// Stage III: window arrays, weighting function, transform tables, transfer
// function at the spin frequency and the spectral correction table.
#include <cmath>
#include <string>

#include "programs/s300_unfold/s300_unfold.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "signal/geos_ulf.hpp"
#include "signal/signal_lib.hpp"
#include "time/timelib.hpp"

namespace s300 {

namespace {

// The twelve labelled lines of the allocation and of the release listing.
void list_array(Run& run, int index) {
  // The sizes printed come from n_kern and m_kern, not from the vectors, so the listing reads the
  // same before an array is filled and when it is released. Cases 10 and 11 need m_kern to be set
  // already.
  const int32_t n = run.n_kern;
  switch (index) {
    case 0: rt::print("  Data Vector for window acquisition         : ", int32_t{8}, n); break;
    case 1: rt::print("  Data Vector for calibration processing     : ", int32_t{5}, n); break;
    case 2:
    case 3:
    case 4: rt::print("  Float   working 1D array dimension         : ", n); break;
    case 5: rt::print("  Float   Weight  1D array dimension         : ", n); break;
    case 6:
    case 7: rt::print("  Complex working 2D array dimension         : ", n); break;
    case 8: rt::print("  Character 1D array dimension for index     : ", n); break;
    case 9: rt::print("  Character 1D array dimension for ext_index : ", n); break;
    case 10: rt::print("  Float   sine table 1D array dimension      : ", run.tab.m_kern); break;
    default: rt::print("  Float cosine table 1D array dimension      : ", run.tab.m_kern); break;
  }
}
// Indexes run from 0 to 11 and mean the same array in list_array, allocate_array and
// release_window_arrays; a change of numbering has to be made in all three switches.
constexpr int array_count = 12;

// Case 0 builds the whole window state from n_kern and the input file name, while cases 10 and 11
// are sized by m_kern, the base-2 logarithm of n_kern.
void allocate_array(Run& run, int index) {
  const auto n = static_cast<std::size_t>(run.n_kern);
  const auto m = static_cast<std::size_t>(run.tab.m_kern);
  switch (index) {
    case 0: run.win = sig::make_window_state(window_rules(), sig::window_positions(run.n_kern, run.in_file_name)); break;
    case 1: run.tab.proc_vec.assign(5 * n, 0.0f); break;
    case 2: run.tab.ra1_tmp.assign(n, 0.0f); break;
    case 3: run.tab.ra2_tmp.assign(n, 0.0f); break;
    case 4: run.tab.ra3_tmp.assign(n, 0.0f); break;
    case 5: run.tab.weight.assign(n, 1.0f); break;
    case 6: run.tab.tfcor.assign(3 * n, cfloat(0.0f, 0.0f)); break;
    case 7: run.tab.cspec.assign(3 * n, cfloat(0.0f, 0.0f)); break;
    case 10: run.tab.dss.assign(m, 0.0f); break;
    case 11: run.tab.dcs.assign(m, 0.0f); break;
    default: break;  // index texts and extensions: part of the window state
  }
}

void make_weighting(Run& run) {
  const int32_t n = run.n_kern;
  auto& w = run.tab.weight;
  w.assign(static_cast<std::size_t>(n), 1.0f);
  if (run.tab.gaussian) {
    const float edge = 0.001f;
    // Sigma is chosen so that the curve falls to 0.001 at a distance of n/2 from the centre. For n
    // = 64 it is 32 / 2.628257 = 12.18.
    const float sigma = static_cast<float>(n / 2) / std::sqrt(-std::log(edge));
    for (int32_t j = 1; j <= n; ++j) {
      // The half-point offset puts the centre between points n/2 and n/2 + 1, which makes the
      // window symmetric for even n. With n = 64, points 1 and 64 both lie 31.5 from it and get
      // about 0.00124.
      const double d = (static_cast<double>(j - n / 2) - 0.5) / static_cast<double>(sigma);
      w[static_cast<std::size_t>(j - 1)] = static_cast<float>(std::exp(-d * d));
    }
  } else {
    // A ramp needs two points at least: below that the window stays flat.
    const int32_t nt = n / 16;
    // Both ends are filled together, rising from exactly 0 to 1 over nt points. With n = 64, nt is
    // 4 and the ramp is 0, 1/3, 2/3, 1; nt = 1 would divide by zero.
    if (nt >= 2) {
      for (int32_t j = 1; j <= nt; ++j) {
        const float v = static_cast<float>(j - 1) / static_cast<float>(nt - 1);
        w[static_cast<std::size_t>(j - 1)] = v;
        w[static_cast<std::size_t>(n - j)] = v;
      }
    }
  }
  // pui_w is the mean of the squared weights: 1 for a flat window, and about 0.924 for the
  // trapezium with n = 64.
  float sum = 0.0f;
  for (float v : w) sum += v * v;
  run.tab.pui_w = sum / static_cast<float>(n);
  rt::print("total power of the weihting function : ", run.tab.pui_w);
}

void make_transform_tables(Run& run) { sig::fft_tables(run.tab.m_kern, run.tab.dss, run.tab.dcs); }

// Both subscripts count from 1 and the row s varies fastest, so s = 2, k = 3 is element 7. The
// returned reference lets callers write the coefficient in place.
cfloat& tfcor(Run& run, int32_t s, int32_t k) {
  return run.tab.tfcor[static_cast<std::size_t>(k - 1) * 3 + static_cast<std::size_t>(s - 1)];
}

// Inside the band each coefficient is the reciprocal of the sensor gain, outside it is zero. Rows
// 1 and 2 start at the larger of f1 and fc, row 3 at 0.15 whatever the answers. f2 must already be
// corrected: left at 0, it would blank everything above zero frequency.
void make_correction_table(Run& run) {
  const int32_t n = run.n_kern;
  const float df = run.sam_rate / static_cast<float>(n);
  for (int32_t s = 1; s <= 3; ++s) {
    const float ff1 = s == 3 ? 0.15f : std::fmax(run.f1, run.fc);
    for (int32_t k = 1; k <= n / 2 + 1; ++k) {
      const float f = static_cast<float>(k - 1) * df;
      cfloat c = sig::gaingeos(f);
      // The floor on the gain keeps the reciprocal finite where the response vanishes, limiting it
      // to 1.0e6.
      if (std::abs(c) < 1.0e-6f) c = cfloat(1.0e-6f, 0.0f);
      tfcor(run, s, k) = (f < ff1 || f > run.f2) ? cfloat(0.0f, 0.0f) : cfloat(1.0f, 0.0f) / c;
    }
    // The upper half mirrors the lower as conjugates, the symmetry a spectrum needs for a real
    // inverse transform. With n = 64, bin 64 is the conjugate of bin 2; the last pass, k = 32,
    // conjugates bin 33 onto itself.
    for (int32_t k = 1; k <= n / 2; ++k) tfcor(run, s, n - k + 1) = std::conj(tfcor(run, s, k + 1));
    // Bin 1 and bin n/2 + 1 have no mirrored partner, so they must be real for that symmetry to
    // hold.
    tfcor(run, s, 1).imag(0.0f);
    tfcor(run, s, n / 2 + 1).imag(0.0f);
  }
  // The factor 1/n is folded into the table once, after all rows are mirrored.
  for (auto& c : run.tab.tfcor) c /= static_cast<float>(n);
}

}  // namespace

void make_tables(Run& run) {
  const std::string layout = "(a,\",\",a,\",\"(" + std::string(rt::trim_right(run.ou_data_format)) + "))";
  run.tab.line_layout = layout;
  rt::print("Writing format for 1 block : ", layout);

  rt::print("Allocate memory begin");
  // Dividing by ln 2 gives the base-2 logarithm; adding 0.5 before truncation keeps a result just
  // below a whole number from losing one. 64 gives 6. This precedes the loop because the sine and
  // cosine tables take their size from it.
  run.tab.m_kern = static_cast<int32_t>(std::log(static_cast<float>(run.n_kern)) / 0.6931472f + 0.5f);
  for (int k = 0; k < array_count; ++k) {
    list_array(run, k);
    allocate_array(run, k);
  }
  rt::print("Allocate memory done...");

  run.tab.fmax = run.sam_rate / 2.0f;
  rt::print("Fmax=", run.tab.fmax);
  // An upper edge of practically zero stands for "up to Nyquist": at 25 Hz it becomes 12.5. The
  // old value is printed before it is overwritten.
  if (std::fabs(run.f2) < 1.0e-5f) {
    rt::print("F2=", run.f2, " corrected to Nyquiest frequency=", run.tab.fmax);
    run.f2 = run.tab.fmax;
  }

  // One gain function serves all three sensors, so the three moduli and phases are equal.
  for (int s = 0; s < 3; ++s) sig::modpha(sig::gaingeos(run.spin_rate), run.tab.mod_sr[static_cast<std::size_t>(s)], run.tab.pha_sr[static_cast<std::size_t>(s)]);
  rt::print("Transfer function at spin frequency :");
  rt::print("spin_rate       =", run.spin_rate);
  rt::print("mod_srx (V/nT),  pha_srx (d.) =", run.tab.mod_sr[0], run.tab.pha_sr[0]);
  rt::print("mod_sry (V/nT),  pha_sry (d.) =", run.tab.mod_sr[1], run.tab.pha_sr[1]);
  rt::print("mod_srz (V/nT),  pha_srz (d.) =", run.tab.mod_sr[2], run.tab.pha_sr[2]);
  empty_line();

  // Any answer beginning with "g" (the offered "gaussian" included) selects
  // the Gaussian, and with it the division by the weights after deconvolution.
  run.tab.gaussian = !run.apod.empty() && run.apod[0] == 'g';
  make_weighting(run);

  // i1 and i2 bound the central n_shift points, counted from 1. With n_kern = 64 and n_shift = 8
  // they are 29 and 36; with n_shift equal to n_kern they span the whole window.
  run.tab.i1 = (run.n_kern - run.n_shift) / 2 + 1;
  run.tab.i2 = run.tab.i1 + run.n_shift - 1;
  const auto w = [&run](int32_t j) { return run.tab.weight[static_cast<std::size_t>(j - 1)]; };
  empty_line();
  rt::print("Weighting function");
  rt::print("W(1)     =", w(1));
  rt::print("W(i1)    =", w(run.tab.i1));
  rt::print("W(i2)    =", w(run.tab.i2));
  rt::print("W(N_Kern)=", w(run.n_kern));
  empty_line();

  make_transform_tables(run);
  make_correction_table(run);
  timelib::print_date_time("End of part III");
}

// Swapping with an empty temporary gives the memory back, which clear() need not do. The index
// texts and extensions, created with the window state in case 0 of the allocation, are released
// separately here, and the default case takes the data vector.
void release_window_arrays(Run& run) {
  for (int k = 0; k < array_count; ++k) {
    list_array(run, k);
    switch (k) {
      case 1: std::vector<float>().swap(run.tab.proc_vec); break;
      case 2: std::vector<float>().swap(run.tab.ra1_tmp); break;
      case 3: std::vector<float>().swap(run.tab.ra2_tmp); break;
      case 4: std::vector<float>().swap(run.tab.ra3_tmp); break;
      case 5: std::vector<float>().swap(run.tab.weight); break;
      case 6: std::vector<cfloat>().swap(run.tab.tfcor); break;
      case 7: std::vector<cfloat>().swap(run.tab.cspec); break;
      case 8: std::vector<std::string>().swap(run.win.data_index); break;
      case 9: std::vector<std::string>().swap(run.win.data_exind); break;
      case 10: std::vector<float>().swap(run.tab.dss); break;
      case 11: std::vector<float>().swap(run.tab.dcs); break;
      default: std::vector<float>().swap(run.win.data_vec); break;
    }
  }
}

}  // namespace s300
