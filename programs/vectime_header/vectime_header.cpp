/*
 * Fills the global header records of zsf with the values shared by files of 3-component vectors
 * indexed by time. set_vector_template starts from the library's defaults and overwrites them, so
 * values particular to one file have to be set after it.
 */
#include "programs/vectime_header/vectime_header.hpp"

#include "runtime/runtime.hpp"
#include "time/timelib.hpp"

namespace vectime_header {

std::string par(std::string_view text) { return rt::fit(text, zsf::par_len); }

// Lines after the first keep their old content; only the count excludes them.
void set_single_line(zsf::text_block& text, std::int32_t& count, std::string_view line) {
  text[0] = rt::fit(line, zsf::txt_len);
  count = 1;
}

// set_vector_template does not call this; the caller does.
void set_descriptions() {
  zsf::zsf_set_default_data_description();
  zsf::zsf_set_default_block_description();
  zsf::zsf_set_default_index_description();
  zsf::zsf_set_default_index_extension_descrip();
}

std::string set_vector_template() {
  // Must come first, or the defaults would replace the values set below.
  zsf::zsf_set_default_init();
  std::string credate(timelib::datiso_length, ' ');
  timelib::gdatiso(credate);
  zsf::mandatory_param& m = zsf::manda_param;
  m.file_creation_date = par(credate);
  m.file_class = par("VecTime");
  m.file_format_version = par("Kestan_Format_File V 2.3");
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
  // Three values of 15 characters follow the 27 of the index: 72 a line.
  m.data_format = par("(3e15.6)");
  m.data_form = par("Vector");
  m.data_dimension = {3, 3};
  m.data_representation = par("xyz Cartesian");
  m.data_fill_value = par("1.e30");
  zsf::optional_param& o = zsf::optio_param;
  o.discipline_name = par("Space and  Magnetospheric Physics");
  o.experiment_pi_name = par("No");
  return credate;
}

}  // namespace vectime_header
