// Processing of one window by level: volts, spin tone, detrending,
// deconvolution, rotation into the SRV frame and the DC field.
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "programs/s300_unfold/s300_unfold.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "runtime/program_kit.hpp"
#include "signal/signal_lib.hpp"
#include "zsf/zsf.hpp"

namespace s300 {

namespace {

// Row r of proc_vec as a view, so writes through it land in the table. r counts from 1: row 1
// starts at element 0, row 2 at n_kern. The table holds 5 rows, so r must stay within 1 to 5.
std::span<float> row(Run& run, int32_t r) {
  return std::span<float>(run.tab.proc_vec).subspan(static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(run.n_kern),
                                               static_cast<std::size_t>(run.n_kern));
}

float weight(const Run& run, int32_t j) { return run.tab.weight[static_cast<std::size_t>(j - 1)]; }

// A membership test and not a threshold, because the levels are not cumulative: level 6 needs the
// DC field but neither the deconvolution nor the rotation.
bool level_in(Run& run, std::initializer_list<int32_t> levels) {
  for (int32_t l : levels)
    if (run.cal_step == l) return true;
  return false;
}

// A divisor of 0, or one the line lacks (still the fill value), would write
// infinities or meaningless values: the run stops and names the line.
void check_divisors(Run& run) {
  static const char* const sensor[] = {"X", "Y", "Z"};
  (void)sig::data_at(run.win, 8, 1);  // the rows are there: columns are read whole below
  for (int32_t j = 1; j <= run.n_kern; ++j) {
    const auto column = sig::data_column(run.win, j);
    for (int32_t s = 0; s < 3; ++s) {
      // Elements 3 to 5 are values 4 to 6 of the line, the same d(4) to d(6) by which
      // convert_to_volts divides X, Y and Z.
      const float divisor = column[static_cast<std::size_t>(3 + s)];
      // The fill value is an integer while the window holds floats, so it is cast to float first
      // to make the equality test meaningful.
      if (divisor != 0.0f && divisor != static_cast<float>(run.win.fill_val_int)) continue;
      const std::string at = std::string(rt::trim_right(run.win.data_index[static_cast<std::size_t>(j - 1)]));
      if (divisor == 0.0f)
        rt::abort_with({"",
                        " -> ERROR s300_unfold: DIVISOR OF " + std::string(sensor[s]) + " IS 0 IN LINE " + at +
                            " ***",
                        " -> PROGRAM ABORTED !!!"},
                       aborted_text);
      rt::abort_with({"", " -> ERROR s300_unfold: LINE " + at + " LACKS VALUES 4 TO 6 (DIVISORS) ***",
                      " -> PROGRAM ABORTED !!!"},
                     aborted_text);
    }
  }
}

// Fills the five rows from the raw window. The caller must have set res.dyna and res.tm_offset. X,
// Y and Z are divided by their own divisors, rows 4 and 5 by a fixed 10. With dyna 0.01, offset
// 0.5, raw value 100 and divisor 2 the result is -(1 - 0.5) / 2 = -0.25.
void convert_to_volts(Run& run, WindowResult& res, bool pr_out) {
  sig::w_com(pr_out, "1-Processing step 1:");
  sig::w_com(pr_out, "  Conversion to Volt...");
  // Has to run before the loop, which divides without any test of its own.
  check_divisors(run);
  const float dyna = res.dyna;
  const float off = res.tm_offset;
  const std::array<std::span<float>, 5> p = {row(run, 1), row(run, 2), row(run, 3), row(run, 4), row(run, 5)};
  for (std::size_t j = 0; j < p[0].size(); ++j) {
    const auto column = sig::data_column(run.win, static_cast<int32_t>(j + 1));
    // Lets the formulas use the value numbers of the data line, counted from 1.
    const auto d = [&column](std::size_t r) { return column[r - 1]; };
    p[0][j] = -(d(1) * dyna - off) / d(4);
    p[1][j] = -(d(2) * dyna - off) / d(5);
    p[2][j] = -(d(3) * dyna - off) / d(6);
    p[3][j] = -(d(7) * dyna - off) / 10.0f;
    p[4][j] = -(d(8) * dyna - off) / 10.0f;
  }
}

// Subtracts from rows 1 to last_row their own mean, taken over the whole window of n_kern samples.
void center_rows(Run& run, int32_t last_row) {
  for (int32_t r = 1; r <= last_row; ++r) {
    auto x = row(run, r);
    float sum = 0.0f;
    for (float v : x) sum += v;
    const float mean = sum / static_cast<float>(run.n_kern);
    for (float& v : x) v -= mean;
  }
}

// The amplitudes and phases found here stay in mod_d and pha_d, in volts and degrees.
// spin_tone_in_nt turns them into field values, so it has to run afterwards.
void remove_spin_tone(Run& run, WindowResult& res, bool pr_out) {
  sig::w_com(pr_out, "  Removing spin signal...");
  const std::array<std::span<float>, 5> rows{row(run, 1), row(run, 2), row(run, 3), row(run, 4), row(run, 5)};
  sig::desinus_rows(rows, run.n_kern, run.sam_rate, run.spin_rate, std::span<float>(res.mod_d).first(5),
                    std::span<float>(res.pha_d).first(5));
  if (pr_out) {
    rt::print("       Sample rate, N_Kern             : ", run.sam_rate, run.n_kern);
    rt::print("       Spin rate, Spin period          : ", run.spin_rate, static_cast<float>(run.spin_period));
    rt::print("       In Volt and degres :");
    static const char* const label[] = {
        "       Amplitude and phase removed on  X:", "       Amplitude and phase removed on  Y:",
        "       Amplitude and phase removed on  Z:", "       Amplitude and phase removed on DX:",
        "       Amplitude and phase removed on DY:"};
    for (std::size_t r = 0; r < 5; ++r) rt::print(label[r], res.mod_d[r], res.pha_d[r]);
    empty_line();
  }
}

void spin_tone_in_nt(Run& run, WindowResult& res, bool pr_out) {
  static const std::size_t sensor_of_row[] = {0, 1, 2, 0, 1};  // DX, DY take the transfer of X, Y
  for (std::size_t r = 0; r < 5; ++r) {
    res.bperp[r] = res.mod_d[r] / run.tab.mod_sr[sensor_of_row[r]];
    res.phacor[r] = res.pha_d[r] - run.tab.pha_sr[sensor_of_row[r]];
  }
  res.bperp_a = (res.bperp[3] + res.bperp[4]) / 2.0f;
  res.diff = res.phacor[4] - res.phacor[3];
  // Taking off 90 degrees before halving makes the reference equal to the DX phase when DY is
  // exactly 90 degrees ahead: phases 10 and 100 give (110 - 90) / 2 = 10.
  res.pha_a = (res.phacor[3] + res.phacor[4] - 90.0f) / 2.0f;
  if (!pr_out) return;
  rt::print("  Calibration of spin signal...");
  rt::print("  Spin amplitude and phase in nT and degres :");
  static const char* const label[] = {
      "       B perp. measured from Bx (nT):", "       B perp. measured from By (nT):",
      "       B per3. measured from Bz (nT):", "       B perp. measured from Dx (nT):",
      "       B per3. measured from Dy (nT):"};
  for (std::size_t r = 0; r < 5; ++r) rt::print(label[r], res.bperp[r], res.phacor[r]);
  rt::print(" ");
  rt::print("       B perp. average          (nT):", res.bperp_a);
  rt::print("       Bxy phase difference     (nT):", res.diff);
  rt::print("       Phase reference          (nT):", res.pha_a);
}

// Compares the spin tone on Z with the total over Z, DX and DY. With amplitudes 1, 7 and 7, r is
// the root of 99, q is about 0.142 and the angle about 8.17 degrees.
void misalignment(WindowResult& res, bool pr_out) {
  sig::w_com(pr_out, "  Computation of misalignment angle...");
  const float b3 = res.bperp[2], b4 = res.bperp[3], b5 = res.bperp[4];
  const float r = std::sqrt(b3 * b3 + (b5 * b5 + b4 * b4));
  // Remains 0 when there is practically no tone, which also avoids dividing by a vanishing r.
  res.misal_angle = 0.0f;
  if (std::fabs(r) > 1.0e-10f) {
    const float q = 1.41421354f * b3 / r;
    // q passes 1 as soon as the Z amplitude exceeds DX and DY combined. The arcsine has no real
    // value there, so 999.99 is stored in place of an angle.
    res.misal_angle = std::fabs(q) <= 1.0f ? std::asin(q) * 180.0f / 3.14159274f : 999.99f;
  }
  if (pr_out) rt::print("       Z/Spin misalignment axis : ", res.misal_angle, " d.");
}

void detrend_rows(Run& run, bool pr_out) {
  // The switch is set once per run by decide_detrend, together with nbp_liss, so every window is
  // treated alike.
  if (!run.detrend) {
    sig::w_com(pr_out, "  No detrending...");
    return;
  }
  sig::w_com(pr_out, "  Detrending waveforms...");
  sig::w_com(pr_out, "       Smoothering on N points=" + std::string(rt::trim_right(rt::list_line(run.nbp_liss))));
  // The three rows are smoothed together into the three scratch rows.
  std::array<std::span<float>, 3> smooth = {std::span<float>(run.tab.ra1_tmp), std::span<float>(run.tab.ra2_tmp),
                                            std::span<float>(run.tab.ra3_tmp)};
  for (int32_t r = 1; r <= 3; ++r) {
    auto x = row(run, r);
    std::copy(x.begin(), x.end(), smooth[static_cast<std::size_t>(r - 1)].begin());
  }
  int32_t iano = 0;
  sig::lissage3(smooth[0], smooth[1], smooth[2], run.n_kern, run.nbp_liss, iano);
  for (int32_t r = 1; r <= 3; ++r) {
    auto x = row(run, r);
    auto s = smooth[static_cast<std::size_t>(r - 1)];
    // A nonzero iano discards the smoothed curves. Zeroing them makes the subtraction below leave
    // the rows as they were.
    if (iano != 0) std::fill(s.begin(), s.end(), 0.0f);
    for (std::size_t j = 0; j < x.size(); ++j) x[j] -= s[j];
  }
}

// The order matters: the tone is measured on centred rows, its nT values must exist before the
// misalignment is computed, and the trend is taken from rows already freed of the spin.
void step_2(Run& run, WindowResult& res, bool pr_out) {
  sig::w_com(pr_out, "2-Processing step 2:");
  sig::w_com(pr_out, "  Centering...");
  // All five rows are centred, because the tone is measured on DX and DY as well.
  center_rows(run, 5);
  remove_spin_tone(run, res, pr_out);
  spin_tone_in_nt(run, res, pr_out);
  misalignment(res, pr_out);
  detrend_rows(run, pr_out);
  sig::w_com(pr_out, "  Centering again after despin/detrending...");
  // Detrending touches only rows 1 to 3, so only these need a new mean removed.
  center_rows(run, 3);
}

// Weights the three sensor rows, passes them through the deconvolution as one complex array and
// puts the real parts back in the same rows.
void step_3(Run& run, bool pr_out) {
  sig::w_com(pr_out, "3-Processing step 3:");
  sig::w_com(pr_out, "  Deconvolution. Calibration...");
  const int32_t n = run.n_kern;
  const std::array<std::span<float>, 3> rows = {row(run, 1), row(run, 2), row(run, 3)};
  const std::span<const float> w(run.tab.weight);
  std::span<cfloat> spec(run.tab.cspec);
  for (std::size_t j = 0; j < rows[0].size(); ++j)
    for (std::size_t s = 0; s < 3; ++s) spec[j * 3 + s] = cfloat(rows[s][j] * w[j], 0.0f);
  sig::deconvo_c3(run.tab.cspec, run.tab.tfcor, n, run.tab.dss, run.tab.dcs, run.tab.m_kern);
  for (std::size_t j = 0; j < rows[0].size(); ++j)
    for (std::size_t s = 0; s < 3; ++s) rows[s][j] = spec[j * 3 + s].real();

  static const char* const letter[] = {"X", "Y", "Z"};
  for (int32_t s = 1; s <= 3; ++s) {
    // Only the Gaussian weight is divided out again, and only over i1 to i2, the same range in
    // which steps 4, 5 and 7 work. Samples outside it keep their weight.
    if (run.tab.gaussian)
      for (int32_t j = run.tab.i1; j <= run.tab.i2; ++j) proc(run, s, j) /= weight(run, j);
    const float p1 = proc(run, s, 1);
    const float pn = proc(run, s, n);
    // Shifting by the mean of the two end points leaves them equally far from zero on opposite
    // sides: 0.3 and -0.1 give a mid of 0.1 and become 0.2 and -0.2.
    const float mid = (p1 + pn) / 2.0f;
    for (float& v : row(run, s)) v -= mid;
    if (pr_out) {
      rt::print("  Force 1st and last point to be close to zero");
      rt::print("       pts(1)=", p1);
      rt::print("       pts(N)=", pn);
      float as = 0.0f, phi = 0.0f;
      sig::casinus(row(run, s), n, run.sam_rate, run.spin_rate, as, phi,
                   std::string("       rest of spin on ") + letter[s - 1]);
    }
  }
}

// Uses only the window's first line, so alpha and rotdeg are constant over the window. With eul2 =
// 0 the formula returns eul3 itself, with eul2 = 180 it returns -eul3. atan2 keeps the right
// quadrant.
void euler_angles(Run& run, WindowResult& res, GeosExtension& first) {
  first = read_geos_extension(run.win.data_exind[0]);
  res.alpha = first.eul1;
  const float a = first.eul2 * pisd;
  const float b = first.eul3 * pisd;
  res.rotdeg = std::atan2(std::cos(a) * std::sin(b), std::cos(b)) / pisd;
}

void step_4(Run& run, const WindowResult& res, const GeosExtension& first, bool pr_out) {
  sig::w_com(pr_out, "4-Processing step 4:");
  sig::w_com(pr_out, "  Transformation Sensor System to SRV...");
  if (pr_out) {
    const auto& m = zsf::manda_param;
    rt::print("       Index extension label = ", rt::trim_right(m.index_extension_label));
    rt::print("       Index extension format= ", rt::trim_right(m.index_extension_format));
    rt::print("       Spin phase= ", first.spin_phase);
    rt::print("       F1,F2,fmax= ", run.f1, run.f2, run.tab.fmax);
    rt::print("       Spin rate, period= ", run.spin_rate, run.spin_period);
    rt::print("       Sens rot      = ", first.sensrot);
    rt::print("       rotdeg        = ", res.rotdeg);
    rt::print("       Eul1,Eul2,Eul3=", first.eul1, first.eul2, first.eul3);
  }
  sig::w_com(pr_out, "       Coordinate transformation...");
  for (int32_t j = run.tab.i1; j <= run.tab.i2; ++j) {
    // Each sample reads its own extension, so the angle follows eul1 through the window while
    // rotdeg stays fixed. Row 3 is not rotated.
    const GeosExtension e = read_geos_extension(run.win.data_exind[static_cast<std::size_t>(j - 1)]);
    const float phi = res.rotdeg * pisd + e.eul1 * pisd;
    // Both old values are copied first, because row 1 is overwritten before row 2 is computed from
    // it.
    const float x = proc(run, 1, j);
    const float y = proc(run, 2, j);
    proc(run, 1, j) = x * std::cos(phi) - y * std::sin(phi);
    proc(run, 2, j) = x * std::sin(phi) + y * std::cos(phi);
  }
}

// Derives the DC field from the spin tone of DX and DY, so step_2 and euler_angles must both have
// run. A DX amplitude of 10 nT whose phase is 90 degrees past phi0 gives d4 = 5.2 and bdc_x =
// -5.2.
void dc_field(WindowResult& res) {
  // In degrees, the same angle by which step_4 turns the first sample of the window.
  const float phi0 = res.rotdeg + res.alpha;
  const float d4 = res.bperp[3] * 0.52f * std::sin((res.phacor[3] - phi0) * pisd);
  const float d5 = res.bperp[4] * 0.52f * std::sin((res.phacor[4] - phi0) * pisd);
  res.bdc_x = -d4;
  res.bdc_y = d5;
}

void step_5(Run& run, const WindowResult& res, bool pr_out) {
  sig::w_com(pr_out, "5-Processing step 5:");
  if (pr_out) {
    rt::print("       Adding DC constant in fixed system");
    rt::print("       B DC added on x (nT):", res.bdc_x);
    rt::print("       B DC added on y (nT):", res.bdc_y);
    rt::print("       Total Bperp         :", res.bperp_a);
  }
  // Added after the rotation because the constants belong to the fixed system; added earlier, they
  // would be turned with the samples.
  for (int32_t j = run.tab.i1; j <= run.tab.i2; ++j) {
    proc(run, 1, j) += res.bdc_x;
    proc(run, 2, j) += res.bdc_y;
  }
}

void step_6(Run& run, const WindowResult& res, bool pr_out) {
  sig::w_com(pr_out, "6-Processing step 6:");
  sig::w_com(pr_out, "      Control mode for DC field estimation");
  sig::w_com(pr_out, "      Step 3,4,5 has been skipped");
  if (pr_out) {
    rt::print("       Write DC field on a VecTime file");
    rt::print("       B DC  x (nT):", res.bdc_x);
    rt::print("       B DC  y (nT):", res.bdc_y);
    rt::print("       Total Bperp :", res.bperp_a);
    rt::print("       misAlignemnt:", res.misal_angle);
  }
  // Level 6 yields one set of values per window, so the expected block count becomes the number of
  // windows. report_counts compares the lines written with it.
  zsf::manda_param.block_number = run.n_win;
  // The three results take the place of waveform samples at i1, where write_output_line can fetch
  // them through proc like ordinary values.
  proc(run, 1, run.tab.i1) = res.bdc_x;
  proc(run, 2, run.tab.i1) = res.bdc_y;
  proc(run, 3, run.tab.i1) = res.misal_angle;
}

void step_7(Run& run, const WindowResult& res, bool pr_out) {
  sig::w_com(pr_out, "7-Processing step 7:");
  if (pr_out) {
    rt::print("       Same on step 4 but adding DCx, DCy on separate fields (SRV)");
    rt::print("       B DC on x (nT):", res.bdc_x);
    rt::print("       B DC on y (nT):", res.bdc_y);
    rt::print("       Total Bperp   :", res.bperp_a);
  }
  for (int32_t j = run.tab.i1; j <= run.tab.i2; ++j) {
    // Rows 4 and 5 are free for reuse: DX and DY serve only to measure the spin tone in step 2.
    // Rows 1 to 3 keep the waveform without the DC field.
    proc(run, 4, j) = res.bdc_x;
    proc(run, 5, j) = -res.bdc_y;
  }
}

}  // namespace

// Returns a writable reference into proc_vec. With n_kern = 1024, row 2 and position 3 address
// element 1026.
float& proc(Run& run, int32_t r, int32_t pos) {
  return row(run, r)[static_cast<std::size_t>(pos - 1)];
}

// Level 1 ends after the volts and level 2 after step 2; level 6 goes from there straight to the
// DC field. The Euler angles are computed at every level, and dc_field must precede steps 5 to 7,
// which use its results.
void process_window(Run& run, WindowResult& res, bool pr_out) {
  convert_to_volts(run, res, pr_out);
  if (run.cal_step >= 2) step_2(run, res, pr_out);
  if (level_in(run, {3, 4, 5, 7})) step_3(run, pr_out);
  GeosExtension first;
  euler_angles(run, res, first);
  if (level_in(run, {4, 5, 7})) step_4(run, res, first, pr_out);
  if (level_in(run, {5, 6, 7})) dc_field(res);
  if (run.cal_step == 5) step_5(run, res, pr_out);
  if (run.cal_step == 6) step_6(run, res, pr_out);
  if (run.cal_step == 7) step_7(run, res, pr_out);
}

}  // namespace s300
