// The record layout, the components read from their fields, and the rotation
// of each record's field into the spin frame.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "kavumlib/kavumlib.hpp"
#include "programs/field_to_spin_frame/field_to_spin_frame.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/list_output.hpp"
#include "runtime/program_kit.hpp"
#include "runtime/short_decimal.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "time/timelib.hpp"

namespace field_to_spin_frame {
namespace {

constexpr std::int32_t minimum_fields = 5;
constexpr std::size_t first_component = 2;  // fields 3, 4 and 5

bool is_blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// The date and whole second of a record, the key of the coordinate epoch.
struct Epoch {
  std::array<std::int32_t, 6> fields{};
  bool operator==(const Epoch&) const = default;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The time text of field 1 ("YYYY-MM-DDThh:mm:ss.mmm000Z") has milliseconds
// made of digits.
bool plain_milliseconds(std::string_view field1) {
  return field1.size() >= 23 && field1[19] == '.' && is_digit(field1[20]) && is_digit(field1[21]) &&
         is_digit(field1[22]);
}

// The whole second decoded last, as the first 19 characters of its time
// text; empty when that text's milliseconds were not plain digits.
struct LastSecond {
  std::string key;

  // A time text of plain milliseconds and the same 19 first characters: its
  // decoding cannot fail and gives the same date and second.
  bool same(std::string_view field1) const {
    return !key.empty() && plain_milliseconds(field1) && field1.substr(0, 19) == key;
  }
  void set(std::string_view field1) {
    if (plain_milliseconds(field1))
      key.assign(field1.substr(0, 19));
    else
      key.clear();
  }
};

// A plain number with a decimal point and no exponent, read directly: the
// same correctly rounded value as through the format, without its set-up.
bool read_plain_decimal(std::string_view field, float& value) {
  std::size_t first = 0, last = field.size();
  while (first < last && field[first] == ' ') ++first;
  while (last > first && field[last - 1] == ' ') --last;
  if (first == last) return false;
  std::string_view t = field.substr(first, last - first);
  const bool negative = t[0] == '-';
  if (t[0] == '+' || t[0] == '-') t.remove_prefix(1);
  // Digits and one point only (without a point the last six digits would be
  // decimals); anything else is for the general reader.
  bool point = false;
  for (const char c : t) {
    if (c == '.' && !point) {
      point = true;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  if (!point) return false;
  float v = 0.0f;
  if (!rt::read_short_decimal(t, v)) {
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size()) return false;
  }
  value = negative ? -v : v;
  return true;
}

// The three components of record j, from fields 3, 4 and 5; false when
// one of them is blank (a gap in the data), the others then read all the
// same. A record whose fields end before them lacks its field: a read
// failure, as is a component that is no number.
bool read_field(const cef::indexed_texts& records, std::size_t j, std::array<float, 3>& b) {
  bool blank = false;
  for (std::size_t k = 0; k < 3; ++k) {
    const std::size_t i = first_component + k;
    if (!records.has_field(j, i))
      rt::io_failure("field_to_spin_frame: record " + std::to_string(j + 1) + " has no value in field " +
                     std::to_string(i + 1) + " (the field components are fields 3 to 5 of the " +
                     std::to_string(records.n_fields()) + " of a record)");
    const std::string_view field = records.field(j, i);
    if (field.empty()) {
      blank = true;
      continue;
    }
    if (!read_component(field, b[k]))
      rt::io_failure("field_to_spin_frame: record " + std::to_string(j + 1) + ", field " + std::to_string(i + 1) +
                     " \"" + std::string(field) + "\" is no number");
  }
  return !blank;
}

// The fill value of the field: whether there is one, its value and its text.
struct FillValue {
  bool present = false;
  float value = 0.0f;
  std::string text;
};

// A record with a blank component is written with the fill value in all
// three, with one warning line naming it; without a fill value it cannot be
// marked as a gap, and the run stops.
void fill_blank_field(const cef::indexed_texts& records, std::size_t j, const FillValue& fill,
                      std::array<float, 3>& b) {
  const std::string record = std::to_string(j + 1);
  std::string_view time = rt::trim_right(records.field(j, 0));
  time.remove_prefix(std::min(time.size(), time.find_first_not_of(' ')));
  if (!fill.present)
    rt::io_failure("field_to_spin_frame: record " + record + " (" + std::string(time) +
                   ") has a blank field component and " + std::string(field_variable) +
                   " has no FILLVAL to write in its place");
  rt::put(" *** warning: record " + record + " (" + std::string(time) +
          ") has a blank field component: written with the FILLVAL " + fill.text + " in all three components");
  b = {fill.value, fill.value, fill.value};
}

// The field rotated into SR2 about the spin axis given in GSE, or the fill
// value in all three components.
void rotate_or_fill(const std::array<float, 3>& b, const std::array<float, 3>& axis, bool is_fill, float fill,
                    std::array<float, 3>& out) {
  if (is_fill) {
    out = {fill, fill, fill};
    return;
  }
  kavum::tgsesr2(b[0], b[1], b[2], axis[0], axis[1], axis[2], out[0], out[1], out[2]);
}

}  // namespace

std::int32_t record_layout(const std::vector<cef::cef_parameter>& params, std::int32_t n_variables) {
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < n_variables; ++i) {
    const cef::cef_parameter& p = params[static_cast<std::size_t>(i)];
    if (!is_blank(p.data)) continue;
    const char first = p.sizes[0];
    if (first == ' ') continue;
    if (first < '0' || first > '9')
      rt::io_failure("field_to_spin_frame: the SIZES value " + std::string(rt::trim_right(p.sizes)) +
                     " of a variable is no number");
    n += first - '0';
  }
  return n;
}

void check_layout(const Run& run) {
  if (run.n_of_vec_in_file < minimum_fields)
    rt::abort_with({" *** records of " + std::to_string(run.n_of_vec_in_file) +
                    " fields: at least 5 are needed (time tag, half interval, three field components)"},
                   aborted_text);
}

void read_records(Run& run) {
  cef::cef_r_indexed_data(input_unit, run.n_of_vec_in_file, run.n_block, run.indexed_data);
  rt::units::close(input_unit);
  rt::print("Indexed array filled");
}

void set_time_text(std::string& text, std::string_view field1) {
  text.assign(field1.substr(0, 23));
  text.append(23 - text.size(), ' ');
  text += "000Z";
}

bool read_component(std::string_view field, float& value) {
  if (read_plain_decimal(field, value)) return true;
  static const rt::fmt::Format whole_field = rt::fmt::Format::parse("(f100.6)");
  const rt::FreeTarget target = rt::free_target(value);
  return rt::fmt::read(field, whole_field, std::span<const rt::FreeTarget>(&target, 1)) == rt::ReadStatus::ok;
}

std::string fill_value_text(const Run& run) {
  for (std::size_t i = 0; i < run.variable_names.size() && i < run.cef_param.size(); ++i)
    if (rt::trim_right(run.variable_names[i]) == field_variable) return remove_quotes_as_is(run.cef_param[i].fillval);
  return std::string();
}

bool field_fill_value(const Run& run, float& fill) {
  const std::string value = fill_value_text(run);
  return !value.empty() && read_component(value, fill);
}

void convert_records(Run& run) {
  const float d = run.dec / degrees_per_radian;
  const float a = run.rasn / degrees_per_radian;
  const float spin_x = std::cos(d) * std::cos(a), spin_y = std::cos(d) * std::sin(a), spin_z = std::sin(d);
  const std::size_t n = run.indexed_data.n_records();
  run.b_sr2.assign(n, {});
  Epoch current;
  bool have_epoch = false;
  float axis_x = 0.0f, axis_y = 0.0f, axis_z = 0.0f;
  std::string time;
  LastSecond last;
  FillValue fill;
  fill.present = field_fill_value(run, fill.value);
  if (fill.present) fill.text = fill_value_text(run);
  for (std::size_t j = 0; j < n; ++j) {
    std::array<float, 3> b{};
    if (!read_field(run.indexed_data, j, b)) fill_blank_field(run.indexed_data, j, fill, b);
    if (j == 0) rt::print(b[0], " ", b[1], " ", b[2]);
    // A gap in the data stays a gap: no rotation makes it a value.
    const bool is_fill = fill.present && (b[0] == fill.value || b[1] == fill.value || b[2] == fill.value);
    const std::string_view field1 = run.indexed_data.field(j, 0);
    // A record of the second decoded last gives the same date and whole
    // second, and so the same time parameters and spin axis.
    if (have_epoch && last.same(field1)) {
      rotate_or_fill(b, {axis_x, axis_y, axis_z}, is_fill, fill.value, run.b_sr2[j]);
      continue;
    }
    set_time_text(time, field1);
    Epoch e;
    std::int32_t ms = 0, us = 0;
    auto& f = e.fields;
    timelib::decode_datiso(time, f[0], f[1], f[2], f[3], f[4], f[5], ms, us);
    last.set(field1);
    if (!have_epoch || !(e == current)) {
      kavum::ctimpar(f[0], f[1], f[2], f[3], f[4], f[5]);
      kavum::tgeigse(spin_x, spin_y, spin_z, axis_x, axis_y, axis_z);
      current = e;
      have_epoch = true;
    }
    rotate_or_fill(b, {axis_x, axis_y, axis_z}, is_fill, fill.value, run.b_sr2[j]);
  }
  rt::print("Conversion completed!");
}

}  // namespace field_to_spin_frame
