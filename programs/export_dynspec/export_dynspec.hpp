// export_dynspec: writes the header part of the CEF file that is to carry
// the data of a ZSF spectrogram file, and prints that file's name for the
// calling shell script.
//
//   names.cpp        dataset id, logical file id, output path, time span
//   header_file.cpp  the lines and metadata blocks of the CEF file
//   run.cpp          dialogue, ZSF header, the output check, closing lines,
//                    export_header: every step after the dialogue
// main.cpp holds body() and the end of the run.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace export_dynspec {

// ---- How a run ends: the termination and stop texts, whole, as the log shows them.
inline constexpr std::string_view termination_text = "export_dynspec.exe               : NORMAL TERMINATION";
inline constexpr std::string_view aborted_text = "export_dynspec.exe               : *** ERROR !! Program aborted !";
// The last line of every error stop.
inline constexpr std::string_view program_aborted_line = "     Program aborted !!!";

constexpr int zsf_unit = 3;
constexpr int cef_unit = 4;
constexpr std::size_t name_length = 255;

constexpr std::string_view version_number = "05";
constexpr std::string_view software_version = "ZEV V2.6";
constexpr std::string_view calibration_tables = "Calibration tables: 14 nov 2011";

// The state of one run, built in main().
struct Run {
  std::string zsf_file_name;       // the answer, 255 characters
  std::string observatory_digit;   // one digit, "*" when the number has more
  std::string mode;                // first three characters of EXPERIMENT_MODE, safe in a file name
  std::string coordinate_system;   // DATA_COORDINATE_SYSTEM without trailing blanks
  std::string span_from, span_to;  // the file time span, trimmed
  std::string dataset_id;          // trimmed
  std::string logical_file_id;     // trimmed
  std::string output_path;         // "./" + logical file id + ".cef"
  std::string cef_file_name;       // base name of the output path
};

// Everything after the dialogue: the ZSF header read and checked, the
// names built, the output checked against the input and the CEF header part
// written.
void export_header(Run& run);

// ---- run.cpp ------------------------------------------------------------------
void ask_zsf_file(Run& run);
void read_zsf_header(Run& run);
void check_output_is_not_input(const Run& run);
// The last lines: the name of the CEF file for the calling shell script.
void print_closing_lines(const Run& run);

// ---- names.cpp ----------------------------------------------------------------
// A text from the file made safe for a file name: "/" and control characters
// become "_".
std::string file_name_piece(std::string_view text);
// The coordinate system must have three or four characters.
void check_coordinate_system(const Run& run);
// TIME_SPAN_FROM and TIME_SPAN_TO; an unset one takes BLOCK_FIRST_INDEX or
// BLOCK_LAST_INDEX, which must then hold a date.
void take_time_span(Run& run);
void build_names(Run& run);

// ---- header_file.cpp ----------------------------------------------------------
// Opens the output, writes the header part and closes both units.
void write_cef_header(const Run& run);

}  // namespace export_dynspec
