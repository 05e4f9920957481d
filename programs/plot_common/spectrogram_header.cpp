/*
 * Tests four fields of the ZSF library's shared header in a fixed order and returns the line for
 * the first mismatch, so a file wrong in several fields reports only the earliest.
 */
#include "programs/plot_common/spectrogram_header.hpp"

#include "runtime/fixed_text.hpp"
#include "zsf/zsf.hpp"

namespace plot_common {

std::string_view spectrogram_meta_problem() {
  const auto& m = zsf::manda_param;
  if (!rt::same_text(m.file_class, "Spectrogram")) return "*** Only Spectrogram FILE_CLASS is allowed";
  if (!rt::same_text(m.data_type, "FLT")) return "*** Only FLT DATA_TYPE is allowed";
  if (!rt::same_text(m.index_units, "ISO_TIME")) return "*** Only ISO_TIME INDEX_UNITS is allowed";
  if (!rt::same_text(m.data_form, "Matrix")) return "*** Only Matrix DATA_FORM is allowed";
  return "";
}

}  // namespace plot_common
