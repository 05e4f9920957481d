// Signal library: running mean, radix-2 complex FFT, spin-tone fit and
// removal, deconvolution by a correction table, modulus and phase, the
// time-continuity test of data lines, apodisation windows.
//
// Conventions: integers are 32-bit, reals single precision (double where a
// routine name ends in _d). Arrays are the caller's, worked in place; the
// counts passed with them (n, nbp) say how many points are used, and a span
// shorter than that count stops the run with a clear error. Sample i of the
// routines' descriptions (counted from 1) is element i-1 of the span.
//
// Layouts:
//   - three-component signals (deconvo_c3, trotfix): component k of sample i
//     is element 3*(i-1) + (k-1), the component index varying fastest;
//   - the one-signal correction table of deconvo_r: nbp rows and 3 columns,
//     column after column: entry (i, ix) is element (ix-1)*nbp + (i-1).
//   - FFT tables for n = 2^m points: dss[l-1] = sin(pi/2^(m-l)),
//     dcs[l-1] = cos(pi/2^(m-l)), l = 1..m, computed by the caller.
// The transforms refuse (clear error, stop) a size n that is not 2^m or
// tables shorter than m.
#pragma once
#include <array>
#include <complex>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "time/timelib.hpp"

namespace sig {

using std::int32_t;
using cfloat = std::complex<float>;

// Running mean of x(1..nbp) over nlis points, in place.
// iano: 0 done, 1 refused (nlis > nbp/2), 2 refused (nlis < 2).
void lissage(std::span<float> x, int32_t nbp, int32_t nlis, int32_t& iano);

// lissage of three rows together (their sums interleave, so they run side by
// side); each row gets exactly what lissage gives it, and a refusal is
// reported once per row, as three calls would.
void lissage3(std::span<float> a, std::span<float> b, std::span<float> c, int32_t nbp, int32_t nlis,
              int32_t& iano);

// In-place complex FFT of a(k) = (x(k), y(k)), n = 2^m points.
// ind = 1: forward, scaled by 1/n; any other value: inverse, unscaled.
void fftpat_xy(std::span<float> x, std::span<float> y, int32_t n,
               std::span<const float> dss, std::span<const float> dcs,
               int32_t m, int32_t ind);

// The tables fftpat_xy and the deconvolutions take for n = 2^m points:
// dss(l) = sin(pi / 2^(m-l)), dcs(l) = cos(pi / 2^(m-l)), l = 1..m, computed
// in double precision and stored in single. dss and dcs hold m values.
void fft_tables(int32_t m, std::span<float> dss, std::span<float> dcs);

// Fit of the spin tone over whole spin periods; prints it after com.
// as: amplitude, phi: phase in degrees. sig is not changed.
void casinus(std::span<const float> sig, int32_t n, float fe, float fs,
             float& as, float& phi, std::string_view com);
void casinus_d(std::span<const float> sig, int32_t n, float fe, float fs,
               float& as, float& phi, std::string_view com);

// Fit of the spin tone over whole spin periods, subtracted from all n
// samples. amp: amplitude, pha: phase in degrees.
void desinus(std::span<float> xio, int32_t n, float fe, float fs,
             float& amp, float& pha);
// desinus of up to 8 rows of one window (each of n samples) at once, with
// the results of one call per row, in row order; amp and pha hold one value
// per row.
void desinus_rows(std::span<const std::span<float>> rows, int32_t n, float fe, float fs,
                  std::span<float> amp, std::span<float> pha);
void desinus_d(std::span<float> xio, int32_t n, float fe, float fs,
               float& amp, float& pha);

// Deconvolution of one real signal by column ix (1..3) of tfcor
// (nbp rows, 3 columns, see layout above); nbp = 2^m_kern. tra receives the
// imaginary part of the result.
void deconvo_r(std::span<float> xio, std::span<float> tra,
               std::span<const cfloat> tfcor, int32_t nbp, int32_t ix,
               std::span<const float> dss, std::span<const float> dcs,
               int32_t m_kern);

// Deconvolution of three complex components (3 x n, component fastest) by
// the table tfcor of the same layout; n = 2^m. Unnormalised transforms:
// a table of ones returns the input multiplied by n.
void deconvo_c3(std::span<cfloat> z, std::span<const cfloat> tfcor, int32_t n,
                std::span<const float> dss, std::span<const float> dcs,
                int32_t m);
void deconvo_c3_sd(std::span<cfloat> z, std::span<const cfloat> tfcor, int32_t n,
                   std::span<const float> dss, std::span<const float> dcs,
                   int32_t m);

// Modulus rm and phase rp (degrees) of s.
void modpha(cfloat s, float& rm, float& rp);

// xfo(i) - running mean of xfo over nlis points; work receives the mean.
// When the smoothing is refused (iano 1 or 2), xfo becomes all zeros.
void subtrend(std::span<float> xfo, std::span<float> work, int32_t nbp,
              int32_t nlis, int32_t& iano);

// Continuity of successive data lines. nor_index: the line's ISO date
// (27 characters); imsres: expected step in ms.
// ierr: 0 continuous (or first line), 1 backward time, 2 gap.
void test_blk_cont(std::string_view nor_index, int32_t imsres, int32_t& ierr);
// The same for lines whose extension has "0" in position 8; other lines
// are skipped with ierr = 3.
void test_blk_cont_no_cal(std::string_view nor_index, std::string_view ext_index,
                          int32_t imsres, int32_t& ierr);

// Saved state of a continuity test, kept for the life of the process:
// number of calls, day number (from 2000-01-01) of the reference line's day,
// time of the previous line in ms since 00:00 of that day (64-bit, so lines
// far from the reference day are counted without overflow).
struct BlkContState {
  int32_t icall = 0;
  int32_t jd1 = 0;
  std::int64_t msdayp = 0;
  bool reference_set = false;  // jd1 and msdayp hold a line's time
  // What the previous line's time text gave: its minute and its day.
  timelib::IsoMinuteMemo minute_memo;
  std::array<int32_t, 3> day_date{};
  int32_t day_jd00 = 0;
  bool day_set = false;
};
extern BlkContState blk_cont_state;         // test_blk_cont
extern BlkContState blk_cont_no_cal_state;  // test_blk_cont_no_cal

// Prints com as a free-form line when pr_out is true.
void w_com(bool pr_out, std::string_view com);

// Rotates components 1 and 2 of wave (3 x nbp) from the spinning frame to a
// fixed frame.
void trotfix(std::span<float> wave, int32_t nbp, float fe, float fspin, float rotdeg);

// Fills x(1..nbp) with apodisation window iapod (1..8) and writes its name
// into nom (cut or blank-padded to nom's current length).
void capodi(std::span<float> x, int32_t nbp, int32_t iapod, std::string& nom);

// surf = mean of x(1..nbp); prints the normalisation factors.
void csurf(std::span<const float> x, int32_t nbp, std::string_view nom, float& surf);

}  // namespace sig
