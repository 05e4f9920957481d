/*
 * Defines the shared arrays that the header declares, all starting out released, and the failure
 * routine behind their index checks.
 */
#include "zsf/data_def.hpp"

#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"

namespace zsf {

data_array<std::string> data_index;
data_array<std::string> status;
data_array<float> phase;
data_array<std::int32_t> i_data_vector;
data_array<float> r_data_vector;
data_array<std::int32_t> i_data_matrix;
data_array<float> r_data_matrix;

data_array<std::string> data_index2;
data_array<std::string> status2;
data_array<float> phase2;
data_array<std::int32_t> i_data_vector2;
data_array<float> r_data_vector2;
data_array<std::int32_t> i_data_matrix2;
data_array<float> r_data_matrix2;

namespace detail {
void array_index_failure(const char* what, std::int64_t index, std::int64_t extent) {
  // The details are printed first because the stop text is fixed. Control must not come back from
  // here: callers go on to use the index unchecked.
  rt::print("*** ZSF data array: ", what, " out of range:", index, " extent:", extent);
  rt::stop_error("*** lib_rw_zsf: data array index out of range ***");
}
}  // namespace detail

}  // namespace zsf
