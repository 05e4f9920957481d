// plotpuiint: the power integrated over fi1..fi2 of the four spacecraft on a
// logarithmic axis of whole decades, in the current figure.
#include <cmath>

#include "plenxlib/plenxlib.hpp"
#include "programs/plot_quad_dynspec/plot_quad_dynspec.hpp"
#include "runtime/runtime.hpp"

namespace plot_quad_dynspec {
namespace {

// 10 raised to the integer part of x plus `extra`. The integer part is
// taken in floating point: the same value as a conversion to an integer
// wherever that is defined, and an infinite limit stays infinite.
float decade(float x, float extra) { return std::pow(10.0f, std::trunc(x) + extra); }

void floor_at(std::span<float> puiz, std::int32_t nbvec, float asmi) {
  for (std::size_t n = 0; n < static_cast<std::size_t>(nbvec) && n < puiz.size(); ++n)
    if (puiz[n] < asmi) puiz[n] = asmi;
}

// The label of the band, "1. - 12. Hz" for 1 to 12 Hz, each value in the
// shortest form that shows it.
std::string band_label(float fi1, float fi2) {
  std::string for1(8, ' ');
  std::string for2(8, ' ');
  plenx::cbesfor_(fi1, for1);
  plenx::cbesfor_(fi2, for2);
  const std::string lab1 = rt::fmt::format_line(rt::trim_right(for1), fi1);
  const std::string lab2 = rt::fmt::format_line(rt::trim_right(for2), fi2);
  return rt::fit(std::string(rt::trim_right(lab1)) + " - " + std::string(rt::trim_right(lab2)) + " Hz", 64);
}

}  // namespace

void plotpuiint(std::span<const float> time1, std::span<float> puiz1, std::span<const float> time2,
                std::span<float> puiz2, std::span<const float> time3, std::span<float> puiz3,
                std::span<const float> time4, std::span<float> puiz4, std::int32_t nbvec1, std::int32_t nbvec2,
                std::int32_t nbvec3, std::int32_t nbvec4, std::string_view titpui, float fi1, float fi2, float smi,
                float sma, float t1, float t2) {
  const float asmi = decade(smi, 0.0f);
  const float asma = decade(sma, 2.0f);
  rt::print("pui  voulues=", smi, sma);
  rt::print("val imposees=", asmi, asma);
  floor_at(puiz1, nbvec1, asmi);
  floor_at(puiz2, nbvec2, asmi);
  floor_at(puiz3, nbvec3, asmi);
  floor_at(puiz4, nbvec4, asmi);
  plenx::dgrastyy(1);
  float ymin = 0.0f;
  float ymax = 0.0f;
  plenx::cfiggral(asmi, asma, ymin, ymax);
  plenx::dfiglimx(t1, t2);
  plenx::dfiglimy(ymin, ymax);
  plenx::pfiggrly(1);
  rt::print("fi1,fi2=", fi1, fi2);
  const std::string laba = band_label(fi1, fi2);
  plenx::pfigfra_();
  float ox = 0.0f;
  float oy = 0.0f;
  float sx = 0.0f;
  float sy = 0.0f;
  plenx::gfigori_(ox, oy);
  plenx::gfigsiz_(sx, sy);
  plenx::ppagcha_(0.6f, oy + sy / 2.0f, 0, 0.24f, 0.24f, 90.0f, rt::fit(titpui, 64));
  plenx::dlincol_("n");
  plenx::pfigcur_(time1, puiz1, nbvec1);
  plenx::dlincol_("r");
  plenx::pfigcur_(time2, puiz2, nbvec2);
  plenx::dlincol_("g");
  plenx::pfigcur_(time3, puiz3, nbvec3);
  plenx::dlincol_("b");
  plenx::pfigcur_(time4, puiz4, nbvec4);
  plenx::dlincol_("n");
  plenx::ppagcha_(1.2f, oy + sy / 2.0f, 0, 0.24f, 0.24f, 90.0f, laba);
  plenx::dgrastyy(0);
}

}  // namespace plot_quad_dynspec
