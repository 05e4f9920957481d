// The outputs: each input's header read back from its temporary file (the
// file then deleted), the block fields and history of the common grid, the
// index texts of the reference and the input's aligned vectors.
#include <string>
#include <utility>

#include "programs/sync_quad_series/sync_quad_series.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace sync_quad_series {
namespace {

void read_back_header(Run& run, std::size_t k) {
  const int unit = temp_unit(k);
  zsf::zsf_r_metadata(unit, temp_name(k));
  zsf::zsf_r_const_data(unit);  // output k carries input k's constants
  run.temp.remove(k);
}

void set_grid_fields(const Run& run, const Input& ref) {
  zsf::mandatory_param& m = zsf::manda_param;
  m.block_number = run.nbpint;
  m.block_first_index = rt::fit(ref.datiso(1), zsf::par_len);
  m.block_last_index = rt::fit(ref.datiso(run.nbpint), zsf::par_len);
  m.file_creation_date = rt::fit(run.credate, zsf::par_len);
  zsf::optio_param.time_resolution = static_cast<double>(ref.dt);
  zsf::zsf_update_history(run.credate, "sync_quad_series");
}

void write_output(Run& run, std::size_t k) {
  Input& in = run.in[k];
  Input& ref = run.in[static_cast<std::size_t>(run.iref - 1)];
  read_back_header(run, k);
  set_grid_fields(run, ref);
  if (in.extension) {
    if (static_cast<std::int32_t>(k + 1) != run.iref) extension_on_grid(run, k);
    std::swap(zsf::status, in.status);
    std::swap(zsf::phase, in.phase);
  }
  std::swap(zsf::data_index, ref.datiso);
  std::swap(zsf::r_data_vector, in.vectim);
  zsf::zsf_w_file(file_unit(k), in.file_out);
  std::swap(zsf::data_index, ref.datiso);
  // Input k is written: its arrays are no longer needed.
  zsf::r_data_vector.release();
  zsf::status.release();
  zsf::phase.release();
}

}  // namespace

void write_outputs(Run& run) {
  rt::print("create 4 ZSF vectime file time aligned");
  run.credate.assign(timelib::datiso_length, ' ');
  timelib::gdatiso(run.credate);
  for (std::size_t k = 0; k < 4; ++k) write_output(run, k);
}

}  // namespace sync_quad_series
