// The CEF records: one metadata block (cef_meta) and one variable block
// (cef_parameter), through which programs hand header content to the writers
// and receive it from the readers.
//
// Every text is a std::string of field_length_cef characters, blank-padded.
// A component whose first character is a blank counts as absent. Values are
// raw text as they stand after the "=" of their line: quotes, commas and
// comments stay in them.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace cef {

constexpr std::int32_t field_length_cef = 255;   // every text field of the records
constexpr std::int32_t line_length_cef = 255;    // a line buffer
constexpr std::int32_t num_lines_cef = 200;      // ENTRY slots of a metadata block
constexpr std::int32_t num_lines_cef_data = 2000;

constexpr std::size_t field_len = static_cast<std::size_t>(field_length_cef);
constexpr std::size_t entry_slots = static_cast<std::size_t>(num_lines_cef);

inline std::string blank_field() { return std::string(field_len, ' '); }
inline std::array<std::string, entry_slots> blank_entries() {
  std::array<std::string, entry_slots> e;
  e.fill(blank_field());
  return e;
}

struct cef_meta {
  std::string name = blank_field();
  std::string value_type = blank_field();
  std::array<std::string, entry_slots> entry = blank_entries();
};

struct cef_parameter {
  std::string dataset_id = blank_field();
  std::string parameter_id = blank_field();
  std::string parent_dataset_id = blank_field();
  std::string parameter_type = blank_field();
  std::string entity = blank_field();
  std::string property = blank_field();
  std::string fluctuations = blank_field();
  std::string error_plus = blank_field();
  std::string error_minus = blank_field();
  std::string compound = blank_field();
  std::string compound_def = blank_field();
  std::string units = blank_field();
  std::string si_conversion = blank_field();
  std::string tensor_order = blank_field();
  std::string coordinate_system = blank_field();
  std::string frame_origin = blank_field();
  std::string frame_velocity = blank_field();
  std::string frame = blank_field();
  std::string tensor_frame = blank_field();
  std::string catdesc = blank_field();
  std::string representation_1 = blank_field();
  std::string representation_2 = blank_field();
  std::string sizes = blank_field();
  std::string depend_0 = blank_field();
  std::string data = blank_field();
  std::string label_1 = blank_field();
  std::string delta_plus = blank_field();
  std::string delta_minus = blank_field();
  std::string value_type = blank_field();
  std::string significant_digits = blank_field();
  std::string fillval = blank_field();
  std::string quality = blank_field();
  std::string parameter_caveats = blank_field();
  std::string fieldnam = blank_field();
  std::string lablaxis = blank_field();
  std::string scalemin = blank_field();
  std::string scalemax = blank_field();
  std::string scaletyp = blank_field();
  std::string displaytype = blank_field();
  std::string target_system = blank_field();
};

// One component of cef_parameter with the attribute keyword it stands for.
struct parameter_component {
  std::string_view keyword;
  std::string cef_parameter::*member;
};

constexpr std::size_t parameter_count = 40;

// The 40 components in record order (dataset_id first, target_system last).
const std::array<parameter_component, parameter_count>& parameter_components();

// Blank name, value type and all 200 entries.
void u_cef_clear_meta(cef_meta& dummy_cef_meta);
// Blank all 40 components.
void u_cef_clear_var(cef_parameter& dummy_var);

}  // namespace cef
