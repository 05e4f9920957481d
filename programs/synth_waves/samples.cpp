// Data arrays, sample counts and time tags shared by the three generators.
#include <cstdint>
#include <new>
#include <string>

#include "programs/synth_waves/synth_waves.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace synth {

std::int32_t sample_count(float value, std::string_view what) {
  if (!(value >= 0.0f && value < 2147483648.0f))
    rt::abort_with({rt::list_line("*** synth_waves: " + std::string(what) + " does not fit a sample count:", value)},
                   bad_sample_count_text);
  return static_cast<std::int32_t>(value);
}

void allocate_data_arrays(std::int32_t nbp) {
  // A failed request ends the run as an unchecked memory request does.
  if (!zsf::data_index.allocate(nbp) || !zsf::r_data_vector.allocate(3, nbp)) throw std::bad_alloc();
}

void set_time_tag(std::int32_t i, float deltat) {
  std::string tag(timelib::datiso_length, ' ');
  timelib::addsec_datiso(start_time, static_cast<float>(i - 1) * deltat, tag);
  zsf::data_index(i) = tag;
}

}  // namespace synth
