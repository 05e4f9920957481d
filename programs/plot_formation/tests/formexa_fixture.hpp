// Formation result files for the tests.
#pragma once
#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace formexa_test {

// Positions are kept by spacecraft here, whereas the reader's own Record keeps them by line.
// file_text applies `order` when it writes, so a test can shuffle or spoil the lines without
// moving the positions.
struct Record {
  int jul00 = 7340, iyear = 2020, imon = 2, iday = 5, ih = 10, im = 0, is = 0;
  std::array<std::array<double, 3>, 4> pos{};  // by spacecraft 1 to 4
  std::array<int, 4> order = {1, 2, 3, 4};     // spacecraft of the position lines
  std::array<double, 6> dist = {1000, 1100, 1200, 1300, 1400, 1500};
  std::array<double, 4> surf = {4.0e5, 4.5e5, 5.0e5, 5.5e5};
  std::array<double, 3> abc = {900, 700, 400};
  std::array<double, 3> elon = {0.2, 80, 10};
  std::array<double, 3> apla = {0.4, 20, -120};
};

// Record at hh:mm of `day` days after the first, spacecraft k at
// (1000 k + 10 i, -500 k, 200 + 50 k^2 + i) km.
inline Record record_at(int i, int day, int hh, int mm) {
  Record r;
  r.jul00 += day;
  // The day of the month is not carried over: from 5 February 2020, a `day` above 24 would pass
  // the 29th.
  r.iday += day;
  r.ih = hh;
  r.im = mm;
  for (std::size_t k = 0; k < 4; ++k) {
    const double s = static_cast<double>(k + 1);
    // For i = 1 the first spacecraft stands at (1010, -500, 251). The squared term keeps the four
    // points off a single line.
    r.pos[k] = {1000.0 * s + 10.0 * i, -500.0 * s, 200.0 + 50.0 * s * s + i};
  }
  for (auto& d : r.dist) d += 10.0 * i;
  r.elon[0] += 0.01 * i;
  return r;
}

// Each number has a blank before it, so the result can follow a spacecraft number directly.
template <std::size_t N>
std::string values(const std::array<double, N>& v) {
  std::ostringstream out;
  out.precision(10);
  for (double x : v) out << " " << x;
  return out.str();
}

struct Header {
  // The text before the name fills 13 columns, so the name starts in column 14, where the reader
  // takes it.
  std::string coordinate_line = "coordinates: GSE";
  std::string count_line;  // "" : "records    : " and the count in 7 columns
};

inline std::string file_text(const std::vector<Record>& recs, const Header& h = {}) {
  std::ostringstream out;
  for (int k = 1; k <= 5; ++k) out << "header line " << k << "\n";
  out << h.coordinate_line << "\n";
  if (h.count_line.empty()) {
    std::string n = std::to_string(recs.size());
    // Right-justifies the count in columns 14 to 20: 2 records give six blanks and "2". The count
    // must have at most 7 digits.
    out << "records    : " << std::string(7 - n.size(), ' ') << n << "\n";
  } else {
    out << h.count_line << "\n";
  }
  for (int k = 8; k <= 17; ++k) out << "header line " << k << "\n";
  for (const Record& r : recs) {
    // The first of the four lines also carries the date and time. With the five lines after the
    // loop a record takes nine lines, one per group of the reader.
    for (std::size_t line = 0; line < 4; ++line) {
      const int sc = r.order[line];
      if (line == 0)
        out << r.jul00 << " " << r.iyear << " " << r.imon << " " << r.iday << " " << r.ih << " " << r.im << " " << r.is
            << " ";
      const std::array<double, 3> none = {0.0, 0.0, 0.0};  // a number outside 1 to 4 has no position
      out << sc << values(sc >= 1 && sc <= 4 ? r.pos[static_cast<std::size_t>(sc - 1)] : none) << "\n";
    }
    out << values(r.dist) << "\n" << values(r.surf) << "\n" << values(r.abc) << "\n";
    out << values(r.elon) << "\n" << values(r.apla) << "\n";
  }
  return out.str();
}

}  // namespace formexa_test
