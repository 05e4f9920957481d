// Writes the two sample result files of the four-spacecraft plotters into a
// directory: "solve_quad_gradients.resu" and "get_data_FORMEXA.resu".
//   make_quad_samples <directory>
//
// Four spacecraft fly a tetrahedron of about 1000 km along a straight track,
// turning and stretching slowly, through a field B = B0 + G r whose gradient
// G is the same everywhere in space: a current sheet (dBx/dz) with a weak
// shear (dBy/dx) and a small divergence, whose strength peaks as the
// spacecraft cross the sheet at 11:00. The current, the curl, the divergence
// and their ratio are thus known at every instant. The formation file spans
// midnight.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

using Vec = std::array<double, 3>;
using Mat = std::array<Vec, 3>;

constexpr double pi = 3.14159265358979323846;
constexpr double mu0_a_per_km2 = 1.0e-12 / (4.0e-7 * pi) * 1.0e6;  // (nT/km) / mu0 in A/km2

Vec add(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec scale(const Vec& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double norm(const Vec& a) { return std::sqrt(dot(a, a)); }
Vec cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec unit(const Vec& a) { return scale(a, 1.0 / std::max(norm(a), 1e-30)); }
Vec apply(const Mat& m, const Vec& v) { return {dot(m[0], v), dot(m[1], v), dot(m[2], v)}; }

// The field: B0 plus the gradient G (row i: dBi/dx, dBi/dy, dBi/dz), uniform
// in space; its strength at hour t rises from 0.3 to 1.3 times the base
// gradient as the sheet is crossed at 11:00, its divergence part stays small.
const Vec b0 = {12.0, -4.0, 20.0};
Mat gradient_at(double t) {
  const double c = std::cosh((t - 11.0) / 0.25);
  const double s = 0.3 + 1.0 / (c * c);
  const double d = 0.0005 * (1.0 + 0.5 * std::sin(3.0 * t));
  return {Vec{0.002 * s, 0.0, 0.030 * s}, Vec{0.010 * s, -0.001 * s, 0.0}, Vec{0.0, 0.0, d - 0.001 * s}};
}

Vec curl(const Mat& g) { return {g[2][1] - g[1][2], g[0][2] - g[2][0], g[1][0] - g[0][1]}; }
double divergence(const Mat& g) { return g[0][0] + g[1][1] + g[2][2]; }

struct Formation {
  std::array<Vec, 4> pos;  // km
};

// The tetrahedron at hour t: a regular one of side ~1000 km, stretched along
// x and flattened along y by amounts that change with time, turned about z,
// centred on a track.
Formation formation_at(double t) {
  const double s = 1000.0 / std::sqrt(8.0);
  const std::array<Vec, 4> base = {Vec{s, s, s}, Vec{s, -s, -s}, Vec{-s, s, -s}, Vec{-s, -s, s}};
  const double stretch = 1.5 + 0.3 * std::sin(0.5 * t);
  const double flat = 0.6 - 0.2 * std::fabs(std::sin(0.3 * t));
  const double turn = 0.2 * t;
  const Vec centre = {20000.0 + 3000.0 * t, -5000.0 + 800.0 * t, 12000.0 - 400.0 * t};
  Formation f;
  for (std::size_t k = 0; k < 4; ++k) {
    const Vec p = {base[k][0] * stretch, base[k][1] * flat, base[k][2]};
    const Vec r = {p[0] * std::cos(turn) - p[1] * std::sin(turn), p[0] * std::sin(turn) + p[1] * std::cos(turn), p[2]};
    f.pos[k] = add(centre, r);
  }
  return f;
}

Vec barycentre(const Formation& f) { return scale(add(add(f.pos[0], f.pos[1]), add(f.pos[2], f.pos[3])), 0.25); }

std::array<double, 6> distances(const Formation& f) {
  constexpr std::array<std::array<std::size_t, 2>, 6> pairs = {{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}};
  std::array<double, 6> d{};
  for (std::size_t k = 0; k < 6; ++k) d[k] = norm(sub(f.pos[pairs[k][0]], f.pos[pairs[k][1]]));
  return d;
}

std::array<double, 4> areas(const Formation& f) {
  constexpr std::array<std::array<std::size_t, 3>, 4> faces = {{{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}}};
  std::array<double, 4> s{};
  for (std::size_t k = 0; k < 4; ++k) {
    const Vec& a = f.pos[faces[k][0]];
    s[k] = 0.5 * norm(cross(sub(f.pos[faces[k][1]], a), sub(f.pos[faces[k][2]], a)));
  }
  return s;
}

// Eigenvalues (descending) and eigenvectors of a symmetric matrix, by Jacobi
// rotations.
void eigen(Mat a, Vec& values, Mat& vectors) {
  vectors = {Vec{1, 0, 0}, Vec{0, 1, 0}, Vec{0, 0, 1}};
  for (int sweep = 0; sweep < 50; ++sweep) {
    for (std::size_t p = 0; p < 2; ++p) {
      for (std::size_t q = p + 1; q < 3; ++q) {
        if (std::fabs(a[p][q]) < 1e-12) continue;
        const double theta = 0.5 * std::atan2(2.0 * a[p][q], a[q][q] - a[p][p]);
        const double c = std::cos(theta), s = std::sin(theta);
        for (std::size_t k = 0; k < 3; ++k) {
          const double akp = a[k][p], akq = a[k][q];
          a[k][p] = c * akp - s * akq;
          a[k][q] = s * akp + c * akq;
        }
        for (std::size_t k = 0; k < 3; ++k) {
          const double apk = a[p][k], aqk = a[q][k];
          a[p][k] = c * apk - s * aqk;
          a[q][k] = s * apk + c * aqk;
        }
        for (std::size_t k = 0; k < 3; ++k) {
          const double vkp = vectors[k][p], vkq = vectors[k][q];
          vectors[k][p] = c * vkp - s * vkq;
          vectors[k][q] = s * vkp + c * vkq;
        }
      }
    }
  }
  std::array<std::size_t, 3> order = {0, 1, 2};
  std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) { return a[i][i] > a[j][j]; });
  Mat sorted{};
  for (std::size_t k = 0; k < 3; ++k) {
    values[k] = a[order[k]][order[k]];
    for (std::size_t r = 0; r < 3; ++r) sorted[k][r] = vectors[r][order[k]];
  }
  vectors = sorted;  // row k: eigenvector k
}

