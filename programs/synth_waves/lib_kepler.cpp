// Kepler-orbit routines. The precision of every step is part of the result:
// the simulated positions are compared to the last digit.
#include "programs/synth_waves/lib_kepler.hpp"

#include <cmath>

namespace lib_kepler {
namespace {

constexpr double pi_d = 3.141592653589793;
constexpr float pi_s = 3.1415927f;
constexpr float gravitation = 6.67259e-11f;  // m^3 kg^-1 s^-2
constexpr float no_residual = 1e30f;

// Coarse stage, single precision: whole degrees 0 to 359.
float coarse_anomaly(float es, float mean) {
  const float step = pi_s / 180.0f;
  float best = 0.0f;
  float best_residual = no_residual;
  for (int i = 1; i <= 360; ++i) {
    const float e_anom = static_cast<float>(i - 1) * step;
    const float residual = std::fabs(e_anom - std::sin(e_anom) * es - mean);
    if (residual < best_residual) {
      best_residual = residual;
      best = e_anom;
    }
  }
  return best;
}

// Fine stage, double precision: one degree on each side of the coarse
// winner, in steps of 1e-4 degree. Of equal residuals the first one wins.
double fine_anomaly(double coarse, double e, double mean) {
  const double step = 0.017453292519943295;
  double best = 0.0;
  double best_residual = no_residual;
  for (int i = 0; i <= 20000; ++i) {
    const double e_anom = coarse + static_cast<double>(i - 10000) * step / 10000.0;
    const double residual = std::fabs(e_anom - std::sin(e_anom) * e - mean);
    if (residual < best_residual) {
      best_residual = residual;
      best = e_anom;
    }
  }
  return best;
}

}  // namespace

void co_axes(double apo, double per, double& a, double& b, double& c, double& e) {
  a = (apo + per) / 2.0;
  c = (apo - per) / 2.0;
  e = c / a;
  b = std::sqrt(a * a - c * c);
}

void co_period(double a, float gm, float& gt) {
  const double numerator = 4.0 * pi_d * pi_d * a * a * a * 1e9;  // km^3 to m^3
  const double mu = static_cast<double>(gm) * static_cast<double>(gravitation);
  gt = static_cast<float>(std::sqrt(numerator / mu));
}

void co_apex_time(float gt, double e, float& tapex) {
  tapex = static_cast<float>(static_cast<double>(gt) * (0.5 - e / pi_d) / 2.0);
}

void co_anom_excen(double e, float time, float gt, float& ae) {
  // The mean anomaly is not reduced to one revolution: beyond one period the
  // search range holds no solution and the result is the candidate nearest
  // the end of the range. The simulator stays within one period.
  const float mean = ((pi_s + pi_s) * time) / gt;
  const float coarse = coarse_anomaly(static_cast<float>(e), mean);
  ae = static_cast<float>(fine_anomaly(static_cast<double>(coarse), e, static_cast<double>(mean)));
}

void co_anom_vraie(float ae, double e, double a, float& av, double& r) {
  const double ce = std::cos(static_cast<double>(ae));
  const double se = std::sin(static_cast<double>(ae));
  const double denominator = 1.0 - e * ce;
  r = a * denominator;
  const double cos_v = (ce - e) / denominator;
  const double sin_v = std::sqrt(1.0 - e * e) * se / denominator;
  av = static_cast<float>(std::atan2(sin_v, cos_v));
}

void posgei(double r, float av, float a1, float a2, float a3, float b1, float b2, float b3,
            float sfac, float& x, float& y, float& z) {
  const float s = static_cast<float>(r) * sfac;
  const float cv = std::cos(av), sv = std::sin(av);
  x = s * (a1 * cv + b1 * sv);
  y = s * (a2 * cv + b2 * sv);
  z = s * (a3 * cv + b3 * sv);
}

void u_cross_v(double ux, double uy, double uz, double vx, double vy, double vz, float& wx,
               float& wy, float& wz, float& sina, float& cosa) {
  const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
  const double w = std::sqrt(cx * cx + cy * cy + cz * cz);
  const double uv = std::sqrt((ux * ux + uy * uy + uz * uz) * (vx * vx + vy * vy + vz * vz));
  wx = static_cast<float>(cx / w);
  wy = static_cast<float>(cy / w);
  wz = static_cast<float>(cz / w);
  sina = static_cast<float>(w / uv);
  cosa = static_cast<float>((ux * vx + uy * vy + uz * vz) / uv);
}

}  // namespace lib_kepler
