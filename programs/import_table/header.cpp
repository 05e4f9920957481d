// The header of the imported file: the template common to every table, then
// the fields that follow from the table once it is read.
#include <string>
#include <string_view>

#include "programs/import_table/import_table.hpp"
#include "programs/vectime_header/vectime_header.hpp"
#include "runtime/runtime.hpp"
#include "zsf/zsf.hpp"

namespace import_table {

using vectime_header::par;
using vectime_header::set_descriptions;
using vectime_header::set_single_line;

void set_common_param() {
  vectime_header::set_vector_template();
  zsf::optio_param.experiment_pi_mail = par("Unknown");
  set_descriptions();
  set_single_line(zsf::optio_param.mission_description, zsf::optio_param.mi_de, "No description");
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
