// Test fixtures of the plotters: small VecTime and Spectrogram ZSF files
// written through the library's writer (zsf_w_file), with the header fields,
// index texts and values the test gives. The writer's console lines are
// swallowed; a writer stop fails the calling test.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plot_testing {

// Header fields common to both classes; every field is written as given.
struct Header {
  std::string mission = "CLUSTER";
  std::int32_t observatory_number = 3;
  std::string experiment = "FGM";
  std::string mode = "NORMAL";
  std::string data_type = "FLT";
  std::string data_label = "Bx ; By ; Bz";
  std::string data_units = "nT ; nT ; nT";
  std::string coordinate_system = "GSE";
  std::string fill_value = "-0.1000E+31";
  std::string title = "undefined";
  std::string sub_title = "undefined";
  double time_resolution = 1.0;
  double frequency_resolution = 1.0e30;
  // Class, index units and data form, changed only to test their checks.
  std::string file_class;   // "" : VecTime or Spectrogram
  std::string index_units = "ISO_TIME";
  std::string data_form;    // "" : Vector or Matrix
};

struct VecTimeFile {
  Header header;
  std::int32_t dimension = 3;                 // values per vector
  std::vector<std::string> index;             // one ISO index text per block
  std::vector<std::vector<double>> values;    // per block, `dimension` values
};

struct SpectrogramFile {
  Header header;
  std::int32_t components = 6;                // rows of each matrix
  std::int32_t bins = 16;                     // columns (frequency bins)
  std::vector<std::string> index;
  std::vector<std::vector<float>> matrices;   // per block, components x bins, row fastest
};

// `count` index texts from `first` (an ISO text), `step` seconds apart
// (exact to the microsecond).
std::vector<std::string> index_series(const std::string& first, double step, std::int64_t count);
// The file's blocks made `count` records from `first`, `step` seconds apart,
// each holding `value`.
void set_records(VecTimeFile& file, const std::string& first, double step, std::int64_t count,
                 const std::vector<double>& value);

void write_vectime(const std::string& path, const VecTimeFile& file);
void write_spectrogram(const std::string& path, const SpectrogramFile& file);

// The same file with every value of a VecTime file also written as
// integers (DATA_TYPE "INT", format of integers).
VecTimeFile as_integers(VecTimeFile file);

}  // namespace plot_testing
