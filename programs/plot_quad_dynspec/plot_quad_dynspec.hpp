// plot_quad_dynspec: the Bz power spectral density of four Spectrogram files
// (spacecraft C1 to C4) as four colour images on one page under one colour
// scale, with the power integrated over a second band, the DC field
// perpendicular to the spin axis for spin-frame data and, on request, the
// gyrofrequency overlays of four field files and the positions of a position
// file. Routines by topic:
//   dialogue.cpp          banner, questions, name test
//   spectrogram_file.cpp  reading of one spectrogram file: check, report, window
//   frequency_bins.cpp    co_ind, the first file's count test, arrays and date title
//   load_data.cpp         load_data, count test and copies into the series
//   plain_records.cpp     the layout of the position and field files
//   pos_mag.cpp           reading of the position and field files
//   overlays.cpp          gyrofrequency overlays and position labels
//   page_header.cpp       the PostScript file, page frame and plot_tit_spectro_
//   panels.cpp            the four images, the lower panels and the closed page
//   plotpuiint.cpp        the integrated-power panel
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "programs/plot_common/plot_common.hpp"
#include "programs/plot_quad_dynspec/plain_records.hpp"

namespace plot_quad_dynspec {

// ---- How a run ends: the termination and stop texts, whole, as the log shows them.
inline constexpr std::string_view termination_text = "plot_quad_dynspec.exe            : NORMAL TERMINATION";
inline constexpr std::string_view aborted_text = "plot_quad_dynspec.exe            : *** ERROR !! Program aborted !";
// The name test and the header test stop with the colon elsewhere.
inline constexpr std::string_view suffix_aborted_text = "plot_quad_dynspec.exe           : *** ERROR !! Program aborted !";
inline constexpr std::string_view metadata_aborted_text = "plot_quad_dynspec.exe                : *** ERROR !! Program aborted !";

constexpr int n_spacecraft = 4;

// The frequency bins fixed by file 1 (co_ind), 1-based as in the files.
struct Bins {
  std::int32_t if1 = 0;     // first image bin
  std::int32_t if2 = 0;     // last image bin
  std::int32_t ip1 = 0;     // first bin of the integration band
  std::int32_t ip2 = 0;     // last bin of the integration band
  std::int32_t nbfre2 = 0;  // image rows: if2 - if1 + 1
};

// What one spectrogram file gives the page. spebz(n, c) is block n, image
// bin c, at index (n - 1) + nbvec * (c - 1): blocks run fastest, as the
// image of the graphics library wants its columns.
struct Series {
  std::int32_t nbvec = 0;
  std::vector<float> spebz;  // Bz power spectral density, (units)^2/Hz; later its log10
  std::vector<float> time;   // hours since 00:00 of the reference day
  std::vector<float> puiz;   // power integrated over ip1..ip2, (units)^2
  std::vector<float> bper;   // DC field perpendicular to the spin axis
};

// Values of the spectrogram file being read, set again for each file.
struct FileValues {
  std::int32_t nbspe = 0;  // BLOCK_NUMBER
  std::int32_t ncomp = 0;  // components per frequency bin
  std::int32_t nbfre = 0;  // frequency bins
  float dt = 0.0f;         // TIME_RESOLUTION
  float df = 0.0f;         // FREQUENCY_RESOLUTION, Hz
  plot_common::Window window;
};

// The gyrofrequency series of one field file.
struct FieldSeries {
  std::int32_t nmag = 0;  // records (0: no overlay)
  std::vector<float> timmag;  // hours of the record's day
  std::vector<float> fci;     // proton gyrofrequency, Hz
  std::vector<float> flh;     // lower-hybrid frequency, Hz
};

// The positions of the position file.
struct Positions {
  std::int32_t ipos = 0;  // 1 when the file was opened (the panels are shortened)
  std::int32_t npos = 0;
  std::vector<float> timpos;                // hours of the record's day
  std::vector<std::array<float, 3>> valpos;  // X, Y, Z of each record
};

// The page state that lives beyond the page header.
struct Page {
  std::string psfile;           // 255 characters
  std::string units;            // first two characters of DATA_UNITS, 120
  std::string rep;              // DATA_COORDINATE_SYSTEM of file 1
  std::string mission;          // MISSION_NAME of file 1
  float pagsx = 0.0f;
  float pagsy = 0.0f;
  float tctit = 0.35f;
  float tccom = 0.25f;
  float tcgra = 0.3f;
};

// The state of one run.
struct Run {
  // Answers.
  std::array<std::string, n_spacecraft> sp;  // spectrogram paths, 255 characters
  std::string datiso1;                       // 27 characters
  std::string datiso2;
  float f1 = 0.0f, f2 = 0.0f;          // image band, Hz (changed by co_ind)
  float p1imp = 0.0f, p2imp = 0.0f;    // typed colour-scale limits (log10)
  float fi1 = 0.0f, fi2 = 0.0f;        // integration band, Hz (changed by co_ind)
  std::string posmag;                  // first character of the answer and two blanks
  std::string pos_ind;                 // position file path
  std::array<std::string, n_spacecraft> mag_ind;  // field file paths

