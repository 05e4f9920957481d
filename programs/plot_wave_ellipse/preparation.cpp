// From the result file to the values the panels draw: reading, time limits,
// window, record hours, colour limits, frequency band and threshold.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "plenxlib/image_scaling.hpp"
#include "programs/plot_wave_ellipse/plot_wave_ellipse.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"

namespace plot_wave_ellipse {
namespace {

// Both values go to cscalog_ together with the power block, and both lie far below the usual
// colour limits of that block (-7 to 1 in the tests).
constexpr float valzer = -21.0f;
constexpr float valneg = -22.0f;
constexpr float pcmin = 10.0f;
constexpr float pcmax = 1.0f;
// Above every fixed maximum set in compute_colour_limits (1, 180 and 360), so a masked cell can't
// be mistaken for a real ratio or angle.
constexpr float masked = 501.0f;

// The size the header's counts are checked against, from the file the unit
// reads. A FIFO or a pipe tells none before it is read; its blocks grow row
// by row as the data come, so one time step of every block is what the
// check bounds there.
std::uintmax_t checked_size(int unit, std::int32_t nbseq) {
  struct stat st {};
  // A failed fstat yields size 0, so the header's counts are then checked against an empty file.
  if (fstat(fileno(rt::units::stream_of(unit)), &st) != 0) return 0;
  if (S_ISREG(st.st_mode)) return static_cast<std::uintmax_t>(st.st_size);
  // 2 MiB for each announced row: nbseq = 4 gives 8388608 bytes. The maximum with 1 keeps the
  // bound above zero for a zero or negative nbseq, and the 64-bit product can't overflow.
  return 2 * static_cast<std::uintmax_t>(std::max(nbseq, 1)) * (std::uintmax_t{1} << 20);
}

}  // namespace

// The date and the fractions of a second are dropped: 12:30:05.250 gives 12 + 0.5 + 0.00139 =
// 12.50139. A window across midnight therefore gets an end smaller than its start.
float hours_of_day(std::string_view datiso) {
  std::int32_t iyear = 0, imon = 0, iday = 0, ih = 0, im = 0, is = 0, ims = 0, imc = 0;
  timelib::decode_datiso(datiso, iyear, imon, iday, ih, im, is, ims, imc);
  return static_cast<float>(ih) + static_cast<float>(im) / 60.0f + static_cast<float>(is) / 3600.0f;
}

// Truncates toward zero. NaN and values out of range are caught first because converting them to
// an integer is undefined; stopping at 2^30 also leaves room for the 1 that adjust_band adds.
std::int32_t whole_part(double v) {
  constexpr double limit = 1073741824.0;  // 2^30
  if (std::isnan(v)) return 0;
  if (v < -limit) return -1073741824;
  if (v > limit) return 1073741824;
  return static_cast<std::int32_t>(v);
}

void read_result_file(Run& run) {
  const std::string path(rt::trim_right(run.datafile));
  // Cleared so that the refusal reason can't come from an earlier, unrelated failure.
  errno = 0;
  if (!rt::units::open_read_once(result_unit, path)) {
    const std::string_view refused = rt::units::refusal_reason(errno);
    rt::io_failure("plot_wave_ellipse: cannot open the result file " + path + " (" +
                   std::string(refused.empty() ? "missing or unreadable" : refused) + ")");
  }
  rheaellipso(run.h);
  run.nbfre = run.h.nbp / 2;
  rt::print(rt::trim_right(run.h.fultit));
  rt::print(rt::trim_right(run.h.titpan));
  // The counts must pass this check before start_data and rdatellipso work with them.
  const std::string problem = header_problem(run.h, checked_size(result_unit, run.h.nbseq));
  if (!problem.empty()) rt::abort_with({rt::list_line(problem)}, aborted_text);
  start_data(run.d, run.nbfre);
  run.time.clear();
  rdatellipso(run.d, run.h.nbseq, run.nbfre);
  rt::units::close(result_unit);
  // Negated so that NaN is refused along with zero and negative steps; adjust_band divides by this
  // value.
  if (!(run.d.df[0] > 0.0f))
    rt::abort_with({rt::list_line("*** the frequency step df of block 1 must be above 0")}, aborted_text);
  // Block 1 was read whole: the file held all nbseq rows, and the blocks it
  // lacks take their full size now.
  allocate_data(run.d, run.h.nbseq, run.nbfre);
  // compute_record_times takes its number of records from this size.
  run.time.assign(static_cast<std::size_t>(run.h.nbseq), 0.0f);
}

void compute_time_limits(Run& run) {
  rt::print("bornes en temps et en frequence");
  run.t1 = hours_of_day(run.datiso1);
  run.t2 = hours_of_day(run.datiso2);
  rt::print("t1,t2 (s.)=", run.t1, run.t2);
  rt::print("f1,f2 (Hz)=", run.f1, run.f2);
}

// Bounds are inclusive and record numbers start at 1. With records every 20 minutes from 12:00,
// the window 12:10 to 12:50 gives it1 = 2, it2 = 3, nbseqs = 2. If no record matches, the printed
// range stays 1 to nbseq with a count of 0, and the run stops.
void select_window(Run& run) {
  const std::int32_t nbseq = run.h.nbseq;
  run.nbseqs = 0;
  run.it1 = 1;
  run.it2 = nbseq;
  for (std::int32_t i = 1; i <= nbseq; ++i) {
    const std::string& d = run.d.datiso[static_cast<std::size_t>(i - 1)];
    std::int32_t after_start = 0, before_end = 0;
    timelib::compare_datiso(run.datiso1, d, after_start);
    timelib::compare_datiso(run.datiso2, d, before_end);
    if (after_start >= 0 && before_end <= 0) {
      if (run.nbseqs == 0) run.it1 = i;
      run.it2 = i;
      ++run.nbseqs;
    }
  }
  rt::print("nbseq, it1,it2,nbseqs=", nbseq, run.it1, run.it2, run.nbseqs);
  rt::put("");
  if (run.nbseqs < 2) rt::abort_with({rt::list_line("nbseq in asked time period <2, program aborted")}, aborted_text);
}

void compute_record_times(Run& run) {
  for (std::size_t i = 0; i < run.time.size(); ++i) run.time[i] = hours_of_day(run.d.datiso[i]);
}

// Block 1 is replaced by its logarithms in place, so this runs once, and before apply_threshold.
void compute_colour_limits(Run& run) {
  rt::print("calcul des seuils");
  Matrix& power = run.d.speb[0];
  plenx::cscalog_(power.v, power.nrow, power.ncol, valzer, valneg);
  float smix = 0.0f, smax = 0.0f;
  plenx::cscasli_(power.v, power.nrow, power.ncol, smix, smax, pcmin, pcmax);
  // Typed limits win only when they differ by more than 0.1: -7 and 1 are used, while 0 and 0 or
  // -7 and -6.95 keep the automatic ones.
  if (std::fabs(run.puimax - run.puimin) > 0.1f) {
    smix = run.puimin;
    smax = run.puimax;
  }
  run.smi = {smix, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  run.sma = {smax, 1.0f, 180.0f, 360.0f, 180.0f, 360.0f};
  rt::put("");
  rt::print("Seuils min, max pris en compte:");
  for (std::size_t n = 0; n < nblocks; ++n) rt::print(run.smi[n], run.sma[n]);
}

// Turns the band in Hz into inclusive frequency numbers from 1. With df = 1 and 4 frequencies, a
// band of 2 to 3 gives if1 = 2 and if2 = 3 + 1 = 4; a band of 0 0 sets f2 to 4 and the clamps give
// 1 to 4.
void adjust_band(Run& run) {
  const float df1 = run.d.df[0];
  const float fmax = static_cast<float>(run.nbfre) * df1;
  if (run.f1 < 0.0f) run.f1 = 0.0f;
  if (run.f2 < 1e-10f) run.f2 = fmax;
  run.if1 = whole_part(static_cast<double>(run.f1 / df1 + 0.5f));
  run.if2 = whole_part(static_cast<double>(run.f2 / df1 + 0.5f)) + 1;
  if (run.if1 < 1) run.if1 = 1;
  if (run.if2 > run.nbfre) run.if2 = run.nbfre;
  rt::print("f1, f2, if1,if2=", run.f1, run.f2, run.if1, run.if2);
  rt::print("fi1,fi2,ip1,ip2=", 0.0f, 0.0f, std::int32_t{0}, std::int32_t{0});
  run.nbfre2 = run.if2 - run.if1 + 1;
  rt::put("");
}

// Compares in log units, so the power must already be logarithmic. A cell equal to the threshold
// stays, and the power itself is never masked. The flat index e is shared, which needs all blocks
// to have the same size.
void apply_threshold(Run& run) {
  const Matrix& power = run.d.speb[0];
  for (std::size_t e = 0; e < power.v.size(); ++e) {
    if (run.seuil_visu > power.v[e])
      for (std::size_t n = 1; n < nblocks; ++n) run.d.speb[n].v[e] = masked;
  }
}

}  // namespace plot_wave_ellipse
