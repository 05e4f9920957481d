// Stage IV: the window loop. Each window of n_kern contiguous lines is
// processed whole; its central n_shift samples (one line at level 6) go to
// the scratch file, then the window advances by n_shift lines.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "programs/s300_unfold/s300_unfold.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/list_output.hpp"
#include "runtime/program_kit.hpp"
#include "signal/signal_lib.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace s300 {

// Settings for the window readers in sig. The fill value must stay equal to the fill_val_int that
// start_conversion sets.
sig::WindowRules window_rules() {
  return {
      .values = sig::WindowRules::Values::integers,
      .ext_index_length = 120,
      .fill_value = -999999,
      .eof_warning = "*   Warning ! eof reached on unit ",
      .end_line_warning = "*   Warning ! end of indexed data on unit ",
      .no_z_stop = no_z_aborted_text,
      .end_report = " -> WARNING : s300_unfold: ",
      .end_report_counts_blocks = true,
      .unreadable_values = "",
      .no_continuity_test = "",
  };
}

namespace {

std::string& index_at(Run& run, int32_t pos) { return run.win.data_index[static_cast<std::size_t>(pos - 1)]; }

// Line spacing in whole milliseconds, rounded by adding 0.5 and truncating: 25 Hz gives 40.5,
// hence 40.
int32_t step_in_ms(Run& run) {
  const double ms = 1000.0 / run.sample_rate + 0.5;
  // Written as a negated test so that a NaN, which fails both comparisons, also aborts; a zero
  // rate gives infinity and aborts too.
  if (!(ms > -2147483648.0 && ms < 2147483647.0))
    rt::abort_with({"", " -> ERROR s300_unfold: SAMPLE_RATE OF INPUT FILE NOT VALID ***", " -> PROGRAM ABORTED !!!"},
                   aborted_text);
  return static_cast<int32_t>(ms);
}

// Has to run before the first read, since the readers work on the unit, time step, fill value and
// counters set here in run.win.
void start_conversion(Run& run, WindowResult& res) {
  run.win.in_file_unit = in_unit;
  run.win.index_extension_length = zsf::manda_param.index_extension_length;
  run.win.imsres = step_in_ms(run);
  // Widened before subtracting, as the difference of two 32-bit limits can overflow. With -8 to 8
  // V and -2048 to 2048 counts, dyna is 16/4096 = 0.00390625 V per count and tm_offset is 0.
  const std::int64_t tm_span = std::int64_t{run.tm_range_max} - run.tm_range_min;
  res.dyna = (run.vo_range_max - run.vo_range_min) / static_cast<float>(tm_span);
  res.tm_offset = (run.vo_range_max + run.vo_range_min) / 2.0f;
  rt::print("dyna,tm_offset=", res.dyna, res.tm_offset);
  run.win.k_block = 0;
  run.win.i_block = 0;
  run.o_block = 0;
  run.win.ierrtime = 0;
  run.win.i_win = 1;
  run.win.fill_val_int = -999999;
}

// Must agree with the first line write_window writes. With n_kern 8 and n_shift 4, level 1 starts
// at position 3 and level 6 uses position 4.
int32_t stamp_position(const Run& run) { return run.cal_step == 6 ? run.n_kern / 2 : run.tab.i1; }

// Moves the window by n_shift lines and reads the new ones. False when the
// input ended.
bool refill_window(Run& run) {
  const int32_t n = run.n_kern;
  const int32_t keep = n - run.n_shift;
  if (keep > 0) {
    // The kept columns move whole (a column is one line's data_rows values).
    (void)sig::data_at(run.win, 8, n);
    auto& v = run.win.data_vec;
    const auto rows = static_cast<std::ptrdiff_t>(run.win.data_rows);
    // The destination starts before the source, so a forward copy is right even where the two
    // overlap. With n_kern 8 and n_shift 4, columns 5 to 8 land in 1 to 4.
    std::copy(v.begin() + run.n_shift * rows, v.begin() + (run.n_shift + keep) * rows, v.begin());
  }
  for (int32_t i = 1; i <= keep; ++i) {
    index_at(run, i) = index_at(run, i + run.n_shift);
    run.win.data_exind[static_cast<std::size_t>(i - 1)] = run.win.data_exind[static_cast<std::size_t>(i + run.n_shift - 1)];
  }
  for (int32_t i = keep + 1; i <= n; ++i) {
    run.win.i = i;
    // Reset before each read, so that a value the reader leaves unset is fill and not the previous
    // line's.
    run.win.int_block.fill(run.win.fill_val_int);
    sig::r_zsf_data_block_int(run.win);
    if (sig::data_ended(run.win)) return false;
    ++run.win.i_block;
    if (rt::len_trim(run.win.nor_index) == 0) rt::abort_with({rt::list_line("nor_index vide")}, aborted_text);
    sig::test_blk_cont(run.win.nor_index, run.win.imsres, run.win.ierrtime);
    if (run.win.ierrtime == 0) {
      sig::store_window_line(run.win, i);
      continue;
    }
    rt::print("data gap at ", run.win.nor_index);
    run.win.k_block = 1;
    sig::store_window_line(run.win, 1);
    sig::read_n_cont_vectors(run.win, n);
    return !sig::data_ended(run.win);
  }
  return true;
}

void detail_switch(Run& run, bool pr_out) {
  if (run.win.i_win == 11) {
    empty_line();
    rt::print("/// no more details on windows calibration after i_win=10 ///");
    empty_line();
  }
  if (!pr_out) return;
  empty_line();
  rt::put(" Processing of calibration window #" + rt::fmt::edit_i(run.win.i_win, 3));
  rt::put(" " + std::string(39, '-'));
  empty_line();
}

// Each call overwrites last_index, so it ends as the last line written even when a later refill
// fails.
void write_window(Run& run) {
  if (run.cal_step == 6) {
    write_output_line(run, run.n_kern / 2, run.tab.i1, 3);
    run.last_index = index_at(run, run.n_kern / 2);
    return;
  }
  for (int32_t j = 1; j <= run.n_shift; ++j) write_output_line(run, run.tab.i1 + j - 1, run.tab.i1 + j - 1, run.ncomp);
  run.last_index = index_at(run, run.tab.i2);
}

void loop_banner(Run& run) {
  std::string pattern;
  for (int k = 0; k < 22; ++k) pattern += "=-";
  timelib::print_date_time("    beginning of big calibration lopp");
  rt::print(" ");
  rt::print(pattern);
  rt::print("Big loop on ", run.n_win, " calibration window");
  rt::print(pattern);
}

}  // namespace

