// The sample ZSF files of examples/: their header and data, built in memory
// so that the generator writes them and the tests can check them.
#pragma once
#include <string>

namespace samples {

constexpr int real_blocks = 400;  // 4 s spin resolution field, about 27 minutes
constexpr int int_blocks = 300;   // 5 Hz telemetry counts, one minute
constexpr int sc_blocks = 225;    // 4 s field of each of four spacecraft, 15 minutes

// Fills the header records and the data arrays of the real (FLT, CLUSTER
// field) sample, respectively of the integer (INT, GEOS telemetry) sample.
void fill_vectime_real();
void fill_vectime_int();

// Fills the header records and the data arrays of the field sample of
// spacecraft `sc` (1 to 4): one time span for all four, the same wave seen
// with a delay and an offset of its own.
void fill_vectime_sc(int sc);
// The file name of that sample: sample_fgm_sc<sc>.zsf.
std::string sc_sample_name(int sc);

// Fills and writes one sample to `path` on `unit` (closing the unit).
void write_vectime_real(int unit, const std::string& path);
void write_vectime_int(int unit, const std::string& path);
void write_vectime_sc(int unit, int sc, const std::string& path);

// The header fields every sample shares: class VecTime, a regularly spaced
// ISO-time index without extension, three Cartesian components per block.
void common_index_fields();

// The ISO index text of a time given in microseconds after 2020-02-05T15:00:00Z.
std::string iso_index(long long microseconds);

}  // namespace samples
