// Fit and removal of the spin-frequency sinusoid amp*sin(i*theta + pha),
// i counted from 1, over the whole spin periods of a signal.
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>

#include "runtime/format.hpp"
#include "runtime/list_output.hpp"
#include "signal/checks.hpp"
#include "signal/signal_lib.hpp"

namespace sig {

namespace {

// Whole spin periods in the n samples and the samples they span.
struct WholePeriods {
  int32_t nbsp = 0;
  // Stays 0 when there is no whole period, which the callers' checks then refuse.
  int32_t nbi = 0;
};

// Truncates the period count, then rounds the samples it spans to the nearest integer. With n =
// 200, fe = 25 and fs = 0.3, 2.4 periods give nbsp = 2, and 166.67 samples give nbi = 167.
WholePeriods whole_periods(std::string_view routine, int32_t n, float fe, float fs) {
  WholePeriods w;
  w.nbsp = detail::trunc_to_int32(routine, "n*fs/fe", static_cast<float>(n) * fs / fe);
  // The test also avoids dividing by fs when fs is 0.
  if (w.nbsp != 0) {
    w.nbi = detail::trunc_to_int32(routine, "nbsp*fe/fs",
                                   0.5f + static_cast<float>(w.nbsp) * fe / fs);
  }
  return w;
}

// Same rule in double precision. Near an exact number of periods, rounding can make this count
// differ from the single-precision one.
WholePeriods whole_periods_d(std::string_view routine, int32_t n, float fe, float fs) {
  const double dfe = fe, dfs = fs;
  WholePeriods w;
  w.nbsp = detail::trunc_to_int32(routine, "fs*n/fe", dfs * static_cast<double>(n) / dfe);
  if (w.nbsp != 0) {
    w.nbi = detail::trunc_to_int32(routine, "fe*nbsp/fs",
                                   0.5 + dfe * static_cast<double>(w.nbsp) / dfs);
  }
  return w;
}

// Sums of x(i)*sin(i*theta) and x(i)*cos(i*theta), i = 1..nbi, of every
// row, by one sine and cosine recurrence (the same for all rows).
template <class Real, class Row>
void fit_sums(std::span<const Row> rows, int32_t nbi, Real s, Real c, std::span<Real> xs, std::span<Real> xc) {
  // Start at angle 0; the recurrence advances before each use, so element 0 is paired with theta,
  // not 0.
  Real s1 = 0, c1 = 1;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    xs[r] = 0;
    xc[r] = 0;
  }
  for (int32_t i = 0; i < nbi; ++i) {
    // The new sine waits in sc because the cosine update below still needs the old s1.
    const Real sc = c1 * s + s1 * c;
    c1 = c1 * c - s1 * s;
    s1 = sc;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const Real v = static_cast<Real>(rows[r][static_cast<std::size_t>(i)]);
      // For x = A sin(i*theta + phi) over whole periods, xs comes to about nbi/2 * A cos(phi) and
      // xc to nbi/2 * A sin(phi), while a constant offset nearly cancels. The callers get
      // amplitude and phase from these two sums.
      xs[r] = xs[r] + v * s1;
      xc[r] = xc[r] + v * c1;
    }
  }
}

// The same for one row.
template <class Real>
void fit_sums(std::span<const float> sig, int32_t nbi, Real s, Real c, Real& xs, Real& xc) {
  // Wraps the signal and both results as one-element lists, so one row goes through the same
  // arithmetic as several.
  const std::array<std::span<const float>, 1> rows{sig};
  fit_sums<Real, std::span<const float>>(rows, nbi, s, c, std::span<Real>(&xs, 1), std::span<Real>(&xc, 1));
}

void print_tone(std::string_view com, float as, float phi) {
  std::string text = " ";
  text += com;
  text += "  amplitude=";
  text += rt::fmt::edit_f(as, 10, 6);
  text += "   phase=";
  text += rt::fmt::edit_f(phi, 9, 3);
  text += " deg.";
  rt::put(text);
}

void print_casinus_refusal() {
  rt::put(" casinus: number of spin period LT 1");
  rt::put(" computation of spin signal impossible");
}

