// The orbit plotters' common code, shared by plot_orbit, plot_pair_orbits and
// plot_quad_orbits: dialogue steps, file checks, time window and loading of a
// position series in Earth radii and hours, and the orbit page drawn for one
// or more series in their colours. Routines by topic:
//   dialogue.cpp     banner, answers, suffix check
//   loading.cpp      check_meta, window selection, load_data, files read
//   page_head.cpp    plot file, page frame, title, count and period lines
//   graduation.cpp   time graduation, hour dots, common ranges
//   projections.cpp  the three projections with the Earth, plot_traj
//   cube_view.cpp    axes glyph, txyz_to_xycube, oblique view
//   distance.cpp     distance panel and the closing of the page
// Each plotter's main.cpp holds its stop texts, body() and the end of the run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orbit {

using std::int32_t;

constexpr std::size_t path_length = 255;
constexpr std::size_t datiso_length = 27;
constexpr std::size_t text_length = 120;   // header texts and their copies
constexpr std::size_t title_length = 64;   // left and right titles
constexpr float earth_radius_km = 6378.0f;

// Unit of the first file and of the plot file.
constexpr int first_unit = 1;

// What differs from one plotter to the other, in the console and the stops.
// The stop texts are the program's own, whole.
struct Program {
  std::string_view suffix_aborted_text;  // stop of the suffix check
  std::string_view aborted_text;         // stop of check_meta and of every other refused input
  bool several_files = false;            // suffix message names the path
  std::string_view read_title;           // "1) read  vectime file "
  std::string_view block_label;          // "VT_file" (first file)
  std::string_view window_label;         // "nbloc, it1,it2,nbloc2="
  std::string_view load_title;           // "2) Load data "
  std::string_view open_title;           // "Ouverture du fichier PS"
};

// The end arrow and hour dots of a trajectory.
struct Traj {
  int32_t nbgma = 24;
  float sizrond = 0.16f;
  float bodyl = 0.7f;
  float bodyw = 0.01f;
  float headl = 0.4f;
  float headw = 0.3f;
};

// The working variables of one file's loading.
struct Load {
  std::string vt_file;                 // path as typed, path_length
  std::string datiso1, datiso2;        // window bounds, datiso_length
  int32_t nbloc = 0, it1 = 1, it2 = 0, nbloc2 = 0, nbvec = 0;
  std::vector<char> inside;            // per block: inside the window
  std::vector<float> vectime;          // 3 x nbloc2, columns 1..nbvec filled
  std::vector<float> time;             // nbloc2, 1..nbvec filled
  int32_t idoty1 = 0;                  // day of year of the reference day
  int32_t jd1 = 0;                     // its day number from 1950
  float filval = 0.0f;
  std::string label, units, rep;       // text_length
  std::string titright;                // title_length
  std::string first_date;              // 8 digits of the first block's date
};

// One loaded series, its own copy of the positions and hours.
struct Series {
  std::vector<float> vectime;          // 3 x nbvec
  std::vector<float> time;             // nbvec
  int32_t nbvec = 0;
  std::vector<float> tra;              // geocentric distances
  std::vector<int32_t> indpo;          // record of each hour dot
  std::string_view colour = "n";
};

// The one time graduation of the page.
struct Graduation {
  float t1 = 0.0f, t2 = 0.0f;
  std::vector<float> valgra;
  std::vector<std::string> titgra;
  float valdt = 0.0f;
  int32_t nbpma = 24;
};

// The common ranges of the three coordinates and their graduations.
struct Ranges {
  float xmi = 0, xma = 0, ymi = 0, yma = 0, zmi = 0, zma = 0;
  float bgx = 0, sgx = 0, bgy = 0, sgy = 0, bgz = 0, sgz = 0;
  std::string forgx = std::string(8, ' '), forgy = std::string(8, ' '), forgz = std::string(8, ' ');
};

// Everything the page needs besides the series.
struct Page {
  Traj traj;
  Graduation grad;
  Ranges ranges;
  std::vector<float> xe, ye;           // unit circle, 73 points
  float spx = 0.0f, spy = 0.0f;        // drawable page size
  float rmin = 0.0f, rmax = 0.0f;      // distance extremes
};

// ---- dialogue.cpp
void print_banner(std::string_view title);
// A free-form line of 34 "=".
void print_equal_rule();
// A whole-line answer echoed without trailing blanks.
std::string ask_answer(std::size_t len, std::string_view what);
// The last three characters of the trimmed path ("" and fewer for short paths).
std::string path_suffix(std::string_view path);
// Stops with the program's suffix message unless the path ends in "zsf".
void check_suffix(const Program& p, std::string_view path);

// ---- loading.cpp
void check_meta(const Program& p);
// Steps of the first file: read, checks, window answers, window, date title
// and loading. The window answers are resolved here.
void read_first_file(const Program& p, Load& ld);
// A further file read on `unit` with the bounds of the first, labelled
// "VT<n>:".
void read_other_file(const Program& p, Load& ld, int unit, int n);
void load_data(const Program& p, Load& ld);
// The loaded records as a series of their own.
Series take_series(const Load& ld, std::string_view colour);

// ---- page_head.cpp
// The first path less its last four characters, then ".ps".
std::string plot_name_beside(std::string_view vt_file);
// Opens the plot file, refused when its name stands for one of the inputs.
void open_plot(const Program& p, const std::string& name, const std::vector<std::string>& inputs);
// Left title of plot_orbit and plot_quad_orbits from the header records.
std::string single_left_title();
// Page frame, title line, count line and period line; the header records
// must still describe the first file.
void draw_page_head(const std::string& titleft, const Load& first, const std::string& name);

// ---- graduation.cpp
// The time graduation of the first series (with_minmax: t1, t2 from
// cminmax_; with_labels: the "tit grad  =" line).
void time_graduation(Page& page, const Series& s, bool with_minmax, bool with_labels);
void print_graduation_lines(const Page& page, bool with_labels);
void dot_indices(const Page& page, Series& s);
void set_plot_parameters(Page& page);
void common_ranges(Page& page, const std::vector<Series*>& all);

// ---- projections.cpp
void plot_traj(const Traj& traj, const std::vector<float>& vectime, int32_t nbvec, int i1, int i2,
               float sig1, float sig2, const std::vector<int32_t>& indpo);
// The three projections; with_rep: the "rep=" line before the first Earth.
void draw_projections(Page& page, const std::vector<Series*>& all, const std::string& rep, bool with_rep);
bool is_gse(std::string_view rep);

// ---- cube_view.cpp
void txyz_to_xycube(float x, float y, float z, float& xc, float& yc, float& zc);
void draw_axes_glyph();
// Distances, then the oblique view; the positions become their projections.
void draw_cube_view(Page& page, const std::vector<Series*>& all, const std::string& rep);

// ---- distance.cpp
void draw_distance_panel(Page& page, const std::vector<Series*>& all, bool with_grad_lines);
// Black again and the plot file closed.
void close_page();
// The last steps of the overlay pages: ranges common to all series, the time
// dots of each, the projections with the "rep=" line, the axes glyph, the
// oblique view and the distance panel without grid lines; then the page closed.
void draw_overlay_page(Page& page, const std::vector<Series*>& all, const std::string& rep);

}  // namespace orbit
