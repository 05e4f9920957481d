/*
 * Sets the width, colour and dashes of lines in the PostScript output and converts colours between
 * red-green-blue, hue-saturation-brightness, packed codes and hexadecimal digits. The dlin
 * routines check or store a request and pass it to an sdr_ routine, which writes the operator; the
 * glin routines read the stored values back. Before a width or colour operator the pending path is
 * stroked, so lines already drawn keep their old look, and sdrcom.lc is cleared. The conversions
 * hold no state of their own and also serve the images.
 */
#include "plenxlib/line_attributes.hpp"

#include <array>
#include <cmath>

#include "plenxlib/colour_maps.hpp"
#include "plenxlib/messages.hpp"
#include "plenxlib/ps_output.hpp"
#include "plenxlib/state.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"

namespace plenx {
namespace {

struct Named {
  char letter;
  float r, g, b;
};
// An entry's place plus 1 is its lincol.icol, and colour_letters is indexed by that number with n
// at 0, so both lists must keep the same order: b is entry 3 and letter 3.
constexpr std::array<Named, 8> named_colours = {{
    {'r', 1.0f, 0.0f, 0.0f},
    {'g', 0.0f, 1.0f, 0.0f},
    {'b', 0.0f, 0.0f, 1.0f},
    {'c', 0.0f, 1.0f, 1.0f},
    {'m', 1.0f, 0.0f, 1.0f},
    {'y', 1.0f, 1.0f, 0.0f},
    {'p', 1.0f, 0.8f, 0.8f},
    {'w', 1.0f, 1.0f, 1.0f},
}};
constexpr std::string_view colour_letters = "nrgbcmypw";

float unit_range(float v) {
  // ubounds_ lets a value that is not a number through, so it becomes 0 here.
  float x = std::isnan(v) ? 0.0f : v;
  ubounds_(x, 0.0f, 1.0f);
  return x;
}

// A dash length in points with one decimal: the f4.1 field when it fits,
// else the digits it needs (PostScript reads either).
std::string dash_field(float points) {
  std::string field = detail::fixed(points, 4, 1);
  if (field.find('*') == std::string::npos) return field;
  field = detail::fixed(points, 16, 1);
  return field.substr(field.find_first_not_of(' '));
}

// The sign is dropped and a length beyond diag becomes a quarter of it; cm then turn into points,
// 0.5 giving about 14.2.
float dash_points(float length, float diag) {
  float v = std::fabs(length);
  if (!(v <= diag)) v = diag / 4.0f;  // a NaN too
  return v * 28.346457f;
}

}  // namespace

void dlinwid_(float width) {
  // The width is kept as asked for, before the driver limits it, and glinwid_ returns it that way.
  linwid.wid = width;
  sdr_dlinwid(width);
}

void glinwid_(float& width) { width = linwid.wid; }

void dlincol_(std::string_view col) {
  lincol.icol = 0;
  const char first = col.empty() ? ' ' : col.front();
  // An i leaves the colour in force and writes nothing, though icol is already 0. Capitals, an
  // empty name and letters outside the table give black, also with icol 0.
  if (first == 'i') return;
  float r = 0.0f, g = 0.0f, b = 0.0f;
  for (std::size_t k = 0; k < named_colours.size(); ++k) {
    if (named_colours[k].letter == first) {
      r = named_colours[k].r;
      g = named_colours[k].g;
      b = named_colours[k].b;
      lincol.icol = static_cast<std::int32_t>(k) + 1;
      break;
    }
  }
  lincol.rc = r;
  lincol.gc = g;
  lincol.bc = b;
  crgbhsb_(r, g, b, lincol.hue, lincol.sat, lincol.bri);
  sdr_dlincol("rgb", r, g, b);
}

void glincol_(std::string& col) {
  if (col.empty()) return;
  const std::int32_t i = lincol.icol >= 0 && lincol.icol <= 8 ? lincol.icol : 0;
  rt::fit_into(col, colour_letters.substr(static_cast<std::size_t>(i), 1), col.size());
}

void dlinrgb_(float r, float g, float b) {
  lincol.rc = unit_range(r);
  lincol.gc = unit_range(g);
  lincol.bc = unit_range(b);
  // Both forms are stored together so that glinrgb_ and glinhsb_ answer for the same colour.
  crgbhsb_(lincol.rc, lincol.gc, lincol.bc, lincol.hue, lincol.sat, lincol.bri);
  sdr_dlincol("rgb", lincol.rc, lincol.gc, lincol.bc);
}

void glinrgb_(float& r, float& g, float& b) {
  r = lincol.rc;
  g = lincol.gc;
  b = lincol.bc;
}

void dlinhsb_(float h, float s, float b) {
  lincol.hue = unit_range(h);
  lincol.sat = unit_range(s);
  lincol.bri = unit_range(b);
  chsbrgb_(lincol.hue, lincol.sat, lincol.bri, lincol.rc, lincol.gc, lincol.bc);
  sdr_dlincol("hsb", lincol.hue, lincol.sat, lincol.bri);
}

void glinhsb_(float& h, float& s, float& b) {
  h = lincol.hue;
  s = lincol.sat;
  b = lincol.bri;
}

void dlincoln(std::int32_t level) {
  std::string name(10, ' ');
  std::int32_t levels = 0;
  gcolmap_(name, levels);
  if (level < 1) uperror_("dlincoln: level number < 1");
  if (level > levels) {
    rt::print("PLENXLIB/dlincoln: level number too large for colormap");
    rt::print("level asked     : ", level);
    rt::print("current colormap: ", name);
    rt::print("Number of levels: ", levels);
    uperror_("dlincoln: level number too large for colormap");
  }
  const auto k = static_cast<std::size_t>(level - 1);
  sdr_dlincol("hsb", colmap.hueu[k], colmap.satu[k], colmap.briu[k]);
}

void cclehsb_(std::int32_t level, float& hue, float& sat, float& bri) {
  if (level <= 0) uperror_("cclehsb_: level must be >0");
  // The bound is the size of the tables, not the number of levels in force that dlincoln checks.
  if (level > max_levels) uperror_("cclehsb_: level must be <= 256");
  const auto k = static_cast<std::size_t>(level - 1);
  hue = colmap.hueu[k];
  sat = colmap.satu[k];
  bri = colmap.briu[k];
}

void dlindas_(float size1, float blank1, float size2, float blank2) {
  if (size1 < 0.0f) upwarni_("dlindas_: size1  <0, abs() taken");
  if (size2 < 0.0f) upwarni_("dlindas_: size2  <0, abs() taken");
  if (blank1 < 0.0f) upwarni_("dlindas_: blank1 <0, abs() taken");
  if (blank2 < 0.0f) upwarni_("dlindas_: blank2 <0, abs() taken");
  const float total = std::fabs(size1) + std::fabs(size2) + std::fabs(blank1) + std::fabs(blank2);
  // A single zero length is accepted, but PostScript refuses a pattern made of zeros only. The
  // negated test also catches a sum that is not a number.
  if (!(total >= 0.001f)) {
    rt::print("PLENXLIB/dlindas_: size or blank too small");
    rt::print("size1 = ", size1);
    rt::print("size2 = ", size2);
    rt::print("blank1= ", blank1);
    rt::print("blank2= ", blank2);
    uperror_("dlindas_: size or blank too small");
  }
  sdr_dlindas(size1, blank1, size2, blank2);
}

void dlincon_() { sdr_dlincon(); }

void sdr_dlinwid(float width) {
  detail::require_open("dlinwid_");
  detail::ps_stroke_pending();
  float points = width * 0.24f;
  // fmin and fmax ignore a value that is not a number, which would otherwise come out as 9999.99.
  // The two limits are the widest numbers that fit seven columns.
  if (std::isnan(points)) points = 0.0f;
  points = std::fmax(-999.99f, std::fmin(points, 9999.99f));
  detail::ps_line(detail::fixed(points, 7, 2) + " setlinewidth");
  sdrcom.lc = 0;
}

void sdr_dlincol(std::string_view mode, float c1, float c2, float c3) {
  detail::require_open("dlincol_");
  detail::ps_stroke_pending();
  const std::string op = rt::same_text(mode, "hsb") ? "sethsbcolor" : "setrgbcolor";
  // Each value is at most 1.00, four characters in five columns, so its leading blank separates it
  // from the one before.
  detail::ps_line(detail::fixed(unit_range(c1), 5, 2) + detail::fixed(unit_range(c2), 5, 2) +
                  detail::fixed(unit_range(c3), 5, 2) + " " + op);
  sdrcom.lc = 0;
}

void sdr_dlindas(float size1, float blank1, float size2, float blank2) {
  detail::require_open("dlindas_");
  const float diag = std::sqrt(pagsiz.tpx * pagsiz.tpx + pagsiz.tpy * pagsiz.tpy);
  detail::ps_line("[" + dash_field(dash_points(size1, diag)) + " " + dash_field(dash_points(blank1, diag)) + " " +
                  dash_field(dash_points(size2, diag)) + " " + dash_field(dash_points(blank2, diag)) +
                  "] 0 setdash");
}

void sdr_dlincon() {
  detail::require_open("dlincon_");
  detail::ps_line("[] 0 setdash");
}

void sdr_dlingle(float gle) {
  detail::require_open("sdr_dlingle");
  detail::ps_stroke_pending();
  detail::ps_line(detail::fixed(unit_range(gle), 5, 2) + " setgray");
  sdrcom.lc = 0;
}

void crgbhsb_(float r, float g, float b, float& hue, float& sat, float& bri) {
  hue = 99.99f;
  sat = 99.99f;
  bri = 99.99f;
  ubounds_(r, 0.0f, 1.0f);
  ubounds_(g, 0.0f, 1.0f);
  ubounds_(b, 0.0f, 1.0f);
  const float c1 = std::fmin(r, std::fmin(g, b));
  const float c2 = std::fmax(r, std::fmax(g, b));
  // For a colour, bri is the mean of the extremes while the saturation is worked out and is
  // doubled at the end; chsbrgb_ halves it again. Pure red has 0.5 here and ends with hue 0, sat 1
  // and bri 1.
  bri = (c1 + c2) / 2.0f;
  // Equal components would make the divisions below fail. A grey returns its level as bri, which
  // chsbrgb_ hands back unchanged when sat is 0.
  if (std::fabs(c2 - c1) < 1.0e-6f) {
    sat = 0.0f;
    hue = 0.0f;
    return;
  }
  sat = bri < 0.5f ? (c2 - c1) / (c2 + c1) : (c2 - c1) / (2.0f - c2 - c1);
  if (std::fabs(r - c2) < 1.0e-6f) {
    hue = (g - b) / (c2 - c1);
  } else if (std::fabs(g - c2) < 1.0e-6f) {
    hue = 2.0f + (b - r) / (c2 - c1);
  } else {
    hue = 4.0f + (r - g) / (c2 - c1);
  }
  hue = hue / 6.0f;
  // Magenta arrives here as -1/6 and wraps to 5/6.
  if (hue < 0.0f) hue += 1.0f;
  bri = 2.0f * bri;
}

void chsbrgb_(float hue, float sat, float bri, float& r, float& g, float& b) {
  ubounds_(hue, 0.0f, 1.0f);
  ubounds_(sat, 0.0f, 1.0f);
  ubounds_(bri, 0.0f, 1.0f);
  if (sat < 1.0e-20f) {
    r = bri;
    g = bri;
    b = bri;
    return;
  }
  const float rbri2 = bri / 2.0f;
  // rm2 is the largest component and rm1 the smallest. Hue 0 with sat 1 and bri 1 makes them 1 and
  // 0, and the three calls, a third of the circle apart, give red 1, green 0 and blue 0.
  const float rm2 = rbri2 < 0.5f ? rbri2 * (1.0f + sat) : sat + rbri2 - sat * rbri2;
  const float rm1 = 2.0f * rbri2 - rm2;
  uhuergb_(rm1, rm2, hue + 1.0f / 3.0f, r);
  uhuergb_(rm1, rm2, hue, g);
  uhuergb_(rm1, rm2, hue - 1.0f / 3.0f, b);
}

void uhuergb_(float rm1, float rm2, float hue, float& rgb) {
  float hh = hue;
  // chsbrgb_ shifts a hue between 0 and 1 by at most a third, so one wrap is enough.
  if (hh < 0.0f) hh += 1.0f;
  if (hh > 1.0f) hh -= 1.0f;
  // A component climbs over the first sixth, holds rm2 up to one half, falls until two thirds and
  // then stays at rm1; hue 1/12 gives the halfway value.
  if (hh < 1.0f / 6.0f) {
    rgb = rm1 + (rm2 - rm1) * hh * 6.0f;
  } else if (hh < 0.5f) {
    rgb = rm2;
  } else if (hh < 2.0f / 3.0f) {
    rgb = rm1 + (rm2 - rm1) * (2.0f / 3.0f - hh) * 6.0f;
  } else {
    rgb = rm1;
  }
}

// The components are limited in the caller's variables too. 255, 128 and 0 pack to 16744448.
void crgbico_(std::int32_t& ir, std::int32_t& ig, std::int32_t& ib, std::int32_t& ico) {
  uboundi_(ir, 0, 255);
  uboundi_(ig, 0, 255);
  uboundi_(ib, 0, 255);
  ico = (ir * 256 + ig) * 256 + ib;
}

void cicorgb_(std::int32_t ico, std::int32_t& ir, std::int32_t& ig, std::int32_t& ib) {
  // 16744448 gives back 255, then 32768 / 256 = 128, then 0. Nothing is limited here: code -1
  // gives blue -1, so write_rows limits the parts itself.
  ir = ico / 65536;
  ig = (ico - ir * 65536) / 256;
  ib = ico - ir * 65536 - ig * 256;
}

// Meant for 0 to 255: 171 is 16 * 10 + 11 and gives ab. From 256 on the first digit would run past
// f.
void cdechex_(std::int32_t inu, std::string& hnu) {
  const std::int32_t high = inu / 16;
  const std::int32_t low = inu - 16 * high;
  auto digit = [](std::int32_t d) { return static_cast<char>(d <= 9 ? '0' + d : 'a' + (d - 10)); };
  if (hnu.size() < 2) hnu.resize(2, ' ');
  hnu[0] = digit(high);
  hnu[1] = digit(low);
}

void ubounds_(float& x, float x1, float x2) {
  // A value that is not a number fails both tests and stays; with x1 above x2 the result is x2.
  if (x < x1) x = x1;
  if (x > x2) x = x2;
}

void uboundi_(std::int32_t& ix, std::int32_t ix1, std::int32_t ix2) {
  if (ix < ix1) ix = ix1;
  if (ix > ix2) ix = ix2;
}

}  // namespace plenx
