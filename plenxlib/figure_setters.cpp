// Figure setters: size with its defaults, origin, limits and scales, axis
// styles, sizes and sides of ticks, values, labels and title.
#include <cmath>
#include <string>

#include "plenxlib/figure.hpp"
#include "plenxlib/messages.hpp"
#include "plenxlib/state.hpp"
#include "runtime/list_output.hpp"

namespace plenx {
namespace {

// Smallest accepted limit range and figure size. It is far below ordinary data so that the tiny
// range given to an array of zeros, +-1e-31, still passes.
constexpr float tiny = 1.0e-35f;

// Character `pos` (from 1) of a blank-padded text; beyond its end a blank.
char char_at(std::string_view text, std::size_t pos) {
  // A text that is too short reads as blank, so callers need no length check of their own.
  return pos <= text.size() ? text[pos - 1] : ' ';
}

// Refuses a figure size outside a hundredth of the page .. the page, after
// the warning and the two value lines.
void check_size(bool refused, std::string_view name, float value, std::string_view page_name,
                float page, std::string_view message) {
  if (!refused) return;
  upwarni_("!!!");
  rt::print(name, value);
  rt::print(page_name, page);
  uperror_(message);
}

// Limits and scale of one axis (shared by dfiglimx and dfiglimy).
void set_limits(float lo, float hi, float& first, float& second, float size, int32_t style,
                float& scale, char axis) {
  // The limits are stored before they are checked, and the checks then work on the stored values.
  first = lo;
  second = hi;
  const std::string routine = std::string("dfiglim") + axis + ": ";
  if (std::fabs(second - first) < tiny) uperror_(routine + "bornes " + axis + " identiques");
  if (first > second) {
    uperror_(routine + axis + "1 plus grand que " + axis + "2");
  }
  // The scale divides by the figure size, so dfigsiz_ has to come before the limits.
  if (size <= tiny) uperror_(routine + "dimension de la figure pas definie");
  // Limits 0 to 50 over 10 cm give 5 units per cm; on a logarithmic axis 1 to 1000 over 15 cm
  // gives 0.2 decades per cm. Size and style are read only here, so changing either later calls
  // for setting the limits again. A logarithmic limit of 0 or below gives a scale that is not
  // finite, which scale_defined rejects.
  scale = style == 0 ? (second - first) / size : (std::log10(second) - std::log10(first)) / size;
}

int32_t tick_side(char c) { return c == 'i' ? 1 : c == 'o' ? -1 : 0; }

}  // namespace

void dfigsiz_(float figsix, float figsiy) {
  // The bounds themselves are accepted: on a page 18.6 wide, widths from 0.186 to 18.6 pass. The
  // page size must therefore be known first.
  check_size(figsix < pagsiz.tpx / 100.0f, "figsix=", figsix, "tpx=   ", pagsiz.tpx,
             "dfigsiz_: taille x de la fig. inf. a tpagx/100");
  check_size(figsiy < pagsiz.tpy / 100.0f, "figsiy=", figsiy, "tpy=   ", pagsiz.tpy,
             "dfigsiz_: taille y de la fig. inf. a tpagy/100");
  check_size(figsix > pagsiz.tpx, "figsix=", figsix, "tpx=   ", pagsiz.tpx,
             "dfigsiz_: taille x de la fig. sup. a tapagx");
  check_size(figsiy > pagsiz.tpy, "figsiy=", figsiy, "tpy=   ", pagsiz.tpy,
             "dfigsiz_: taille y de la fig. sup. a tapagy");
  // A size that is not a number passes none of the comparisons above.
  if (std::isnan(figsix) || std::isnan(figsiy)) uperror_("dfigsiz_: taille de la fig. pas un nombre");
  figsiz.rx = figsix;
  figsiz.ry = figsiy;
  // Puts sizes and positions back to their defaults, so individual settings have to be made after
  // the figure size. Limits, scales and axis styles are not touched.
  dfigdef_();
}

void dfigdef_() {
  // Reads the figure size and the axis styles to derive all text and tick sizes, so both must
  // already be in place.
  dfigzat_(1.0f);
  dtitpos_("top");
  dlabpos_("center", "center");
  dlabseny("vertical");
  dstipos_("oi", "ii");
  dgrapos_("bottom", "left");
  dfigout_("n");
}

void dfigori_(float figorx, float figory) {
  dfigorix(figorx);
  dfigoriy(figory);
}

void dfigorix(float figorx) {
  // An origin exactly on the far page edge is refused too, since nothing of the figure would fit
  // on the page.
  if (figorx >= pagsiz.tpx) uperror_("dfigori_: ox > size of page x");
  figori.xz = figorx;
}

void dfigoriy(float figory) {
  if (figory >= pagsiz.tpy) uperror_("dfigori_: oy > size of page y");
  figori.yz = figory;
}

void dfiglimx(float xmin, float xmax) {
  set_limits(xmin, xmax, figlim.x1, figlim.x2, figsiz.rx, grasty.logstx, figsca.ex, 'x');
}

void dfiglimy(float ymin, float ymax) {
  set_limits(ymin, ymax, figlim.y1, figlim.y2, figsiz.ry, grasty.logsty, figsca.ey, 'y');
}

void dfiglim_(float xmin, float xmax, float ymin, float ymax) {
  dfiglimx(xmin, xmax);
  dfiglimy(ymin, ymax);
}

void dgrastyx(int32_t ilogx) {
  if (ilogx < 0 || ilogx > 1) uperror_("dgrastyx: only 0 (lin) or 1 (log)");
  grasty.logstx = ilogx;
  // Replaces the size of the x values: with unifig = 30 they become 1.0 on a logarithmic axis and
  // 0.5 on a linear one. dfigzat_ divides by 36 for a logarithmic axis instead of 30, so the size
  // depends on which of the two was called last.
  dgrasizx(biggra.unifig / (ilogx == 1 ? 30.0f : 60.0f));
}

void dgrastyy(int32_t ilogy) {
  if (ilogy < 0 || ilogy > 1) uperror_("dgrastyy: only 0 (lin) or 1 (log)");
  grasty.logsty = ilogy;
  dgrasizy(biggra.unifig / (ilogy == 1 ? 30.0f : 60.0f));
}

void dgrasty_(int32_t ilogx, int32_t ilogy) {
  dgrastyx(ilogx);
  dgrastyy(ilogy);
}

// Only a lower-case y switches drawing outside on; any other text, an empty one included, switches
// it off.
void dfigout_(std::string_view yeno) { figout.ifigout = char_at(yeno, 1) == 'y' ? 1 : 0; }

void dfigzat_(float zoatt) {
  biggra.zofiat = zoatt;
  // Every size follows the diagonal: a 12 by 9 figure has 15, so zoom 1 gives ticks of 0.25 and
  // 0.125, labels of 0.375 and a title of 0.5. Sizes set one by one before this call are
  // overwritten.
  biggra.diafig = std::sqrt(figsiz.rx * figsiz.rx + figsiz.ry * figsiz.ry);
  biggra.unifig = biggra.diafig * zoatt;
  const float u = biggra.unifig;
  dstisiz_(u / 60.0f, u / 120.0f);
  dgrasiz_(u / (grasty.logstx == 1 ? 36.0f : 60.0f), u / (grasty.logsty == 1 ? 36.0f : 60.0f));
  dlabsiz_(u / 40.0f, u / 40.0f);
  dtitsiz_(u / 30.0f);
}

void dtitpos_(std::string_view titpo) {
  const char c = char_at(titpo, 1);
  if (c == 'b') {
    titpos.ipotit = 0;
  } else if (c == 't') {
    titpos.ipotit = 1;
  } else {
    uperror_("dtitpos_:  titpo t or b only");
  }
}

void dlabpos_(std::string_view labpox, std::string_view labpoy) {
  const char cx = char_at(labpox, 1);
  const char cy = char_at(labpoy, 1);
  const bool x_ok = cx == 'l' || cx == 'c' || cx == 'r';
  const bool y_ok = cy == 'b' || cy == 'c' || cy == 't';
  // Each axis is stored on its own when its letter is valid, before either error is raised, so one
  // bad letter does not discard the good one.
  if (x_ok) labpos.iplabx = cx == 'l' ? -1 : cx == 'c' ? 0 : 1;
  if (y_ok) labpos.iplaby = cy == 'b' ? -1 : cy == 'c' ? 0 : 1;
  if (!x_ok) uperror_("dlabpos_: labpox=l,c or r only");
  if (!y_ok) uperror_("dlabpos_: labpoy=b,c or t only");
}

void dlabseny(std::string_view labsey) {
  const char c = char_at(labsey, 1);
  if (c == 'v') {
    labsen.islaby = 0;
  } else if (c == 'h') {
    labsen.islaby = 1;
  } else {
    uperror_("dlabseny: labsey= v or h only");
  }
}

void dstipos_(std::string_view stipox, std::string_view stipoy) {
  const char sides[4] = {char_at(stipox, 1), char_at(stipox, 2), char_at(stipoy, 1),
                         char_at(stipoy, 2)};
  std::int32_t* members[4] = {&stipos.ipmabx, &stipos.ipmahx, &stipos.ipmagy, &stipos.ipmady};
  const char* messages[4] = {
      "dstipos_: stipox(1:1)=\"i\",\"o\" or \" \" only", "dstipos_: stipox(2:2)=\"i\",\"o\" or \" \" only",
      "dstipos_: stipoy(1:1)=\"i\",\"o\" or \" \" only", "dstipos_: stipoy(2:2)=\"i\",\"o\" or \" \" only"};
  // All four sides are stored before any is checked, an unknown letter as 0. A blank also means 0
  // but is accepted, so a one-letter text such as "o" sets the first side and turns the second to
  // 0.
  for (std::size_t i = 0; i < 4; ++i) *members[i] = tick_side(sides[i]);
  for (std::size_t i = 0; i < 4; ++i) {
    if (sides[i] != 'i' && sides[i] != 'o' && sides[i] != ' ') uperror_(messages[i]);
  }
}

void dgrapos_(std::string_view grapox, std::string_view grapoy) {
  const char cx = char_at(grapox, 1);
  const char cy = char_at(grapoy, 1);
  // An unknown letter leaves its stored side unchanged; the errors come only after both axes have
  // been handled.
  if (cx == 't' || cx == 'b') grapos.ipgrax = cx == 't' ? 1 : 0;
  if (cy == 'r' || cy == 'l') grapos.ipgray = cy == 'r' ? 1 : 0;
  if (cx != 't' && cx != 'b') uperror_("dgrapos_: grapox=b or t only");
  if (cy != 'r' && cy != 'l') uperror_("dgrapos_: grapoy=l or r only");
}

void dtitsiz_(float titsi) {
  // Zero is allowed here, as in the other size setters; only negative sizes are refused.
  if (titsi < 0.0f) uperror_("dtitsiz_: taille du titre negative");
  titsiz.ttit = titsi;
}

void dlabsiz_(float rlasix, float rlasiy) {
  // Both sizes are checked before either is stored, unlike dgrasiz_, which stores x before it
  // looks at y.
  if (rlasix < 0.0f) uperror_("dlabsiz_: taille du label X negative");
  if (rlasiy < 0.0f) uperror_("dlabsiz_: taille du label Y negative");
  labsiz.tlax = rlasix;
  labsiz.tlay = rlasiy;
}

void dgrasiz_(float grasix, float grasiy) {
  dgrasizx(grasix);
  dgrasizy(grasiy);
}

void dgrasizx(float grasix) {
  if (grasix < 0.0f) uperror_("dgrasiz_: taille des graduations X negative");
  grasiz.tgrax = grasix;
}

void dgrasizy(float grasiy) {
  if (grasiy < 0.0f) uperror_("dgrasiz_: taille des graduations Y negative");
  grasiz.tgray = grasiy;
}

void dstisiz_(float stisil, float stisis) {
  if (stisil < 0.0f) uperror_("dstisiz_: taille des grandes marques negative");
  if (stisis < 0.0f) uperror_("dstisiz_: taille des petites marques negative");
  stisiz.tgm = stisil;
  stisiz.tpm = stisis;
}

void dstinum_(int32_t nmin, int32_t nmax) {
  n_marques.n_tick_min = nmin;
  n_marques.n_tick_max = nmax;
  // Out-of-range counts are corrected with a printed warning and raise no error: 3 and 12 become 3
  // and 9.
  if (nmin < 2) {
    rt::print("dstinum_ WARNING nmin<2 -> set to default nmin=2");
    n_marques.n_tick_min = 2;
  }
  if (nmax > 9) {
    rt::print("dstinum_ WARNING nmax>9 -> set to default nmax=9");
    n_marques.n_tick_max = 9;
  }
  // Compares the counts as passed in, so 12 and 10 end as 2 and 9 although only the second was
  // corrected above.
  if (nmin > nmax) {
    rt::print("dstinum_ WARNING nmin>nmax -> set to default, nmin=2 and nmax=9");
    n_marques.n_tick_min = 2;
    n_marques.n_tick_max = 9;
  }
}

// Stored as given, negative values included. Neither dfigdef_ nor dfigzat_ changes it, so it
// survives a new figure size.
void dlabdisy(float disy) { labsiz.dlyay = disy; }

}  // namespace plenx
