// The CEF header part: file metadata, INCLUDE lines of the archive's header
// files, nine global metadata blocks and the banner of the data section.
#include <string>
#include <vector>

#include "cef/cef.hpp"
#include "programs/export_dynspec/export_dynspec.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "zsf/zsf.hpp"

namespace export_dynspec {
namespace {

const std::string bang_row(80, '!');

// "!", blanks and a title ending in "!", 80 characters in all.
std::string banner_title(std::string_view title) {
  // The title may have at most 79 characters, because the subtraction is unsigned. "File Metadata
  // !" has 15, so 64 blanks follow the first mark: 1 + 64 + 15 = 80.
  return "!" + std::string(79 - title.size(), ' ') + std::string(title);
}

void put_line(const Run& run, const std::string& line) {
  rt::units::write_line(cef_unit, line);
  // The unit is asked after each line, so a failed write is reported with the output path instead
  // of passing unnoticed until the end.
  if (rt::units::write_failed(cef_unit)) rt::io_failure("export_dynspec: writing the CEF file " + run.output_path + " failed");
}

void put_banner(const Run& run, std::string_view title) {
  put_line(run, bang_row);
  put_line(run, banner_title(title));
  put_line(run, bang_row);
  put_line(run, "!");
}

void write_file_metadata(const Run& run) {
  put_banner(run, "File Metadata !");
  put_line(run, "FILE_NAME = \"" + run.cef_file_name + "\"");
  put_line(run, "FILE_FORMAT_VERSION = \"CEF-2.0\"");
  put_line(run, "END_OF_RECORD_MARKER = \"$\"");
  put_line(run, "!");
}

void write_includes(const Run& run) {
  const std::string& n = run.observatory_digit;
  put_banner(run, "Global Metadata   !");
  // The elements of a braced list in a range-for must share one type, hence the explicit
  // std::string around the lines that hold no digit.
  for (const std::string& line : {std::string("INCLUDE= CL_CH_MISSION.ceh  ! Mission level metadata."),
                                  "INCLUDE= C" + n + "_CH_OBS.ceh      ! Observatory level metadata.",
                                  std::string("INCLUDE= CL_CH_ZRV.ceh      ! Experiment level metadata."),
                                  "INCLUDE= C" + n + "_CH_ZRV_SC.ceh   ! Instrument level metadata."}) {
    put_line(run, line);
    put_line(run, "!");
  }
  std::string dataset = "INCLUDE= C" + n + "_CH_ZRV_CS_" + run.mode;
  // Only a four-character system enters the name: SR2 leaves C2_CH_ZRV_CS_ABC, GSEQ gives
  // C2_CH_ZRV_CS_ABC_GSEQ. build_names applies the same rule to the dataset id, and the two must
  // stay in step.
  if (run.coordinate_system.size() == 4) dataset += "_" + file_name_piece(run.coordinate_system);
  put_line(run, dataset + ".ceh   ! Dataset level metadata.");
  put_line(run, "!");
}

// One metadata block before it is put into the library's record; an empty value_type means that
// none is set.
struct Block {
  std::string name;
  std::string value_type;
  std::vector<std::string> entries;
};

std::vector<std::string> file_caveats() {
  const auto& c = zsf::const_data;
  return {
      "Produced using software " + std::string(software_version),
      "TED version " + std::string(rt::trim_right(c.ted_version)),
      "TCOR option " + std::string(rt::trim_right(c.tcor_option)),
      std::string(calibration_tables),
      "Kernel size :" + rt::fmt::format_line("(i4)", c.calib_kernel_size),
      "Shift size :" + rt::fmt::format_line("(i4)", c.calib_shift_size),
      "Cutoff frequency : " + rt::fmt::format_line("(f4.2)", c.frequency_cut_off),
  };
}

std::vector<Block> global_blocks(const Run& run) {
  const std::string version(version_number);
  return {
      {"FILE_TYPE", "", {"cef"}},
      {"DATASET_VERSION", "", {version}},
      {"LOGICAL_FILE_ID", "", {run.logical_file_id}},
      {"VERSION_NUMBER", "", {version}},
      {"METADATA_TYPE", "", {"CAA"}},
      {"METADATA_VERSION", "", {"2.0"}},
      {"FILE_TIME_SPAN", "ISO_TIME_RANGE", {run.span_from + "/" + run.span_to}},
      {"GENERATION_DATE", "ISO_TIME", {cef::u_present_iso_time()}},
      {"FILE_CAVEATS", "", file_caveats()},
  };
}

void write_global_blocks(const Run& run) {
  cef::cef_meta record;
  for (const Block& b : global_blocks(run)) {
    // The record is reused, so it is cleared for each block; otherwise FILE_CAVEATS, which sets no
    // value type, would inherit ISO_TIME from GENERATION_DATE.
    cef::u_cef_clear_meta(record);
    record.name = rt::fit(b.name, cef::field_len);
    if (!b.value_type.empty()) record.value_type = rt::fit(b.value_type, cef::field_len);
    for (std::size_t i = 0; i < b.entries.size(); ++i) record.entry[i] = rt::fit(b.entries[i], cef::field_len);
    cef::w_cef_meta(cef_unit, record);
  }
}

}  // namespace

// Runs last in export_header, after every check on names and span, because opening the output
// replaces a file of that name.
void write_cef_header(const Run& run) {
  if (!rt::units::open_write(cef_unit, run.output_path))
    rt::io_failure("export_dynspec: cannot open the CEF file " + run.output_path + " for writing");
  write_file_metadata(run);
  write_includes(run);
  write_global_blocks(run);
  put_banner(run, "Data     !");
  // Flushing first brings out text still held in the buffer, so that the test below sees a failure
  // of the last lines too.
  rt::units::flush(cef_unit);
  if (rt::units::write_failed(cef_unit)) rt::io_failure("export_dynspec: writing the CEF file " + run.output_path + " failed");
  rt::units::close(cef_unit);
  // The input unit was opened in read_zsf_header and stays open until here.
  rt::units::close(zsf_unit);
}

}  // namespace export_dynspec
