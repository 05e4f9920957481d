/*
 * Places texts on the page and writes them to the PostScript output. ppagcha_ measures a text,
 * shifts its point for the justification, turns it with the page, selects the font and hands the
 * result to sdr_ppagcha, which escapes the string and appends one text line to the shared buffer.
 * After that ppagcha_ updates the shared text count, pen position and page extent. ppagchav stacks
 * single characters through ppagcha_.
 */
#include "plenxlib/text.hpp"

#include <cmath>

#include "plenxlib/driver.hpp"
#include "plenxlib/fonts.hpp"
#include "plenxlib/messages.hpp"
#include "plenxlib/ps_output.hpp"
#include "plenxlib/state.hpp"

namespace plenx {
namespace {

constexpr std::size_t max_string = 255;

void widen_extent(float x, float y) {
  if (x < boupag.xminb) boupag.xminb = x;
  if (x > boupag.xmaxb) boupag.xmaxb = x;
  if (y < boupag.yminb) boupag.yminb = y;
  if (y > boupag.ymaxb) boupag.ymaxb = y;
}

// An angle field of eight columns with two decimals, always finite.
std::string angle_field(float angle) {
  // The clamp holds the longest field, -9999.99, to exactly eight columns.
  float a = std::isnan(angle) ? 0.0f : angle;
  if (a > 9999.99f) a = 9999.99f;
  if (a < -9999.99f) a = -9999.99f;
  return detail::fixed(a, 8, 2);
}

}  // namespace

std::string ps_string_body(std::string_view text) {
  std::string out;
  for (char ch : text) {
    const auto code = static_cast<unsigned char>(ch);
    std::string piece;
    if (ch == '(' || ch == ')' || ch == '\\') {
      piece = {'\\', ch};
    } else if (code < 32 || code == 127) {
      piece = {'\\', static_cast<char>('0' + (code >> 6)), static_cast<char>('0' + ((code >> 3) & 7)),
               static_cast<char>('0' + (code & 7))};
    } else {
      piece = std::string(1, ch);
    }
    // The limit counts escaped characters: of 200 opening parentheses the first 127 fit, as 254
    // characters.
    if (out.size() + piece.size() > max_string) break;
    out += piece;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

void ppagcha_(float orix, float oriy, std::int32_t ipos, float sizx, float height, float angle,
              std::string_view chast) {
  // Tested before the height, so a wrong sizx stops even when nothing would be drawn; a wrong ipos
  // is found only for a text that is not empty.
  if (sizx < height / 10.0f) uperror_("ppagcha_: sizx <height/10.");
  if (height < 1.0e-35f) return;
  std::int32_t n = 0;
  cchalen_(chast, n);
  if (n == 0) return;
  if (ipos < -1 || ipos > 1) uperror_("ppagcha_: ipos # of -1,0,+1");
  const std::string_view text = chast.substr(0, static_cast<std::size_t>(n));

  float w = 0.0f;
  cchawid_(text, fonnum.nufon, height, w);
  const float a = angle * 0.017453292f;
  const float h = height;
  const float c = std::cos(a);
  const float s = std::sin(a);
  float dx = 0.0f;
  float dy = 0.0f;
  // The shift (-w/2, -h/2) turned by the angle: with w = 4, h = 1 and no angle the text starts 2
  // left of the point and 0.5 below it.
  if (ipos == 0) {
    dx = -(w / 2.0f) * c + (h / 2.0f) * s;
    dy = -(w / 2.0f) * s - (h / 2.0f) * c;
  } else if (ipos == 1) {
    dx = -w * c + (h / 2.0f) * s;
    dy = -w * s;
  }
  const float xx = orix - pagori.popagx + dx;
  const float yy = oriy - pagori.popagy + dy;

  float fonbod = 0.0f;
  cfonbod_(fonnum.nufon, height, fonbod);
  sdr_dfonnab(fonnum.nufon, fonbod);

  float px = xx;
  float py = yy;
  float pangle = angle;
  // A quarter turn for the page: with tpy = 20 the point (3, 5) goes to (15, 3) and the angle
  // gains 90 degrees.
  if (pagfor.iorpag == 1) {
    px = pagsiz.tpy - yy;
    py = xx;
    pangle = angle + 90.0f;
  }
  sdr_ppagcha(text, px, py, pangle);

  numvec.nbppo += 1;
  // The pen position stays in the coordinates before the turn; the extent below uses the turned
  // ones.
  penpos.pepox = xx;
  penpos.pepoy = yy;

  const float pa = pangle * 0.017453292f;
  const float pc = std::cos(pa);
  const float ps = std::sin(pa);
  const float x2 = px + w * pc;
  const float y2 = py + w * ps;
  widen_extent(px, py);
  widen_extent(x2, y2);
  widen_extent(x2 - h * ps, y2 + h * pc);
  widen_extent(px - h * ps, py + h * pc);
  sdr_updbbox();
}

void sdr_ppagcha(std::string_view chast, float pox, float poy, float angle) {
  detail::require_open("ppagcha_");
  // A pending path is stroked before the text line is added, so its output comes first.
  detail::ps_stroke_pending();
  float x = 0.0f;
  float y = 0.0f;
  sdr_tcmiups(pox, poy, x, y);
  const std::string body = ps_string_body(chast);
  std::string& out = detail::ps_buffer();
  if (std::fabs(angle) <= 0.1f) {
    out += '(';
    out += body;
    out += ") ";
    detail::append_coord(out, x);
    out += ' ';
    detail::append_coord(out, y);
    out += " MTS\n";
  } else {
    out += angle_field(-angle);
    out += " (";
    out += body;
    out += ")  ";
    out += angle_field(angle);
    out += ' ';
    detail::append_coord(out, x);
    out += ' ';
    detail::append_coord(out, y);
    out += " MTRS\n";
  }
  detail::ps_line_done();
  sdrcom.lc = 0;
  sdrmem.path_open = false;
}

void ppagchav(float x, float y, std::int32_t ipos, float tax, float tay, std::string_view texte) {
  if (tax < 1.0e-35f || tay < 1.0e-35f) return;
  std::int32_t n = 0;
  cchalen_(texte, n);
  for (std::int32_t i = 1; i <= n; ++i) {
    // The first character is the highest and the last sits at y: with n = 3 and tay = 0.5 they lie
    // 1, 0.5 and 0 above y.
    ppagcha_(x, y + static_cast<float>(n - i) * tay, ipos, tax, tay, 0.0f,
             texte.substr(static_cast<std::size_t>(i - 1), 1));
  }
}

}  // namespace plenx
