// The CEF records: one metadata block (cef_meta) and one variable block
// (cef_parameter), through which programs hand header content to the writers
// and receive it from the readers.
//
// Every text reads as field_length_cef characters, blank-padded: a
// std::string of that length, or a field_text (the variable block's
// components), which holds only its characters up to the last non-blank.
// A component whose first character is a blank counts as absent. Values are
// raw text as they stand after the "=" of their line: quotes, commas and
// comments stay in them.
#pragma once
#include <array>
#include <cstdint>
#include <iosfwd>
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

// One text component of a variable block. It reads as field_len characters,
// blank-padded, as the other texts of the records do, but holds only its
// characters up to the last non-blank (a longer text is cut to field_len):
// an absent component costs nothing beyond the record itself, so that a
// block costs what it holds. As a std::string_view it is the characters
// held, without the padding.
class field_text {
 public:
  field_text() = default;
  explicit field_text(std::string_view text) { assign(text); }
  field_text& operator=(std::string_view text) {
    assign(text);
    return *this;
  }

  // The characters held: the text without its trailing blanks.
  std::string_view text() const { return held_; }
  operator std::string_view() const { return held_; }
  // The text as field_len characters.
  std::string padded() const;
  static constexpr std::size_t size() { return field_len; }
  char operator[](std::size_t k) const { return k < held_.size() ? held_[k] : ' '; }
  // Equal to a text of field_len characters that reads the same.
  bool operator==(std::string_view other) const;
  bool operator==(const field_text& other) const { return held_ == other.held_; }

 private:
  void assign(std::string_view text);
  std::string held_;
};

std::ostream& operator<<(std::ostream& out, const field_text& text);

struct cef_meta {
  std::string name = blank_field();
  std::string value_type = blank_field();
  meta_entries entry;
};

struct cef_parameter {
  field_text dataset_id;
  field_text parameter_id;
  field_text parent_dataset_id;
  field_text parameter_type;
  field_text entity;
  field_text property;
  field_text fluctuations;
  field_text error_plus;
  field_text error_minus;
  field_text compound;
  field_text compound_def;
  field_text units;
  field_text si_conversion;
  field_text tensor_order;
  field_text coordinate_system;
  field_text frame_origin;
  field_text frame_velocity;
  field_text frame;
  field_text tensor_frame;
  field_text catdesc;
  field_text representation_1;
  field_text representation_2;
  field_text sizes;
  field_text depend_0;
  field_text data;
  field_text label_1;
  field_text delta_plus;
  field_text delta_minus;
  field_text value_type;
  field_text significant_digits;
  field_text fillval;
  field_text quality;
  field_text parameter_caveats;
  field_text fieldnam;
  field_text lablaxis;
  field_text scalemin;
  field_text scalemax;
  field_text scaletyp;
  field_text displaytype;
  field_text target_system;
};

// One component of cef_parameter with the attribute keyword it stands for.
struct parameter_component {
  std::string_view keyword;
  field_text cef_parameter::*member;
};

constexpr std::size_t parameter_count = 40;

// The 40 components in record order (dataset_id first, target_system last).
const std::array<parameter_component, parameter_count>& parameter_components();

// Blank name, value type and all 200 entries (none held).
void u_cef_clear_meta(cef_meta& dummy_cef_meta);
// Blank all 40 components.
void u_cef_clear_var(cef_parameter& dummy_var);

}  // namespace cef
