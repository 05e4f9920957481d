/*
 * Reads the window's blocks out of the shared ZSF tables into a Records that owns its data,
 * leaving out blocks with fill values. Each index text is decoded to a day serial and a time of
 * day, which together give the hours since the reference day. The caller keeps the reference
 * between calls, so several files can share one time origin. data_shape_problem should be asked
 * before load_records, which reads three components per block without testing for them.
 */
#include "programs/plot_common/records.hpp"

#include <chrono>
#include <cmath>
#include <new>

#include "runtime/fixed_text.hpp"
#include "runtime/free_input.hpp"
#include "runtime/stop.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace plot_common {
namespace {

struct DateFields {
  std::int32_t iyear = 0, imon = 0, iday = 0, ih = 0, im = 0, is = 0, ims = 0, imc = 0;
};

DateFields decode(std::string_view index) {
  DateFields f;
  timelib::decode_datiso(index, f.iyear, f.imon, f.iday, f.ih, f.im, f.is, f.ims, f.imc);
  return f;
}

// r_data_vector as the reals of i_data_vector, in the same shape.
void integers_to_reals() {
  const auto& ints = zsf::i_data_vector;
  if (!zsf::r_data_vector.allocate(ints.extent(1), ints.extent(2))) throw std::bad_alloc();
  const auto& from = ints.values();
  auto& to = zsf::r_data_vector.values();
  // Both tables have the same shape, so they can be copied as flat sequences. Integers beyond 2^24
  // may be rounded: 16777217 becomes 16777216.
  for (std::size_t k = 0; k < from.size(); ++k) to[k] = static_cast<float>(from[k]);
}

// For fill values of ordinary or large size this amounts to equality, as neighbouring floats there
// lie much further apart than 1e-30.
bool near_fill(float c, float filval) { return std::fabs(c - filval) < 1.0e-30f; }

}  // namespace

std::int64_t day_serial(std::int32_t iyear, std::int32_t imon, std::int32_t iday) {
  std::int32_t idoty = 0;
  timelib::codoty(imon, iday, iyear, idoty);
  const std::chrono::sys_days new_year{std::chrono::year(iyear) / 1 / 1};
  // The day of the year starts at 1, hence the -1: 1 January 1970 gives 0, 31 December 1970 gives
  // 364 and 1 January 1971 gives 365.
  return static_cast<std::int64_t>(new_year.time_since_epoch().count()) + idoty - 1;
}

std::int64_t index_day(std::string_view index) {
  const DateFields f = decode(index);
  return day_serial(f.iyear, f.imon, f.iday);
}

float record_hours(std::string_view index, std::int64_t reference) {
  const DateFields f = decode(index);
  const std::int64_t nbday = day_serial(f.iyear, f.imon, f.iday) - reference;
  float decsec = 0.0f;
  timelib::codecsec(static_cast<std::int32_t>(nbday), f.ih, f.im, f.is, f.ims, f.imc, decsec);
  // With the reference one day earlier, 06:00 is 108000 s and gives 30 hours, so the axis runs on
  // past midnight.
  return decsec / 3600.0f;
}

float read_fill_value(std::string_view text) {
  float filval = 0.0f;
  if (rt::read_free_text(text, filval) != rt::ReadStatus::ok)
    rt::io_failure("input failure: DATA_FILL_VALUE \"" + std::string(rt::trim_right(text)) +
                   "\" cannot be read as a number");
  return filval;
}

std::string data_shape_problem(const LoadRules& rules) {
  const std::string type(rt::trim_right(zsf::manda_param.data_type));
  const bool known = type == "FLT" || (type == "INT" && rules.int_accepted);
  if (!known) return "*** DATA_TYPE " + type + " cannot be plotted: " + (rules.int_accepted ? "INT or FLT only" : "FLT only");
  const std::int32_t dim = zsf::manda_param.data_dimension[0];
  if (dim < 3) return "*** DATA_DIMENSION " + std::to_string(dim) + " is below 3: three components are plotted";
  return "";
}

Records load_records(const Window& window, const LoadRules& rules, float filval, std::int64_t& reference) {
  // Has to come first, because the loop below reads only r_data_vector.
  if (rules.int_accepted && rt::same_text(zsf::manda_param.data_type, "INT")) integers_to_reals();
  Records rec;
  const auto capacity = static_cast<std::size_t>(window.nbloc2);
  rec.time.reserve(capacity);
  for (int r = 0; r < 3; ++r) rec.rows[static_cast<std::size_t>(r)].reserve(capacity);
  if (window.nbloc2 > 0 && rules.reference == ReferenceDay::window_first_block)
    reference = index_day(zsf::data_index(window.it1));
  for (std::int32_t i = window.it1; window.nbloc2 > 0 && i <= window.it2; ++i) {
    if (!window.contains(i)) continue;
    const auto v = zsf::r_data_vector.block(i);
    if (near_fill(v[0], filval) || near_fill(v[1], filval) || near_fill(v[2], filval)) continue;
    const std::string& index = zsf::data_index(i);
    // Reached only when block it1 has passed the window and fill tests. If it was dropped, the
    // later records count from the day the caller passed in.
    if (i == window.it1 && rules.reference == ReferenceDay::window_first_loaded) reference = index_day(index);
    rec.time.push_back(record_hours(index, reference));
    for (std::size_t r = 0; r < 3; ++r) rec.rows[r].push_back(v[r]);
    ++rec.nbvec;
  }
  zsf::data_index.release();
  zsf::r_data_vector.release();
  return rec;
}

}  // namespace plot_common
