// The header of the imported file: the template common to every table, then
// the fields that follow from the table once it is read.
#include <string>
#include <string_view>

#include "programs/import_table/import_table.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace import_table {
namespace {

std::string par(std::string_view text) { return rt::fit(text, zsf::par_len); }

void set_single_line(zsf::text_block& text, std::int32_t& count, std::string_view line) {
  text[0] = rt::fit(line, zsf::txt_len);
  count = 1;
}

void set_descriptions() {
  zsf::zsf_set_default_data_description();
  zsf::zsf_set_default_block_description();
  zsf::zsf_set_default_index_description();
  zsf::zsf_set_default_index_extension_descrip();
}

}  // namespace

void set_common_param() {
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
  m.data_format = par("(3e15.6)");
  m.data_form = par("Vector");
  m.data_dimension = {3, 3};
  m.data_representation = par("xyz Cartesian");
  m.data_fill_value = par("1.e30");
  zsf::optional_param& o = zsf::optio_param;
  o.discipline_name = par("Space and  Magnetospheric Physics");
  o.experiment_pi_name = par("No");
  o.experiment_pi_mail = par("Unknown");
  set_descriptions();
  set_single_line(o.mission_description, o.mi_de, "No description");
}

void complete_header(const Run& run) {
  zsf::mandatory_param& m = zsf::manda_param;
  zsf::optional_param& o = zsf::optio_param;
  m.file_name = par(run.out_path);
  o.title = par(std::string(rt::trim_right(m.mission_name)) + " / " + std::string(rt::trim_right(m.experiment_name)));
  o.sub_title =
      par(m.data_units.substr(0, 3) + " in " + std::string(rt::trim_right(m.data_coordinate_system)) + " system");
  // The first block's index, so that the header agrees with the data even
  // when an absolute record 1 differs from the table's first time.
  m.block_first_index = par(run.indexes.front());
  m.block_last_index = par(run.indexes.back());
  set_descriptions();
  set_single_line(o.experiment_description, o.ex_de, "No description");
}

}  // namespace import_table
