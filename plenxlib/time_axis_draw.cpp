// Drawing of a time-axis graduation on the bottom and top frame edges.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "plenxlib/driver.hpp"
#include "plenxlib/messages.hpp"
#include "plenxlib/pen.hpp"
#include "plenxlib/state.hpp"
#include "plenxlib/text.hpp"
#include "plenxlib/time_axis.hpp"

namespace plenx {
namespace {

constexpr float smallest_label = 0.001f;  // cm

// Tick lengths of both edges, positive into the frame.
struct Ticks {
  float bottom, top;
};

// A tick at x on both edges.
void tick_pair(float x, Ticks t) {
  const float yz = figori.yz, ytop = figori.yz + figsiz.ry;
  dpagppo_(x, yz);
  ppagpmo_(x, yz + t.bottom);
  dpagppo_(x, ytop);
  ppagpmo_(x, ytop - t.top);
}

// Both frame edges count as inside, so ticks at the very ends of the axis are drawn.
bool inside(float x) { return figori.xz <= x && x <= figori.xz + figsiz.rx; }

}  // namespace

void pfiggrah(std::span<const float> valgra, std::span<const std::string> titgra, float valdt,
              std::int32_t nbgma, std::int32_t nbpma) {
  // The sign is tested before the cast, which would turn a negative count into a huge one. A count
  // of zero or less draws no ticks or labels.
  if (nbgma > 0 && (static_cast<std::size_t>(nbgma) > valgra.size() ||
                    static_cast<std::size_t>(nbgma) > titgra.size())) {
    uperror_("pfiggrah: nbgma above the size of valgra or titgra");
  }
  sdr_wfilcom("begin pfiggrah");
  const std::size_t n = nbgma > 0 ? static_cast<std::size_t>(nbgma) : 0;
  const float bottom = static_cast<float>(stipos.ipmabx), top = static_cast<float>(stipos.ipmahx);
  const Ticks long_ticks{bottom * stisiz.tgm, top * stisiz.tgm};
  const Ticks short_ticks{bottom * stisiz.tpm, top * stisiz.tpm};
  const float ex = figsiz.rx / (figlim.x2 - figlim.x1);
  const auto x_of = [&](float value) { return figori.xz + (value - figlim.x1) * ex; };
  // With 7.5 cm an hour, a step of 1 hour and 6 parts, short tick 1 lies at 1.25 cm. A zero nbpma
  // never divides, because the loops then do not run.
  const auto short_offset = [&](std::int32_t j) {
    return static_cast<float>(j) * valdt / static_cast<float>(nbpma) * ex;
  };

  for (std::size_t i = 0; i < n; ++i) {
    const float x = x_of(valgra[i]);
    if (inside(x)) tick_pair(x, long_ticks);
    // Runs even when the value itself is outside, since its short ticks may reach into the frame.
    // The one at j = nbpma falls on the next value.
    for (std::int32_t j = 1; j <= nbpma; ++j) {
      const float xs = x + short_offset(j);
      if (inside(xs)) tick_pair(xs, short_ticks);
    }
  }
  if (n > 0) {
    const float x = x_of(valgra[0]);
    // Covers the stretch before the first value, for a graduation that starts right of the left
    // edge.
    for (std::int32_t j = 1; j <= nbpma; ++j) {
      const float xs = x - short_offset(j);
      if (inside(xs)) tick_pair(xs, short_ticks);
    }
  }

  if (grasiz.tgrax >= smallest_label) {
    const float size = grasiz.tgrax;
    // Gap between the frame and the near side of the labels. With size and tgm both 0.3 it is
    // 0.45, so below a frame at 8 the label centres lie at 8 - 0.45 - 0.15 = 7.4.
    grasiz.dgxax = 0.5f * size + stisiz.tgm;
    const float y = grapos.ipgrax == 1 ? figori.yz + figsiz.ry + grasiz.dgxax + size / 2.0f
                                       : figori.yz - grasiz.dgxax - size / 2.0f;
    for (std::size_t i = 0; i < n; ++i) {
      const float x = x_of(valgra[i]);
      if (inside(x)) ppagcha_(x, y, 0, size, size, 0.0f, titgra[i]);
    }
  }
  sdr_wfilcom("end   pfiggrah");
}

}  // namespace plenx
