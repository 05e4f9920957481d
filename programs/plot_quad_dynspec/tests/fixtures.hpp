// Fixtures of the plot_quad_dynspec tests: small spectrogram files as
// dynspec_make writes them, the answers of a run and the console lines
// without the blocks the libraries print.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "runtime/testing/test_kit.hpp"
#include "zsf/testing/zsf_fixture.hpp"

namespace plot_quad_dynspec_test {

// Bz real part of bin j (1 to 64): 2^-8 up to bin 32, then rising to 2^-1
// at bin 64 (power spectral densities of 2^-15 to 2^-1 with df = 0.5).
float bz_real(int j);

// CLUSTER / EFW / NM spectra in nT, `blocks` blocks 4 s apart from `first`,
// 64 bins of 0.5 Hz, six components (BxR = 3 + block, BxI = 0.5, ByR = 4,
// ByI = -0.5, BzR = bz_real(bin), BzI = 0).
zsf_fixture::SpectrogramFile cluster_file(const std::string& coordinate = "GSE", int blocks = 8,
                                          const std::string& first = "2020-02-05T15:00:00.000000Z");

// The answers of one run.
struct Answers {
  std::array<std::string, 4> sp = {"c1.zsf", "c2.zsf", "c3.zsf", "c4.zsf"};
  std::string d1 = "0";
  std::string d2 = "0";
  std::string f = "0 0";
  std::string p = "0 0";
  std::string fi = "0 0";
  std::string posmag = "n";
  std::vector<std::string> paths;  // the five lines after "y"
  std::string text() const;
};

// Writes the file as c1.zsf to c4.zsf in the directory.
void write_four(const rt::testing::TempDir& dir, const zsf_fixture::SpectrogramFile& f);

rt::testing::RunResult run(const rt::testing::TempDir& dir, const Answers& a);


// Number of distinct colours of the page rendered by Ghostscript at 40 dpi
// (-1 when gs is missing or fails).
int rendered_colours(const std::string& ps);

}  // namespace plot_quad_dynspec_test
