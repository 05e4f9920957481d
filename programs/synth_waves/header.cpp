// The header of the simulated file: the template common to the three kinds,
// then, once the data exist, the block fields and the generator's fields.
#include <string>
#include <string_view>

#include "programs/synth_waves/synth_waves.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace synth {
namespace {

std::string par(std::string_view text) { return rt::fit(text, zsf::par_len); }

void set_single_line(zsf::text_block& text, std::int32_t& count, std::string_view line) {
  text[0] = rt::fit(line, zsf::txt_len);
  count = 1;
}

// The four standard description texts, from the mandatory parameters.
void set_descriptions() {
  zsf::zsf_set_default_data_description();
  zsf::zsf_set_default_block_description();
  zsf::zsf_set_default_index_description();
  zsf::zsf_set_default_index_extension_descrip();
}

}  // namespace

void set_common_param(Run& run) {
  zsf::zsf_set_default_init();
  run.credate = std::string(timelib::datiso_length, ' ');
  timelib::gdatiso(run.credate);
  zsf::mandatory_param& m = zsf::manda_param;
  m.file_creation_date = par(run.credate);
  m.file_class = par("VecTime");
  m.file_format_version = par("Kestan_Format_File V 2.3");
  m.mission_name = par("IMAGINE");
  m.observatory_name = par("Ima_obs");
  m.observatory_number = 1;
  m.experiment_mode = par("Normal");
  m.index_label = par("Time");
  m.index_type = par("STR");
  m.index_units = par("ISO_TIME");
  m.index_format = par("(a27)");
  m.index_form = par("Scalar");
  m.index_dimension = 1;
  m.index_properties = par("Regularly Spaced");
  m.index_extension_label = par("No");
  m.index_extension_type = par("STR");
  m.index_extension_units = par("None");
  m.index_extension_format = par("None");
  m.index_extension_length = 0;
  m.data_type = par("FLT");
  m.data_format = par("(3e15.6)");
  m.data_form = par("Vector");
  m.data_dimension = {3, 3};
  m.data_representation = par("xyz Cartesian");
  m.data_fill_value = par("1.e30");
  zsf::optional_param& o = zsf::optio_param;
  o.discipline_name = par("Space and  Magnetospheric Physics");
  o.experiment_pi_name = par("No");
  o.experiment_pi_mail = par(contact_mail);
  set_descriptions();
  set_single_line(o.mission_description, o.mi_de, "Imaginary mission");
}

void complete_header(const Run& run) {
  const Generator& gen = *run.gen;
  zsf::mandatory_param& m = zsf::manda_param;
  m.block_number = run.nbp;
  m.block_first_index = par(zsf::data_index(1));
  m.block_last_index = par(zsf::data_index(run.nbp));
  zsf::optio_param.time_resolution = static_cast<double>(run.deltat);
  zsf::const_data.sample_rate = static_cast<double>(1.0f / run.deltat);
  m.file_name = par(gen.path);
  m.experiment_name = par(gen.experiment_name);
  m.instrument_type = par(gen.instrument_type);
  m.measurement_type = par(gen.measurement_type);
  m.data_label = par(gen.data_label);
  m.data_units = par(gen.data_units);
  m.data_coordinate_system = par("GSE");
  zsf::optional_param& o = zsf::optio_param;
  if (!gen.title.empty()) o.title = par(gen.title);
  o.sub_title = par(gen.sub_title);
  set_descriptions();
  set_single_line(o.experiment_description, o.ex_de, gen.experiment_description);
}

}  // namespace synth