struct Shape {
  double a, b, c;      // semi-axes, km
  double e, p;         // elongation, planarity
  Vec e_dir, p_dir;    // major and minor axes
};

Shape shape_of(const Formation& f) {
  const Vec g = barycentre(f);
  Mat r{};
  for (const Vec& pos : f.pos) {
    const Vec d = sub(pos, g);
    for (std::size_t i = 0; i < 3; ++i)
      for (std::size_t j = 0; j < 3; ++j) r[i][j] += 0.25 * d[i] * d[j];
  }
  Vec values{};
  Mat vectors{};
  eigen(r, values, vectors);
  Shape s{};
  s.a = 2.0 * std::sqrt(std::max(values[0], 0.0));
  s.b = 2.0 * std::sqrt(std::max(values[1], 0.0));
  s.c = 2.0 * std::sqrt(std::max(values[2], 0.0));
  s.e = 1.0 - s.b / s.a;
  s.p = 1.0 - s.c / s.b;
  // An axis has no sign: take the one pointing to +x (major) and +y (minor).
  s.e_dir = vectors[0][0] < 0.0 ? scale(vectors[0], -1.0) : vectors[0];
  s.p_dir = vectors[2][1] < 0.0 ? scale(vectors[2], -1.0) : vectors[2];
  return s;
}

// Direction angles theta (from +z) and phi (from +x in the xy plane), degrees.
void angles(const Vec& v, double& theta, double& phi) {
  const Vec u = unit(v);
  theta = std::acos(std::max(-1.0, std::min(1.0, u[2]))) * 180.0 / pi;
  phi = std::atan2(u[1], u[0]) * 180.0 / pi;
}

std::string line(std::initializer_list<double> values, int decimals = 5) {
  std::string out;
  std::array<char, 64> buf{};
  for (double v : values) {
    std::snprintf(buf.data(), buf.size(), " %.*f", decimals, v);
    out += buf.data();
  }
  return out + "\n";
}

std::string vec_line(const Vec& v, int decimals = 5) { return line({v[0], v[1], v[2]}, decimals); }

