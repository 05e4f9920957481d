// The OPTIONAL_PARAMETERS section: single values and the eight description
// texts.
#include <string>
#include <string_view>

#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/units.hpp"
#include "zsf/internal.hpp"
#include "zsf/lib_rw_zsf.hpp"

namespace zsf {
namespace {

using detail::par_line;
using detail::trimmed;

// Pointers to members let one loop in the writer and one in the reader serve the texts; the record
// itself is supplied only at the point of use.
struct text_entry {
  std::string_view keyword;
  text_block optional_param::*lines;
  std::int32_t optional_param::*count;
};

// The writer puts the texts out in this order and the reader asks for them in it. A text added to
// optional_param needs its row here, or neither direction handles it.
constexpr text_entry text_entries[] = {
    {"MISSION_DESCRIPTION", &optional_param::mission_description, &optional_param::mi_de},
    {"EXPERIMENT_DESCRIPTION", &optional_param::experiment_description, &optional_param::ex_de},
    {"INDEX_DESCRIPTION", &optional_param::index_description, &optional_param::in_de},
    {"INDEX_EXTENSION_DESCRIP", &optional_param::index_extension_descrip, &optional_param::ie_de},
    {"DATA_DESCRIPTION", &optional_param::data_description, &optional_param::da_de},
    {"BLOCK_DESCRIPTION", &optional_param::block_description, &optional_param::bl_de},
    {"FILE_ANOMALIES", &optional_param::file_anomalies, &optional_param::fi_an},
    {"HISTORY", &optional_param::history, &optional_param::bl_hi},
};

// Used by the writer alone: zsf_r_optio_param names its text fields one by one, so a new field has
// to be added in both places.
struct string_entry {
  std::string_view keyword;
  std::string optional_param::*field;
};

constexpr string_entry string_entries[] = {
    {"TIME_SPAN_FROM", &optional_param::time_span_from},
    {"TIME_SPAN_TO", &optional_param::time_span_to},
    {"TITLE", &optional_param::title},
    {"SUB_TITLE", &optional_param::sub_title},
    {"DISCIPLINE_NAME", &optional_param::discipline_name},
    {"EXPERIMENT_PI_NAME", &optional_param::experiment_pi_name},
    {"EXPERIMENT_PI_MAIL", &optional_param::experiment_pi_mail},
};

void write_text_block(int ifc, const text_entry& e) {
  optional_param& o = optio_param;
  rt::units::write_line(ifc, "");
  rt::units::write_line(ifc, par_line(e.keyword, "TXT") + "{");
  std::int32_t& count = o.*e.count;
  const text_block& lines = o.*e.lines;
  if (count <= 0) {
    rt::units::write_line(ifc, "None.}");
    count = 1;
    return;
  }
  const std::int32_t n = count > txt_lin ? txt_lin : count;  // never past the last line held
  // The last line is held back because it has to carry the closing brace. With n = 3 the loop
  // writes elements 0 and 1; with n = 1 it writes nothing.
  for (std::int32_t k = 0; k + 1 < n; ++k) rt::units::write_line(ifc, trimmed(lines[static_cast<std::size_t>(k)]));
  std::string last(trimmed(lines[static_cast<std::size_t>(n - 1)]));
  // A brace already there is not doubled: "abc" becomes "abc}", "abc}" stays as it is, and a blank
  // last line becomes "}". Testing empty() first keeps back() off an empty string.
  if (last.empty() || last.back() != '}') last += '}';
  rt::units::write_line(ifc, last);
}

}  // namespace

void zsf_w_optio_param(int ifc) {
  optional_param& o = optio_param;
  rt::units::write_line(ifc, detail::dash_separator());
  rt::units::write_line(ifc, "START OPTIONAL_PARAMETERS");
  rt::units::write_line(ifc, "");
  // The reset value 1.0e30 is not below the marker, so an unset resolution gets no line; 0.0 is
  // written.
  if (o.time_resolution < unset_double)
    rt::units::write_line(ifc, par_line("TIME_RESOLUTION", "DBL") + rt::fmt::edit_e(o.time_resolution, 17, 10));
  if (detail::is(manda_param.file_class, "Spectrogram") && o.frequency_resolution > 0.0)
    rt::units::write_line(ifc,
                          par_line("FREQUENCY_RESOLUTION", "DBL") + rt::fmt::edit_e(o.frequency_resolution, 17, 10));
  for (const string_entry& e : string_entries) {
    const std::string& value = o.*e.field;
    if (!detail::is(value, "undefined")) rt::units::write_line(ifc, par_line(e.keyword, "STR") + std::string(trimmed(value)));
  }
  for (const text_entry& e : text_entries) write_text_block(ifc, e);
  rt::units::write_line(ifc, "");
  rt::units::write_line(ifc, "END OPTIONAL_PARAMETERS");
}

// manda_param.file_class must be filled before this call, since it decides whether
// FREQUENCY_RESOLUTION is looked up. For other classes the field keeps the marker given by the
// reset.
void zsf_r_optio_param(int ifc) {
  zsf_set_default_optio_param();
  optional_param& o = optio_param;
  o.time_resolution = get_paramd("TIME_RESOLUTION", ifc);
  if (detail::is(manda_param.file_class, "Spectrogram")) o.frequency_resolution = get_paramd("FREQUENCY_RESOLUTION", ifc);
  o.time_span_from = rt::fit(trimmed(get_paramc("TIME_SPAN_FROM", ifc)), span_len);
  o.time_span_to = rt::fit(trimmed(get_paramc("TIME_SPAN_TO", ifc)), span_len);
  o.title = get_paramc("TITLE", ifc);
  o.sub_title = get_paramc("SUB_TITLE", ifc);
  o.discipline_name = get_paramc("DISCIPLINE_NAME", ifc);
  o.experiment_pi_name = get_paramc("EXPERIMENT_PI_NAME", ifc);
  o.experiment_pi_mail = get_paramc("EXPERIMENT_PI_MAIL", ifc);
  // get_paramt returns the whole block and gives the line count through n, so text and count are
  // replaced together.
  for (const text_entry& e : text_entries) {
    std::int32_t n = 0;
    o.*e.lines = get_paramt(e.keyword, ifc, n);
    o.*e.count = n;
  }
}

}  // namespace zsf
