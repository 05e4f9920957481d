// The drawing state of the graphics library: 42 process-wide records, one
// instance each, read and written directly by the library's routines.
//
// Reals are float, integers std::int32_t, texts std::string. Before the
// first open every number is 0 and every text empty; reset_state() brings
// them back there (tests use it to start from a clean state). Page lengths
// are centimetres, driver lengths PostScript points.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace plenx {

constexpr int max_levels = 256;   // levels of a colour map
constexpr int n_maps = 25;        // selectable colour maps
constexpr int n_sheets = 5;       // sheet sizes A0..A4

// ---- Page format and page set-up ----

struct pagsiz_record {
  float tpx = 0.0f, tpy = 0.0f;  // drawable page width and height, cm
};
struct pagfor_record {
  std::int32_t iorpag = 0;  // 0 portrait, 1 landscape
};
struct pagori_record {
  float popagx = 0.0f, popagy = 0.0f;  // page origin offset, cm
};
struct pagsca_record {
  float zomx = 0.0f, zomy = 0.0f;  // page scale factors (stored only)
};
struct heafon_record {
  std::int32_t ifonh = 0;  // header font number
  float hfonh = 0.0f;      // header character height, cm
};
struct foofon_record {
  std::int32_t ifonf = 0;  // footer font number
  float hfonf = 0.0f;      // footer character height, cm
};
struct heapos_record {
  std::int32_t ipohea = 0;  // 0 centred, 1 right, other left
  float dishea = 0.0f;      // distance below the top of the page, cm
};

// ---- Page run state ----

struct pagnum_record {
  std::int32_t npage = 0;  // current page, from 1
};
struct penpos_record {
  float pepox = 0.0f, pepoy = 0.0f;  // last pen position on the sheet, cm
};
struct boupag_record {
  // Extent of the pen positions of the current page on the sheet, cm.
  float xminb = 0.0f, xmaxb = 0.0f, yminb = 0.0f, ymaxb = 0.0f;
};
struct numvec_record {
  std::int32_t nbppo = 0, nbpmo = 0;  // pen-up and pen-down moves of the page
  std::int32_t nbtpo = 0, nbtmo = 0;  // totals of the finished pages
};
struct npsfil_record {
  std::string psfil;  // PostScript file name as passed to the open
};
struct statim_record {
  std::int32_t jj1 = 0, mm1 = 0, ian1 = 0;  // day, month, year of the open (UTC)
  std::int32_t ih1 = 0, im1 = 0, is1 = 0;   // hour, minute, second of the open
  std::int32_t nc = 0;                      // file name length without trailing blanks
};
struct statim1_record {
  std::string datim1;  // start date and time text (29 characters)
};

// ---- Driver bookkeeping ----

struct sdrcom_record {
  std::int32_t ifc = 0;     // output unit of the PostScript file
  std::int32_t lc = 0;      // 1 while a stroke is pending
  std::int32_t numpag = 0;  // pages begun in the file
  std::int32_t is = 0;      // shape mode: 0 none, 1 opened, 2+ after its first point
};
struct sdrbbo_record {
  float xmip = 0.0f, xmap = 0.0f, ymip = 0.0f, ymap = 0.0f;          // page box, points
  float xmimip = 0.0f, xmamap = 0.0f, ymimip = 0.0f, ymamap = 0.0f;  // document box, points
};
struct sdrpag_record {
  std::array<std::int32_t, n_sheets> supsx{};  // sheet widths in points, A0..A4
  std::array<std::int32_t, n_sheets> supsy{};  // sheet heights in points, A0..A4
  float smarx = 0.0f, smary = 0.0f;            // left and bottom margins, points
};

// ---- Text and line attributes ----

struct fonnum_record {
  std::int32_t nufon = 0;  // current font number 1..13
};
struct lincol_record {
  float rc = 0.0f, gc = 0.0f, bc = 0.0f;     // red, green, blue 0..1
  float hue = 0.0f, sat = 0.0f, bri = 0.0f;  // the same as hue, saturation, brightness
  std::int32_t icol = 0;                     // named colour index 0..8 (n r g b c m y p w)
};
struct linwid_record {
  float wid = 0.0f;  // line width, 1/300 inch
};

// ---- Figure geometry and style ----