// ---- the gradient file: 2020-02-05, 10:00 to 12:00 every 30 s.
void write_gradients(const std::string& path) {
  constexpr int n = 241;
  std::ofstream out(path);
  out << "solve_quad_gradients.resu file type\n"
      << "sample written by make_quad_samples: constant gradient, known answers\n"
      << "CLUSTER\n"
      << "FGM-STAFF\n";
  for (int k = 5; k <= 10; ++k) out << "header line " << k << "\n";
  out << "   2226 2020 2 5\n"
      << "GSE\n"
      << "  " << n << "\n";
  for (int k = 14; k <= 16; ++k) out << "header line " << k << "\n";
  const std::array<const char*, 20> titles = {"time: decimal hours",        "bmag: B of the 4 S/C",
                            "bpos: positions of the 4 S/C", "grad1: dB/dx",
                            "grad2: dB/dy",               "grad3: dB/dz",
                            "grad4: grad |B|",            "none",
                            "none",                       "J: current density (A/km2)",
                            "curl: |curl B| (nT/km)",     "div: div B (nT/km)",
                            "E,P: elongation, planarity", "D1: distances 1-3",
                            "D2: distances 4-6",          "Bmo: B at the barycentre",
                            "JxB: J x B direction",       "ajb: angle J,B (deg)",
                            "npo: osculating plane normal", "rcu: radius of curvature"};
  for (const char* t : titles) out << t << "\n";
  out << "---- records ----\n";
  for (int i = 0; i < n; ++i) {
    const double t = 10.0 + i / 120.0;
    const Formation f = formation_at(t);
    const Mat gradient = gradient_at(t);
    const Vec cu = curl(gradient);
    const Vec j = scale(cu, mu0_a_per_km2);
    out << line({t}, 6);
    for (const Vec& p : f.pos) out << vec_line(add(b0, apply(gradient, p)), 4);
    for (const Vec& p : f.pos) out << vec_line(p, 3);
    for (const Vec& row : gradient) out << vec_line(row, 6);
    const Vec bm = add(b0, apply(gradient, barycentre(f)));
    const Mat gt = {Vec{gradient[0][0], gradient[1][0], gradient[2][0]},
                    Vec{gradient[0][1], gradient[1][1], gradient[2][1]},
                    Vec{gradient[0][2], gradient[1][2], gradient[2][2]}};
    out << vec_line(scale(apply(gt, bm), 1.0 / norm(bm)), 6);  // grad |B|
    out << vec_line(j, 6) << vec_line(cu, 6) << line({divergence(gradient)}, 7);
    const Shape s = shape_of(f);
    out << line({s.e, s.p}, 5);
    const auto d = distances(f);
    out << line({d[0], d[1], d[2]}, 3) << line({d[3], d[4], d[5]}, 3);
    out << vec_line(bm, 4) << vec_line(unit(cross(j, bm)), 6);
    out << line({std::acos(dot(unit(j), unit(bm))) * 180.0 / pi}, 4);
    // Curvature of the field lines: (b.grad)b, with b = B/|B|.
    const double b2 = dot(bm, bm);
    const Vec gb = apply(gradient, bm);
    const Vec kappa = sub(scale(gb, 1.0 / b2), scale(bm, dot(bm, gb) / (b2 * b2)));
    out << vec_line(unit(cross(bm, kappa)), 6) << line({1.0 / std::max(norm(kappa), 1e-30)}, 1);
  }
}

// ---- the formation file: from 23:00 on 2020-02-05 to 01:00 the next day,
// every 2 minutes; position lines in the order 3, 1, 4, 2.
void write_formation(const std::string& path) {
  constexpr int n = 61;
  std::ofstream out(path);
  out << "get_data_FORMEXA.resu\n"
      << "sample written by make_quad_samples\n"
      << "CLUSTER tetrahedron, regular of 1000 km, stretched and flattened\n"
      << "positions in km\n"
      << "one record every 2 minutes\n"
      << "coordinates: GSE\n"
      << "records    : " << std::string(7 - std::to_string(n).size(), ' ') << n << "\n";
  for (int k = 8; k <= 17; ++k) out << "header line " << k << "\n";
  const int jul00 = 7340;  // days from 2000-01-01
  for (int i = 0; i < n; ++i) {
    const int minutes = 23 * 60 + 2 * i;
    const int day = minutes / 1440;
    const int hm = minutes % 1440;
    const double t = minutes / 60.0;
    const Formation f = formation_at(t - 13.0);
    const std::array<int, 4> order = {3, 1, 4, 2};
    std::array<char, 96> buf{};
    std::snprintf(buf.data(), buf.size(), "%6d %4d %2d %2d %2d %2d %2d ", jul00 + day, 2020, 2, 5 + day, hm / 60, hm % 60, 0);
    out << buf.data() << order[0] << vec_line(f.pos[static_cast<std::size_t>(order[0] - 1)], 3);
    for (std::size_t k = 1; k < 4; ++k)
      out << "  " << order[k] << vec_line(f.pos[static_cast<std::size_t>(order[k] - 1)], 3);
    const auto d = distances(f);
    out << line({d[0], d[1], d[2], d[3], d[4], d[5]}, 3);
    const auto s = areas(f);
    out << line({s[0], s[1], s[2], s[3]}, 1);
    const Shape sh = shape_of(f);
    out << line({sh.a, sh.b, sh.c}, 3);
    double theta = 0.0, phi = 0.0;
    angles(sh.e_dir, theta, phi);
    out << line({sh.e, theta, phi}, 4);
    angles(sh.p_dir, theta, phi);
    out << line({sh.p, theta, phi}, 4);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_quad_samples <directory>\n");
    return 1;
  }
  const std::string dir = argv[1];
  write_gradients(dir + "/solve_quad_gradients.resu");
  write_formation(dir + "/get_data_FORMEXA.resu");
  return 0;
}
