// compare_files: two ZSF VecTime files compared; their header differences
// listed, the difference of their vectors (first minus second) written to
// "compare_files.zsf" with five statistics per component. Routines by topic:
//   diff_meta_data.cpp  the header difference report
//   reading.cpp         the four-step reads of both files and the twin array
//   checks.cpp          the class and compatibility checks
//   difference.cpp      the difference in place and the statistics
//   output.cpp          formats, history, the result file, the statistics
//   run.cpp             compare: every step after the dialogue
// main.cpp holds body() and the end of the run.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zsf/param_def.hpp"

namespace compare_files {

// ---- How a run ends: the termination and stop texts, whole, as the log shows them.
inline constexpr std::string_view termination_text = "compare_files.exe                : NORMAL TERMINATION";
inline constexpr std::string_view aborted_text = "compare_files.exe                : *** ERROR !! Program aborted !";

constexpr int unit1 = 1;
constexpr int unit2 = 2;
constexpr int result_unit = 3;
constexpr std::size_t path_length = 255;
constexpr std::string_view result_file = "compare_files.zsf";

// The headers of both files, saved right after each was read.
struct SavedHeaders {
  zsf::mandatory_param manda_param1, manda_param2;
  zsf::optional_param optio_param1, optio_param2;
  zsf::constant_data const_data1, const_data2;
};

// Per component: average, population sigma, average of the absolute
// values, minimum and maximum of the difference.
struct Statistics {
  std::vector<float> moy, sig, moa, vmi, vma;
};

// The state of one run.
struct Run {
  std::string file1;  // path_length characters
  std::string file2;
  SavedHeaders saved;
  std::array<std::int32_t, 2> data_dim{0, 0};  // the second file's DATA_DIMENSION
  std::int32_t nbvec = 0;             // and BLOCK_NUMBER
  std::int32_t mindim = 0;            // components compared
  Statistics stats;
  // Both answers name one file: its header is read on unit 1, which is then
  // closed so that unit 2 can read it, and unit 1 takes it up again at
  // first_data_at, where its header ended, to read its data.
  bool one_file = false;
  long first_data_at = 0;
};

// Everything after the dialogue: the answers checked, both files read and
// checked, the header difference report, the difference, the result file
// written and the statistics printed.
void compare(Run& run);

// ---- diff_meta_data.cpp
// Prints every header field in which the two saved headers differ.
void diff_meta_data(const SavedHeaders& saved);

// ---- reading.cpp
void print_banner();
void ask_files(Run& run);
// The two answers refused when one names the result file, or when both name
// one file that cannot be read twice; run.one_file set.
void check_answers(Run& run);
void read_metadata(Run& run);
void read_second_data(Run& run);
// The second file's vectors into the twin array, by its DATA_TYPE.
void copy_second_vectors(const Run& run);
void read_first_data(const Run& run);

// ---- checks.cpp
void check_second_class();
void check_compatibility(Run& run);

// ---- difference.cpp
void compute_difference(Run& run);

// ---- output.cpp
void convert_formats();
void write_result();
void print_statistics(const Run& run);

}  // namespace compare_files
