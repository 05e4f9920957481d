// One header file: the opening lines, the metadata blocks, the banner of the
// variable section and the variable blocks.
#include <string>

#include "programs/export_wave_meta/export_wave_meta.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace export_wave_meta {
namespace {

constexpr int unit = cef_output_file_unit;

// Checks after each line, so a failed write ends the run with the path in the message. The block
// writers below make no such check; the one after the flush in write_wave_header follows them.
void put_line(const std::string& path, const std::string& line) {
  rt::units::write_line(unit, line);
  if (rt::units::write_failed(unit)) rt::io_failure("export_wave_meta: writing the header file " + path + " failed");
}

void write_metadata(const std::vector<MetaBlock>& blocks) {
  cef::cef_meta dummy_cef_meta;
  for (const MetaBlock& b : blocks) {
    // One record serves all blocks. Without the clearing, PROCESSING_LEVEL, with one entry, would
    // still carry entries 2 to 5 of DATASET_DESCRIPTION.
    cef::u_cef_clear_meta(dummy_cef_meta);
    dummy_cef_meta.name = rt::fit(b.name, cef::field_len);
    if (!b.value_type.empty()) dummy_cef_meta.value_type = rt::fit(b.value_type, cef::field_len);
    for (std::size_t i = 0; i < b.entries.size(); ++i) dummy_cef_meta.entry.at(i) = rt::fit(b.entries[i], cef::field_len);
    cef::w_cef_meta(unit, dummy_cef_meta);
  }
}

void write_variables(const std::vector<VariableBlock>& blocks, const std::string& dataset) {
  cef::cef_parameter dummy_cef_var;
  for (const VariableBlock& b : blocks) {
    cef::u_cef_clear_var(dummy_cef_var);
    dummy_cef_var.parameter_id = rt::fit(b.parameter_id, cef::field_len);
    dummy_cef_var.dataset_id = rt::fit(dataset, cef::field_len);
    // Each attribute names its target field by member pointer; fields a block does not list stay
    // as the clearing left them.
    for (const Attribute& a : b.attributes) dummy_cef_var.*a.field = rt::fit(a.value, cef::field_len);
    cef::w_cef_parameter(unit, dummy_cef_var);
  }
}

}  // namespace

// No separator is added: "out/" gives out/C1_CH_ZRV_DWF_NBR.ceh, but "out" gives
// outC1_CH_ZRV_DWF_NBR.ceh.
std::string header_file_path(std::string_view dir, const FileTexts& t) {
  const std::string path = std::string(rt::trim_right(dir)) + "C" + t.sat_num + "_CH_ZRV_DWF_" + t.header_name + ".ceh";
  return std::string(rt::trim_right(rt::fit(path, 255)));
}

void write_wave_header(std::string_view dir, std::int32_t choice, int sat) {
  const FileTexts texts = file_texts(choice, sat);
  const std::string path = header_file_path(dir, texts);
  if (!rt::units::open_write(unit, path))
    rt::io_failure("export_wave_meta: cannot open the header file " + path + " for writing");
  put_line(path, std::string(validation_mark));
  put_line(path, "!");
  write_metadata(metadata_blocks(texts));
  // The middle banner line has the same width as the rows: 1 + 67 + 12 characters make 80.
  const std::string bang_row(80, '!');
  for (const std::string& line : {std::string("!"), bang_row, "!" + std::string(67, ' ') + "Variables  !", bang_row,
                                  std::string("!")})
    put_line(path, line);
  write_variables(variable_blocks(texts), dataset_id(texts));
  // Flushed before the last check, so that an error showing up only when buffered text goes out is
  // still reported, and before the unit is closed for the next spacecraft.
  rt::units::flush(unit);
  if (rt::units::write_failed(unit)) rt::io_failure("export_wave_meta: writing the header file " + path + " failed");
  rt::units::close(unit);
}

}  // namespace export_wave_meta
