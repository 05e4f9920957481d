// plot_wave_ellipse: the result file of the polarisation analysis (total
// power, eccentricity, wave-vector and major-axis angles per time step and
// frequency) as one PostScript page of six colour panels. Routines by topic:
//   ellipso_reader.cpp   rheaellipso, rdatellipso and the size checks
//   dialogue.cpp         the five questions, the file-name and dates answers
//   preparation.cpp      time limits, window, record hours, colour limits,
//                        band, threshold
//   colour_bar.cpp       plotpalpol, the bar with its four scales
//   page.cpp             page set-up, graduations, the six panels, closing
//   spe_plot.cpp         spe_plot_ima and spe_plot_grad
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plot_wave_ellipse {

// ---- How a run ends: the termination and stop texts, whole, as the log shows them.
inline constexpr std::string_view termination_text = "plot_wave_ellipse.exe            : NORMAL TERMINATION";
// The error stop names the program it was taken from, plot_sonogram.
inline constexpr std::string_view aborted_text = "plot_sonogram.exe                : *** ERROR !! Program aborted !";
// The reader's stop on a file whose first line is not "START OF FILE HEADER".
inline constexpr std::string_view not_tremor_text = "RHEATREMOR     *** ABORTED ! FILE IS NOT A TREMOR.RESU  ***";

// ---- the result file ------------------------------------------------------

struct EllipsoHeader {
  std::int32_t idset = 0;
  std::string fultit, projet, experi;  // 120 characters each
  std::string sid;                     // 5 characters
  std::int32_t isat = 0;
  std::string fnat, titpan;  // 120 characters each
  std::int32_t jul00 = 0, ijoud = 0, imoid = 0, iand = 0;
  std::int32_t ih = 0, im = 0, is = 0, ims = 0;
  std::int32_t nbp = 0;
  float fc = 0.0f, f1 = 0.0f, f2 = 0.0f;
  std::int32_t nbseq = 0;
  std::string bitr;  // 3 characters
  float fe = 0.0f, ts = 0.0f, srasc = 0.0f, sdec = 0.0f;
};

// nrow time steps by ncol frequencies; the values of one time step are
// consecutive, so a row is one span.
struct Matrix {
  std::int32_t nrow = 0;
  std::int32_t ncol = 0;
  std::vector<float> v;
  // To rows x cols: with the same columns the rows kept keep their values,
  // new rows are zeros; other columns start from zeros.
  void resize(std::int32_t rows, std::int32_t cols);
  float& at(std::int32_t j, std::int32_t k) {  // j, k from 1
    return v[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(ncol) + static_cast<std::size_t>(k - 1)];
  }
  float at(std::int32_t j, std::int32_t k) const {
    return v[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(ncol) + static_cast<std::size_t>(k - 1)];
  }
  std::span<float> row(std::int32_t j) {
    return std::span<float>(v).subspan(static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(ncol),
                                       static_cast<std::size_t>(ncol));
  }
};

constexpr int nblocks = 6;
constexpr std::size_t block_title_length = 64;
constexpr std::size_t iso_length = 27;

// The six blocks: total power, eccentricity, wave-vector theta and phi,
// major-axis theta and phi (spebx, speby, spebz, spebp, spebq, spebr).
struct EllipsoData {
  std::array<std::string, nblocks> tspea, tspeb;  // 64 characters each
  std::array<float, nblocks> dt{}, df{};
  std::vector<std::string> datiso;  // nbseq texts of 27 characters
  std::array<Matrix, nblocks> speb;
};

constexpr int result_unit = 1;

// Reads and echoes the header from result_unit (open, at its first line).
// A wrong first line prints its four lines and stops (status 1); an early
// end or an unreadable value is an unhandled input failure (status 2).
void rheaellipso(EllipsoHeader& h);

// nbp below 2, nbseq below 0, fe of 0 or below, or more values per block
// than a file of `file_bytes` bytes can hold (each value line takes two
// bytes at least; a file without its blocks may still announce 2^20 values):
// "" when none, else the line that says what is wrong.
std::string header_problem(const EllipsoHeader& h, std::uintmax_t file_bytes);

// Empties the six matrices (rows of nbfre values) and datiso, blanks the
// titles and zeroes the steps: rdatellipso then adds rows as it reads them,
// so that a header announcing more rows than the file holds costs nothing.
void start_data(EllipsoData& d, std::int32_t nbfre);
// Sizes the six matrices to nbseq rows of nbfre values and datiso to nbseq
// texts, keeping what was read: rows no block filled are zeros, texts blanks.
void allocate_data(EllipsoData& d, std::int32_t nbseq, std::int32_t nbfre);

// Reads the six blocks from result_unit, each matrix and datiso growing to
// the rows read. A file that ends at the separator, the first label or the
// first title of a block ends the reading silently. A block whose nt or nf
// differ from nbseq and nbfre is refused (status 1).
void rdatellipso(EllipsoData& d, std::int32_t nbseq, std::int32_t nbfre);

// ---- the run ----------------------------------------------------------------

struct Run {
  // answers
  std::string datafile;          // 255 characters
  std::string line;              // 80 characters
  std::string datiso1, datiso2;  // 27 characters
  float seuil_visu = 0.0f;
  float f1 = 0.0f, f2 = 0.0f;          // band as typed, then adjusted
  float f1_typed = 0.0f, f2_typed = 0.0f;
  float puimin = 0.0f, puimax = 0.0f;
  // file
  EllipsoHeader h;
  std::int32_t nbfre = 0;
  EllipsoData d;
  std::vector<float> time;  // hours of every record
  // window and limits
  float t1 = 0.0f, t2 = 0.0f;
  std::int32_t it1 = 1, it2 = 0, nbseqs = 0;
  std::array<float, nblocks> smi{}, sma{};
  std::int32_t if1 = 1, if2 = 1, nbfre2 = 0;
  // page
  std::string psfile;
  // time graduation
  std::vector<float> valgra;
  std::vector<std::string> titgra;
  float valdt = 0.0f;
  std::int32_t nbgma = 24, nbpma = 0;
  // frequency graduation
  float f1aron = 0.0f, f2aron = 0.0f, bgy = 0.0f, sgy = 0.0f;
  std::string forgy = std::string(8, ' ');
};

inline constexpr int ps_unit = 7;

// ---- dialogue.cpp
// The file name of a free-form text item: blanks, commas and semicolons end
// it, quotes enclose it ('' inside stands for '), a "/" is part of it. An
// answer that begins with a comma or semicolon gives a blank name.
std::string file_name_item(std::string_view answer, bool& found);
// datiso1 up to the first "Z" of the 80-character line, datiso2 from two
// characters on up to the next "Z" (blank when there is none).
void split_dates(std::string_view line, std::string& datiso1, std::string& datiso2);
void ask_questions(Run& run);

// ---- preparation.cpp
void read_result_file(Run& run);
void compute_time_limits(Run& run);
void select_window(Run& run);
void compute_record_times(Run& run);
void compute_colour_limits(Run& run);
void adjust_band(Run& run);
void apply_threshold(Run& run);
// Hours of the day of an ISO text (date and milliseconds left out).
float hours_of_day(std::string_view datiso);
// The integer part of v, limited to [-2^30, 2^30]; not a number gives 0.
std::int32_t whole_part(double v);

// ---- page.cpp
// The output name: the input path up to the first "." of its last
// component, then "ps"; without such a dot, the directory and "ps".
std::string output_name(std::string_view datafile);
void set_up_page(Run& run);
void compute_graduations(Run& run);
void draw_panels(Run& run);
void close_page();

// ---- colour_bar.cpp
void plotpalpol(float ox, float oy, float sx, float sy, float xmin, float xmax, float tgra);

// ---- spe_plot.cpp
void spe_plot_ima(float posfx, float posfy, float sizfx, float sizfy, const Matrix& spebx, std::int32_t nbseq,
                  std::int32_t nbfre, float smi, float sma, std::vector<std::int32_t>& image, float swhi);
void spe_plot_grad(std::span<const float> valgra, std::span<const std::string> titgra, float valdt, std::int32_t nbgma,
                   std::int32_t nbpma, float t1, float t2, float f1, float f2, float tgra);

}  // namespace plot_wave_ellipse