// n_win is only an upper limit: the loop stops early when the data end. Both indexes stay "None"
// if the first window cannot be filled.
void process_all_windows(Run& run) {
  WindowResult res;
  start_conversion(run, res);
  run.first_index = rt::fit("None", 27);
  run.last_index = rt::fit("None", 27);

  // A window smaller than the kernel holds every line the input has.
  sig::read_n_cont_vectors(run.win, std::min(run.n_kern, run.win.n_positions));
  if (sig::data_ended(run.win)) {
    empty_line();
    rt::put(" -> WARNING : s300_unfold: EOF REACHED ***");
    rt::put("    during first window, so output empty file !!");
    run.o_block = 0;
    return;
  }
  // Copied before the loop, because the first refill shifts data_index.
  run.first_index = index_at(run, stamp_position(run));
  rt::print("first index      : ", rt::trim_right(run.first_index));
  loop_banner(run);

  for (int32_t i_win = 1; i_win <= run.n_win; ++i_win) {
    run.win.i_win = i_win;
    // Window 1 was loaded above. A window that cannot be completed is left before processing, so
    // none of its lines are written.
    if (i_win > 1 && !refill_window(run)) break;
    const bool pr_out = i_win <= 10;
    detail_switch(run, pr_out);
    process_window(run, res, pr_out);
    write_window(run);
  }

  timelib::print_date_time("    End       of big calibration lopp");
  empty_line();
  rt::print("All blocks are read and written");
  dash_line(31);
  rt::print("Deallocate all arays");
  release_window_arrays(run);
  rt::print("Deallocation done");
  timelib::print_date_time("End of part IV");
}

}  // namespace s300
