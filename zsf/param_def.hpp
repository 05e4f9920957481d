// The header records of a ZSF file: mandatory parameters, optional
// parameters (with their description texts) and constant data. One instance
// of each is shared by the library and the program; they describe the one
// file read or written last.
//
// Texts are std::string blank-padded to their declared length (par_len,
// txt_len or 32); integers std::int32_t; reals float, except the four double
// fields. Before the first reset or read every number is 0 and every text is
// made of zero bytes.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace zsf {

constexpr int par_len = 120;  // a parameter text
constexpr int txt_len = 80;   // one line of a description text
constexpr int txt_lin = 50;   // lines of a description text
constexpr int span_len = 32;  // time span and the two short constant texts

// The unset markers.
constexpr std::int32_t unset_int = 999999999;
constexpr float unset_real = 1.0e30f;
constexpr double unset_double = 1.0e30;
// The single-precision 1.0e30 held in double precision.
constexpr double unset_double_from_real = static_cast<double>(1.0e30f);

// A description text: line k (1 to txt_lin) is element k-1, each txt_len
// characters.
using text_block = std::array<std::string, txt_lin>;

namespace detail {
inline std::string zero_text(int len) { return std::string(static_cast<std::size_t>(len), '\0'); }
inline text_block zero_block() {
  text_block b;
  b.fill(zero_text(txt_len));
  return b;
}
}  // namespace detail

struct mandatory_param {
  std::string file_name = detail::zero_text(par_len);
  std::string file_class = detail::zero_text(par_len);
  std::string file_format_version = detail::zero_text(par_len);
  std::string file_creation_date = detail::zero_text(par_len);
  std::string mission_name = detail::zero_text(par_len);
  std::string observatory_name = detail::zero_text(par_len);
  std::int32_t observatory_number = 0;
  std::string experiment_name = detail::zero_text(par_len);
  std::string experiment_mode = detail::zero_text(par_len);
  std::string instrument_type = detail::zero_text(par_len);
  std::string measurement_type = detail::zero_text(par_len);
  std::string index_label = detail::zero_text(par_len);
  std::string index_type = detail::zero_text(par_len);
  std::string index_units = detail::zero_text(par_len);
  std::string index_format = detail::zero_text(par_len);
  std::string index_form = detail::zero_text(par_len);
  std::int32_t index_dimension = 0;
  std::string index_properties = detail::zero_text(par_len);
  std::string index_extension_label = detail::zero_text(par_len);
  std::string index_extension_type = detail::zero_text(par_len);
  std::string index_extension_units = detail::zero_text(par_len);
  std::string index_extension_format = detail::zero_text(par_len);
  std::int32_t index_extension_length = 0;
  std::string data_label = detail::zero_text(par_len);
  std::string data_type = detail::zero_text(par_len);
  std::string data_units = detail::zero_text(par_len);
  std::string data_format = detail::zero_text(par_len);
  std::string data_form = detail::zero_text(par_len);
  // [0]: components of a vector, or first matrix dimension; [1]: second.
  std::array<std::int32_t, 2> data_dimension{0, 0};
  std::string data_representation = detail::zero_text(par_len);
  std::string data_coordinate_system = detail::zero_text(par_len);
  std::string data_fill_value = detail::zero_text(par_len);
  std::int32_t block_number = 0;
  std::string block_first_index = detail::zero_text(par_len);
  std::string block_last_index = detail::zero_text(par_len);

  bool operator==(const mandatory_param&) const = default;
};

struct optional_param {
  double time_resolution = 0.0;
  double frequency_resolution = 0.0;
  std::string time_span_from = detail::zero_text(span_len);
  std::string time_span_to = detail::zero_text(span_len);
  std::string title = detail::zero_text(par_len);
  std::string sub_title = detail::zero_text(par_len);
  std::string discipline_name = detail::zero_text(par_len);
  std::string experiment_pi_name = detail::zero_text(par_len);
  std::string experiment_pi_mail = detail::zero_text(par_len);
  text_block mission_description = detail::zero_block();
  text_block experiment_description = detail::zero_block();
  text_block index_description = detail::zero_block();
  text_block index_extension_descrip = detail::zero_block();
  text_block data_description = detail::zero_block();
  text_block block_description = detail::zero_block();
  text_block file_anomalies = detail::zero_block();
  text_block history = detail::zero_block();
  // Lines used in each text (0 to txt_lin; 0: the text is absent).
  std::int32_t mi_de = 0;
  std::int32_t ex_de = 0;
  std::int32_t in_de = 0;
  std::int32_t ie_de = 0;
  std::int32_t da_de = 0;
  std::int32_t bl_de = 0;
  std::int32_t fi_an = 0;
  std::int32_t bl_hi = 0;

  bool operator==(const optional_param&) const = default;
};

struct constant_data {
  std::string ted_version = detail::zero_text(par_len);
  std::string tcor_option = detail::zero_text(par_len);
  double sample_rate = 0.0;
  float volt_range_min = 0.0f;
  float volt_range_max = 0.0f;
  std::int32_t tm_range_min = 0;
  std::int32_t tm_range_max = 0;
  float misalignment_matrix_l1_c1 = 0.0f;
  float misalignment_matrix_l1_c2 = 0.0f;
  float misalignment_matrix_l1_c3 = 0.0f;
  float misalignment_matrix_l2_c1 = 0.0f;
  float misalignment_matrix_l2_c2 = 0.0f;
  float misalignment_matrix_l2_c3 = 0.0f;
  float misalignment_matrix_l3_c1 = 0.0f;
  float misalignment_matrix_l3_c2 = 0.0f;
  float misalignment_matrix_l3_c3 = 0.0f;
  std::string constant_time_measurement = detail::zero_text(span_len);
  std::string spectra_weighting = detail::zero_text(span_len);
  double spin_period = 0.0;
  float spin_gei_right_ascension = 0.0f;
  float spin_gei_declination = 0.0f;
  float mass_center_x = 0.0f;
  float mass_center_y = 0.0f;
  float mass_center_z = 0.0f;
  float euler_angle_first = 0.0f;
  float euler_angle_second = 0.0f;
  float frequency_filter_min = 0.0f;
  float frequency_filter_max = 0.0f;
  float frequency_cut_off = 0.0f;
  float frequency_detrend = 0.0f;
  std::int32_t calib_kernel_size = 0;
  std::int32_t calib_shift_size = 0;
  std::int32_t spectra_kernel_size = 0;
  std::int32_t spectra_shift_size = 0;

  bool operator==(const constant_data&) const = default;
};

// The shared instances.
extern mandatory_param manda_param;
extern optional_param optio_param;
extern constant_data const_data;

// Resets to the unset values ("undefined", 0 / 999999999, 1.0e30; line 1 of
// each description text "undefined", "None" for FILE_ANOMALIES and HISTORY,
// each count 1; lines 2 to 50 are not touched).
void zsf_set_default_manda_param();
void zsf_set_default_optio_param();
void zsf_set_default_const_data();
void zsf_set_default_init();  // the three above, in that order

}  // namespace zsf
