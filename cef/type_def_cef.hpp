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
#include <vector>

namespace cef {

constexpr std::int32_t field_length_cef = 255;   // every text field of the records
constexpr std::int32_t line_length_cef = 255;    // a line buffer
constexpr std::int32_t num_lines_cef = 200;      // ENTRY slots of a metadata block
constexpr std::int32_t num_lines_cef_data = 2000;

constexpr std::size_t field_len = static_cast<std::size_t>(field_length_cef);
constexpr std::size_t entry_slots = static_cast<std::size_t>(num_lines_cef);

inline std::string blank_field() { return std::string(field_len, ' '); }

// The entry_slots ENTRY texts of a metadata block. Only the slots up to the
// last one written are held; every slot after them reads as a blank field,
// so that a block costs what it holds. Writing a slot (operator[] or at on a
// non-const list) holds it and the slots before it; iterating a non-const
// list holds them all.
class meta_entries {
 public:
  class const_iterator {
   public:
    const_iterator(const meta_entries& list, std::size_t k) : list_(&list), k_(k) {}
    const std::string& operator*() const { return (*list_)[k_]; }
    const_iterator& operator++() {
      ++k_;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return k_ == other.k_; }

   private:
    const meta_entries* list_;
    std::size_t k_;
  };

  static constexpr std::size_t size() { return entry_slots; }
  const std::string& operator[](std::size_t k) const { return k < held_.size() ? held_[k] : blank(); }
  std::string& operator[](std::size_t k) { return at(k); }
  const std::string& at(std::size_t k) const;
  std::string& at(std::size_t k);
  const_iterator begin() const { return {*this, 0}; }
  const_iterator end() const { return {*this, entry_slots}; }
  std::string* begin();
  std::string* end() { return begin() + entry_slots; }
  // The slots held: the last written one and those before it.
  std::size_t held() const { return held_.size(); }
  // Every slot blank again, none held.
  void clear() { held_.clear(); }

 private:
  static const std::string& blank();
  std::vector<std::string> held_;
};

struct cef_meta {
  std::string name = blank_field();
  std::string value_type = blank_field();
  meta_entries entry;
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

// Blank name, value type and all 200 entries (none held).
void u_cef_clear_meta(cef_meta& dummy_cef_meta);
// Blank all 40 components.
void u_cef_clear_var(cef_parameter& dummy_var);

}  // namespace cef
