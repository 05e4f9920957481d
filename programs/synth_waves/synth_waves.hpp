// synth_waves: one ZSF VecTime file of simulated data, built from constants
// only: a ULF wave, a ramping DC field or spacecraft positions on a Kepler
// orbit, as the user answers. Routines by topic:
//   dialogue.cpp         the question and the refusal of a bad answer
//   header.cpp           header template and header completion
//   samples.cpp          data arrays, sample counts and time tags
//   generator_ulf.cpp    the ULF wave
//   generator_mag.cpp    the DC field
//   generator_pos.cpp    the orbit positions
//   output.cpp           writing of the file
// main.cpp holds body() and the end of the run.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace synth {

// What differs from one kind of file to the other.
struct Generator {
  std::string_view name;  // the answer: "ULF", "MAG" or "POS"
  int unit;               // file unit of the output
  std::string_view path;  // output file, in the working directory
  std::string_view experiment_name;
  std::string_view instrument_type;
  std::string_view measurement_type;
  std::string_view data_label;
  std::string_view data_units;
  std::string_view title;  // empty: left unset
  std::string_view sub_title;
  std::string_view experiment_description;
};

// The state of one run.
struct Run {
  std::string sdata;                  // the answer, 3 characters
  std::string credate;                // creation date, 27 characters
  const Generator* gen = nullptr;     // the file to make
  float deltat = 0.0f;                // sample interval (s)
  std::int32_t nbp = 0;               // sample count
};

inline constexpr std::string_view start_time = "2020-02-05T15:00:00.000000Z";
// Contact address written as EXPERIMENT_PI_MAIL (a placeholder at a reserved domain).
inline constexpr std::string_view contact_mail = "simulated.data@example.org";

// ---- How a run ends: the termination and stop texts, whole, as the log shows them.
inline constexpr std::string_view termination_text = "synth_waves.exe                  : NORMAL TERMINATION";
// An answer that names no kind of data.
inline constexpr std::string_view only_ulg_mag_pos_text =
    "synth_waves.exe                  : *** ABORTED ! Only ULG, MAG or POS";
// A sample count beyond 32 bits.
inline constexpr std::string_view bad_sample_count_text =
    "synth_waves.exe                  : *** ABORTED ! bad sample count";

// ---- dialogue.cpp
// Asks which file to make; stops the run on an answer that names none.
const Generator& ask_kind(Run& run);

// ---- header.cpp
void set_common_param(Run& run);
void complete_header(const Run& run);

// ---- samples.cpp
// Integer part of a single-precision sample count; stops when it does not fit.
std::int32_t sample_count(float value, std::string_view what);
// data_index for nbp samples and r_data_vector for nbp vectors of 3.
void allocate_data_arrays(std::int32_t nbp);
// data_index(i) = start time + (i - 1) * deltat seconds (single precision).
void set_time_tag(std::int32_t i, float deltat);

// ---- generator_*.cpp
void make_ulf_data(Run& run);
void make_mag_data(Run& run);
void make_pos_data(Run& run);

// ---- output.cpp
void write_file(const Run& run);

}  // namespace synth
