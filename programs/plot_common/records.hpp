// The VecTime loader of the plotters: the records of the window's blocks
// without fill values, as hours since 00:00 of a reference day and six rows
// (three components, then magnitude, Theta and Phi filled by `extend`).
//
// The plotters differ in which DATA_TYPE they read and in their reference
// day; LoadRules says which. Nothing here prints: the console lines around
// loading are each program's own.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "programs/plot_common/window.hpp"

namespace plot_common {

struct Records {
  std::int32_t nbvec = 0;                  // loaded records
  std::vector<float> time;                 // hours since 00:00 of the reference day
  std::array<std::vector<float>, 6> rows;  // rows[0..2] components, [3] magnitude, [4] Theta, [5] Phi
};

// Whose day the hours count from.
enum class ReferenceDay {
  window_first_loaded,  // block it1's day when its record is loaded, else the day given
  window_first_block,   // block it1's day, whether or not its record is loaded
  given,                // the day given (the first block of the file, or of file 1)
};

struct LoadRules {
  bool int_accepted = true;  // "INT" data converted to reals; else only "FLT" is read
  ReferenceDay reference = ReferenceDay::window_first_loaded;
};

// A calendar day as a serial number (consecutive across years), from the
// date fields of an index text. Its day of the year goes through `codoty`,
// which stops the run on an impossible month or day. Within one year two
// serials differ as their days of the year do; across a year end the count
// goes on.
std::int64_t day_serial(std::int32_t iyear, std::int32_t imon, std::int32_t iday);
// The serial of the day of an ISO index text (`decode_datiso` stops on a bad one).
std::int64_t index_day(std::string_view index);
// Hours from 00:00 of day `reference` to the time of the index text, in
// single precision through `codecsec`.
float record_hours(std::string_view index, std::int64_t reference);

// DATA_FILL_VALUE read free-form as a real. A text that is not a number
// (such as "undefined") ends the run as an unhandled input failure.
float read_fill_value(std::string_view text);

// "" when the current file's vectors can be loaded under the rules, else a
// line naming what is wrong: a DATA_TYPE other than INT and FLT (or INT when
// not accepted), or fewer than three values per vector.
std::string data_shape_problem(const LoadRules& rules);

// Loads blocks it1 to it2 of the window that lie inside it; a block with a
// component within 1e-30 of `filval` is dropped (a value that is not a number
// matches nothing). INT data are first converted into r_data_vector.
// `reference` is the serial of the reference day, updated as the rules say.
// Releases data_index and r_data_vector afterwards.
Records load_records(const Window& window, const LoadRules& rules, float filval, std::int64_t& reference);

}  // namespace plot_common
