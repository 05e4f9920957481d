/*
 * Classifies a file's block layout and phase from its parameter texts, and builds the fixed pieces
 * of header lines. The separators are static strings built on first use, so the returned views
 * stay valid. par_line pads through keyword_field, which aligns the values.
 */
#include "zsf/internal.hpp"

#include "runtime/list_output.hpp"
#include "zsf/param_def.hpp"

namespace zsf::detail {

block_kind kind_of_class(std::string_view file_class) {
  if (is(file_class, "VecTime")) return block_kind::vector;
  if (is(file_class, "WaveForm") || is(file_class, "Spectrogram")) return block_kind::matrix;
  return block_kind::none;
}

// The position counts from 1 and the search is case-sensitive: "B Phase" gives 3, no match gives
// 0. GEOS position files give 1 whatever the label.
bool holds_phase(std::int32_t& ipha) {
  const std::size_t p = manda_param.index_extension_label.find("Phase");
  ipha = p == std::string::npos ? 0 : static_cast<std::int32_t>(p + 1);
  if (is(manda_param.mission_name, "GEOS") && is(manda_param.experiment_mode, "POSITIONS")) ipha = 1;
  return ipha >= 1;
}

std::string_view dash_separator() {
  static const std::string line = "#" + std::string(79, '-');
  return line;
}

std::string_view equal_separator() {
  static const std::string line = "#" + std::string(79, '=');
  return line;
}

void print_rule72() {
  static const std::string rule(72, '-');
  rt::print(rule);
}

std::string keyword_field(std::string_view keyword) { return rt::fit(keyword, 25); }

std::string par_line(std::string_view keyword, std::string_view tag) {
  return "PAR " + keyword_field(keyword) + " (" + std::string(tag) + "): ";
}

}  // namespace zsf::detail
