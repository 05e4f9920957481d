// Stage II: the output header derived from the input's, by level.
#include <cstdint>
#include <string>

#include "programs/s300_unfold/s300_unfold.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/list_output.hpp"
#include "runtime/program_kit.hpp"
#include "signal/utility.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace s300 {

namespace {

// Brings the value to the fixed length of header fields, which is why texts are passed through
// trim_right before they are printed.
void set_text(std::string& field, std::string_view value) { field = rt::fit(value, zsf::par_len); }

// A value written with the shortest edit descriptor that shows it.
std::string best_form(float x) {
  // The blank buffer is filled by cbestfor with an edit descriptor chosen for x; x is then written
  // with that descriptor.
  std::string format(16, ' ');
  util::cbestfor(x, format);
  return std::string(rt::trim_right(rt::fmt::format_line(rt::trim_right(format), x)));
}

// Records the cut-off and detrend frequencies in the subtitle of levels 4, 5 and 7.
std::string suffix(Run& run) {
  return " (Fc=" + best_form(run.fc) + " Fdet=" + best_form(run.fdet) + ")";
}

// Sets the defaults for three floating-point components. It has to run before set_level_changes,
// because levels 6 and 7 replace several of these fields.
void set_common_changes(Run& run) {
  auto& m = zsf::manda_param;
  set_text(m.file_name, rt::trim_right(run.ou_file_name));
  // The creation date is filled in first, since the history entry below carries it.
  run.credate = std::string(24, ' ');
  timelib::gdatiso(run.credate);
  zsf::zsf_update_history(run.credate, "ZEV_s300_unfold");
  set_text(m.data_label, "Bx ; By ; Bz");
  set_text(m.data_type, "FLT");
  m.data_dimension[0] = 3;
  set_text(m.data_format, "(E13.6,1x,E13.6,1x,E13.6)");
  set_text(m.data_fill_value, "-0.1000E+31");
  // Prints a comma where data_format skips one character (1x), so the columns announced in the
  // header match the lines written. The two formats must be changed together.
  run.ou_data_format = rt::fit("E13.6,\",\",E13.6,\",\",E13.6", 120);
}

// Windows to process, lines they need and lines they write.
void count_windows(Run& run) {
  // With 1001 input lines, a kernel of 512 and a shift of 4, (1001 - 512) / 4 + 1 gives 123
  // windows. They need 512 + 122 * 4 = 1000 lines, so the last line is left unread, and they write
  // 123 * 4 = 492 lines.
  auto& m = zsf::manda_param;
  // Keeps the input's line count, because block_number is overwritten with the output's count at
  // the end.
  run.block_number1 = m.block_number;
  const std::int64_t n_win = (std::int64_t{run.block_number1} - run.n_kern) / run.n_shift + 1;
  const std::int64_t n_read = run.n_kern + (n_win - 1) * run.n_shift;
  const std::int64_t written = n_win * run.n_shift;
  // The counts are computed in 64 bits so that the products cannot wrap before this test; the
  // narrowing below then keeps their values.
  for (std::int64_t v : {n_win, n_read, written}) {
    if (v < INT32_MIN || v > INT32_MAX)
      rt::abort_with({"", " -> ERROR s300_unfold: BLOCK_NUMBER OF INPUT FILE OUT OF RANGE ***",
                      " -> PROGRAM ABORTED !!!"},
                     aborted_text);
  }
  run.n_win = static_cast<int32_t>(n_win);
  run.n_read = static_cast<int32_t>(n_read);
  m.block_number = static_cast<int32_t>(written);
}

// Describes the output by processing level. Levels 1 to 3 leave the input's coordinate system in
// place; the others name their own.
void set_level_changes(Run& run) {
  auto& m = zsf::manda_param;
  auto& o = zsf::optio_param;
  const int32_t level = run.cal_step;
  // Tested before the switch because its default branch serves level 7 and would otherwise take
  // any other number as well.
  if (level < 1 || level > 7)
    rt::abort_with({"", " -> ERROR s300_unfold: NO VALID CAL_STEP ***", " -> PROGRAM ABORTED !!!"}, aborted_text);
  run.ncomp = 3;
  switch (level) {
    case 1:
      set_text(m.data_units, "Volt ; Volt ; Volt");
      set_text(o.sub_title, "Step 1: Data in spinning system [Volt]");
      break;
    case 2:
      set_text(m.data_units, "Volt ; Volt ; Volt");
      set_text(o.sub_title, "Step 2: Data in spinning system [Volt] without DC");
      break;
    case 3:
      set_text(m.data_units, "nT ; nT ; nT");
      set_text(o.sub_title, "Step 3: Data in spinning system [nT] without DC");
      break;
    case 4:
      set_text(m.data_units, "nT ; nT ; nT");
      set_text(o.sub_title, "Step 4: Data in SRV system [nT] without DC" + suffix(run));
      set_text(m.data_coordinate_system, "SRV");
      break;
    case 5:
      set_text(m.data_units, "nT ; nT ; nT");
      set_text(o.sub_title, "Step 5: Data in SRV system [nT] with DC" + suffix(run));
      set_text(m.data_coordinate_system, "SRV");
      break;
    case 6:
      set_text(m.data_units, "nT ; nT ; degree");
      set_text(m.data_label, "Bx ; By ; Misalignment");
      set_text(o.sub_title, "Step 6: Perpendicular DC field in SR2 system [nT]");
      set_text(m.data_coordinate_system, "SR2");
      // The third column is an angle, so this level uses fixed-point fields. The fill value
      // 9999.99 takes exactly the 7 characters of f7.2, which the common -0.1000E+31 would not
      // fit.
      set_text(m.data_format, "(F8.2,1x,F8.2,1x,f7.2)");
      set_text(m.data_fill_value, "9999.99");
      run.ou_data_format = rt::fit("f8.2,\",\",f8.2,\",\",f7.2", 120);
      break;
    default:
      set_text(m.data_units, "nT ; nT ; nT ; nT ; nT");
      set_text(m.data_label, "Bx ; By ; Bz ; Dx ; Dy");
      set_text(o.sub_title, "Step 7: Data in SRV system [nT] + separated DC" + suffix(run));
      set_text(m.data_coordinate_system, "SRV");
      set_text(m.data_format, "(E13.6,1x,E13.6,1x,E13.6,1x,E13.6,1x,E13.6)");
      // Five components have to agree in four places: this dimension, run.ncomp, and the number of
      // fields in data_format and in ou_data_format.
      m.data_dimension[0] = 5;
      run.ncomp = 5;
      run.ou_data_format =
          rt::fit("E13.6,\",\",E13.6,\",\",E13.6,\",\",E13.6,\",\",E13.6", 120);
      break;
  }
}

void set_processing_constants(Run& run) {
  // Levels 1, 2 and 6 return here, so their output keeps the filter and kernel constants already
  // in const_data.
  if (run.cal_step != 3 && run.cal_step != 4 && run.cal_step != 5 && run.cal_step != 7) return;
  auto& c = zsf::const_data;
  c.frequency_filter_min = run.f1;
  c.frequency_filter_max = run.f2;
  c.frequency_cut_off = run.fc;
  c.frequency_detrend = run.fdet;
  c.calib_kernel_size = run.n_kern;
  c.calib_shift_size = run.n_shift;
}

// Prints the shared header as it stands, so it shows the final values just when called after the
// other steps.
void list_new_header() {
  const auto& m = zsf::manda_param;
  auto t = [](const std::string& s) { return rt::trim_right(s); };
  empty_line();
  rt::print("new measurement_type      =", t(m.measurement_type));
  rt::print("new data_fill_val.        =", t(m.data_fill_value));
  rt::print("new data_form             =", t(m.data_form));
  rt::print("new data_format           =", t(m.data_format));
  rt::print("new data_dimension        =", m.data_dimension[0], m.data_dimension[1]);
  rt::print("new data_type             =", t(m.data_type));
  rt::print("new data_label            =", t(m.data_label));
  rt::print("new data_units            =", t(m.data_units));
  rt::print("new coordinate            =", t(m.data_coordinate_system));
  rt::print("new block number          =", m.block_number);
  empty_line();
  empty_line();
  rt::print("new sub_title=     ", t(zsf::optio_param.sub_title));
  empty_line();
  rt::print("List of all output constant_data :");
  dash_line(32);
  empty_line();
  zsf::zsf_w_const_data(console_unit);
}

}  // namespace

// Needs the answers in run and the input's header already loaded into the zsf globals, which are
// changed in place. Defaults come first, then the counts, then what the level overrides, and the
// listing last.
void modify_metadata(Run& run) {
  empty_line();
  rt::print("MODIFY METADATA....");
  dash_line(19);
  set_common_changes(run);
  count_windows(run);
  set_level_changes(run);
  set_processing_constants(run);
  list_new_header();
}

}  // namespace s300
