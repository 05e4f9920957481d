// Two page helpers kept beside the panels: a whole matrix as one image
// filling a figure (spe_plot_ima), and the frame with the time and frequency
// graduations of the current figure (spe_plot_grad).
#include "plenxlib/plenxlib.hpp"
#include "programs/plot_wave_ellipse/plot_wave_ellipse.hpp"

namespace plot_wave_ellipse {

void spe_plot_ima(float posfx, float posfy, float sizfx, float sizfy, const Matrix& spebx, std::int32_t nbseq,
                  std::int32_t nbfre, float smi, float sma, std::vector<std::int32_t>& image, float swhi) {
  plenx::dfigsiz_(sizfx, sizfy);
  plenx::dfigori_(posfx, posfy);
  plenx::dstipos_("oo", "oo");
  // The image runs in time from left to right and in frequency upward.
  std::vector<float> by_column(static_cast<std::size_t>(nbseq) * static_cast<std::size_t>(nbfre));
  for (std::int32_t j = 1; j <= nbseq; ++j)
    for (std::int32_t k = 1; k <= nbfre; ++k)
      by_column[static_cast<std::size_t>(j - 1) + static_cast<std::size_t>(nbseq) * static_cast<std::size_t>(k - 1)] =
          spebx.at(j, k);
  image.assign(by_column.size(), 0);
  plenx::cscaima_(by_column, nbseq, nbfre, smi, sma, image, smi - 1.0f, swhi);
  plenx::ppagima_(posfx, posfy, -1, sizfx, sizfy, 0.0f, image, nbseq, nbfre);
}

void spe_plot_grad(std::span<const float> valgra, std::span<const std::string> titgra, float valdt, std::int32_t nbgma,
                   std::int32_t nbpma, float t1, float t2, float f1, float f2, float tgra) {
  plenx::pfigfra_();
  plenx::dfiglimx(t1, t2);
  plenx::dgrasizx(tgra);
  plenx::pfiggrah(valgra, titgra, valdt, nbgma, nbpma);
  float y1 = 0.0f, y2 = 0.0f, bgy = 0.0f, sgy = 0.0f;
  std::string fory(8, ' ');
  plenx::cfiggra_(f1, f2, y1, y2, bgy, sgy, fory);
  plenx::dfiglimy(y1, y2);
  plenx::pfiggray(y1, bgy, sgy, fory);
}

}  // namespace plot_wave_ellipse
