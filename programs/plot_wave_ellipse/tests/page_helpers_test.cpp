// The two page helpers that the program itself does not call: each draws a
// page that Ghostscript renders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plenxlib/plenxlib.hpp"
#include "plenxlib/testing/postscript_check.hpp"
#include "programs/plot_wave_ellipse/plot_wave_ellipse.hpp"
#include "runtime/testing/test_kit.hpp"

namespace {

using namespace plot_wave_ellipse;
using rt::testing::TempDir;

// Opens a page in the directory, draws, closes it and checks it.
void check_page(const TempDir& dir, const std::function<void()>& draw) {
  const std::string ps = dir.file("page.ps").string();
  const auto out = rt::testing::capture([&] {
    plenx::dopegra_(ps_unit, ps);
    plenx::dcolmap_("spectro256");
    draw();
    plenx::dclogra_();
  });
  ASSERT_FALSE(out.stopped()) << out.stop_text() << out.out;
  EXPECT_EQ(rt::testing::postscript_check(ps), "");
}

TEST(PageHelpers, SpePlotIma) {
  TempDir dir("spe_plot");
  Matrix m;
  m.resize(5, 4);
  for (std::int32_t j = 1; j <= 5; ++j)
    for (std::int32_t k = 1; k <= 4; ++k) m.at(j, k) = static_cast<float>(j * k);
  std::vector<std::int32_t> image;
  check_page(dir, [&] { spe_plot_ima(3.0f, 10.0f, 15.0f, 5.0f, m, 5, 4, 0.0f, 20.0f, image, 15.0f); });
  ASSERT_EQ(image.size(), 20u);
  // Time runs left to right: element (ix, iy) is record ix at frequency iy;
  // the value 20 of (5, 4) lies above swhi, so it is white.
  EXPECT_EQ(image[19], 0xFFFFFF);
  EXPECT_NE(image[0], 0xFFFFFF);
  EXPECT_NE(image[0], 0);
  const std::string ps = rt::testing::read_file(dir.file("page.ps"));
  EXPECT_NE(ps.find("colorimage"), std::string::npos);
}

TEST(PageHelpers, SpePlotGrad) {
  TempDir dir("spe_plot");
  check_page(dir, [&] {
    plenx::dfigsiz_(15.0f, 5.0f);
    plenx::dfigori_(3.0f, 10.0f);
    float t1 = 12.0f, t2 = 13.0f, valdt = 0.0f;
    std::vector<float> valgra(24);
    std::vector<std::string> titgra(24, std::string(8, ' '));
    std::int32_t nbgma = 24, nbpma = 0;
    plenx::cfiggrah(t1, t2, valgra, titgra, valdt, nbgma, nbpma);
    spe_plot_grad(valgra, titgra, valdt, nbgma, nbpma, t1, t2, 0.0f, 32.0f, 0.3f);
  });
  const std::string ps = rt::testing::read_file(dir.file("page.ps"));
  for (const char* text : {"(12:10)", "(12:50)", "begin pfigfra_"}) EXPECT_NE(ps.find(text), std::string::npos) << text;
}

}  // namespace
