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
#include "runtime/stop.hpp"
#include "signal/signal_lib.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace s300 {

namespace {

std::string& index_at(int32_t pos) { return win.data_index[static_cast<std::size_t>(pos - 1)]; }

int32_t step_in_ms() {
  const double ms = 1000.0 / run.sample_rate + 0.5;
  if (!(ms > -2147483648.0 && ms < 2147483647.0)) {
    empty_line();
    rt::put(" -> ERROR s300_unfold: SAMPLE_RATE OF INPUT FILE NOT VALID ***");
    rt::put(" -> PROGRAM ABORTED !!!");
    rt::stop_error(error_stop);
  }
  return static_cast<int32_t>(ms);
}

void start_conversion(WindowResult& res) {
  win.in_file_unit = in_unit;
  win.index_extension_length = zsf::manda_param.index_extension_length;
  win.imsres = step_in_ms();
  const std::int64_t tm_span = std::int64_t{run.tm_range_max} - run.tm_range_min;
  res.dyna = (run.vo_range_max - run.vo_range_min) / static_cast<float>(tm_span);
  res.tm_offset = (run.vo_range_max + run.vo_range_min) / 2.0f;
  rt::print("dyna,tm_offset=", res.dyna, res.tm_offset);
  win.k_block = 0;
  win.i_block = 0;
  run.o_block = 0;
  win.ierrtime = 0;
  win.i_win = 1;
  win.fill_val_int = -999999;
}

int32_t stamp_position() { return run.cal_step == 6 ? run.n_kern / 2 : tab.i1; }

// Moves the window by n_shift lines and reads the new ones. False when the
// input ended.
bool refill_window() {
  const int32_t n = run.n_kern;
  const int32_t keep = n - run.n_shift;
  for (int32_t i = 1; i <= keep; ++i) {
    for (int32_t r = 1; r <= 8; ++r) sig::data_at(win, r, i) = sig::data_at(win, r, i + run.n_shift);
    index_at(i) = index_at(i + run.n_shift);
    win.data_exind[static_cast<std::size_t>(i - 1)] = win.data_exind[static_cast<std::size_t>(i + run.n_shift - 1)];
  }
  for (int32_t i = keep + 1; i <= n; ++i) {
    win.i = i;
    win.int_block.fill(win.fill_val_int);
    sig::r_zsf_data_block_int(win);
    if (sig::data_ended(win)) return false;
    ++win.i_block;
    if (rt::len_trim(win.nor_index) == 0) {
      rt::print("nor_index vide");
      rt::stop_error(error_stop);
    }
    sig::test_blk_cont(win.nor_index, win.imsres, win.ierrtime);
    if (win.ierrtime == 0) {
      sig::store_window_line(win, i);
      continue;
    }
    rt::print("data gap at ", win.nor_index);
    win.k_block = 1;
    sig::store_window_line(win, 1);
    sig::read_n_cont_vectors(win, n);
    return !sig::data_ended(win);
  }
  return true;
}

void detail_switch(bool pr_out) {
  if (win.i_win == 11) {
    empty_line();
    rt::print("/// no more details on windows calibration after i_win=10 ///");
    empty_line();
  }
  if (!pr_out) return;
  empty_line();
  rt::put(" Processing of calibration window #" + rt::fmt::edit_i(win.i_win, 3));
  rt::put(" " + std::string(39, '-'));
  empty_line();
}

void write_window() {
  if (run.cal_step == 6) {
    write_output_line(run.n_kern / 2, tab.i1, 3);
    run.last_index = index_at(run.n_kern / 2);
    return;
  }
  for (int32_t j = 1; j <= run.n_shift; ++j) write_output_line(tab.i1 + j - 1, tab.i1 + j - 1, run.ncomp);
  run.last_index = index_at(tab.i2);
}

void loop_banner() {
  std::string pattern;
  for (int k = 0; k < 22; ++k) pattern += "=-";
  timelib::print_date_time("    beginning of big calibration lopp");
  rt::print(" ");
  rt::print(pattern);
  rt::print("Big loop on ", run.n_win, " calibration window");
  rt::print(pattern);
}

}  // namespace

void process_all_windows() {
  WindowResult res;
  start_conversion(res);
  run.first_index = rt::fit("None", 27);
  run.last_index = rt::fit("None", 27);

  // A window smaller than the kernel holds every line the input has.
  sig::read_n_cont_vectors(win, std::min(run.n_kern, win.n_positions));
  if (sig::data_ended(win)) {
    empty_line();
    rt::put(" -> WARNING : s300_unfold: EOF REACHED ***");
    rt::put("    during first window, so output empty file !!");
    run.o_block = 0;
    return;
  }
  run.first_index = index_at(stamp_position());
  rt::print("first index      : ", rt::trim_right(run.first_index));
  loop_banner();

  for (int32_t i_win = 1; i_win <= run.n_win; ++i_win) {
    win.i_win = i_win;
    if (i_win > 1 && !refill_window()) break;
    const bool pr_out = i_win <= 10;
    detail_switch(pr_out);
    process_window(res, pr_out);
    write_window();
  }

  timelib::print_date_time("    End       of big calibration lopp");
  empty_line();
  rt::print("All blocks are read and written");
  dash_line(31);
  rt::print("Deallocate all arays");
  release_window_arrays();
  rt::print("Deallocation done");
  timelib::print_date_time("End of part IV");
}

}  // namespace s300