void print_desinus_refusal(int32_t n, float fe, float fs, const WholePeriods& w) {
  const std::string pad(10, ' ');
  rt::put(" ***desinus: despinage des formes d'onde impossible...");
  rt::put(pad + "fs, fe=     " + rt::fmt::edit_f(fs, 10, 3) + rt::fmt::edit_f(fe, 10, 3));
  rt::put(pad + "n, nbsp,nbi=" + rt::fmt::edit_i(n, 6) + "    " + rt::fmt::edit_i(w.nbsp, 6) +
          "    " + rt::fmt::edit_i(w.nbi, 6));
}

// True when the fit cannot run: no whole period, or its samples are not
// all in the signal (nbi < 1 would divide by zero, nbi > n read past it).
bool fit_impossible(const WholePeriods& w, int32_t n) {
  // A negative nbsp passes when nbi is in range, whereas casinus and casinus_d refuse it.
  return w.nbsp == 0 || n < w.nbi || w.nbi < 1;
}

}  // namespace

// Projects the signal on the sine and cosine of the spin angle, then turns the two sums into
// amplitude and phase. A refusal sets both results to 0 and prints a message without com.
void casinus(std::span<const float> sig, int32_t n, float fe, float fs, float& as,
             float& phi, std::string_view com) {
  const float pi = 3.1415927f;
  const float theta = 2.0f * pi * fs / fe;
  const float s = std::sin(theta), c = std::cos(theta);
  const WholePeriods w = whole_periods("casinus", n, fe, fs);
  if (w.nbsp <= 0 || w.nbi < 1 || w.nbi > n) {
    print_casinus_refusal();
    as = 0.0f;
    phi = 0.0f;
    return;
  }
  // Only the nbi samples of the whole periods are read, so sig may be shorter than n.
  detail::require_count("casinus", "sig", sig.size(), w.nbi);
  float xs = 0.0f, xc = 0.0f;
  fit_sums<float>(sig, w.nbi, s, c, xs, xc);
  as = 2.0f * std::sqrt(xc * xc + xs * xs) / static_cast<float>(w.nbi);
  // With nbi = 100, xs = 129.9 and xc = 75, the amplitude is 2 * 150 / 100 = 3 and the phase is 30
  // degrees. The phase belongs to i = 0, one step before the first sample.
  phi = std::atan2(xc, xs) * 180.0f / pi;
  print_tone(com, as, phi);
}

// Same steps as casinus, with the angle, recurrence and sums in double precision; only the two
// results are narrowed to float.
void casinus_d(std::span<const float> sig, int32_t n, float fe, float fs, float& as,
               float& phi, std::string_view com) {
  const double pi = 3.14159265358979;
  const double theta = 2.0 * pi * static_cast<double>(fs) / static_cast<double>(fe);
  const double s = std::sin(theta), c = std::cos(theta);
  const WholePeriods w = whole_periods_d("casinus_d", n, fe, fs);
  if (w.nbsp <= 0 || w.nbi < 1 || w.nbi > n) {
    print_casinus_refusal();
    as = 0.0f;
    phi = 0.0f;
    return;
  }
  detail::require_count("casinus_d", "sig", sig.size(), w.nbi);
  double xs = 0.0, xc = 0.0;
  fit_sums<double>(sig, w.nbi, s, c, xs, xc);
  as = static_cast<float>(2.0 * std::sqrt(xc * xc + xs * xs) / static_cast<double>(w.nbi));
  phi = static_cast<float>(std::atan2(xc, xs) * 180.0 / pi);
  print_tone(com, as, phi);
}

void desinus(std::span<float> xio, int32_t n, float fe, float fs, float& amp, float& pha) {
  const std::array<std::span<float>, 1> rows{xio};
  desinus_rows(rows, n, fe, fs, std::span<float>(&amp, 1), std::span<float>(&pha, 1));
}

