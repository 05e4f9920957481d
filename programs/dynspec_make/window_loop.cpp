// The loop that moves the window over the input's data lines: the first
// fill, then for each window the shift by n_shift samples and the refill,
// restarted at a gap, and the spectrum of the window.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "programs/dynspec_make/dynspec.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "runtime/program_kit.hpp"
#include "signal/signal_lib.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace dynspec {

namespace {

bool starts_data_end(const Run& run) { return sig::data_ended(run.win); }

// Shifts the window by n_shift samples and reads the new ones. Returns false
// when the data ended before the window was full again.
bool shift_and_refill(Run& run) {
  const std::size_t keep = static_cast<std::size_t>(run.n_kern - run.n_shift);
  const std::size_t from = static_cast<std::size_t>(run.n_shift);
  std::copy(run.win.data_vec.begin() + static_cast<std::ptrdiff_t>(from * ncomp1),
            run.win.data_vec.begin() + static_cast<std::ptrdiff_t>((from + keep) * ncomp1),
            run.win.data_vec.begin());
  std::move(run.win.data_index.begin() + static_cast<std::ptrdiff_t>(from),
            run.win.data_index.begin() + static_cast<std::ptrdiff_t>(from + keep), run.win.data_index.begin());
  std::move(run.win.data_exind.begin() + static_cast<std::ptrdiff_t>(from),
            run.win.data_exind.begin() + static_cast<std::ptrdiff_t>(from + keep), run.win.data_exind.begin());

  for (int32_t i = run.n_kern - run.n_shift + 1; i <= run.n_kern; ++i) {
    run.win.i = i;
    run.win.flt_block.fill(0.0f);
    sig::r_zsf_data_block_flt(run.win);
    if (starts_data_end(run)) return false;
    ++run.win.i_block;
    if (rt::len_trim(run.win.nor_index) == 0)
      rt::abort_with({}, nor_index_empty_text);
    if (run.win.imsres > 0) {
      sig::test_blk_cont(run.win.nor_index, run.win.imsres, run.win.ierrtime);
    } else {
      rt::print(" *** time res < 1 msec. => test_block_continuity impossible");
      run.win.ierrtime = 0;
    }
    if (run.win.ierrtime == 0) {
      sig::store_window_line(run.win, i);
      continue;
    }
    // A gap or a backward time: the window restarts with this line.
    run.win.k_block = 1;
    sig::store_window_line(run.win, 1);
    sig::read_n_cont_vectors(run.win, run.n_kern);
    return !starts_data_end(run);
  }
  return true;
}

void announce_loop(Run& run) {
  run.first_index = run.win.data_index[0];
  rt::print("first index      : ", rt::trim_right(run.first_index));
  const std::string rule = "=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-";
  rt::print(rule);
  rt::print("Big loop on ", run.n_win, " calibration window");
  rt::print(rule);
}

void end_of_loop(Run& run) {
  rt::put("");
  rt::print("All blocks are read and written");
  rt::print(std::string(31, '-'));
  rt::print("Deallocate all arays");
  release_arrays(run);
  rt::print("Deallocation done");
  timelib::print_date_time("End of part IV");
}

}  // namespace

LoopEnd window_loop(Run& run) {
  const int32_t imsres = static_cast<int32_t>(1000.0 / run.sample_rate + 0.5);
  if (imsres <= 0) {
    rt::print("*** time resolution is < 1 msec");
    rt::print("    maybe something will be wrong...");
  }
  rt::print("sample_rate=", run.sample_rate);
  rt::print("time res ms=", imsres);

  run.win.in_file_unit = in_file_unit;
  run.win.index_extension_length = zsf::manda_param.index_extension_length;
  run.win.ncompvec = run.ncompvec;
  run.win.imsres = imsres;
  run.win.k_block = 0;
  run.win.i_block = 0;
  run.o_block = 0;
  run.win.ierrtime = 0;
  run.win.i_win = 1;
  // A window smaller than the kernel holds every line the input has.
  sig::read_n_cont_vectors(run.win, std::min(run.n_kern, run.win.n_positions));
  if (starts_data_end(run)) {
    rt::put("");
    rt::put(" -> WARNING : dynspec_make: EOF REACHED ***");
    rt::put("    during first window, so output empty file !!");
    return LoopEnd::no_data;
  }
  announce_loop(run);

  for (int32_t i_win = 1; i_win <= run.n_win; ++i_win) {
    run.win.i_win = i_win;
    if (i_win > 1 && !shift_and_refill(run)) break;
    run.pr_out = i_win <= 10;
    if (i_win == 11) {
      rt::put("");
      rt::print("/// no more details on windows calibration after i_win=10 ///");
      rt::put("");
    }
    spectrum_of_window(run);
    run.last_index = run.win.data_index[0];
  }
  end_of_loop(run);
  return LoopEnd::done;
}

}  // namespace dynspec
