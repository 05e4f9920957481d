// The block readers: each metadata block and each variable block is found by
// its name, through an index of the START lines built once per call, and its
// lines are searched up to its END line, going from one line where a search
// stops to the next.
#include <string>

#include "cef/block_index.hpp"
#include "cef/header_readers.hpp"
#include "cef/internal.hpp"
#include "cef/keyword_search.hpp"
#include "cef/search_stops.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace cef {
namespace {

constexpr std::size_t max_entries = entry_slots - 1;  // one slot stays for the closing blank
constexpr std::size_t value_type_keyword = 0;           // the searches of a metadata block
constexpr std::size_t entry_keyword = 1;

// A count larger than the names given stops the run with a clear message.
void check_names(std::int32_t n, const std::vector<std::string>& names, std::string_view routine,
                 std::string_view what) {
  if (n <= 0 || names.size() >= static_cast<std::size_t>(n)) return;
  rt::put(" *** " + std::string(routine) + ": " + std::to_string(n) + " " + std::string(what) + " asked, " +
          std::to_string(names.size()) + " names given");
  rt::stop_error(detail::routine_stop(routine));
}

bool is_blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// The remaining ENTRY lines of a block that overflows the record: counted,
// named in the message, and the run stops.
[[noreturn]] void too_many_entries(int ifc, detail::search_stops& stops, std::string_view name) {
  std::int32_t data_reach = 0;
  std::size_t count = entry_slots;
  while (!is_blank(stops.value(ifc, entry_keyword, data_reach))) ++count;
  rt::put(" *** metadata block " + std::string(rt::trim_right(name)) + " holds " + std::to_string(count) +
          " ENTRY lines; at most " + std::to_string(max_entries) + " can be read");
  rt::stop_error(detail::routine_stop("cef_r_entry"));
}

// The block's ENTRY values, up to the blank that ends the list; only the
// values read are held in the record.
void read_entries(int ifc, detail::search_stops& stops, meta_entries& entries, std::string_view name) {
  std::int32_t data_reach = 0;
  for (std::size_t j = 0;; ++j) {
    const std::string value = stops.value(ifc, entry_keyword, data_reach);
    if (is_blank(value)) return;
    if (j == max_entries) too_many_entries(ifc, stops, name);
    entries[j] = detail::left_justified(value);
  }
}

// The place of a component in record order.
std::size_t component_index(std::string cef_parameter::*member) {
  const auto& components = parameter_components();
  std::size_t k = 0;
  while (k < components.size() && components[k].member != member) ++k;
  return k;
}

// The searches of a variable block: one per component, in record order.
detail::search_stops variable_searches() {
  std::vector<std::string_view> keywords;
  for (const parameter_component& c : parameter_components()) keywords.push_back(c.keyword);
  return detail::search_stops(keywords, "END_VARIABLE");
}

}  // namespace

void cef_r_entry(int ifc, std::vector<cef_meta>& cef_entry, std::int32_t n_metadata,
                 const std::vector<std::string>& metadata_names) {
  check_names(n_metadata, metadata_names, "cef_r_entry", "metadata blocks");
  if (n_metadata <= 0) return;
  if (cef_entry.size() < static_cast<std::size_t>(n_metadata)) cef_entry.resize(static_cast<std::size_t>(n_metadata));
  const detail::block_index blocks(ifc);
  detail::search_stops stops({"VALUE_TYPE", "ENTRY"}, "END_META");
  for (std::int32_t i = 0; i < n_metadata; ++i) {
    const std::string key = "START_META=" + std::string(rt::trim_right(metadata_names[static_cast<std::size_t>(i)]));
    // The name is left blank: callers take names from metadata_names.
    cef_meta& record = cef_entry[static_cast<std::size_t>(i)];
    record = cef_meta{};
    std::int32_t data_reach = 0;
    blocks.go_to(ifc, key);
    record.value_type = detail::left_justified(stops.value(ifc, value_type_keyword, data_reach));
    blocks.go_to(ifc, key);
    read_entries(ifc, stops, record.entry, metadata_names[static_cast<std::size_t>(i)]);
  }
}

void cef_r_parameter(int ifc, std::vector<cef_parameter>& cef_param, std::int32_t n_variables,
                     const std::vector<std::string>& variable_names) {
  check_names(n_variables, variable_names, "cef_r_parameter", "variable blocks");
  if (n_variables > 0 && cef_param.size() < static_cast<std::size_t>(n_variables))
    cef_param.resize(static_cast<std::size_t>(n_variables));
  rt::units::rewind(ifc);
  if (n_variables <= 0) return;
  const detail::block_index blocks(ifc);
  detail::search_stops stops = variable_searches();
  const auto& components = parameter_components();
  const std::size_t catdesc = component_index(&cef_parameter::catdesc);
  rt::units::rewind(ifc);
  for (std::int32_t i = 0; i < n_variables; ++i) {
    const std::string name(rt::trim_right(variable_names[static_cast<std::size_t>(i)]));
    cef_parameter record;
    std::int32_t data_reach = 0;
    go_to_keyword("START_VARIABLE=" + name, ifc);
    record.catdesc = detail::left_justified(stops.value(ifc, catdesc, data_reach));
    for (std::size_t k = 0; k < components.size(); ++k) {
      if (k == catdesc) continue;
      blocks.go_to(ifc, "START_VARIABLE=" + name);
      record.*components[k].member = detail::left_justified(stops.value(ifc, k, data_reach));
    }
    cef_param[static_cast<std::size_t>(i)] = record;
  }
}

}  // namespace cef
