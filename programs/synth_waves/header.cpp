// The header of the simulated file: the template common to the three kinds,
// then, once the data exist, the block fields and the generator's fields.
#include <string>
#include <string_view>

#include "programs/synth_waves/synth_waves.hpp"
#include "programs/vectime_header/vectime_header.hpp"
#include "runtime/runtime.hpp"
#include "zsf/zsf.hpp"

namespace synth {

using vectime_header::par;
using vectime_header::set_descriptions;
using vectime_header::set_single_line;

// Fills the global ZSF parameter blocks in two passes. set_common_param lays down the template and
// the fixed values; complete_header needs run.gen, run.nbp and run.deltat set and the time tags
// written, so it follows the generator.
void set_common_param(Run& run) {
  // The template comes first so that it cannot overwrite the values assigned below.
  run.credate = vectime_header::set_vector_template();
  zsf::mandatory_param& m = zsf::manda_param;
  m.mission_name = par("IMAGINE");
  m.observatory_name = par("Ima_obs");
  m.observatory_number = 1;
  m.experiment_mode = par("Normal");
  zsf::optional_param& o = zsf::optio_param;
  o.experiment_pi_mail = par(contact_mail);
  set_descriptions();
  set_single_line(o.mission_description, o.mi_de, "Imaginary mission");
}

void complete_header(const Run& run) {
  const Generator& gen = *run.gen;
  zsf::mandatory_param& m = zsf::manda_param;
  m.block_number = run.nbp;
  // Samples count from 1, so the last tag sits at run.nbp.
  m.block_first_index = par(zsf::data_index(1));
  m.block_last_index = par(zsf::data_index(run.nbp));
  zsf::optio_param.time_resolution = static_cast<double>(run.deltat);
  // The division is done in single precision and only then widened; a step of 0.04 s gives about
  // 25 samples per second.
  zsf::const_data.sample_rate = static_cast<double>(1.0f / run.deltat);
  m.file_name = par(gen.path);
  m.experiment_name = par(gen.experiment_name);
  m.instrument_type = par(gen.instrument_type);
  m.measurement_type = par(gen.measurement_type);
  m.data_label = par(gen.data_label);
  m.data_units = par(gen.data_units);
  m.data_coordinate_system = par("GSE");
  zsf::optional_param& o = zsf::optio_param;
  // A generator without a title leaves o.title as it was.
  if (!gen.title.empty()) o.title = par(gen.title);
  o.sub_title = par(gen.sub_title);
  set_descriptions();
  set_single_line(o.experiment_description, o.ex_de, gen.experiment_description);
}

}  // namespace synth
