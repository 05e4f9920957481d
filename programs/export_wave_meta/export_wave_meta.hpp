// export_wave_meta: writes the CEF header include files of the uncalibrated
// ZORVA-SC waveform dataset (DWF) of the four Cluster spacecraft, one per
// spacecraft, from texts built into the program.
//
//   settings        the values fixed in the program (below)
//   wave_texts.cpp  the texts of every metadata block and variable block
//   header_file.cpp one header file: opening lines, blocks, banner
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cef/cef.hpp"

namespace export_wave_meta {

// ---- How a run ends: the termination text, whole, as the log shows it.
inline constexpr std::string_view termination_text = "export_wave_meta                : NORMAL TERMINATION";

// ---- Settings ---------------------------------------------------------------
// The output directory: the file name is appended to it as it stands, so a
// directory ends with "/"; empty for the working directory.
constexpr std::string_view cef_output_file_dir = "";
// The mode: 0 for NBR, 1 for HBR.
constexpr std::int32_t header_choice = 0;
static_assert(header_choice == 0 || header_choice == 1, "header_choice selects NBR (0) or HBR (1)");
// The first line of every file: the record of the header's validation.
constexpr std::string_view validation_mark =
    "! Header V04 validated on 2011-03-01 by the dataset validation group (validators: XX, YY)";
// The dataset's two contact entries: name>role>address.
constexpr std::string_view contact_pi = "Principal Investigator>PI>pi@example.org";
constexpr std::string_view contact_deputy = "Deputy Principal Investigator>Deputy-PI>deputy-pi@example.org";

// Every header file is written on this unit.
constexpr int cef_output_file_unit = 0;

// ---- Texts of one file --------------------------------------------------------
struct FileTexts {
  std::string sat_num;           // "1" to "4"
  std::string header_name;       // "NBR" or "HBR"
  std::string sampling;          // "25" or "burst; 450"
  std::string resolution;        // mantissa of the sampling interval (E-02 s)
  std::string delta_resolution;  // mantissa of half of it
};

// The texts of spacecraft sat (1 to 4) in the mode header_choice (0 or 1).
FileTexts file_texts(std::int32_t choice, int sat);
std::string dataset_id(const FileTexts& t);

struct MetaBlock {
  std::string name;
  std::string value_type;  // empty: none
  std::vector<std::string> entries;
};

struct Attribute {
  cef::field_text cef::cef_parameter::*field;
  std::string value;
};

struct VariableBlock {
  std::string parameter_id;
  std::vector<Attribute> attributes;
};

// The ten metadata blocks and the nine variable blocks, in file order.
std::vector<MetaBlock> metadata_blocks(const FileTexts& t);
std::vector<VariableBlock> variable_blocks(const FileTexts& t);

// ---- Files --------------------------------------------------------------------
// The path of the header file: directory, "C", digit, "_CH_ZRV_DWF_", mode, ".ceh".
std::string header_file_path(std::string_view dir, const FileTexts& t);
// Writes the header file of spacecraft sat in mode choice into dir.
void write_wave_header(std::string_view dir, std::int32_t choice, int sat);

}  // namespace export_wave_meta
