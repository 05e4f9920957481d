// Stages I and II: checks of the answers and of the input, the constants,
// the detrend decision and the band edge.
#include <cmath>
#include <limits>
#include <string>

#include "programs/s300_unfold/s300_unfold.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "runtime/program_kit.hpp"
#include "runtime/units.hpp"
#include "zsf/zsf.hpp"

namespace s300 {

namespace {

// A real rounded toward zero into an integer; values beyond the integer
// range are held at its ends.
int32_t truncate_to_int32(float x) {
  // Must come first: NaN fails both range tests below, and casting it to an integer is undefined.
  if (std::isnan(x)) return 0;
  // As a float this constant is 2147483648, one above the integer maximum. The next smaller float,
  // 2147483520, still fits, so whatever passes can be cast.
  if (x >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (x <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(x);
}

// A range counts as set only when each limit lies below its unset marker. The negated comparisons
// also catch a NaN limit. Equal TM limits are refused because their difference would be 0.
bool range_unset() {
  const auto& c = zsf::const_data;
  return !(c.volt_range_min < zsf::unset_real) || !(c.volt_range_max < zsf::unset_real) ||
         !(c.tm_range_min < zsf::unset_int) || !(c.tm_range_max < zsf::unset_int) ||
         c.tm_range_max == c.tm_range_min;
}

// Sets run.detrend and nbp_liss for the whole run. It needs sam_rate and n_kern, so take_constants
// calls it only after the sample rate is stored.
void decide_detrend(Run& run) {
  // Zero and negative frequencies end up here too, so the division below never sees them.
  if (run.fdet < 1.0e-10f) {
    rt::print("Detrend frequency too small, detrend will not be applied !");
    run.detrend = false;
  } else {
    run.detrend = true;
    // Adding 0.5 before the cut rounds to the nearest count: 10 / 0.6 = 16.67 becomes 17.17 and
    // then 17. A tiny fdet can give a huge quotient, which is held at the integer maximum and then
    // refused by the next test.
    run.nbp_liss = truncate_to_int32(run.sam_rate / run.fdet + 0.5f);
    rt::print("Detrend : NB of point for smoothing =", run.nbp_liss);
    // Smoothing cannot span more points than the window has. A count equal to n_kern is still
    // accepted.
    if (run.nbp_liss > run.n_kern) {
      rt::print("Detrend : NB point too high, nothing will be done !");
      run.detrend = false;
    }
    // Reached when fdet exceeds about two thirds of the sample rate: 10 / 8 + 0.5 = 1.75 is cut to
    // 1. nbp_liss keeps its value, but detrend_rows looks at the switch first.
    if (run.nbp_liss < 2) {
      rt::print("Detrend : NB point < 2, nothing will be done !");
      run.detrend = false;
    }
  }
  rt::print(run.detrend ? "Detrend will be applied" : "Detrend will NOT be applied");
}

}  // namespace

// Runs before the input file is opened, so a bad answer ends the run before any data are read.
void check_input_parameters(Run& run) {
  // An empty answer is taken as a blank and fails the test. Only the first letter counts, and it
  // must be lower case.
  const char first = run.apod.empty() ? ' ' : run.apod[0];
  if (first != 't' && first != 'g')
    rt::abort_with({"", "*** error in s300_unfold: apod not valid, only \"t\" or \"g\"", "    Program aborted ! ", ""},
                   aborted_text);
  // Both limits are allowed values. The test also refuses an n_kern below 1, since no n_shift
  // could then satisfy it; center_rows relies on that when it divides by n_kern.
  if (run.n_shift < 1 || run.n_shift > run.n_kern)
    rt::abort_with({"",
                    "*** error in s300_unfold: N_shift " + std::to_string(run.n_shift) +
                        " not valid, it must lie between 1 and N_Kern=" + std::to_string(run.n_kern),
                    "    Program aborted ! ", ""},
                   aborted_text);
  // Writing the result over the input would destroy the source data.
  if (rt::output_is_input(run.in_file_name, run.ou_file_name))
    rt::abort_with({"", "*** error in s300_unfold: output file " + trimmed(run.ou_file_name) + " is the input file",
                    "    Program aborted ! ", ""},
                   aborted_text);
}

// Leaves the metadata and constants in the shared zsf structures, from which take_constants and
// the output stage read them. The metadata are tested before the constants are read, so a wrong
// kind of file stops early.
void read_input_header(Run& run) {
  empty_line();
  rt::print("READING METADATA...");
  dash_line(16);
  zsf::zsf_r_metadata(in_unit, trimmed(run.in_file_name));
  rt::print("Done...");

  const auto& m = zsf::manda_param;
  if (!rt::same_text(m.mission_name, "GEOS") || !rt::same_text(m.experiment_name, "S300") ||
      m.observatory_number <= 0 || m.observatory_number > 2)
    rt::abort_with({"", " -> ERROR s300_unfold: THIS IS NO GEOS/ULF DATA ***", " -> PROGRAM ABORTED !!!"},
                   aborted_text);
  if (!rt::same_text(m.file_class, "VecTime"))
    rt::abort_with({"", " -> ERROR s300_unfold: CLASS OF INPUT FILE IS NOT VECTIME ***", " -> PROGRAM ABORTED !!!"},
                   aborted_text);
  if (!rt::same_text(m.data_type, "INT"))
    rt::abort_with({"", " -> ERROR s300_unfold: INPUT DATA TYPE SHOULD BE INTEGER ***", " -> PROGRAM ABORTED !!!"},
                   aborted_text);
  rt::print("Input file supposed to be a L1 ZSF GEOS/ULF data file");

  empty_line();
  rt::print("READING CONSTANT DATA...");
  dash_line(24);
  zsf::zsf_r_const_data(in_unit);
  // Writing to the console unit puts a copy of the constants in the log.
  zsf::zsf_w_const_data(console_unit);
  rt::print("Done...");
}

void take_constants(Run& run) {
  const auto& c = zsf::const_data;
  run.sample_rate = c.sample_rate;
  run.vo_range_min = c.volt_range_min;
  run.vo_range_max = c.volt_range_max;
  run.tm_range_min = c.tm_range_min;
  run.tm_range_max = c.tm_range_max;
  run.spin_period = c.spin_period;
  // Divided in double precision and only then narrowed to float; a period of 0.5 gives a rate of
  // 2.
  run.spin_rate = static_cast<float>(1.0 / run.spin_period);
  run.sam_rate = static_cast<float>(run.sample_rate);
  // Without both ranges the conversion to volts would divide 0 by 0.
  if (range_unset())
    rt::abort_with({"", " -> ERROR s300_unfold: VOLT_RANGE / TM_RANGE NOT SET OR EMPTY IN INPUT FILE ***",
                    " -> PROGRAM ABORTED !!!"},
                   aborted_text);

  decide_detrend(run);
  // If f2 does not lie above f1, the upper band edge becomes half the sample rate: 20 gives 10.
  // The negated test also replaces an f2 that is NaN. f1 stays as answered.
  if (!(run.f1 < run.f2)) run.f2 = run.sam_rate / 2.0f;

  empty_line();
  rt::print("sample_rate     =", run.sample_rate);
  rt::print("time_resolution =", zsf::optio_param.time_resolution);
  rt::print("vo_range_min    =", run.vo_range_min);
  rt::print("vo_range_max    =", run.vo_range_max);
  rt::print("tm_range_min    =", run.tm_range_min);
  rt::print("tm_range_max    =", run.tm_range_max);
  rt::print("spin_period     =", run.spin_period);
  rt::print("spin_rate       =", run.spin_rate);
}

}  // namespace s300
