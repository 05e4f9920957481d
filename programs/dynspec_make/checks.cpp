// Refusals: answers the program cannot work with, and input files it cannot
// turn into spectra. Each prints its message and stops before any output
// file exists.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "programs/dynspec_make/dynspec.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/list_output.hpp"
#include "runtime/program_kit.hpp"
#include "zsf/zsf.hpp"

namespace dynspec {

namespace {

// The input's class, shown under a refusal of the input file.
std::string file_class_line() {
  return " -> manda_param%FILE_CLASS=" + std::string(rt::trim_right(zsf::manda_param.file_class));
}

}  // namespace

void check_kernel_size(int32_t kern) {
  if (!rt::is_power_of_two(kern))
    rt::abort_with({"", "*** error in dynspec_make: N_Kern=" + rt::fmt::edit_i(kern, 8) + "  must be a power of 2",
                    "    Program aborted ! "},
                   aborted_text);
  if (kern > largest_kernel)
    rt::abort_with({"",
                    "*** error in dynspec_make: N_Kern=" + rt::fmt::edit_i(kern, 8) + "  must not exceed " +
                        std::to_string(largest_kernel),
                    "    Program aborted ! "},
                   aborted_text);
}

void check_weighting(const Run& run) {
  const char c = run.apod.empty() ? ' ' : run.apod[0];
  if (c == 't' || c == 'n' || c == 'g') return;
  rt::abort_with({"", "*** error in dynspec_make: apod not valid, only \"t\" or \"n\"", "    Program aborted ! "},
                 aborted_text);
}

void check_shift(const Run& run) {
  if (run.n_shift >= 2 && run.n_shift <= run.n_kern) return;
  rt::abort_with({"", "*** error in dynspec_make: N_shift=" + rt::fmt::edit_i(run.n_shift, 8) + "  must be > 2 and < N_Kern",
                  "    common value is N_shift = N_Kern (no overlapping)", "    Program aborted ! "},
                 aborted_text);
}

// The output file is written last and replaces what its path names: it must
// not be the input file, under any spelling of its path.
void check_output_is_not_input(const Run& run) {
  if (!rt::output_is_input(run.in_file_name, run.ou_file_name)) return;
  rt::abort_with({"",
                  "*** error in dynspec_make: output file is the input file " +
                      std::string(rt::trim_right(run.ou_file_name)),
                  "    Program aborted ! "},
                 aborted_text);
}

void check_input_class(Run& run) {
  if (!rt::same_text(zsf::manda_param.file_class, "VecTime"))
    rt::abort_with({"", " -> ERROR dynspec_make: CLASS OF INPUT FILE IS NOT VECTIME ***", file_class_line(),
                    " -> PROGRAM ABORTED !!!"},
                   aborted_text);
  run.ncompvec = zsf::manda_param.data_dimension[0];
  if (run.ncompvec <= 2)
    rt::abort_with({"", " -> ERROR dynspec_make: DATA_DIMENSION(1) of INPUT FILE < 3 ***", file_class_line(),
                    " -> PROGRAM ABORTED !!!"},
                   aborted_text);
  // A data line carries at most five values: three components and two
  // values added to the means of the first two.
  if (run.ncompvec > 5)
    rt::abort_with({"", " -> ERROR dynspec_make: DATA_DIMENSION(1) of INPUT FILE > 5 ***", file_class_line(),
                    " -> PROGRAM ABORTED !!!"},
                   aborted_text);
}

// The time step between samples must be known and usable: it gives the
// continuity test its step in milliseconds and the output its resolutions.
void check_time_resolution(const Run& run) {
  const bool res_unset = run.time_res >= zsf::unset_double;
  const bool rate_unset = run.sample_rate >= zsf::unset_double;
  if (res_unset && rate_unset)
    rt::abort_with({"", " -> ERROR dynspec_make: SAMPLE_RATE and TIME_RESOLUTION of INPUT FILE not set ***",
                    " -> PROGRAM ABORTED !!!"},
                   aborted_text);
  if (res_unset)
    rt::abort_with({"", " -> ERROR dynspec_make: TIME_RESOLUTION of INPUT FILE not set ***", " -> PROGRAM ABORTED !!!"},
                   aborted_text);
  if (run.time_res == 0.0)
    rt::abort_with({"", " -> ERROR dynspec_make: TIME_RESOLUTION of INPUT FILE = 0 ***", " -> PROGRAM ABORTED !!!"},
                   aborted_text);
  if (!std::isfinite(run.time_res))
    rt::abort_with({"", " -> ERROR dynspec_make: TIME_RESOLUTION of INPUT FILE out of range ***",
                    " -> PROGRAM ABORTED !!!"},
                   aborted_text);
}

// The expected step between two lines in milliseconds must be an integer.
void check_time_step(const Run& run) {
  const double ms = 1000.0 / run.sample_rate + 0.5;
  const bool fits = std::isfinite(ms) &&
                    ms > static_cast<double>(std::numeric_limits<int32_t>::min()) - 1.0 &&
                    ms < static_cast<double>(std::numeric_limits<int32_t>::max()) + 1.0;
  if (!fits)
    rt::abort_with({"", " -> ERROR dynspec_make: TIME_RESOLUTION of INPUT FILE out of range ***",
                    " -> PROGRAM ABORTED !!!"},
                   aborted_text);
}

}  // namespace dynspec
