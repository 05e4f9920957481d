// Synthetic GEOS/ULF S300 waveform files: integer telemetry counts of the
// three search-coil sensors on a spinning spacecraft, written with the ZSF
// library. The field is a perpendicular DC field fixed in the despun frame
// (seen by the spinning X and Y sensors as the spin tone) plus a sine on the
// Z sensor; both pass through the sensor transfer function before they are
// turned into counts, so that a calibration must give them back in nT.
#pragma once
#include <cstdint>
#include <string>

namespace s300_sample {

struct Spec {
  std::int32_t n_lines = 1408;
  std::string first_index = "1978-03-01T12:00:00.000000Z";  // the data stay within its day
  double sample_rate = 25.0;     // Hz
  double spin_period = 5.88;     // s
  float bx0 = 100.0f;            // DC field in the despun frame, nT
  float by0 = 60.0f;
  float sine_amplitude = 20.0f;  // nT, on the Z sensor
  float sine_frequency = 1.0f;   // Hz
  float eul2 = 0.0f;             // second and third Euler angles, degrees
  float eul3 = 30.0f;
  std::int32_t divisor = 1;      // values 4 to 6 of every line
  std::int32_t gap_after = 0;    // when > 0: line gap_after+1 is left out
};

// Writes the file; returns the number of data lines written.
std::int32_t write_sample(const std::string& path, const Spec& spec);

}  // namespace s300_sample