// Fits all rows with one shared sine and cosine recurrence, then subtracts from each row its own
// sinusoid. The rows share n, fe and fs, so they are accepted or refused together; a refusal
// leaves the samples unchanged.
void desinus_rows(std::span<const std::span<float>> rows, int32_t n, float fe, float fs, std::span<float> amp,
                  std::span<float> pha) {
  constexpr std::size_t max_rows = 8;
  // The work arrays below have eight fixed slots, so this must come before they are indexed.
  if (rows.size() > max_rows) detail::fail("desinus", "more than 8 rows at once");
  detail::require_count("desinus", "amp", amp.size(), static_cast<int32_t>(rows.size()));
  detail::require_count("desinus", "pha", pha.size(), static_cast<int32_t>(rows.size()));
  // Differs in the last digits from the pi of casinus, so the two fits need not agree to the last
  // bit.
  const float pi = 3.1415925f;
  const float theta = 2.0f * pi * fs / fe;
  const float s = std::sin(theta), c = std::cos(theta);
  const WholePeriods w = whole_periods("desinus", n, fe, fs);
  if (fit_impossible(w, n)) {
    // The message is repeated for each row, as separate calls to desinus would print it.
    for (std::size_t r = 0; r < rows.size(); ++r) {
      amp[r] = 0.0f;
      pha[r] = 0.0f;
      print_desinus_refusal(n, fe, fs, w);
    }
    return;
  }
  // All n samples are needed here, since the subtraction runs past the nbi samples used by the
  // fit.
  for (const std::span<float>& x : rows) detail::require_count("desinus", "xio", x.size(), n);
  std::array<float, max_rows> zs{}, zc{};
  // The fit must finish before the subtraction starts, because the rows are overwritten in place.
  fit_sums<float, std::span<float>>(rows, w.nbi, s, c, std::span<float>(zs).first(rows.size()),
                                    std::span<float>(zc).first(rows.size()));
  // Each row's own recurrence from its phase, the rows side by side.
  std::array<float, max_rows> psi{}, sz1{}, cz1{};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    amp[r] = 2.0f * std::sqrt(zc[r] * zc[r] + zs[r] * zs[r]) / static_cast<float>(w.nbi);
    psi[r] = std::atan2(zc[r], zs[r]);
    // Starting the recurrence at psi makes its first step give sin(theta + psi), the value for
    // element 0 under the fit's counting from 1.
    sz1[r] = std::sin(psi[r]);
    cz1[r] = std::cos(psi[r]);
  }
  for (int32_t i = 0; i < n; ++i) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
      // Both updates need the old sine and cosine, so the new sine is held until cz1 is done.
      const float scz1 = s * cz1[r] + c * sz1[r];
      cz1[r] = c * cz1[r] - s * sz1[r];
      sz1[r] = scz1;
      float& x = rows[r][static_cast<std::size_t>(i)];
      x = x - amp[r] * sz1[r];
    }
  }
  // psi stays in radians for the recurrence and becomes degrees only here.
  for (std::size_t r = 0; r < rows.size(); ++r) pha[r] = 180.0f * psi[r] / pi;
}

// One-row counterpart of desinus_rows, with the fit and recurrence in double precision. On refusal
// xio is left as it was and both results are 0.
void desinus_d(std::span<float> xio, int32_t n, float fe, float fs, float& amp, float& pha) {
  const double pi = 3.14159265358979;
  const double theta = 2.0 * pi * static_cast<double>(fs) / static_cast<double>(fe);
  const double s = std::sin(theta), c = std::cos(theta);
  const WholePeriods w = whole_periods_d("desinus_d", n, fe, fs);
  if (fit_impossible(w, n)) {
    amp = 0.0f;
    pha = 0.0f;
    print_desinus_refusal(n, fe, fs, w);
    return;
  }
  detail::require_count("desinus_d", "xio", xio.size(), n);
  double zs = 0.0, zc = 0.0;
  fit_sums<double>(xio, w.nbi, s, c, zs, zc);
  const double damp = 2.0 * std::sqrt(zc * zc + zs * zs) / static_cast<double>(w.nbi);
  const double psi = std::atan2(zc, zs);
  double sz1 = std::sin(psi), cz1 = std::cos(psi);
  for (int32_t i = 0; i < n; ++i) {
    const double scz1 = s * cz1 + c * sz1;
    cz1 = c * cz1 - s * sz1;
    sz1 = scz1;
    // The subtraction uses the double amplitude damp, and each sample is rounded to float just
    // once, when stored.
    xio[static_cast<std::size_t>(i)] = static_cast<float>(static_cast<double>(xio[static_cast<std::size_t>(i)]) - damp * sz1);
  }
  amp = static_cast<float>(damp);
  pha = static_cast<float>(180.0 * psi / pi);
}

}  // namespace sig
