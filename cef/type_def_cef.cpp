/*
 * Lets the header records read as full-width text while storing little: meta_entries holds the
 * slots up to the last one written, field_text holds the characters up to the last non-blank, and
 * both supply the missing blanks on reading. The table of parameter_components ties keywords to
 * members, so that code can loop over a variable block, as u_cef_clear_var does.
 */
#include "cef/type_def_cef.hpp"

#include <algorithm>
#include <ostream>
#include <stdexcept>

namespace cef {

// One shared text stands for every slot not held, so const reads hand out references to it without
// allocating per slot.
const std::string& meta_entries::blank() {
  static const std::string text = blank_field();
  return text;
}

const std::string& meta_entries::at(std::size_t k) const {
  if (k >= entry_slots) throw std::out_of_range("meta_entries: no ENTRY slot " + std::to_string(k));
  return (*this)[k];
}

std::string& meta_entries::at(std::size_t k) {
  if (k >= entry_slots) throw std::out_of_range("meta_entries: no ENTRY slot " + std::to_string(k));
  // Writing slot 4 of an empty list creates slots 0 to 4, the first four blank. Growing may move
  // the strings, so references taken earlier can become invalid.
  if (held_.size() <= k) held_.resize(k + 1, blank());
  return held_[k];
}

std::string* meta_entries::begin() {
  // Callers walk a plain pointer, so all 200 slots must exist. end() calls begin() again, but the
  // resize then changes nothing and earlier pointers stay valid.
  held_.resize(entry_slots, blank());
  return held_.data();
}

void field_text::assign(std::string_view text) {
  // Cutting comes before trimming, so blanks that become last through the cut are dropped too.
  text = text.substr(0, std::min(text.size(), field_len));
  const std::size_t last = text.find_last_not_of(' ');
  held_.assign(last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1));
}

std::string field_text::padded() const {
  std::string out(held_);
  out.resize(field_len, ' ');
  return out;
}

bool field_text::operator==(std::string_view other) const {
  // A held "nT" equals "nT" followed by 253 blanks, but not the bare two characters.
  return other.size() == field_len && other.substr(0, held_.size()) == held_ &&
         other.find_first_not_of(' ', held_.size()) == std::string_view::npos;
}

std::ostream& operator<<(std::ostream& out, const field_text& text) { return out << text.padded(); }

const std::array<parameter_component, parameter_count>& parameter_components() {
  using p = cef_parameter;
  // A row too few would still compile, leaving a last entry with a null member pointer for the
  // loops to use.
  static const std::array<parameter_component, parameter_count> table = {{
      {"DATASET_ID", &p::dataset_id},
      {"PARAMETER_ID", &p::parameter_id},
      {"PARENT_DATASET_ID", &p::parent_dataset_id},
      {"PARAMETER_TYPE", &p::parameter_type},
      {"ENTITY", &p::entity},
      {"PROPERTY", &p::property},
      {"FLUCTUATIONS", &p::fluctuations},
      {"ERROR_PLUS", &p::error_plus},
      {"ERROR_MINUS", &p::error_minus},
      {"COMPOUND", &p::compound},
      {"COMPOUND_DEF", &p::compound_def},
      {"UNITS", &p::units},
      {"SI_CONVERSION", &p::si_conversion},
      {"TENSOR_ORDER", &p::tensor_order},
      {"COORDINATE_SYSTEM", &p::coordinate_system},
      {"FRAME_ORIGIN", &p::frame_origin},
      {"FRAME_VELOCITY", &p::frame_velocity},
      {"FRAME", &p::frame},
      {"TENSOR_FRAME", &p::tensor_frame},
      {"CATDESC", &p::catdesc},
      {"REPRESENTATION_1", &p::representation_1},
      {"REPRESENTATION_2", &p::representation_2},
      {"SIZES", &p::sizes},
      {"DEPEND_0", &p::depend_0},
      {"DATA", &p::data},
      {"LABEL_1", &p::label_1},
      {"DELTA_PLUS", &p::delta_plus},
      {"DELTA_MINUS", &p::delta_minus},
      {"VALUE_TYPE", &p::value_type},
      {"SIGNIFICANT_DIGITS", &p::significant_digits},
      {"FILLVAL", &p::fillval},
      {"QUALITY", &p::quality},
      {"PARAMETER_CAVEATS", &p::parameter_caveats},
      {"FIELDNAM", &p::fieldnam},
      {"LABLAXIS", &p::lablaxis},
      {"SCALEMIN", &p::scalemin},
      {"SCALEMAX", &p::scalemax},
      {"SCALETYP", &p::scaletyp},
      {"DISPLAYTYPE", &p::displaytype},
      {"TARGET_SYSTEM", &p::target_system},
  }};
  return table;
}

void u_cef_clear_meta(cef_meta& dummy_cef_meta) {
  dummy_cef_meta.name.assign(field_len, ' ');
  dummy_cef_meta.value_type.assign(field_len, ' ');
  dummy_cef_meta.entry.clear();
}

void u_cef_clear_var(cef_parameter& dummy_var) {
  for (const parameter_component& c : parameter_components()) dummy_var.*c.member = std::string_view();
}

}  // namespace cef
