// import_table: a flat text table of time-stamped three-component vectors
// into a new ZSF VecTime file of real data. Routines by topic:
//   header.cpp        header template and the fields set once the table is read
//   table_reader.cpp  the table: comment lines, header, heading and records
//   output.cpp        output path and the four writers
//   run.cpp           the dialogue; import_file: every step after it
// main.cpp holds body() and the end of the run.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace import_table {

constexpr std::size_t name_length = 70;   // the answer and the output path
constexpr std::size_t line_length = 100;  // the table line buffer
constexpr int table_unit = 10;
constexpr int output_unit = 11;

// ---- How a run ends: the termination and stop texts, whole, as the log shows them.
inline constexpr std::string_view termination_text = "import_table.exe              : NORMAL TERMINATION";
inline constexpr std::string_view aborted_text = "import_table.exe              : *** ABORTED !!!";
// The stop of a record that cannot be read.
inline constexpr std::string_view record_aborted_text = "import_table.exe              : ABORTED !";

// The state of one run.
struct Run {
  std::string flat_name = std::string(name_length, ' ');  // the answer
  std::string out_path;                                   // name_length characters
  std::string line;        // the last table line, cut or padded to line_length
  std::string whole_line;  // the same line as it stands (record values are read from it)
  std::string start_date;  // the first 27 characters of BLOCK_FIRST_INDEX
  std::int32_t nbcomp = 0;
  std::int32_t nbp = 0;
  float deltat = 0.0f;
  // The values of the record being read; a "/" in a record leaves the
  // values after it as the previous record gave them.
  float offset = 0.0f;
  std::array<float, 3> components{};
  // The records read: index texts and vectors.
  std::vector<std::string> indexes;
  std::vector<std::array<float, 3>> vectors;
};

// ---- run.cpp
// The question for the table's name and its echo.
void ask_table_name(Run& run);
// Everything after the dialogue: the header template, the table read, the
// data arrays and the header completed, the ZSF file written.
void import_file(Run& run);

// ---- header.cpp
// Resets the header records and fills the fields every imported file shares.
void set_common_param();
// The fields that depend on the table, once it is read.
void complete_header(const Run& run);

// ---- table_reader.cpp
// Opens the table named by the answer on unit 10, reads it through its last
// record and closes it. Stops the run on a table it cannot take.
void read_table(Run& run);

// ---- output.cpp
// The answer up to and including its first ".", then "zsf".
std::string output_path(std::string_view flat_name);
// Refuses an output path that names the table itself.
void refuse_output_over_table(const Run& run);
// The data arrays of the library from the records read.
void fill_data_arrays(const Run& run);
void write_file(const Run& run);

}  // namespace import_table
