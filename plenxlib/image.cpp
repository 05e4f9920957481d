/*
 * Writes a matrix of packed colour codes to the PostScript output as one inline hexadecimal image,
 * cut to a shape when one has been drawn. ppagima_ works out the image's corner, turns page
 * coordinates to the sheet where needed, has sdr_ppagima write the image, then records the pen
 * position and the page extent. Both halves of the clipping share sdrcom.is: sdr_dimasha opens the
 * outline and sets it to 1, a value of 2 makes the next image clip, and the image puts it back to
 * 0.
 */
#include "plenxlib/image.hpp"

#include <array>
#include <cmath>
#include <string>

#include "plenxlib/driver.hpp"
#include "plenxlib/image_detail.hpp"
#include "plenxlib/line_attributes.hpp"
#include "plenxlib/messages.hpp"
#include "plenxlib/ps_output.hpp"
#include "plenxlib/state.hpp"

namespace plenx {
namespace {

constexpr float degrees_to_radians = 0.017453292f;
constexpr std::int32_t pixels_per_line = 32;

// The two hexadecimal digits of every component value, built once.
const std::array<std::string, 256>& hex_pairs() {
  // The table is filled on the first call and kept for the whole run, so the returned reference
  // stays valid.
  static const std::array<std::string, 256> pairs = [] {
    std::array<std::string, 256> p;
    for (std::int32_t v = 0; v < 256; ++v) {
      std::string h(2, '0');
      cdechex_(v, h);
      p[static_cast<std::size_t>(v)] = h;
    }
    return p;
  }();
  return pairs;
}

// A component outside 0..255 (a code that is no colour) is limited, so the
// image data stays two hexadecimal digits a component.
std::size_t component_index(std::int32_t c) {
  if (c < 0) return 0;
  if (c > 255) return 255;
  return static_cast<std::size_t>(c);
}

// A fixed field as given, or with the digits the value needs when it does
// not fit (a very large angle), so the file stays valid PostScript.
std::string fixed_or_wider(double value, int width, int decimals) {
  std::string s = detail::fixed(value, width, decimals);
  while (s.find('*') != std::string::npos && width < 40) s = detail::fixed(value, ++width, decimals);
  return s;
}

// An image size in five columns, or in as many as the number needs.
std::string size_field(std::int32_t n) {
  // The length test has to come first: 5 minus a longer unsigned length would wrap to a huge count
  // of blanks, and 300000 already has six digits.
  const std::string s = std::to_string(n);
  return s.size() >= 5 ? s : std::string(5 - s.size(), ' ') + s;
}

void write_definitions(std::int32_t nx, std::int32_t ny) {
  detail::ps_line(" ");
  detail::ps_line(" /w " + size_field(nx) + " def");
  detail::ps_line(" /h " + size_field(ny) + " def");
  detail::ps_line(" /bpp 8 def");
  detail::ps_line(" /chaine w 3 mul string def");
  detail::ps_line(" /dump");
  detail::ps_line(" {");
  // The matrix sends the top of the unit square to image row 0, so the data must start with the
  // top row.
  detail::ps_line(" w h bpp [w 0 0 h neg 0 h]");
  detail::ps_line(" { currentfile chaine readhexstring pop } false 3 colorimage");
  detail::ps_line(" } def");
  detail::ps_line("  ");
}

// The rows from the top down, 32 pixels a line, each row on new lines.
void write_rows(std::span<const std::int32_t> imag, std::int32_t nx, std::int32_t ny) {
  const auto& hex = hex_pairs();
  const auto width = static_cast<std::size_t>(nx);
  for (std::int32_t iy = ny; iy >= 1; --iy) {
    const std::size_t row = width * static_cast<std::size_t>(iy - 1);
    std::string& out = detail::ps_buffer();
    for (std::size_t ix = 0; ix < width; ++ix) {
      std::int32_t ir = 0, ig = 0, ib = 0;
      cicorgb_(imag[row + ix], ir, ig, ib);
      out += hex[component_index(ir)];
      out += hex[component_index(ig)];
      out += hex[component_index(ib)];
      // One test covers both line ends, so a row of 64 pixels gives two lines and no empty third;
      // 70 pixels give 32, 32 and 6.
      if ((ix + 1) % pixels_per_line == 0 || ix + 1 == width) {
        out += '\n';
        detail::ps_line_done();
      }
    }
  }
}

// The fatal checks of the driver's position and scale, in their order.
void check_placement(float px, float py, float sx, float sy) {
  // The negated comparison also stops on a value that is not a number, which px < 0 would let
  // through.
  if (!(px >= 0.0f)) uperror_("sps_ppagima: origine x negative");
  if (!(py >= 0.0f)) uperror_("sps_ppagima: origine y negative");
  if (px > 9999.0f) uperror_("sps_ppagima: origine x too big");
  if (py > 9999.0f) uperror_("sps_ppagima: origine y too big");
  if (!(sx >= 0.0f)) uperror_("sps_ppagima: scale x negative");
  if (!(sy >= 0.0f)) uperror_("sps_ppagima: scale y negative");
  if (sx > 9999.0f) uperror_("sps_ppagima: scale x too big");
  if (sy > 9999.0f) uperror_("sps_ppagima: scale y too big");
}

void widen_extent(float x, float y) {
  if (x < boupag.xminb) boupag.xminb = x;
  if (x > boupag.xmaxb) boupag.xmaxb = x;
  if (y < boupag.yminb) boupag.yminb = y;
  if (y > boupag.ymaxb) boupag.ymaxb = y;
}

}  // namespace

void sdr_ppagima(float pox, float poy, float sizx, float sizy, float angle,
                 std::span<const std::int32_t> imag, std::int32_t nx, std::int32_t ny) {
  detail::require_open("ppagima_");
  if (sdrcom.is != 1) detail::ps_stroke_pending();
  // At 2 the outline becomes the clip inside the gsave of sdr_dimasha; otherwise a new gsave is
  // written. The grestore after the data ends either one.
  detail::ps_line(sdrcom.is == 2 ? "clip" : "gsave");
  float px = 0.0f, py = 0.0f;
  sdr_tcmiups(pox, poy, px, py);
  if (nx > max_image_columns) uperror_("sps_ppagima: nx > 300000");
  const float sx = sizx * points_per_cm;
  const float sy = sizy * points_per_cm;
  check_placement(px, py, sx, sy);
  image_detail::matrix_count("sps_ppagima", imag.size(), nx, ny);
  write_definitions(nx, ny);
  detail::ps_line(detail::fixed(px, 8, 2) + " " + detail::fixed(py, 8, 2) + " translate");
  const bool turned = std::fabs(angle) > 0.01f;
  if (turned) detail::ps_line(fixed_or_wider(angle, 8, 2) + " rotate");
  // PostScript applies the last of these first: the unit square is stretched, then turned, then
  // moved. Writing scale before rotate would skew an image of unequal sides.
  detail::ps_line(detail::fixed(sx, 8, 2) + " " + detail::fixed(sy, 8, 2) + " scale");
  // dump reads its data from the file itself, so the pixel rows have to follow this line directly.
  detail::ps_line("  dump");
  write_rows(imag, nx, ny);
  detail::ps_line("");
  if (turned) detail::ps_line(fixed_or_wider(-angle, 8, 2) + " rotate");
  detail::ps_line("grestore");
  detail::ps_line("");
  sdrcom.lc = 0;
  sdrcom.is = 0;
  sdrmem.path_open = false;
}

void ppagima_(float orix, float oriy, std::int32_t ipos, float sizx, float sizy, float angle,
              std::span<const std::int32_t> image, std::int32_t nx, std::int32_t ny) {
  if (nx > max_image_columns) uperror_("ppagima_:nb. points en x >300000");
  // An image without a column or a row would make the file fail to render.
  if (nx < 1 || ny < 1)
    uperror_("ppagima_: nx = " + std::to_string(nx) + ", ny = " + std::to_string(ny) +
             "; an image needs at least one column and one row");
  image_detail::matrix_count("ppagima_", image.size(), nx, ny);
  sdr_wfilcom("begin ppagima_");
  if (ipos < -1 || ipos > 1) uperror_("ppagima_: ipos # of -1,0,+1");
  // (cw, sw) is the turned width side of the rectangle and (-sh, ch) its turned height side.
  const float a = angle * degrees_to_radians;
  const float cw = std::cos(a) * sizx;
  const float sw = std::sin(a) * sizx;
  const float sh = std::sin(a) * sizy;
  const float ch = std::cos(a) * sizy;
  float x0 = orix - pagori.popagx;
  float y0 = oriy - pagori.popagy;
  // The centre lies half of each side from the corner: an unturned 4 by 2 image centred on (10,
  // 10) starts at (8, 9). With -1 the point is already the corner.
  if (ipos == 0) {
    x0 = x0 - cw / 2.0f + sh / 2.0f;
    y0 = y0 - sw / 2.0f - ch / 2.0f;
  } else if (ipos == 1) {
    x0 = x0 - cw + sh / 2.0f;
    y0 = y0 - sw;
  }
  float u = x0, v = y0, b = angle;
  // Quarter turn from page to sheet: with tpy at 21 the corner (3, 5) goes to (16, 3). x0 and y0
  // keep the page values for the pen position.
  if (pagfor.iorpag == 1) {
    u = pagsiz.tpy - y0;
    v = x0;
    b = angle + 90.0f;
  }
  sdr_ppagima(u, v, sizx, sizy, b, image, nx, ny);
  numvec.nbppo += 1;
  penpos.pepox = x0;
  penpos.pepoy = y0;
  // The extent takes the four corners in sheet coordinates, so it needs b with its quarter turn,
  // not the angle asked for.
  const float br = b * degrees_to_radians;
  const float cb = std::cos(br), sb = std::sin(br);
  widen_extent(u, v);
  widen_extent(u + sizx * cb, v + sizx * sb);
  widen_extent(u + sizx * cb - sizy * sb, v + sizx * sb + sizy * cb);
  widen_extent(u - sizy * sb, v + sizy * cb);
  sdr_updbbox();
  sdr_wfilcom("end   ppagima_");
}

void dimasha_() { sdr_dimasha(); }

void sdr_dimasha() {
  detail::require_open("dimasha_");
  // Earlier lines must be stroked before newpath, which would throw their path away.
  detail::ps_stroke_pending();
  detail::ps_line("");
  detail::ps_line("% PLENXLIB / sps_dimasha: system_drv, define_image_shape");
  detail::ps_line("gsave");
  detail::ps_line("newpath");
  sdrcom.is = 1;
  sdrcom.lc = 0;
  sdrmem.path_open = false;
}

}  // namespace plenx
