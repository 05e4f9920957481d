// lib_alitime: four series of three-component vectors, one per spacecraft of
// a formation, put on one time base. The base is the sample times of the
// series that starts last, up to the earliest end of the four; the other
// three are interpolated linearly there, component by component. Times are
// handled as milliseconds of the day (the date does not enter). Every step
// and every anomaly is reported on standard output.
//
// A series is its time texts (27-character ISO dates, file order), its
// vectors (3 values per sample, sample after sample) and its sample count.
// Anomaly codes of interpo: 0 none, 1 fewer than 2 samples, 2 fewer than 2
// grid times, 3 a grid time after every sample from the second on, 4 a grid
// time before the first sample of its bracket, 5 a bracket longer than the
// allowed gap.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lib_alitime {

// The alignment. On return the vectors of every series but the reference
// hold, in their first `nbpint` samples, that series at the grid times (the
// reference's first `nbpint` time texts). Grid times that cannot be
// interpolated, or whose value would mix in a sample equal to the series'
// own fill value, get that fill value (`fill_val`, one per series); a grid
// time on a sample takes that sample as it is. Every series
// must hold at least one sample, and the reference's interval must give an
// allowed gap (gap_limit); otherwise the run stops.
void alitime_data_4sat(std::span<const std::string> datiso1, std::span<const std::string> datiso2,
                       std::span<const std::string> datiso3, std::span<const std::string> datiso4,
                       std::span<float> vectim1, std::span<float> vectim2, std::span<float> vectim3,
                       std::span<float> vectim4, std::int32_t nbp1, std::int32_t nbp2, std::int32_t nbp3,
                       std::int32_t nbp4, float dt1, float dt2, float dt3, float dt4, std::int32_t& iref,
                       std::int32_t& nbpint, const std::array<float, 4>& fill_val);

// One component: tab2[i] = tab1 at the time mils2[i], from the samples at
// mils1. `mdtmax` is the longest allowed interval between the two samples
// used; `iano` receives the code of the last check that failed (0 when none).
// With code 1 or 2 nothing is computed and tab2 is left as it was.
void interpo(std::span<const float> tab1, std::span<const std::int32_t> mils1, std::int32_t n1,
             std::span<float> tab2, std::span<const std::int32_t> mils2, std::int32_t n2, std::int32_t mdtmax,
             std::int32_t& iano, float fill_val);

// Rows 1 to 3 of the first nbp vectors into three arrays, and back.
void vec_xyz(std::span<const float> vecti, std::span<float> xini, std::span<float> yini, std::span<float> zini,
             std::int32_t nbp);
void xyz_vec(std::span<const float> xini, std::span<const float> yini, std::span<const float> zini,
             std::span<float> vecti, std::int32_t nbp);

// One vector at one time, from the first pair of samples at or after index
// j1 (1-based, raised to 1 when below) that encloses it; k1, k2 the samples
// used; ierr 0 done, 1 not found (values 0).
void get_interpol_value(std::string_view datiso, std::span<const std::string> datiso_arr,
                        std::span<const float> vectim_arr, std::int32_t nbloc, std::int32_t& j1,
                        std::array<float, 3>& val_xyz, std::int32_t& k1, std::int32_t& k2, std::int32_t& ierr);

// ---- pieces the program shares

// The millisecond of the day of a time text (hour, minute, second and
// millisecond as the time library decodes them). A text that gives a value
// outside 32 bits stops the run.
std::int32_t milday_of(std::string_view datiso);

// The allowed gap of a sampling interval: (1.5 * dt) * 1000 in single
// precision, truncated to milliseconds. False when it is not a positive
// count that fits 32 bits (an interval unset, 0, negative or too large).
bool gap_limit(float dt, std::int32_t& mdtma);

// The reference series (1 to 4): the highest k whose first time is the
// latest of the four first times.
std::int32_t reference_series(const std::array<std::int32_t, 4>& first_mils);

// The bracket search of interpo: the first index j (1-based, from 2 to n)
// whose time is at or after a grid time, or 0 when there is none. Built once
// per series; the running maximum of the times makes it exact for any
// sequence, equal and decreasing times included, and a grid that goes
// forward costs a few steps per time.
class BracketSearch {
 public:
  explicit BracketSearch(std::span<const std::int32_t> mils);
  std::int64_t first_at_or_after(std::int32_t mti);

 private:
  std::vector<std::int32_t> running_max_;  // running_max_[j-2] = max of times 2..j
  std::int32_t last_mti_ = 0;
  std::size_t last_pos_ = 0;  // position found for last_mti_ (size() when none)
  bool have_last_ = false;
};

}  // namespace lib_alitime
