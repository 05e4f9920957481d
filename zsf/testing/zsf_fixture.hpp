// Whole ZSF VecTime and Spectrogram files for tests, benchmarks and the
// sample generators, written through the library's writer (zsf_w_file) with
// the header fields, index texts and values the caller gives. Every field
// is written as given; a field the caller leaves alone keeps the value
// below (the library's own "undefined" or unset value where the plotters'
// fixtures never set one).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "zsf/param_def.hpp"

namespace zsf_fixture {

// The mandatory and optional parameters of the header.
struct Header {
  std::string file_format_version = "Kestan_Format_File V 2.3";
  std::string mission = "CLUSTER";
  std::int32_t observatory_number = 3;
  std::string observatory;  // "" : "<mission>-<observatory_number>"
  std::string experiment = "FGM";
  std::string mode = "NORMAL";
  std::string instrument_type = "undefined";
  std::string measurement_type = "undefined";
  std::string data_type = "FLT";
  std::string data_label = "Bx ; By ; Bz";
  std::string data_units = "nT ; nT ; nT";
  std::string data_format;  // "" : one line per vector (matrix row) in e16.8, or i12 for INT
  std::string data_representation = "undefined";
  std::string coordinate_system = "GSE";
  std::string fill_value = "-0.1000E+31";
  std::string title = "undefined";
  std::string sub_title = "undefined";
  std::string discipline = "undefined";
  std::string pi_name = "undefined";
  std::string pi_mail = "undefined";
  double time_resolution = 1.0;
  double frequency_resolution = 1.0e30;
  std::string time_span_from = "undefined";
  std::string time_span_to = "undefined";
  // Class, index and data form, changed only to test their checks or to
  // describe an index extension.
  std::string file_class;  // "" : VecTime or Spectrogram
  std::string index_label = "Time";
  std::string index_type = "STR";
  std::string index_units = "ISO_TIME";
  std::string index_format = "(a27)";
  std::string index_form = "Scalar";
  std::int32_t index_dimension = 1;
  std::string index_properties = "undefined";
  std::string extension_label = "undefined";
  std::string extension_type = "undefined";
  std::string extension_units = "undefined";
  std::string extension_format = "none";
  std::int32_t extension_length = 0;
  std::string data_form;  // "" : Vector or Matrix
  // Block count and first and last index as written; unset: those of the
  // file's index (the first and last index stay "undefined" without blocks).
  std::optional<std::int32_t> block_number;
  std::optional<std::string> first_index;
  std::optional<std::string> last_index;
  // Line 1 of the mission and experiment descriptions.
  std::string mission_description = "undefined";
  std::string experiment_description = "undefined";
  // The library's own texts describing the data, the block, the index and
  // the index extension (made from the class and index fields above).
  bool library_descriptions = false;
};

// The constant data the files carry; the rest keep the library's unset values.
struct Constants {
  double sample_rate = zsf::unset_double;
  double spin_period = zsf::unset_double_from_real;
  float volt_range_min = zsf::unset_real;
  float volt_range_max = zsf::unset_real;
  std::int32_t tm_range_min = zsf::unset_int;
  std::int32_t tm_range_max = zsf::unset_int;
  std::string ted_version = "undefined";
  std::string tcor_option = "undefined";
  std::int32_t calib_kernel_size = zsf::unset_int;
  std::int32_t calib_shift_size = zsf::unset_int;
  std::int32_t spectra_kernel_size = zsf::unset_int;
  std::int32_t spectra_shift_size = zsf::unset_int;
  float frequency_filter_min = zsf::unset_real;
  float frequency_filter_max = zsf::unset_real;
  float frequency_cut_off = zsf::unset_real;
  float frequency_detrend = zsf::unset_real;
};

struct VecTimeFile {
  Header header;
  Constants constants;
  std::int32_t dimension = 3;                 // values per vector
  std::vector<std::string> index;             // one ISO index text per block
  std::vector<std::vector<double>> values;    // per block, `dimension` values
  // The index extension, when the header describes one: per block a status
  // text and a spin phase.
  std::vector<std::string> status;
  std::vector<float> phase;
  // A file without blocks holds these lines as its data section, as given.
  std::vector<std::string> data_lines;
};

struct SpectrogramFile {
  Header header;
  Constants constants;
  std::int32_t components = 6;                // rows of each matrix
  std::int32_t bins = 16;                     // columns (frequency bins)
  std::vector<std::string> index;
  std::vector<std::vector<float>> matrices;   // per block, components x bins, row fastest
  std::vector<std::string> data_lines;        // as for VecTimeFile
};

// `count` index texts from `first` (an ISO text), `step` seconds apart
// (exact to the microsecond).
std::vector<std::string> index_series(const std::string& first, double step, std::int64_t count);
// The file's blocks made `count` records from `first`, `step` seconds apart,
// each holding `value`.
void set_records(VecTimeFile& file, const std::string& first, double step, std::int64_t count,
                 const std::vector<double>& value);

// The library's header records and data arrays set to the file, for a
// caller that writes them itself (on its own unit, with its console) or
// changes them first.
void fill_vectime(const VecTimeFile& file);
void fill_spectrogram(const SpectrogramFile& file);
// The header records of a file of `blocks` blocks whose index texts and
// values the caller puts into the allocated arrays itself (inputs too large
// to hold twice); the first and last index come from the header.
void fill_vectime_header(const VecTimeFile& file, std::int64_t blocks);
void fill_spectrogram_header(const SpectrogramFile& file, std::int64_t blocks);

// The file filled and written to `path`, the library's console lines
// swallowed. A file the writer refuses is a fault of the caller: its stop
// text goes to standard error and the process aborts.
void write_vectime(const std::string& path, const VecTimeFile& file);
void write_spectrogram(const std::string& path, const SpectrogramFile& file);

// The same file with every value of a VecTime file also written as
// integers (DATA_TYPE "INT", format of integers).
VecTimeFile as_integers(VecTimeFile file);

}  // namespace zsf_fixture
