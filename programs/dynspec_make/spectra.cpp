// The spectrum of one window and its block of lines in the scratch file.
//
// For each of the three components: mean removed, weighted, transformed
// (scaled by 1/n_kern). Bin 1 carries the unweighted mean; the real parts of
// bins 2 to n_kern/2 are multiplied by sqrt(2)/rms(weight), the imaginary
// parts are kept as the transform gives them. Stored spectrogram files and
// their plotters rely on exactly this scaling.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "programs/dynspec_make/dynspec.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/list_output.hpp"
#include "runtime/units.hpp"
#include "signal/signal_lib.hpp"

namespace dynspec {

namespace {

std::size_t kern_size(const Run& run) { return static_cast<std::size_t>(run.n_kern); }

// Row r (1..6) of proc_vec.
std::span<float> row(Run& run, int32_t r) {
  return std::span<float>(run.proc_vec).subspan(static_cast<std::size_t>(r - 1) * kern_size(run), kern_size(run));
}

// Loads the window's three components into rows 1 to 3 and returns the sum
// of each, added up in the order of the samples.
std::array<float, ncomp1> load_window(Run& run) {
  // The window's bounds are checked once (a stop names the first position
  // past them, as reading value by value would), then its columns are read
  // straight, the three sums side by side.
  if (run.n_kern > 0) {
    const int32_t last = std::min(run.n_kern, run.win.n_positions + 1);
    (void)sig::data_at(std::as_const(run.win), 1, last);
    (void)sig::data_at(std::as_const(run.win), ncomp1, last);
  }
  const std::size_t rows = static_cast<std::size_t>(run.win.data_rows);
  const float* const lines = run.win.data_vec.data();
  std::array<float, ncomp1> sums{};
  const std::array<std::span<float>, ncomp1> components{row(run, 1), row(run, 2), row(run, 3)};
  for (std::size_t j = 0; j < kern_size(run); ++j) {
    for (std::size_t c = 0; c < components.size(); ++c) {
      const float v = lines[j * rows + c];
      components[c][j] = v;
      sums[c] = sums[c] + v;
    }
  }
  for (int32_t r = ncomp1 + 1; r <= ncomp2; ++r) {
    std::span<float> dst = row(run, r);
    std::fill(dst.begin(), dst.end(), 0.0f);
  }
  if (run.pr_out) {
    std::string line = "first data block=";
    for (int32_t c = 1; c <= ncomp1; ++c) line += rt::fmt::edit_e(sig::data_at(run.win, c, 1), 15, 6);
    rt::put(line);
  }
  return sums;
}

bool holds_fill_value(std::span<const float> x) {
  // Every value looked at, without an early way out: the loop runs several
  // values at a time.
  bool found = false;
  for (float v : x) found |= std::fabs(v - fill_val) < 1.0e-20f;
  return found;
}

void component_spectrum(Run& run, int32_t c, std::string_view tag, float sum) {
  std::span<float> re = row(run, c);
  std::span<float> im = row(run, ncomp1 + c);
  if (holds_fill_value(re)) {
    rt::print("*** fill val at ", tag);
    std::fill(re.begin(), re.end(), fill_val);
    std::fill(im.begin(), im.end(), fill_val);
    return;
  }
  const float r1_tmp = sum / static_cast<float>(run.n_kern);
  for (std::size_t j = 0; j < re.size(); ++j) re[j] = (re[j] - r1_tmp) * run.weight[j];

  std::fill(run.ra1d_tmp.begin(), run.ra1d_tmp.end(), 0.0f);
  sig::fftpat_xy(re, run.ra1d_tmp, run.n_kern, run.dss, run.dcs, run.m_kern, 1);
  re[0] = r1_tmp;
  std::copy(run.ra1d_tmp.begin(), run.ra1d_tmp.end(), im.begin());
  for (int32_t k = 2; k <= run.n_kern / 2; ++k) {
    float& v = re[static_cast<std::size_t>(k - 1)];
    v = 1.4142136f * v / run.pui_w;
  }
}

constexpr std::size_t spectral_line_length = 6 * 11 + 5 * 2;  // without the final ","

// Bin `bin` (1-based) of the block written at `p`: BxR, BxI, ByR, ByI, BzR,
// BzI in E11.4, separated by ", ", with a final "," on every line but the
// last. Returns the end.
char* put_spectral_line(char* p, const std::vector<float>& proc, int32_t kern, int32_t bin, bool last) {
  static constexpr int32_t order[6] = {1, 4, 2, 5, 3, 6};
  std::array<float, 6> values;
  for (std::size_t n = 0; n < values.size(); ++n) {
    values[n] = proc[static_cast<std::size_t>(order[n] - 1) * static_cast<std::size_t>(kern) +
                     static_cast<std::size_t>(bin - 1)];
  }
  p = rt::fmt::put_edit_e_list(p, values, 11, 4, ", ");
  if (!last) *p++ = ',';
  return p;
}

}  // namespace

// The same line appended to `line`, which grows once.
void append_spectral_line(std::string& line, const std::vector<float>& proc, int32_t kern, int32_t bin, bool last) {
  const std::size_t at = line.size();
  line.resize(at + spectral_line_length + (last ? 0 : 1));
  put_spectral_line(line.data() + at, proc, kern, bin, last);
}

std::string spectral_line(const std::vector<float>& proc, int32_t kern, int32_t bin, bool last) {
  std::string line;
  append_spectral_line(line, proc, kern, bin, last);
  return line;
}

void spectrum_of_window(Run& run) {
  const std::array<float, ncomp1> sums = load_window(run);
  const std::string tag(rt::trim_right(run.win.data_index[0]));
  ++run.o_block;
  if (run.o_block == 1) place_first_block(run);
  rt::units::write_line(scratch_unit, tag + ",");
  for (int32_t c = 1; c <= ncomp1; ++c) component_spectrum(run, c, tag, sums[static_cast<std::size_t>(c - 1)]);
  row(run, 1)[0] = row(run, 1)[0] + run.win.dx;
  row(run, 2)[0] = row(run, 2)[0] + run.win.dy;
  const int32_t bins = run.n_kern / 2;
  // The block's lines (all of one length) are written in place and go out
  // in one write.
  std::string& block = run.block_text;
  block.resize(bins > 0 ? static_cast<std::size_t>(bins) * (spectral_line_length + 2) - 1 : 0);
  char* p = block.data();
  for (int32_t k = 1; k <= bins; ++k) {
    p = put_spectral_line(p, run.proc_vec, run.n_kern, k, k == bins);
    *p++ = '\n';
  }
  rt::units::write_text(scratch_unit, block);
}

}  // namespace dynspec
