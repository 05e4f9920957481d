// field_to_spin_frame: rotates the magnetic field of a CEF file of the FGM
// 5 vectors/s dataset of Cluster 1 from GSE into the spin frame SR2, with a
// spin axis given in GEI, and writes a new, self-contained CEF file.
//
//   run.cpp            dialogue, concatenation, header reading, the conversion
//   include_files.cpp  the header include files named inside the input
//   records.cpp        record layout, the components read, the rotation
//   output.cpp         output name, quote removal, blocks and records written
// main.cpp holds body() and the end of the run.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cef/cef.hpp"

namespace field_to_spin_frame {

constexpr int input_unit = 1;
constexpr int output_unit = 2;
constexpr std::size_t path_length = 255;
constexpr std::size_t name_length = 64;
constexpr std::size_t field_length = 100;
constexpr float degrees_per_radian = 57.29578f;

constexpr std::string_view field_variable = "B_vec_xyz_gse__C1_CP_FGM_5VPS";
constexpr std::string_view sr2_coordinate_system = "SR2>Spin Reference 2";
constexpr std::string_view significant_digits = "27";
constexpr std::string_view output_suffix = "_sr2.cef";
// clang-format off
constexpr std::array<std::string_view, 5> dropped_variables = {
    "half_interval__C1_CP_FGM_5VPS", "B_mag__C1_CP_FGM_5VPS", "sc_pos_xyz_gse__C1_CP_FGM_5VPS",
    "range__C1_CP_FGM_5VPS", "tm__C1_CP_FGM_5VPS"};
// clang-format on

// ---- How a run ends: the termination and stop texts, whole, as the log shows them.
inline constexpr std::string_view termination_text = "field_to_spin_frame.exe          : NORMAL TERMINATION";
inline constexpr std::string_view aborted_text = "field_to_spin_frame.exe         : *** ERROR !! Program aborted !";

// The state of one run, built in main().
struct Run {
  std::string input_path;         // the answer, trimmed
  std::string cef_file_name;      // the path read: the answer, or its concatenated copy
  bool copy_made = false;         // the concatenation wrote a copy
  std::vector<std::string> include_paths;  // the header include files the copy holds
  float rasn = 0.0f, dec = 0.0f;  // spin axis in GEI, degrees
  std::int32_t n_block = 0;
  std::string block_first_index, block_last_index;

  std::int32_t n_metadata = 0;
  std::vector<std::string> metadata_names;
  std::vector<cef::cef_meta> cef_entry;
  std::int32_t n_variables = 0;
  std::vector<std::string> variable_names;
  std::vector<cef::cef_parameter> cef_param;

  std::int32_t n_of_vec_in_file = 0;
  cef::indexed_texts indexed_data{field_length};
  std::vector<std::array<float, 3>> b_sr2;  // per record
  std::string output_path;                  // trimmed
};

// Everything after the dialogue: the concatenation, the header and records
// read, the conversion and the output written. A stop after the
// concatenation removes the copy it made.
void convert_file(Run& run);

// ---- run.cpp ------------------------------------------------------------------
void ask_questions(Run& run);
void concatenate(Run& run);
void read_header(Run& run);

// ---- include_files.cpp --------------------------------------------------------
// The header include files named by the INCLUDE lines of the input, each
// where the concatenation found it: without its double quotes, in the
// input's directory.
std::vector<std::string> include_files(const std::string& input_path);

// ---- records.cpp --------------------------------------------------------------
// Fields per record: the first digit of SIZES of each variable without DATA.
std::int32_t record_layout(const std::vector<cef::cef_parameter>& params, std::int32_t n_variables);
void check_layout(const Run& run);
void read_records(Run& run);
// The time text of a record, into a text the caller reuses: the first 23
// characters of field 1 and "000Z".
void set_time_text(std::string& text, std::string_view field1);
// One component read from its whole field: blanks ignored, six implied
// decimals, exponent applied. False when the field is no number.
bool read_component(std::string_view field, float& value);
// The FILLVAL text of B_vec_xyz_gse without its quotes; empty when the
// variable has none.
std::string fill_value_text(const Run& run);
// The FILLVAL of B_vec_xyz_gse as a component reads it; false when the
// variable has none or it is no number.
bool field_fill_value(const Run& run, float& fill);
void convert_records(Run& run);

// ---- output.cpp ---------------------------------------------------------------
// The value without its enclosing quotes (the first and last non-blank
// characters) when it begins with a double quote; trailing blanks dropped.
std::string remove_quotes(std::string_view value);
// The same, except that a value holding more than two double quotes stays
// unchanged: the writer puts it as is, and a list of quoted texts must keep
// its quotes.
std::string remove_quotes_as_is(std::string_view value);
bool is_dropped(std::string_view variable_name);
// Every written variable name must hold "__".
void check_variable_names(const Run& run);
// The path read cut before its first "." and "_sr2.cef".
std::string output_name(std::string_view path);
void check_output_is_not_input(const Run& run);
cef::cef_meta output_meta(const Run& run, std::size_t i);
cef::cef_parameter output_parameter(const Run& run, std::size_t i);
void write_output(Run& run);

}  // namespace field_to_spin_frame
