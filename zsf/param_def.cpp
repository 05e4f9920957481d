/*
 * Holds the three shared header records and puts them back to their unset state. Texts get
 * "undefined" padded to the declared width of the field, or "None" in two of the descriptions;
 * numbers get 0 or one of the large markers. The field lists are written out by hand, so a member
 * added to a record keeps its old value through a reset until it is listed here.
 */
#include "zsf/param_def.hpp"

#include "runtime/fixed_text.hpp"

namespace zsf {

mandatory_param manda_param;
optional_param optio_param;
constant_data const_data;

namespace {
std::string undefined_text(int len) { return rt::fit("undefined", static_cast<std::size_t>(len)); }
}  // namespace

void zsf_set_default_manda_param() {
  mandatory_param& m = manda_param;
  for (std::string* t :
       {&m.file_name, &m.file_class, &m.file_format_version, &m.file_creation_date, &m.mission_name,
        &m.observatory_name, &m.experiment_name, &m.experiment_mode, &m.instrument_type,
        &m.measurement_type, &m.index_label, &m.index_type, &m.index_units, &m.index_format,
        &m.index_form, &m.index_properties, &m.index_extension_label, &m.index_extension_type,
        &m.index_extension_units, &m.index_extension_format, &m.data_label, &m.data_type,
        &m.data_units, &m.data_format, &m.data_form, &m.data_representation,
        &m.data_coordinate_system, &m.data_fill_value, &m.block_first_index, &m.block_last_index})
    *t = undefined_text(par_len);
  // 0 stands for unset here, while the integers of const_data get unset_int, so a test for an
  // unset value has to follow the record.
  m.observatory_number = 0;
  m.index_dimension = 0;
  m.index_extension_length = 0;
  m.data_dimension = {0, 0};
  m.block_number = 0;
}

void zsf_set_default_optio_param() {
  optional_param& o = optio_param;
  o.time_resolution = unset_double;
  // 1.0e30f widened to double lies slightly above 1.0e30, so the two markers do not compare equal
  // and each field has to be tested against its own.
  o.frequency_resolution = unset_double_from_real;
  o.time_span_from = undefined_text(span_len);
  o.time_span_to = undefined_text(span_len);
  for (std::string* t : {&o.title, &o.sub_title, &o.discipline_name, &o.experiment_pi_name, &o.experiment_pi_mail})
    *t = undefined_text(par_len);
  // Only element 0 is renewed. Later lines of an earlier text stay in place but lie beyond the
  // count of 1 set below; operator== on the record does compare them.
  for (text_block* b : {&o.mission_description, &o.experiment_description, &o.index_description,
                        &o.index_extension_descrip, &o.data_description, &o.block_description})
    (*b)[0] = undefined_text(txt_len);
  o.file_anomalies[0] = rt::fit("None", txt_len);
  o.history[0] = rt::fit("None", txt_len);
  for (std::int32_t* n : {&o.mi_de, &o.ex_de, &o.in_de, &o.ie_de, &o.da_de, &o.bl_de, &o.fi_an, &o.bl_hi}) *n = 1;
}

void zsf_set_default_const_data() {
  constant_data& c = const_data;
  c.ted_version = undefined_text(par_len);
  c.tcor_option = undefined_text(par_len);
  c.constant_time_measurement = undefined_text(span_len);
  c.spectra_weighting = undefined_text(span_len);
  c.sample_rate = unset_double;
  // As in the optional record, the second double gets the widened float marker.
  c.spin_period = unset_double_from_real;
  for (float* r :
       {&c.volt_range_min, &c.volt_range_max, &c.misalignment_matrix_l1_c1, &c.misalignment_matrix_l1_c2,
        &c.misalignment_matrix_l1_c3, &c.misalignment_matrix_l2_c1, &c.misalignment_matrix_l2_c2,
        &c.misalignment_matrix_l2_c3, &c.misalignment_matrix_l3_c1, &c.misalignment_matrix_l3_c2,
        &c.misalignment_matrix_l3_c3, &c.spin_gei_right_ascension, &c.spin_gei_declination,
        &c.mass_center_x, &c.mass_center_y, &c.mass_center_z, &c.euler_angle_first,
        &c.euler_angle_second, &c.frequency_filter_min, &c.frequency_filter_max, &c.frequency_cut_off,
        &c.frequency_detrend})
    *r = unset_real;
  for (std::int32_t* i : {&c.tm_range_min, &c.tm_range_max, &c.calib_kernel_size, &c.calib_shift_size,
                          &c.spectra_kernel_size, &c.spectra_shift_size})
    *i = unset_int;
}

void zsf_set_default_init() {
  zsf_set_default_manda_param();
  zsf_set_default_optio_param();
  zsf_set_default_const_data();
}

}  // namespace zsf
