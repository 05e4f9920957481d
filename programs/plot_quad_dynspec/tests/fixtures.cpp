/*
 * Builds synthetic spectrogram files, runs the program on them and measures the page it draws. The
 * spectrogram from cluster_file goes through write_four to four files whose names match the
 * default answers, and run feeds those answers to the program as its input text. A PostScript
 * result can then be rasterised to count its colours.
 */
#include "plenxlib/testing/postscript_check.hpp"
#include "programs/plot_quad_dynspec/tests/fixtures.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <set>


namespace plot_quad_dynspec_test {

// Both branches give 2^-8 at bin 32, so the curve has no jump; bin 48 gives 2^-4.5, about 0.044.
float bz_real(int j) {
  const double e = j <= 32 ? -8.0 : -8.0 + 7.0 * (j - 32) / 32.0;
  return static_cast<float>(std::exp2(e));
}

zsf_fixture::SpectrogramFile cluster_file(const std::string& coordinate, int blocks, const std::string& first) {
  zsf_fixture::SpectrogramFile f;
  f.header.mission = "CLUSTER";
  f.header.experiment = "EFW";
  f.header.mode = "NM";
  f.header.coordinate_system = coordinate;
  f.header.data_label = "BxR ; BxI ; ByR ; ByI ; BzR ; BzI";
  f.header.data_units = "nT";
  f.header.time_resolution = 4.0;
  f.header.frequency_resolution = 0.5;
  f.bins = 64;
  f.index = zsf_fixture::index_series(first, 4.0, blocks);
  for (int i = 0; i < blocks; ++i) {
    std::vector<float> m(6 * 64, 0.0f);
    for (int j = 1; j <= 64; ++j) {
      // Components vary fastest: bin 1 starts at element 0, bin 2 at element 6.
      float* bin = &m[static_cast<std::size_t>(6 * (j - 1))];
      // The one value that changes between blocks; with ByR = 4, block 0 has a perpendicular field
      // of 5.
      bin[0] = 3.0f + static_cast<float>(i);
      bin[1] = 0.5f;
      bin[2] = 4.0f;
      bin[3] = -0.5f;
      bin[4] = bz_real(j);
      bin[5] = 0.0f;
    }
    f.matrices.push_back(m);
  }
  return f;
}

// One answer per line, in the order the program asks; empty paths add nothing.
std::string Answers::text() const {
  std::string t;
  for (const auto& s : sp) t += s + "\n";
  t += d1 + "\n" + d2 + "\n" + f + "\n" + p + "\n" + fi + "\n" + posmag + "\n";
  for (const auto& s : paths) t += s + "\n";
  return t;
}

void write_four(const rt::testing::TempDir& dir, const zsf_fixture::SpectrogramFile& f) {
  for (int k = 1; k <= 4; ++k) zsf_fixture::write_spectrogram(dir.file("c" + std::to_string(k) + ".zsf").string(), f);
}

rt::testing::RunResult run(const rt::testing::TempDir& dir, const Answers& a) {
  return rt::testing::run_program(dir, PROGRAM, a.text());
}

int rendered_colours(const std::string& ps) {
  if (!rt::testing::ghostscript_available()) return -1;
  const std::string ppm = ps + ".ppm";
  const auto gs = rt::testing::run_ghostscript({"-sDEVICE=ppmraw", "-r40", "-sOutputFile=" + ppm, ps});
  if (gs.status != 0) return -1;
  const std::string image = rt::testing::read_file(ppm);
  std::filesystem::remove(ppm);
  std::istringstream in(image);
  std::string magic;
  int width = 0, height = 0, maxval = 0;
  in >> magic >> width >> height >> maxval;
  // A maximum of 255 means one byte per sample, which the three-byte steps below rely on.
  if (magic != "P6" || maxval != 255 || !in) return -1;
  // The extra 1 skips the single whitespace byte between header and pixels.
  const std::string pixels = image.substr(static_cast<std::size_t>(in.tellg()) + 1);
  std::set<long> colours;
  for (std::size_t k = 0; k + 2 < pixels.size(); k += 3)
    colours.insert((static_cast<unsigned char>(pixels[k]) << 16) | (static_cast<unsigned char>(pixels[k + 1]) << 8) |
                   static_cast<unsigned char>(pixels[k + 2]));
  return static_cast<int>(colours.size());
}

}  // namespace plot_quad_dynspec_test
