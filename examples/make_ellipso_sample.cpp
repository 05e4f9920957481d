// Writes a sample polarisation result file as the analysis program lays it
// out, for the demo of plot_wave_ellipse:
//   make_ellipso_sample <output.resu>
// 100 analysis sequences 144 s apart (10:00 to 13:57:36 on 2001-02-15) by 64
// frequencies up to 12.5 Hz (nbp 128, sampling 25 Hz). A wave rising from 2
// to 8 Hz stands out of a weak background: strong power, a nearly linear
// polarisation, a wave vector 20 degrees from the field turning slowly in
// azimuth and a major axis across it. Elsewhere the angles are scattered.
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int nbseq = 100;
constexpr int nbp = 128;
constexpr int nbfre = nbp / 2;
constexpr double fe = 25.0;
constexpr double df = fe / nbp;
constexpr double step_s = 144.0;

// A repeatable scatter in [0, 1) for the background.
double scatter(int j, int k, int salt) {
  const unsigned h = static_cast<unsigned>(j * 7919 + k * 104729 + salt * 1299709) * 2654435761u;
  return static_cast<double>(h % 10000u) / 10000.0;
}

// How much of the wave is at sequence j, frequency k: 1 on its line, 0 far off.
double wave_weight(int j, int k) {
  const double f = df * k;
  const double f0 = 2.0 + 6.0 * j / (nbseq - 1);
  const double x = (f - f0) / 0.7;
  return std::exp(-x * x);
}

double value(int block, int j, int k) {
  const double w = wave_weight(j, k);
  switch (block) {
    case 1:  // total power
      return 1e-2 * w + 1e-6 * (1.0 + 3.0 * scatter(j, k, 1)) / (1.0 + 0.2 * k);
    case 2:  // eccentricity
      return w * 0.95 + (1.0 - w) * 0.6 * scatter(j, k, 2);
    case 3:  // wave-vector theta
      return w * 20.0 + (1.0 - w) * 180.0 * scatter(j, k, 3);
    case 4:  // wave-vector phi
      return w * (30.0 + 2.5 * j) + (1.0 - w) * 360.0 * scatter(j, k, 4);
    case 5:  // major-axis theta
      return w * 100.0 + (1.0 - w) * 180.0 * scatter(j, k, 5);
    default:  // major-axis phi
      return w * (120.0 + 2.5 * j) + (1.0 - w) * 360.0 * scatter(j, k, 6);
  }
}

std::string iso_time(int j) {
  const int s = 10 * 3600 + static_cast<int>(step_s) * (j - 1);
  char buf[40];
  std::snprintf(buf, sizeof buf, "2001-02-15T%02d:%02d:%02d.000000Z", s / 3600, s / 60 % 60, s % 60);
  return buf;
}

void write_header(std::FILE* f) {
  std::fputs("START OF FILE HEADER\n"
             "Sample result of the polarisation analysis, made by make_ellipso_sample\n"
             "for the demo of plot_wave_ellipse: a rising wave over a weak background.\n"
             "END COMMENTS\n"
             "================================================================\n",
             f);
  const char* pairs[][2] = {
      {"Kestan data set number", "1"},
      {"Full title", "Sample polarisation analysis - rising wave"},
      {"Project", "CLUSTER"},
      {"Experiment", "STAFF-SC"},
      {"Spacecraft identifier", "C1"},
      {"Spacecraft number", "1"},
      {"Field nature", "magnetic field"},
      {"Step of calibration of input data", "Calibrated waveforms in nT, despun frame"},
      {"nbp", "128"},
      {"cut-off (Hz)", "0.5"},
      {"filter f1, f2 (Hz)", "0.5 12.0"},
      {"nbseq", "100"},
      {"bit rate", "NBR"},
      {"sampling frequency (Hz)", "25."},
      {"spin period (s)", "4.0"},
      {"spin axis right ascension, declination", "120.5 -65.2"},
      {"asked date: day number, day, month, year", "411 15 2 2001"},
      {"asked time: hours, minutes, seconds, milliseconds", " 10  0  0   0"},
  };
  for (const auto& p : pairs) std::fprintf(f, "%s\n%s\n", p[0], p[1]);
  std::fputs("================================================================\n", f);
}

void write_block(std::FILE* f, int block) {
  static const char* titles[][2] = {
      {"Total power", "nT^2/Hz"}, {"Eccentricity", "0 to 1"}, {"Wave vector theta", "degrees"},
      {"Wave vector phi", "degrees"}, {"Major axis theta", "degrees"}, {"Major axis phi", "degrees"},
  };
  std::fprintf(f, "---------------------------------------------------------------- block %d\n", block);
  std::fprintf(f, "first title\n%s\nsecond title\n%s\n", titles[block - 1][0], titles[block - 1][1]);
  std::fprintf(f, "dt (s), df (Hz)\n%.1f %.7f\nnt, nf\n%d %d\ntime, then one value per frequency\n", step_s, df,
               nbseq, nbfre);
  for (int j = 1; j <= nbseq; ++j) {
    std::fprintf(f, "%s\n", iso_time(j).c_str());
    for (int k = 1; k <= nbfre; ++k) std::fprintf(f, "%.3g\n", value(block, j, k));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_ellipso_sample <output.resu>\n");
    return 1;
  }
  std::FILE* f = std::fopen(argv[1], "w");
  if (!f) {
    std::fprintf(stderr, "make_ellipso_sample: cannot write %s\n", argv[1]);
    return 2;
  }
  write_header(f);
  for (int b = 1; b <= 6; ++b) write_block(f, b);
  const bool ok = std::fclose(f) == 0;
  return ok ? 0 : 2;
}
