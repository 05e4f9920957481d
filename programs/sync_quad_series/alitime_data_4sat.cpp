// alitime_data_4sat: the four series on the time grid of the one that
// starts last, with the report of every step.
#include <algorithm>
#include <string>
#include <vector>

#include "programs/sync_quad_series/alitime_internal.hpp"
#include "programs/sync_quad_series/lib_alitime.hpp"
#include "runtime/runtime.hpp"

namespace lib_alitime {
namespace {

// Stops raised in this source all take their name and stop text from this one entry.
constexpr const detail::Routine& routine = detail::routine_alitime_data_4sat;

// Working state of one input. The spans look into the caller's arrays, so what is written to
// vectim reaches the caller, while mil is owned here and stays empty until decode_times fills it.
// first() and last() must not be called before that.
struct Series {
  std::span<const std::string> datiso;
  std::span<float> vectim;
  std::int32_t nbp = 0;
  float dt = 0.0f;
  float fill_val = 0.0f;
  std::vector<std::int32_t> mil;  // millisecond of the day of every sample
  // One result code of interpo for each component x, y, z. The reference series is never
  // interpolated, so its codes stay 0 in the closing report.
  std::array<std::int32_t, 3> iano{0, 0, 0};

  std::int32_t first() const { return mil.front(); }
  std::int32_t last() const { return mil.back(); }
  const std::string& first_text() const { return datiso.front(); }
  // The last sample is found from nbp and not from the end of the span, since the array may be
  // longer than the count.
  const std::string& last_text() const { return datiso[static_cast<std::size_t>(nbp - 1)]; }
};

std::string digit(std::size_t k) { return std::to_string(k + 1); }

// This has to run before anything else, because the later steps read the first and last sample
// without a test. The count is tested on its own since require_size accepts zero. Each sample
// needs one text and three floats, so nbp=100 asks for 300 values in vectim.
void check_series(const std::array<Series, 4>& all) {
  for (std::size_t k = 0; k < 4; ++k) {
    const Series& s = all[k];
    if (s.nbp < 1) {
      const std::string reason = "series " + digit(k) + " holds no sample: nbp=" + std::to_string(s.nbp);
      rt::abort_with({detail::reason_line(routine, reason), detail::program_aborted_line}, routine.stop_text);
    }
    detail::require_size(routine, "datiso" + digit(k), s.datiso.size(), s.nbp);
    detail::require_size(routine, "vectim" + digit(k), s.vectim.size(), s.nbp, 3);
  }
}

void print_periods(const std::array<Series, 4>& all) {
  rt::print("Time alignment od 4sat data");
  rt::print_rule(27);
  rt::print();
  for (std::size_t k = 0; k < 4; ++k) {
    rt::print("S/C " + digit(k) + ":");
    rt::print("date de debut de periode: ", all[k].first_text());
    rt::print("date de fin   de periode: ", all[k].last_text());
    if (k < 3) rt::print();
  }
}

// Fills mil with one entry for each counted sample, whatever the length of the text array. The
// choice of the reference, the common end and the grid all work on these integers and not on the
// texts.
void decode_times(std::array<Series, 4>& all) {
  for (std::size_t k = 0; k < 4; ++k) {
    Series& s = all[k];
    s.mil.resize(static_cast<std::size_t>(s.nbp));
    for (std::size_t j = 0; j < s.mil.size(); ++j) s.mil[j] = milday_of(s.datiso[j]);
    rt::print("S/C " + digit(k) + ":");
    rt::print("mils deb et fin= ", s.first(), s.last());
  }
}

void print_ends(const std::array<Series, 4>& all, std::int32_t milmax, std::int32_t milmin, std::int32_t iref,
                std::int32_t jref) {
  rt::print();
  for (std::size_t k = 0; k < 4; ++k) rt::print("mil_" + digit(k) + "  =", all[k].first());
  rt::print();
  for (std::size_t k = 0; k < 4; ++k) rt::print("milN" + digit(k) + "  =", all[k].last());
  rt::print();
  rt::print("milmax=", milmax);
  rt::print("milmin=", milmin);
  rt::print();
  rt::print("satellite de reference pour le temps: ", iref);
  rt::print("satellite se terminant le plus tot  : ", jref);
}

void print_series_table(const std::array<Series, 4>& all) {
  // Parsed once, on the first call, and kept for later ones. It lays out the label, two texts of
  // 28 columns and two integers of 9.
  static const rt::fmt::Format line = rt::fmt::Format::parse("(a,2a28,2i9)");
  rt::print();
  for (std::size_t k = 0; k < 4; ++k) {
    const Series& s = all[k];
    const std::string label = digit(k) + ": T" + digit(k) + ",T2=";
    rt::put(rt::fmt::format_line(line, label, s.first_text(), s.last_text(), s.first(), s.last()));
  }
  rt::print();
  for (std::size_t k = 0; k < 4; ++k) rt::print("dt" + digit(k) + "= ", all[k].dt);
}

// One series at the grid times, component by component.
void align_series(Series& s, std::size_t k, std::span<const std::int32_t> milr, std::int32_t nbpint,
                  std::int32_t mdtma, std::size_t nbpmax) {
  rt::print();
  rt::print("interpollation sat " + digit(k));
  rt::print_rule(20);
  rt::print("nbp" + digit(k) + ", nbpint=", s.nbp, nbpint);
  // The buffers take the longest series, which covers both uses: nbp samples going in and nbpint
  // grid values coming out.
  std::vector<float> xini(nbpmax), yini(nbpmax), zini(nbpmax), xali(nbpmax), yali(nbpmax), zali(nbpmax);
  // The components are copied out before any interpolation, which is what allows the result to be
  // written back over vectim further down.
  vec_xyz(s.vectim, xini, yini, zini, s.nbp);
  const std::array<std::span<const float>, 3> ini{xini, yini, zini};
  const std::array<std::span<float>, 3> ali{xali, yali, zali};
  for (std::size_t c = 0; c < 3; ++c) {
    interpo(ini[c], s.mil, s.nbp, ali[c], milr, nbpint, mdtma, s.iano[c], s.fill_val);
    // Nothing interpolated (too few samples or grid times): the fill value.
    if (s.iano[c] == 1 || s.iano[c] == 2)
      std::fill_n(ali[c].begin(), static_cast<std::ptrdiff_t>(nbpint), s.fill_val);
  }
  // The result fits in the space of the input, because nbpint is never above the smallest of the
  // four counts.
  xyz_vec(xali, yali, zali, s.vectim, nbpint);
  rt::print("                     ano xyz=", s.iano[0], s.iano[1], s.iano[2]);
}

}  // namespace

// The grid is a leading part of the reference's own times, cut where the first of the four series
// ends. The other three are interpolated onto it in place; the reference is left as it is. iref
// comes back counted from 1, and nbpint may come back as 0, which the caller has to handle.
void alitime_data_4sat(std::span<const std::string> datiso1, std::span<const std::string> datiso2,
                       std::span<const std::string> datiso3, std::span<const std::string> datiso4,
                       std::span<float> vectim1, std::span<float> vectim2, std::span<float> vectim3,
                       std::span<float> vectim4, std::int32_t nbp1, std::int32_t nbp2, std::int32_t nbp3,
                       std::int32_t nbp4, float dt1, float dt2, float dt3, float dt4, std::int32_t& iref,
                       std::int32_t& nbpint, const std::array<float, 4>& fill_val) {
  std::array<Series, 4> all{Series{datiso1, vectim1, nbp1, dt1, fill_val[0], {}, {}},
                            Series{datiso2, vectim2, nbp2, dt2, fill_val[1], {}, {}},
                            Series{datiso3, vectim3, nbp3, dt3, fill_val[2], {}, {}},
                            Series{datiso4, vectim4, nbp4, dt4, fill_val[3], {}, {}}};
  check_series(all);
  print_periods(all);
  decode_times(all);

  std::array<std::int32_t, 4> firsts{}, lasts{};
  for (std::size_t k = 0; k < 4; ++k) {
    firsts[k] = all[k].first();
    lasts[k] = all[k].last();
  }
  // The latest start is only reported, whereas the earliest end decides how far the grid reaches.
  const std::int32_t milmax = *std::max_element(firsts.begin(), firsts.end());
  const std::int32_t milmin = *std::min_element(lasts.begin(), lasts.end());
  iref = reference_series(firsts);
  // When several series end together the highest number wins. With lasts of 900, 700, 800 and 700,
  // jref is 4. It serves the report only.
  std::int32_t jref = 1;
  for (std::int32_t k = 1; k <= 4; ++k)
    if (lasts[static_cast<std::size_t>(k - 1)] == milmin) jref = k;
  print_ends(all, milmax, milmin, iref, jref);

  const Series& ref = all[static_cast<std::size_t>(iref - 1)];
  const std::int32_t nbpmin = std::min({nbp1, nbp2, nbp3, nbp4});
  const auto nbpmax = static_cast<std::size_t>(std::max({nbp1, nbp2, nbp3, nbp4}));
  // Taking no more reference times than the shortest series has samples keeps the grid within the
  // arrays of all four.
  const std::vector<std::int32_t> milr(ref.mil.begin(), ref.mil.begin() + nbpmin);
  nbpint = 0;
  // The search runs from the end and stops at the first time not after milmin. With grid times
  // 1000, 2000, 3000, 4000 and milmin 3500, i=4 fails and i=3 gives nbpint=3. If even the first
  // time is too late, nbpint stays 0.
  for (std::int32_t i = nbpmin; i >= 1 && nbpint == 0; --i)
    if (milr[static_cast<std::size_t>(i - 1)] <= milmin) nbpint = i;
  rt::print();
  rt::print("nb de pts testes pour les dates : ", nbpmin);
  rt::print("nbp pris pour l'interpollation : ", nbpint);

  std::int32_t mdtma = 0;
  // The allowed gap comes from the reference interval alone and applies to all the interpolated
  // series. A refusal here comes before any vector has been changed.
  if (!gap_limit(ref.dt, mdtma)) {
    const std::string reason = "the interval of the reference series, " + rt::list_real(ref.dt) +
                               " s, gives no allowed gap of 1 millisecond or more within 32 bits";
    rt::abort_with({detail::reason_line(routine, reason), detail::program_aborted_line}, routine.stop_text);
  }
  rt::print();
  rt::print("interpollation des 4 satellites sur ", nbpint, " points");
  rt::print("dtmax admis recommande= ", mdtma, " millisec.");
  print_series_table(all);

  // The reference already stands on its own times, so its vectors need no work.
  for (std::size_t k = 0; k < 4; ++k)
    if (static_cast<std::int32_t>(k + 1) != iref) align_series(all[k], k, milr, nbpint, mdtma, nbpmax);

  rt::print();
  rt::print("matrice des anomalies:");
  rt::print();
  for (std::size_t k = 0; k < 4; ++k)
    rt::print("interpo sat " + digit(k) + ": ano xyz=", all[k].iano[0], all[k].iano[1], all[k].iano[2]);
}

}  // namespace lib_alitime
