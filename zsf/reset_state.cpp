/*
 * Assigns freshly built records over the shared ones, so texts become zero bytes rather than
 * "undefined".
 */
#include "zsf/reset_state.hpp"

#include "zsf/data_def.hpp"
#include "zsf/param_def.hpp"

namespace zsf {

void zsf_reset_state() {
  manda_param = mandatory_param{};
  optio_param = optional_param{};
  const_data = constant_data{};
  // One loop per array type, since a braced list of pointers must have a single type.
  for (auto* a : {&data_index, &status, &data_index2, &status2}) a->release();
  for (auto* a : {&phase, &r_data_vector, &r_data_matrix, &phase2, &r_data_vector2, &r_data_matrix2}) a->release();
  for (auto* a : {&i_data_vector, &i_data_matrix, &i_data_vector2, &i_data_matrix2}) a->release();
}

}  // namespace zsf
