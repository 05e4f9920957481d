// The input header and constants, and the header of the spectrogram file.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "programs/dynspec_make/dynspec.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "runtime/program_kit.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace dynspec {

namespace {

std::string_view trimmed(const std::string& s) { return rt::trim_right(s); }

bool fits_int32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// Windows, lines they need and the provisional block count, from the input's
// BLOCK_NUMBER (the division truncates toward zero).
void count_windows(Run& run) {
  run.block_number1 = zsf::manda_param.block_number;
  // For 10000 input lines, n_kern = 512 and n_shift = 256: 9488 / 256 gives 37, so 38 windows;
  // they need 512 + 37 * 256 = 9984 lines, and the provisional block count is 38 * 256 = 9728.
  const int64_t wins = (int64_t{run.block_number1} - run.n_kern) / run.n_shift + 1;
  const int64_t reads = int64_t{run.n_kern} + (wins - 1) * run.n_shift;
  const int64_t blocks = wins * run.n_shift;
  // The products are formed in 64 bits and tested before the casts below, which would otherwise
  // cut off a count too large for the 32-bit fields.
  if (!fits_int32(wins) || !fits_int32(reads) || !fits_int32(blocks))
    rt::abort_with({"", " -> ERROR dynspec_make: BLOCK_NUMBER of INPUT FILE out of range ***",
                    " -> PROGRAM ABORTED !!!"},
                   aborted_text);
  run.n_win = static_cast<int32_t>(wins);
  run.n_read = static_cast<int32_t>(reads);
  zsf::manda_param.block_number = static_cast<int32_t>(blocks);
}

void set_spectrogram_fields(const Run& run) {
  auto& m = zsf::manda_param;
  m.file_class = rt::fit("Spectrogram", zsf::par_len);
  m.measurement_type = rt::fit("B-AC Magnetic field spectra", zsf::par_len);
  m.data_type = rt::fit("FLT", zsf::par_len);
  // Replaces the input's own dimension, so check_input_class must have taken ncompvec from it
  // before this runs.
  m.data_dimension = {ncomp2, run.n_kern / 2};
  m.data_form = rt::fit("Matrix", zsf::par_len);
  // Six values to a line, matching ncomp2: five of width 11 with two blanks after each, then the
  // last, 76 characters in all. The fill value below is fill_val written in the same 11-character
  // form.
  m.data_format = rt::fit("(5(E11.4,2x),E11.4)", zsf::par_len);
  m.data_units = rt::fit("nT ; nT ; nT ; nT ; nT; nT", zsf::par_len);
  m.data_label = rt::fit("BxR ; BxI ; ByR ; ByI ; BzR ; BzI", zsf::par_len);
  m.data_fill_value = rt::fit("-0.1000E+31", zsf::par_len);
}

}  // namespace

// Fills the shared zsf header records, which the later stages check and then rewrite in place for
// the output.
void read_input_header(const Run& run) {
  rt::print_section("READING METADATA...", 16);
  zsf::zsf_r_metadata(in_file_unit, run.in_file_name);
  rt::print("Done...");
}

void read_input_constants(Run& run) {
  rt::print_section("READING CONSTANT DATA...", 22);
  zsf::zsf_r_const_data(in_file_unit);
  rt::print("Done...");
  const auto& c = zsf::const_data;
  run.sample_rate = c.sample_rate;
  run.time_res = zsf::optio_param.time_resolution;
  // Comes before the divisions by time_res: a zero, unset or infinite step ends the run here.
  check_time_resolution(run);
  // The time step wins over the rate when they differ by more than 1e-10. A rate of 450 with a
  // step of 0.00222 misses 1/450 by about 2.2e-6, so the rate becomes about 450.45. A zero rate is
  // caught before it can divide.
  const bool coherent = run.sample_rate != 0.0 && std::fabs(run.time_res - 1.0 / run.sample_rate) <= 1.0e-10;
  if (!coherent) {
    rt::put("");
    rt::print("*** sample_rate is not coherent with time_resolution");
    rt::print("    sample_rate set to 1.D0/time_resolution");
    run.sample_rate = 1.0 / run.time_res;
  }
  // Needs the final sample_rate, since it divides by it.
  check_time_step(run);

  rt::put("");
  rt::print("sample_rate     =", run.sample_rate);
  rt::print("time_resolution =", run.time_res);
  // The ranges and the spin period are listed only; the spectra do not use them.
  rt::print("vo_range_min    =", c.volt_range_min);
  rt::print("vo_range_max    =", c.volt_range_max);
  rt::print("tm_range_min    =", c.tm_range_min);
  rt::print("tm_range_max    =", c.tm_range_max);
  rt::print("spin_period     =", c.spin_period);
}

