/*
 * Fills the shared current colour map, as hue, saturation and brightness per level, and hands it
 * back to callers. dcolmap_ computes a predefined map from its name and dcolmapu copies in a
 * caller's own; both replace the values, the level count in colmap and the name in colmac. The
 * getters read that same state, so they reflect whichever setter ran last. dcolmap_ also rewrites
 * the list of predefined names that gcolmapa copies out. Levels count from 1, array entries from
 * 0.
 */
#include "plenxlib/colour_maps.hpp"

#include <cmath>

#include "plenxlib/fonts.hpp"
#include "plenxlib/messages.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "runtime/units.hpp"

namespace plenx {
namespace {

// One hue per level of "classic022"; saturation and brightness are 1 throughout. The length must
// agree with the count of 22 set in dcolmap_.
constexpr std::array<float, 22> classic_hues = {0.871f,  0.0f,    0.0323f, 0.0645f, 0.0968f, 0.129f,
                                                0.1613f, 0.1935f, 0.2258f, 0.2581f, 0.2903f, 0.3097f,
                                                0.3333f, 0.4065f, 0.4452f, 0.4839f, 0.5161f, 0.5613f,
                                                0.5935f, 0.6666f, 0.7097f, 0.7419f};
constexpr std::array<std::string_view, 4> families = {"spectro", "rainbow", "fullhue", "greylev"};
// The order matters: the entry at index k stands for 8 << k levels, from 8 up to 256.
constexpr std::array<std::string_view, 6> level_codes = {"008", "016", "032", "064", "128", "256"};

void say(const std::string& line) { rt::units::write_line(rt::units::stdout_unit, line); }

// Slot 0 holds the classic map and the 4 families times 6 sizes fill slots 1 to 24, family by
// family: "spectro008" is slot 1 and "rainbow008" slot 7.
void rebuild_names() {
  allmapn.nbcmap = n_maps;
  allmapc.comaps[0] = "classic022";
  std::size_t k = 1;
  for (std::string_view family : families) {
    for (std::string_view code : level_codes) allmapc.comaps[k++] = std::string(family) + std::string(code);
  }
}

[[noreturn]] void unknown_map(std::string_view asked) {
  say(" Color map asked: " + std::string(asked));
  say(" must be one of :");
  for (const std::string& name : allmapc.comaps) say(std::string(18, ' ') + name);
  uperror_("ccolmap_: color map unknown");
}

// Moves a hue five times towards the lower of the two fixed points of
// h -> a h^2 + b.
float pull_hue(float h, float a, float b) {
  // Callers choose b = p - a * p * p, which makes p a fixed point and 1/a - p the other one. For a
  // = 2.2222223 and p = 0.15 these are 0.15 and 0.3, so a hue of 0.2 moves to about 0.189 in the
  // first pass and can't leave the interval.
  for (int k = 0; k < 5; ++k) h = h * a * h + b;
  return h;
}

// The hue starts near 0.85, runs up to 1, wraps to 0 and climbs back to 0.85 at the last level.
// Two hue ranges are drawn towards their lower ends, and brightness is lowered in parts of the
// scale.
void spectro_level(std::int32_t i, std::int32_t n, float& hue, float& bri) {
  float h = static_cast<float>(i) / static_cast<float>(n) - 0.15f;
  if (h < 0.0f) h += 1.0f;
  hue = h;
  if (h > 0.15f && h < 0.3f) {
    constexpr float a = 2.2222223f;
    bri = 1.0f;
    hue = pull_hue(hue, a, 0.15f - a * 0.15f * 0.15f);
  } else if (h > 0.5f && h < 0.675f) {
    // The fixed points here are 0.5 and 0.675, the ends of this range. Brightness uses the hue
    // before it is pulled and falls from 1 to 0.91.
    constexpr float a = 0.8510637f;
    bri = 1.0f - 0.09f * (h - 0.5f) / 0.175f;
    hue = pull_hue(hue, a, 0.5f - a * 0.5f * 0.5f);
  } else if (h > 0.6751f && h < 0.851f) {
    // Darkens towards the end of the scale: the last level has h = 0.85 and a brightness of about
    // 0.28. This test comes before the next one, so values up to 0.851 land here.
    bri = 0.85f - ((h - 0.7f) / 0.175f) / 1.5f;
  } else if (h > 0.85f) {
    // These are the first levels, held at red while brightness climbs from about 0.75; the cap
    // below stops it at 1.
    hue = 1.0f;
    bri = std::exp(0.9f * std::log(h - 0.55f)) / 0.45f;
  } else {
    bri = 1.0f;
  }
  if (bri > 1.0f) bri = 1.0f;
}

void build_family(std::string_view family, std::int32_t n) {
  for (std::int32_t i = 1; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    // Needs n of at least 2 to avoid dividing by zero; the predefined sizes start at 8.
    const float step = static_cast<float>(i - 1) / static_cast<float>(n - 1);
    float hue = 0.0f, sat = 1.0f, bri = 1.0f;
    if (family == "spectro") {
      spectro_level(i, n, hue, bri);
    } else if (family == "rainbow") {
      // Stops at hue 0.833333, so the last level does not return to the red of the first, as it
      // does in "fullhue".
      hue = 0.833333f * static_cast<float>(i - 1) / static_cast<float>(n - 1);
    } else if (family == "fullhue") {
      hue = step;
    } else {
      sat = 0.0f;
      // Level 1 is white (brightness 1) and level n black (0).
      bri = static_cast<float>(n - i) / static_cast<float>(n - 1);
    }
    colmap.hueu[k] = hue;
    colmap.satu[k] = sat;
    colmap.briu[k] = bri;
  }
}

void require_ten(const std::string& text, std::string_view message) {
  if (text.size() < 10) uperror_(message);
}

}  // namespace

// The name is looked up in two parts, characters 8 to 10 for the number of levels and the first 7
// for the family. Either part unknown prints the valid names and stops the run.
void dcolmap_(std::string_view colmap_name) {
  std::int32_t nc = 0;
  cchalen_(colmap_name, nc);
  const std::string work = rt::fit(colmap_name.substr(0, static_cast<std::size_t>(nc)), 10);
  colmac.comapu = "Undefined ";
  // Must come before the lookups, because unknown_map prints this list.
  rebuild_names();
  if (work == "classic022") {
    colmap.nbcolu = 22;
    for (std::size_t k = 0; k < classic_hues.size(); ++k) {
      colmap.hueu[k] = classic_hues[k];
      colmap.satu[k] = 1.0f;
      colmap.briu[k] = 1.0f;
    }
    colmac.comapu = work;
  } else {
    // 0 marks a size not found; the test after the loop relies on it.
    colmap.nbcolu = 0;
    for (std::size_t k = 0; k < level_codes.size(); ++k) {
      if (work.substr(7, 3) == level_codes[k]) colmap.nbcolu = 8 << k;
    }
    if (colmap.nbcolu == 0) unknown_map(work);
    const std::string_view head = colmap_name.substr(0, 7);
    std::string_view family;
    for (std::string_view f : {"spectro", "greylev", "fullhue", "rainbow"}) {
      if (head == f) {
        family = f;
        break;
      }
    }
    if (family.empty()) unknown_map(colmap_name);
    build_family(family, colmap.nbcolu);
    colmac.comapu = rt::fit(colmap_name, 10);
  }
  say(" PLENXLIB / Color map set : " + colmac.comapu);
}

// The three arrays must each hold nlevel values, which are copied. The count is checked first
// because the shared arrays have room for max_levels. The name is cut or padded to 10 characters
// and does not join the predefined list.
void dcolmapu(std::string_view colmapu, std::int32_t nlevel, const float* hue, const float* sat, const float* bri) {
  if (nlevel < 1 || nlevel > max_levels) {
    rt::print("PLENXLIB/dcolmapu: number of levels asked: ", nlevel);
    uperror_("dcolmapu: number of levels must be 1 to 256");
  }
  for (std::size_t k = 0; k < static_cast<std::size_t>(nlevel); ++k) {
    colmap.hueu[k] = hue[k];
    colmap.satu[k] = sat[k];
    colmap.briu[k] = bri[k];
  }
  colmap.nbcolu = nlevel;
  colmac.comapu = rt::fit(colmapu, 10);
}

void gcolmap_(std::string& colmap_name, std::int32_t& nlevel) {
  require_ten(colmap_name, "gcolmap_: lenght of colmap must be GE 10");
  rt::fit_into(colmap_name, colmac.comapu, colmap_name.size());
  nlevel = colmap.nbcolu;
}

void gcolmapa(std::array<std::string, n_maps>& names, std::int32_t& nbmap) {
  // Every text is checked before the first is written.
  for (const std::string& n : names) require_ten(n, "gcolmapa: lenght of colmap must be GE 10");
  if (allmapn.nbcmap > n_maps) uperror_("gcolmapa: number of colmap must be LE 25");
  for (std::size_t k = 0; k < names.size(); ++k) rt::fit_into(names[k], allmapc.comaps[k], names[k].size());
  nbmap = allmapn.nbcmap;
}

// Only the first nlevel entries are set; those beyond keep the caller's values.
void gcolmapv(std::string& colmap_name, std::int32_t& nlevel, level_values& hue, level_values& sat,
              level_values& bri) {
  require_ten(colmap_name, "gcolmapv: lenght of colmap must be GE 10");
  rt::fit_into(colmap_name, colmac.comapu, colmap_name.size());
  nlevel = colmap.nbcolu;
  for (std::size_t k = 0; k < static_cast<std::size_t>(nlevel); ++k) {
    hue[k] = colmap.hueu[k];
    sat[k] = colmap.satu[k];
    bri[k] = colmap.briu[k];
  }
}

void ccollev_(std::int32_t level, float& hue, float& sat, float& bri) {
  if (level < 1 || level > colmap.nbcolu) {
    rt::print("PLENXLIB/ccollev_: level asked: ", level, " levels of the map: ", colmap.nbcolu);
    uperror_("ccollev_: level number out of the colour map");
  }
  const auto k = static_cast<std::size_t>(level - 1);
  hue = colmap.hueu[k];
  sat = colmap.satu[k];
  bri = colmap.briu[k];
}

}  // namespace plenx
