// The sample ZSF files of examples/: their header and data, built in memory
// so that the generator writes them and the tests can check them.
#pragma once
#include <string>
#include <vector>

#include "zsf/testing/zsf_fixture.hpp"

namespace samples {

constexpr int real_blocks = 400;  // 4 s spin resolution field, about 27 minutes
constexpr int int_blocks = 300;   // 5 Hz telemetry counts, one minute
constexpr int sc_blocks = 225;    // 4 s field of each of four spacecraft, 15 minutes

// The real (FLT, CLUSTER field) sample, respectively the integer (INT,
// GEOS telemetry) sample.
zsf_fixture::VecTimeFile vectime_real();
zsf_fixture::VecTimeFile vectime_int();
// The field sample of spacecraft `sc` (1 to 4): one time span for all four,
// the same wave seen with a delay and an offset of its own.
zsf_fixture::VecTimeFile vectime_sc(int sc);

// Fill the header records and the data arrays with that sample.
void fill_vectime_real();
void fill_vectime_int();
void fill_vectime_sc(int sc);
// The file name of that sample: sample_fgm_sc<sc>.zsf.
std::string sc_sample_name(int sc);

// Fills and writes one sample to `path` on `unit` (closing the unit).
void write_vectime_real(int unit, const std::string& path);
void write_vectime_int(int unit, const std::string& path);
void write_vectime_sc(int unit, int sc, const std::string& path);

// A VecTime file of the fields every sample shares: a regularly spaced
// ISO-time index without extension, three Cartesian components per block,
// the library's description texts, the time span of the index.
zsf_fixture::VecTimeFile regular_vectime(std::vector<std::string> index);

// The ISO index text of a time given in microseconds after 2020-02-05T15:00:00Z.
std::string iso_index(long long microseconds);

}  // namespace samples
