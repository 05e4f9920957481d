// The output header: the input's header with the new block count, first and
// last index and a history line naming the program.
#include <string>

#include "programs/extract_window/extract_window.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace extract_window {

void update_header(const Run& run) {
  zsf::mandatory_param& m = zsf::manda_param;
  rt::put("");
  rt::print("old block number=", m.block_number);
  m.block_number = run.i;
  rt::print("new block number=", m.block_number);
  rt::put("");
  rt::print("old block_first_index=", m.block_first_index);
  rt::print("old block_last_index =", m.block_last_index);
  m.block_first_index = rt::fit(run.newb1, zsf::par_len);
  m.block_last_index = rt::fit(run.newb2, zsf::par_len);
  rt::print("new block_first_index=", m.block_first_index);
  rt::print("new block_last_index =", m.block_last_index);
  std::string credate(time_length, ' ');
  timelib::gdatiso(credate);
  zsf::zsf_update_history(credate, "ZEV_extract_window");
}

// Both outputs are closed only once the header is known to be written whole:
// a failure before leaves them open, and the stop removes them.
void write_header(const Run& run) {
  zsf::zsf_w_metadata(output_unit, run.file2);
  zsf::zsf_w_const_data(output_unit);
  rt::units::flush(output_unit);
  if (rt::units::write_failed(output_unit))
    rt::io_failure("extract_window: writing the output file " + std::string(rt::trim_right(run.file2)) + " failed");
  rt::units::close(output_unit);
  rt::units::close(data_unit);
}

}  // namespace extract_window
