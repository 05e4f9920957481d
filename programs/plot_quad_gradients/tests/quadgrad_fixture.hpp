// Gradient result files for the tests: five records a quarter of an hour
// apart from 10:00, with values from simple formulas so that a test can
// derive every panel's range on its own.
#pragma once
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace quadgrad_test {

// One record of 63 values, which file_text writes as 24 groups. The members are not in file order:
// ajb is written between nor and npo.
struct Record {
  double time = 0.0;
  // Indexed by spacecraft, then component.
  std::array<std::array<double, 3>, 4> mag{}, pos{};
  std::array<double, 12> gra{};
  std::array<double, 3> den{}, cur{};
  double div = 0.0;
  std::array<double, 2> epl{};
  std::array<double, 6> dis{};
  std::array<double, 3> bmo{}, nor{}, npo{};
  double ajb = 0.0, rcu = 0.0;
};

// Record i (from 0) of the usual file.
inline Record record(int i) {
  Record r;
  const double d = i;
  // Quarters of an hour are exact in binary, so an answer of 10:15 becomes exactly 10.25 and meets
  // the time of record 2.
  r.time = 10.0 + 0.25 * d;
  for (int k = 0; k < 4; ++k) {
    const double s = k;
    // Spacecraft, component and record each change the value, so a mix-up shows in a range:
    // spacecraft 4 at record 3 has 15, -1 and 3.
    r.mag[static_cast<std::size_t>(k)] = {10.0 + s + d, -5.0 + 2.0 * s - d, 3.0 * d - s};
    r.pos[static_cast<std::size_t>(k)] = {1000.0 + 100.0 * s + 50.0 * d, -2000.0 + 30.0 * s * d, 500.0 - 200.0 * s + 10.0 * d};
  }
  for (std::size_t k = 0; k < 12; ++k) r.gra[k] = 0.1 * static_cast<double>(k + 1);
  // For the first record the second value is a negative zero, written "-0"; a test searches the
  // file for that text.
  r.den = {0.5 + 0.1 * d, -0.2 * d, 0.3};
  // The constant 0.02 keeps the magnitude above zero at every record, so the ratio to it stays
  // finite.
  r.cur = {0.01 * d, 0.02, -0.005 * d};
  // Five different texts, so a test can find each one in the file. The last is large enough to
  // push the ratio over its cap of 2.5.
  const std::array<double, 5> divs = {0.01, -0.02, 0.03, -0.04, 0.5};
  r.div = divs[static_cast<std::size_t>(i % 5)];
  r.epl = {0.1 + 0.1 * d, 0.5 - 0.05 * d};
  // Even entries shrink and odd ones grow with the record: at record 5 the first is 96 and the
  // last 154.
  for (std::size_t k = 0; k < 6; ++k) r.dis[k] = 100.0 + 10.0 * static_cast<double>(k) + d * static_cast<double>(k % 2 ? 1 : -1);
  r.bmo = {1.0, 2.0, 3.0};
  r.nor = {0.0, 0.0, 1.0};
  r.ajb = 30.0 + 5.0 * d;
  r.npo = {1.0, 0.0, 0.0};
  r.rcu = 1000.0 + d;
  return r;
}

inline std::vector<Record> records(int n = 5) {
  std::vector<Record> out;
  for (int i = 0; i < n; ++i) out.push_back(record(i));
  return out;
}

// How the file is written.
struct Layout {
  std::string first_line = "solve_quad_gradients.resu file type";
  // Kept as text so that a test can write a count such as "5.0" or "-2", or one that disagrees
  // with the records.
  std::string count;                  // line 13 ("" : the number of records)
  bool split_groups = false;          // field of spacecraft 2 over two lines, extra values after groups
  std::string after;                  // lines after the last record
  // The titles differ in form on purpose of the checks: one colon, two colons, none, and a colon
  // without a blank after it.
  std::array<std::string, 20> titles = {
      "time: hours", "bmag: field", "bpos: positions", "g1: dB/dx", "g2: dB/dy", "g3: dB/dz", "g4: grad |B|",
      "none", "none", "J: current density", "curl B: magnitude: of the curl", "divergence without colon",
      "E,P: shape", "D1: distances", "D2: distances", "Bmo: field", "JxB: direction", "ajb:angle J,B",
      "npo: normal", "rcu: radius"};
};

inline std::string values(std::initializer_list<double> v) {
  // Nine significant digits are enough to bring any single-precision value back unchanged.
  std::ostringstream out;
  out.precision(9);
  for (double x : v) out << " " << x;
  return out.str();
}

// A braced list cannot deduce N and goes to the overload above; the array members of Record come
// here.
template <std::size_t N>
std::string values(const std::array<double, N>& v) {
  std::ostringstream out;
  out.precision(9);
  for (double x : v) out << " " << x;
  return out.str();
}

inline std::string file_text(const std::vector<Record>& recs, const Layout& lay = {}) {
  std::ostringstream out;
  out << lay.first_line << "\n"
      << "written by the tests\n"
      << "CLUSTER\n"
      << "FGM\n";
  for (int k = 5; k <= 10; ++k) out << "header " << k << "\n";
  out << " 2226, 2020, 2, 5\n"
      << "GSE\n"
      << (lay.count.empty() ? std::to_string(recs.size()) : lay.count) << "\n";
  for (int k = 14; k <= 16; ++k) out << "header " << k << "\n";
  for (const auto& t : lay.titles) out << t << "\n";
  out << "records\n";
  // Surplus values at the end of a group's last line; they must not be taken as the start of the
  // next group.
  const std::string extra = lay.split_groups ? " 99 99" : "";
  for (const Record& r : recs) {
    out << values({r.time}) << extra << "\n";
    for (std::size_t k = 0; k < 4; ++k) {
      const auto& m = r.mag[k];
      if (lay.split_groups && k == 1) {
        // The group breaks after two values, so its third has to be read from the following line.
        out << values({m[0], m[1]}) << "\n" << values({m[2]}) << extra << "\n";
      } else {
        out << values(m) << "\n";
      }
    }
    for (const auto& p : r.pos) out << values(p) << "\n";
    // The twelve values go out as four groups of three: entries 0 to 2, 3 to 5, 6 to 8 and 9 to
    // 11.
    for (std::size_t k = 0; k < 4; ++k) out << values({r.gra[3 * k], r.gra[3 * k + 1], r.gra[3 * k + 2]}) << "\n";
    out << values(r.den) << extra << "\n" << values(r.cur) << "\n" << values({r.div}) << "\n";
    out << values(r.epl) << "\n"
        << values({r.dis[0], r.dis[1], r.dis[2]}) << "\n"
        << values({r.dis[3], r.dis[4], r.dis[5]}) << "\n";
    out << values(r.bmo) << "\n" << values(r.nor) << "\n" << values({r.ajb}) << "\n";
    out << values(r.npo) << "\n" << values({r.rcu}) << "\n";
  }
  out << lay.after;
  return out.str();
}

}  // namespace quadgrad_test