// Must run once per input header: the block count and the time resolution are each computed from
// the value they replace, so a second call would scale them again.
void modify_metadata(Run& run) {
  rt::print_section("MODIFY METADATA....", 19);
  run.credate = std::string(24, ' ');
  timelib::gdatiso(run.credate);
  zsf::zsf_update_history(run.credate, "ZEV_dynspec_make");
  set_spectrogram_fields(run);
  count_windows(run);
  auto& o = zsf::optio_param;
  // The frequency step needs the input's sample step, so it is computed before the next line
  // overwrites it. With a step of 0.01, n_kern = 512 and n_shift = 256 it is 1 / 5.12, about
  // 0.195, and the new time resolution is 2.56. run.time_res keeps the sample step.
  o.frequency_resolution = 1.0 / (static_cast<double>(run.n_kern) * o.time_resolution);
  o.time_resolution = static_cast<double>(run.n_shift) * o.time_resolution;
  zsf::zsf_set_default_data_description();
  auto& c = zsf::const_data;
  c.spectra_kernel_size = run.n_kern;
  c.spectra_shift_size = run.n_shift;
  c.spectra_weighting = rt::fit(run.apod, zsf::span_len);
}

// Shows the records as modify_metadata left them, so the block number listed is still the
// provisional one.
void list_new_header() {
  const auto& m = zsf::manda_param;
  const auto& o = zsf::optio_param;
  const auto& c = zsf::const_data;
  rt::put("");
  rt::print("new file_class          =", trimmed(m.file_class));
  rt::print("new measurement_type    =", trimmed(m.measurement_type));
  rt::print("new data_fill_val.      =", trimmed(m.data_fill_value));
  rt::print("new data_form           =", trimmed(m.data_form));
  rt::print("new data_format         =", trimmed(m.data_format));
  rt::print("new data_dimension      =", m.data_dimension[0], m.data_dimension[1]);
  rt::print("new data_type           =", trimmed(m.data_type));
  rt::print("new data_label          =", trimmed(m.data_label));
  rt::print("new data_units          =", trimmed(m.data_units));
  rt::print("new coordinate          =", trimmed(m.data_coordinate_system));
  rt::print("new block number        =", m.block_number);
  rt::put("");
  rt::put("");
  rt::print("new sub_title           = ", trimmed(o.sub_title));
  rt::print("new time_resolution     = ", o.time_resolution);
  rt::print("new frequency_resolution= ", o.frequency_resolution);
  rt::put("");
  rt::print("spectra_kernel_size   =", c.spectra_kernel_size);
  rt::print("spectra_shift_size    =", c.spectra_shift_size);
  rt::print("spectra_wheighting    =", trimmed(c.spectra_weighting));
  rt::put("");
}

void set_final_header_fields(const Run& run) { set_final_header_fields(run.first_index, run.last_index, run.o_block); }

void set_final_header_fields(std::string_view first_index, std::string_view last_index, int32_t blocks) {
  auto& m = zsf::manda_param;
  m.block_first_index = rt::fit(rt::trim_right(first_index), zsf::par_len);
  m.block_last_index = rt::fit(rt::trim_right(last_index), zsf::par_len);
  // Overrides the provisional count from count_windows. The end of the run reads this field again
  // and takes zero to mean that no data was written.
  m.block_number = blocks;
  m.index_extension_label = rt::fit("none", zsf::par_len);
  m.index_extension_type = rt::fit("none", zsf::par_len);
  m.index_extension_units = rt::fit("none", zsf::par_len);
  m.index_extension_format = rt::fit("none", zsf::par_len);
  m.index_extension_length = 0;
}

}  // namespace dynspec