struct figori_record {
  float xz = 0.0f, yz = 0.0f;  // lower left corner of the figure on the page, cm
};
struct figsiz_record {
  float rx = 0.0f, ry = 0.0f;  // figure width and height, cm
};
struct figlim_record {
  float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;  // user ranges of the axes
};
struct figsca_record {
  float ex = 0.0f, ey = 0.0f;  // user units (decades on a log axis) per cm
};
struct grasty_record {
  std::int32_t logstx = 0, logsty = 0;  // 0 linear, 1 logarithmic
};
struct figout_record {
  std::int32_t ifigout = 0;  // 1 allows drawing outside the frame
};
struct biggra_record {
  float diafig = 0.0f;  // figure diagonal, cm
  float unifig = 0.0f;  // size unit = zofiat x diafig, cm
  float zofiat = 0.0f;  // size factor
};
struct grasiz_record {
  float tgrax = 0.0f, tgray = 0.0f;          // graduation value heights, cm
  float dgxax = 0.0f, dgyay = 0.0f;          // their distance from the axes, cm
  std::int32_t ncgrax = 0, ncgray = 0;       // their character counts
};
struct grapos_record {
  std::int32_t ipgrax = 0;  // x values: 0 bottom, 1 top
  std::int32_t ipgray = 0;  // y values: 0 left, 1 right
};
struct stisiz_record {
  float tgm = 0.0f, tpm = 0.0f;  // long and short tick lengths, cm
};
struct stipos_record {
  // Ticks on the bottom, top, left, right edges: 1 inside, -1 outside, 0 none.
  std::int32_t ipmabx = 0, ipmahx = 0, ipmagy = 0, ipmady = 0;
};
struct n_marques_record {
  std::int32_t n_tick_min = 0, n_tick_max = 0;  // wanted range of long ticks
};
struct labsiz_record {
  float tlax = 0.0f, tlay = 0.0f;    // label heights, cm
  float dlxax = 0.0f, dlyay = 0.0f;  // label distances from the axes, cm
};
struct labpos_record {
  std::int32_t iplabx = 0, iplaby = 0;  // -1 start, 0 centre, 1 end
};
struct labsen_record {
  std::int32_t islaby = 0;  // y label: 0 vertical, 1 horizontal
};
struct titsiz_record {
  float ttit = 0.0f;  // title height, cm
  float dtax = 0.0f;  // title distance from the frame, cm
};
struct titpos_record {
  std::int32_t ipotit = 0;  // 1 above, 0 below the figure
};

// ---- Colour maps and images ----

struct colmap_record {
  std::array<float, max_levels> hueu{};
  std::array<float, max_levels> satu{};
  std::array<float, max_levels> briu{};
  std::int32_t nbcolu = 0;  // levels of the current map
};
struct colmac_record {
  std::string comapu;  // name of the current map (10 characters)
};
struct allmapc_record {
  std::array<std::string, n_maps> comaps;  // names of the selectable maps
};
struct allmapn_record {
  std::int32_t nbcmap = 0;  // number of selectable maps
};
struct ibmp_comp_record {
  std::int32_t ibmp = 0;  // state flag of the BMP reader
};

extern pagsiz_record pagsiz;
extern pagfor_record pagfor;
extern pagori_record pagori;
extern pagsca_record pagsca;
extern heafon_record heafon;
extern foofon_record foofon;
extern heapos_record heapos;

extern pagnum_record pagnum;
extern penpos_record penpos;
extern boupag_record boupag;
extern numvec_record numvec;
extern npsfil_record npsfil;
extern statim_record statim;
extern statim1_record statim1;

extern sdrcom_record sdrcom;
extern sdrbbo_record sdrbbo;
extern sdrpag_record sdrpag;

extern fonnum_record fonnum;
extern lincol_record lincol;
extern linwid_record linwid;

extern figori_record figori;
extern figsiz_record figsiz;
extern figlim_record figlim;
extern figsca_record figsca;
extern grasty_record grasty;
extern figout_record figout;
extern biggra_record biggra;
extern grasiz_record grasiz;
extern grapos_record grapos;
extern stisiz_record stisiz;
extern stipos_record stipos;
extern n_marques_record n_marques;
extern labsiz_record labsiz;
extern labpos_record labpos;
extern labsen_record labsen;
extern titsiz_record titsiz;
extern titpos_record titpos;

extern colmap_record colmap;
extern colmac_record colmac;
extern allmapc_record allmapc;
extern allmapn_record allmapn;
extern ibmp_comp_record ibmp_comp;

// Values a routine keeps from one call to the next that belong to the
// driver: the font and size it wrote last (cleared at every page start),
// whether a file is open (the order checks of the open and close), the start
// of the run and whether a path is open.
struct driver_memory {
  std::int32_t last_font = 0;  // 0: no font written on this page
  float last_size = 0.0f;      // points
  bool file_open = false;
  std::int64_t start_seconds = 0;  // clock reading of the open, for the run duration
  // True while the PostScript path has a current point: from a "moveto"
  // until a stroke, fill, text or page change ends it.
  bool path_open = false;
};
extern driver_memory sdrmem;

// Brings every record back to its value before the first open (all zero,
// texts empty) and forgets the driver's memory. Does not close a file.
void reset_state();

}  // namespace plenx
