// Linear and logarithmic page axes.
#include "plenxlib/page_axes.hpp"

#include <cmath>
#include <string>

#include "plenxlib/messages.hpp"
#include "plenxlib/number_format.hpp"
#include "plenxlib/pen.hpp"
#include "plenxlib/text.hpp"
#include "plenxlib/value_writers.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"

namespace plenx {
namespace {

// More ticks than any page can show: the steps are not usable.
constexpr float max_ticks = 1.0e6f;

// One linear axis, horizontal or vertical: positions run along the axis
// from `start`, ticks go across it from `base`.
struct LinearAxis {
  bool vertical = false;
  // Both wrappers fill this aggregate by position, so a change in the order of the fields must be
  // repeated in them.
  float start = 0, base = 0, length = 0;
  // v1 and v2 are the values at the two ends; ref is a value that carries a long tick, and big and
  // small are the steps of long and short ticks in the same units.
  float v1 = 0, v2 = 0, ref = 0, big = 0, small = 0;
  // tgm and tpm are the long and short tick lengths, tg the wished character size, and dga the
  // signed distance of the values from the axis, positive meaning left of a vertical axis or below
  // a horizontal one.
  float tgm = 0, tpm = 0, tg = 0, dga = 0;
  std::string_view fg;
  const char* name = "";
};

// A positive length points right from a vertical axis and down from a horizontal one.
void tick(const LinearAxis& a, float along, float across_length) {
  if (a.vertical) {
    dpagppo_(a.base, along);
    ppagpmo_(a.base + across_length, along);
  } else {
    dpagppo_(along, a.base);
    ppagpmo_(along, a.base - across_length);
  }
}

// Loop counts of the axis as reals, refused when not finite or absurd.
float tick_count(float count, const char* name) {
  // A zero step gives an infinity or a not-a-number and stops here. The ceiling also protects the
  // loops, which count in single precision: from 2^24 on, adding 1 no longer changes the counter.
  if (!std::isfinite(count) || count > max_ticks) {
    uperror_(std::string(name) + ": steps give no usable number of ticks");
  }
  return count;
}

// The format of the values: the caller's, or the shortest one for ref + big.
std::string value_format(const LinearAxis& a, int32_t& width) {
  const std::string head = rt::fit(a.fg, 8);
  std::string format;
  // A star asks for an automatic format; with ref 0 and big 0.5, cbesfor_ returns "(f3.1)".
  if (head[0] == '*' || head.compare(0, 3, "(*)") == 0) {
    format.assign(8, ' ');
    cbesfor_(a.ref + a.big, format);
  } else {
    format = std::string(a.fg.substr(0, 16));
  }
  uverfor_(format, a.name);
  std::string ifg(1, ' ');
  int32_t decimals = 0;
  width = 0;
  udecfor_(format, ifg, width, decimals);
  // The width sets the character size later, so a format such as "(f0.3)", which passes both
  // checks above, is refused.
  if (width < 1) uperror_(std::string(a.name) + ": abnormal format");
  return format;
}

void draw_linear(const LinearAxis& a) {
  // A long tick length of practically zero suppresses the whole axis, line and values included.
  if (std::fabs(a.tgm) < 1.0e-10f) return;
  // Long ticks are counted from ref towards each end, ref included in both; the 0.1 absorbs
  // rounding in the division. For v1 0, v2 10, ref 4, big 2 and small 0.5 this gives 3, 4 and 3
  // short ticks per interval.
  const float ngmg = tick_count(std::trunc((a.ref - a.v1) / a.big + 0.1f) + 1.0f, a.name);
  const float ngmd = tick_count(std::trunc((a.v2 - a.ref) / a.big + 0.1f) + 1.0f, a.name);
  const float npm = tick_count(std::trunc(a.big / a.small + 0.1f) - 1.0f, a.name);
  const float d = a.v2 - a.v1;
  // With the same values, start 4 and length 15, ref falls at 10 and long ticks are 3 apart. A
  // descending axis works too if both steps are negative, as the ratios stay positive.
  const float oref = a.start + a.length * (a.ref - a.v1) / d;
  const float bigcm = a.length * a.big / d;
  const float smallcm = a.length * a.small / d;
  int32_t width = 0;
  const std::string format = value_format(a, width);
  const float chars = static_cast<float>(width) + 2.0f;
  float tcx = 0, tcy = 0;
  if (a.vertical) {
    tcy = a.tg / bigcm >= 0.6f ? 0.6f * bigcm : a.tg;
    tcx = tcy;
  } else {
    // A value plus two spare characters must fit between long ticks: with tg 1, width 3 and a
    // spacing of 3, tcx drops to 0.6 and tcy to 0.9, its limit of 1.5 times tcx.
    tcx = a.tg * chars > bigcm ? bigcm / chars : a.tg;
    tcy = a.tg / 1.5f > tcx ? 1.5f * tcx : a.tg;
  }
  const float isig = a.dga > 0.0f ? 1.0f : -1.0f;
  // Half a character height is added away from the axis on whichever side dga selects: 0.5 becomes
  // 0.65 and -0.5 becomes -0.65 for a height of 0.3.
  const float dga2 = a.dga + isig * tcy / 2.0f;
  // The small tolerance keeps an end tick that rounding has pushed just past the axis.
  const auto inside = [&](float p) { return p >= a.start - 0.001f && p <= a.start + a.length + 0.001f; };
  const auto long_tick = [&](float p, float value) {
    if (!inside(p)) return;
    tick(a, p, a.tgm);
    if (a.vertical) {
      ppagval_(a.base - a.dga, p - tcy / 2.0f, static_cast<int32_t>(isig), tcx, tcy, 0.0f, value, format);
    } else {
      // The quarter-character shift depends on v1 alone, so it moves all the values of the axis
      // alike, positive ones too.
      const float pg = a.v1 < 0.0f ? p - tcx / 4.0f : p;
      ppagval_(pg, a.base - dga2, 0, tcx, tcy, 0.0f, value, format);
    }
  };
  const auto short_ticks = [&](float p, float direction) {
    for (float j = 1.0f; j <= npm; j += 1.0f) {
      const float s = p + direction * j * smallcm;
      if (inside(s)) tick(a, s, a.tpm);
    }
  };
  // Two steps beyond the count are tried, and the inside test drops whatever leaves the axis.
  for (float i = 1.0f; i <= ngmg + 2.0f; i += 1.0f) {
    const float p = oref - (i - 1.0f) * bigcm;
    long_tick(p, a.ref - (i - 1.0f) * a.big);
    short_ticks(p, -1.0f);
  }
  for (float i = 1.0f; i <= ngmd + 2.0f; i += 1.0f) {
    const float p = oref + (i - 1.0f) * bigcm;
    // The first loop has already drawn the tick and value at ref.
    if (i > 1.0f) long_tick(p, a.ref + (i - 1.0f) * a.big);
    short_ticks(p, 1.0f);
  }
  if (a.vertical) {
    dpagppo_(a.base, a.start);
    ppagpmo_(a.base, a.start + a.length);
  } else {
    dpagppo_(a.start, a.base);
    ppagpmo_(a.start + a.length, a.base);
  }
}

// Refuses a logarithmic limit that is not a power of ten, after the lines
// that show its mantissa.
void check_power_of_ten(float v, const std::string& message) {
  float m = 0.0f;
  int32_t e = 0;
  cmanexp_(v, m, e);
  const float diff = m - 0.1f;
  // cmanexp_ gives 100 the mantissa 0.1, while 50 gives 0.5 and is refused. Zero and negative
  // limits fail as well, which protects the logarithms in draw_log; the negated comparison also
  // catches a not-a-number.
  if (!(std::fabs(diff) <= 1.0e-6f)) {
    rt::print(message);
    rt::print("mantisse=", m, " mant-0.1=", diff, " > 1.e-6");
    uperror_(message);
  }
}

struct LogAxis {
  bool vertical = false;
  float start = 0, base = 0, length = 0, v1 = 0, v2 = 0, tgm = 0, tpm = 0, tg = 0, dga = 0;
  const char* name = "";
};

void draw_log(const LogAxis& a) {
  if (std::fabs(a.tgm) < 1.0e-10f) return;
  const char v = a.vertical ? 'y' : 'x';
  check_power_of_ten(a.v1, std::string(a.name) + ": " + v + "1 must be a power of 10");
  check_power_of_ten(a.v2, std::string(a.name) + ": " + v + "2 must be a power of 10");
  const float lg1 = std::log10(a.v1);
  // One long tick per power of ten, both ends included: 1 to 1000 gives 4 ticks and 3 decades. The
  // decades divide the length, so v2 must lie at least one decade above v1.
  const float nbg = std::trunc(std::log10(a.v2) - lg1 + 1.0e-10f) + 1.0f;
  const float bigcm = a.length / (nbg - 1.0f);
  float tcx = 0, tcy = 0;
  if (a.vertical) {
    tcy = a.tg > bigcm ? 0.8f * bigcm : a.tg;
    tcx = a.tg / 1.5f > tcy ? 1.5f * tcy : a.tg;
  } else {
    // Four character widths must fit in a decade: tg 0.3 with a decade of 1 gives tcx 0.25.
    tcx = 4.0f * a.tg > bigcm ? bigcm / 4.0f : a.tg;
    tcy = a.tg / 1.5f > tcx ? 1.5f * tcx : a.tg;
  }
  // This frame exists only to reuse tick(), which reads its orientation and base.
  LinearAxis frame;
  frame.vertical = a.vertical;
  frame.start = a.start;
  frame.base = a.base;
  frame.length = a.length;
  const auto inside = [&](float p) { return p >= a.start - 0.001f && p <= a.start + a.length + 0.001f; };
  const int32_t first = int_part(lg1 + 1.0e-10f);
  for (float i = 1.0f; i <= nbg; i += 1.0f) {
    const float p = a.start + (i - 1.0f) * bigcm;
    const int32_t lgra = first + static_cast<int32_t>(i) - 1;
    if (inside(p)) {
      tick(frame, p, a.tgm);
      if (a.vertical) {
        ppag10pn(a.base - a.dga, p - 0.3f * tcy, a.dga > 0.0f ? 1 : -1, tcx, tcy, 0.0f, lgra);
      } else if (a.dga > 0.0f) {
        ppag10pn(p - tcx / 2.0f, a.base - a.dga - 0.7f * tcy, 0, tcx, tcy, 0.0f, lgra);
      } else {
        // Above the axis: centred on the line the linear axis gives its values.
        ppag10pn(p - tcx / 2.0f, a.base - (a.dga - tcy / 2.0f), 0, tcx, tcy, 0.0f, lgra);
      }
    }
    // Short ticks sit at the logarithms of 1 to 10, so 2 lies 0.301 of a decade along; 1 and 10
    // coincide with the long ticks.
    for (int j = 1; j <= 10; ++j) {
      const float s = p + std::log10(static_cast<float>(j)) * bigcm;
      if (inside(s)) tick(frame, s, a.tpm);
    }
  }
  if (a.vertical) {
    dpagppo_(a.base, a.start);
    ppagpmo_(a.base, a.start + a.length);
  } else {
    dpagppo_(a.start, a.base);
    ppagpmo_(a.start + a.length, a.base);
  }
}

}  // namespace

void ppagaxex(float ox, float oy, float rx, float x1, float x2, float xref, float bgx, float sgx,
              float tgm, float tpm, float tg, float dga, std::string_view fg) {
  draw_linear({false, ox, oy, rx, x1, x2, xref, bgx, sgx, tgm, tpm, tg, dga, fg, "ppagaxex"});
}

void ppagaxey(float ox, float oy, float ry, float y1, float y2, float yref, float bgy, float sgy,
              float tgm, float tpm, float tg, float dga, std::string_view fg) {
  // A vertical axis runs along y, so oy becomes the start and ox the base, the reverse of the
  // horizontal call.
  draw_linear({true, oy, ox, ry, y1, y2, yref, bgy, sgy, tgm, tpm, tg, dga, fg, "ppagaxey"});
}

void ppagaxlx(float ox, float oy, float rx, float x1, float x2, float tgm, float tpm, float tg,
              float dga) {
  draw_log({false, ox, oy, rx, x1, x2, tgm, tpm, tg, dga, "ppagaxlx"});
}

void ppagaxly(float ox, float oy, float ry, float y1, float y2, float tgm, float tpm, float tg,
              float dga) {
  draw_log({true, oy, ox, ry, y1, y2, tgm, tpm, tg, dga, "ppagaxly"});
}

void ppag10pn(float orix, float oriy, int32_t ipos, float sizx, float sizy, float angle, int32_t n) {
  const float tsx = 0.55f * sizx;
  const float tsy = 0.55f * sizy;
  const float pex = (n < 0 ? 1.3f : 1.4f) * tsx;
  const float pey = 0.6f * sizy;
  float x = orix;
  float y = oriy;
  // Position 0 centres on the given point, -1 starts there, and other values shift left by sizx
  // plus tsx, 0.62 for a sizx of 0.4. Both texts are then written with -1, the alignment being
  // already applied.
  if (ipos == 0) {
    x = orix - sizx / 2.0f;
    y = oriy - sizy / 2.0f;
  } else if (ipos != -1) {
    x = orix - sizx - tsx;
  }
  ppagcha_(x, y, -1, tsx, tsy, angle, "10");
  std::string format(8, ' ');
  // The shortest format leaves no leading blank between "10" and its exponent; -3 gets "(i2)".
  cbesfori(n, format);
  const std::string exponent = rt::fit(format_integer(format, n), 8);
  ppagcha_(x + pex, y + pey, -1, 0.4f * sizx, 0.4f * sizy, angle, exponent);
}

}  // namespace plenx
