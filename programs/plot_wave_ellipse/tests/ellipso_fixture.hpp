// Small polarisation result files for the tests, written line by line in the
// layout the analysis program writes: header (first line, comments, "END
// COMMENTS", separator, eighteen label/value pairs, closing line), then the
// blocks.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace plot_wave_ellipse_test {

// Describes one file field by field; a test changes what it needs and text() turns the result into
// the file's contents. Header numbers are strings written as they stand, so a test can also put in
// an unreadable value such as "fast". The defaults give six blocks of four records by four
// frequencies.
struct ResultFile {
  std::string first_line = "START OF FILE HEADER";
  std::vector<std::string> comments = {"made by the tests", "two comment lines"};
  std::string end_marker = "END COMMENTS";
  std::string projet = "CLUSTER";
  std::string experi = "STAFF-SC";
  std::string isat = "3";
  std::string titpan = "calibrated in nT";
  std::string nbp = "8";
  std::string nbseq = "4";
  std::string fe = "25.";
  std::string date_line = "7340 5 2 2020";
  std::string time_line = " 12 30  5 250";
  // These counts set what the blocks hold and are not derived from the header strings. A test that
  // sets nbp to 513 must also set nbfre_count to 256, or block and header disagree.
  int nbseq_count = 4;
  int nbfre_count = 4;
  // Changes both the count announced in each block and the rows written, leaving the header alone:
  // nt = 5 gives five rows against a header that says 4.
  int nt = -1;  // -1: nbseq_count
  int nf = -1;  // -1: nbfre_count
  std::string steps = "4. 1.";
  int blocks = 6;
  std::vector<std::string> times = {"2020-02-05T12:00:00.000000Z", "2020-02-05T12:20:00.000000Z",
                                    "2020-02-05T12:40:00.000000Z", "2020-02-05T13:00:00.000000Z"};
  // The value of block b (1 to 6), time step j and frequency k (from 1).
  std::function<double(int, int, int)> value = [](int b, int j, int k) {
    // The default values stay inside the fixed colour ranges: block 2 reaches 0.8 of 1, block 3
    // 160 of 180, block 4 320 of 360, block 5 120 of 180 and block 6 240 of 360. Power runs from
    // 0.001 to 0.016.
    switch (b) {
      case 1: return 1e-3 * j * k;
      case 2: return 0.2 * k;
      case 3: return 40.0 * k;
      case 4: return 80.0 * k;
      case 5: return 30.0 * j;
      default: return 60.0 * j;
    }
  };
};

inline std::string text(const ResultFile& f) {
  std::string s;
  const auto line = [&s](const std::string& l) { s += l + "\n"; };
  line(f.first_line);
  for (const auto& c : f.comments) line(c);
  line(f.end_marker);
  line("==================== header ====================");
  // The order of the pairs is part of the layout. Two values are longer than what the console
  // echoes: "C3   xx" appears as "C3   " and "NBRX" as "NBR".
  const std::vector<std::pair<std::string, std::string>> params = {
      {"data set number", "12"},      {"full title", "Polarisation of the test wave"},
      {"project", f.projet},          {"experiment", f.experi},
      {"spacecraft id", "C3   xx"},   {"spacecraft number", f.isat},
      {"field nature", "magnetic"},   {"calibration", f.titpan},
      {"nbp", f.nbp},                 {"cut-off", "10."},
      {"filter", "0.5, 12.5"},        {"nbseq", f.nbseq},
      {"bit rate", "NBRX"},           {"sampling frequency", f.fe},
      {"spin period", "4.0"},         {"spin axis", "12.5 -60."},
      {"date", f.date_line},          {"time", f.time_line},
  };
  for (const auto& [label, value] : params) {
    line("# " + label);
    line(value);
  }
  line("==================== end of header ====================");
  const int nt = f.nt < 0 ? f.nbseq_count : f.nt;
  const int nf = f.nf < 0 ? f.nbfre_count : f.nf;
  const char* names[] = {"Power", "Ellipticity", "Theta k", "Phi k", "Theta axis", "Phi axis"};
  // names has six entries, so blocks must not exceed 6; 0 leaves a header with nothing after it.
  for (int b = 1; b <= f.blocks; ++b) {
    line("-------------------------------------------------");
    line("# title a");
    line(std::string(names[b - 1]) + " a");
    line("# title b");
    line("block " + std::to_string(b));
    line("# dt df");
    line(f.steps);
    line("# nt nf");
    line(std::to_string(nt) + " " + std::to_string(nf));
    line("# values");
    for (int j = 1; j <= nt; ++j) {
      // Rows beyond the list of times repeat the last one, so nt can exceed it.
      line(j <= static_cast<int>(f.times.size()) ? f.times[static_cast<std::size_t>(j - 1)] : f.times.back());
      for (int k = 1; k <= nf; ++k) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.6e", f.value(b, j, k));
        line(buf);
      }
    }
  }
  return s;
}

}  // namespace plot_wave_ellipse_test
