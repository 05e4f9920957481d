// ULF: a wave elliptically polarised around a fixed wave vector, with a
// drifting frequency, an amplitude envelope over three one-hour sequences
// and uniform noise.
#include <cmath>
#include <vector>

#include "programs/synth_waves/lib_signal.hpp"
#include "programs/synth_waves/synth_waves.hpp"
#include "runtime/runtime.hpp"
#include "signal/utility.hpp"
#include "zsf/zsf.hpp"

namespace synth {
namespace {

constexpr float pi = 3.1415927f;
constexpr float dtvf = 3600.0f;  // length of one frequency sequence (s)

// The envelope: the first and last sequences carry the wave at a hundredth
// of its amplitude under two sin^2 humps each, the middle ones at full
// amplitude under one sine period.
struct Envelope {
  std::int32_t nbp, nseq, i1, i2;

  float apply(std::int32_t i, float value) const {
    if (i < i1) {
      const float s = std::sin((static_cast<float>(i - 1) * (pi + pi)) / static_cast<float>(i1));
      return s * s * (0.01f * value);
    }
    if (i > i2) {
      const float s = std::sin((static_cast<float>(i - i2) * (pi + pi)) / static_cast<float>(nbp - i2));
      return s * s * (0.01f * value);
    }
    return std::sin((static_cast<float>(i - i1) * (static_cast<float>(nseq - 1) * pi)) /
                    static_cast<float>(i2 - i1)) *
           value;
  }
};

}  // namespace

void make_ulf_data(Run& run) {
  rt::print("CREATE ZSF FILE OF SIMULATED ULF DATA");
  rt::print("define ULF simulated data");
  run.deltat = 0.04f;
  run.nbp = sample_count(10800.0f / run.deltat + 0.5f, "the number of ULF samples");
  rt::print("nbp=", run.nbp);
  allocate_data_arrays(run.nbp);
  const auto count = static_cast<std::size_t>(run.nbp);
  std::vector<float> bx(count), by(count), bz(count);
  lib_signal::co_plane_wave_fv(0.5f, 0.5f, 1.0f, 10.0f, 9.0f, 3.0f, 8.0f, dtvf, run.nbp, run.deltat,
                               0.0f, bx, by, bz);
  const std::int32_t nvdt = sample_count(dtvf / run.deltat, "the samples of one sequence");
  const std::int32_t nseq = run.nbp / nvdt;
  const Envelope envelope{run.nbp, nseq, nvdt, (nseq - 1) * nvdt};
  for (std::int32_t i = 1; i <= run.nbp; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    zsf::r_data_vector(1, i) = envelope.apply(i, bx[k]);
    zsf::r_data_vector(2, i) = envelope.apply(i, by[k]);
    zsf::r_data_vector(3, i) = envelope.apply(i, bz[k]);
  }
  for (std::int32_t i = 1; i <= run.nbp; ++i) {
    set_time_tag(i, run.deltat);
    for (std::int32_t c = 1; c <= 3; ++c) {
      float r = 0.0f;
      util::crandom01(r, 0.01f);
      zsf::r_data_vector(c, i) = r + zsf::r_data_vector(c, i);
    }
  }
}

}  // namespace synth