  FileValues file;                 // the spectrogram file being read
  std::int32_t nbspes1 = 0;        // window count of file 1
  float dt1 = 0.0f, df1 = 0.0f;    // resolutions of file 1
  Bins bins;
  std::int64_t reference_day = 0;  // day of file 1's first block (serial): hours count from it
  std::string titright;            // date title, 64 characters
  std::string work;                // YYYYMMDD of that day

  Series working;                             // the file being loaded
  std::array<Series, n_spacecraft> series;    // per spacecraft, kept to the end

  Positions positions;
  std::array<FieldSeries, n_spacecraft> fields;

  Page page;
};

inline constexpr int ps_unit = 7;
inline constexpr int position_unit = 10;
inline constexpr int first_field_unit = 11;

// ---- dialogue.cpp
void ask_questions(Run& run);
void check_names(const Run& run);

// ---- spectrogram_file.cpp
// Heading, whole read on unit k, check_meta, report, shape test and window
// of spectrogram file k (1 to 4).
void read_spectrogram(Run& run, int k);
void check_meta();

// ---- frequency_bins.cpp
void check_minimum_count(const Run& run);
void co_ind(Run& run);
// The two lines of the bins and nbfre2; an empty band stops the run.
void report_bins(Run& run);
// spebz, time, puiz and bper sized by the current file's window count.
void create_working_arrays(Run& run);
// The heading of the loading stage of file 1.
void announce_loading();
void compute_date_title(Run& run);

// ---- load_data.cpp
void load_data(Run& run);
// check_meta again, the count test and the series of spacecraft k.
void keep_series(Run& run, int k);
void finish_loading(Run& run);

// ---- pos_mag.cpp
void read_positions_and_fields(Run& run);
// The reading of the position file at run.pos_ind, and of field file k.
void read_position_file(Run& run);
void read_field_file(Run& run, int k);
// Proton gyrofrequency of a field of |B| nT, and the lower-hybrid frequency.
float gyrofrequency(float bx, float by, float bz);
float lower_hybrid(float fci);

// ---- overlays.cpp
void draw_overlay(const FieldSeries& field);
// The position picked for each long tick k = 1, 1 + kgma, ... (the record
// before the tick), zeros elsewhere, in Earth radii for CLUSTER; 3 by nbgma.
std::vector<std::array<float, 3>> position_labels(const Positions& pos, std::span<const float> valgra,
                                                  std::int32_t nbgma, bool cluster);
// The labels under the lowest panel and "Pos C3".
void draw_positions(const Run& run, const plot_common::TimeAxis& axis, float ymin, float posfy);

// ---- page_header.cpp
void open_page(Run& run);
void plot_tit_spectro_(std::int32_t nbp, float f1, float f2, float fc, float fs, float dtspe, float dfspe,
                       float sdec, float srasc, std::string_view titpan, std::string_view titspe, float tctit,
                       float tccom);

// ---- panels.cpp
// The panels, the colour bar, and the PostScript file closed.
void draw_panels(Run& run);

// ---- plotpuiint.cpp
void plotpuiint(std::span<const float> time1, std::span<float> puiz1, std::span<const float> time2,
                std::span<float> puiz2, std::span<const float> time3, std::span<float> puiz3,
                std::span<const float> time4, std::span<float> puiz4, std::int32_t nbvec1, std::int32_t nbvec2,
                std::int32_t nbvec3, std::int32_t nbvec4, std::string_view titpui, float fi1, float fi2, float smi,
                float sma, float t1, float t2);

}  // namespace plot_quad_dynspec
