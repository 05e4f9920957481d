// The block readers: each metadata block and each variable block is found by
// its name and its lines are searched up to its END line.
#include <string>

#include "cef/header_readers.hpp"
#include "cef/internal.hpp"
#include "cef/keyword_search.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace cef {
namespace {

constexpr std::size_t max_entries = entry_slots - 1;  // one slot stays for the closing blank

// A count larger than the names given stops the run with a clear message.
void check_names(std::int32_t n, const std::vector<std::string>& names, std::string_view routine,
                 std::string_view what) {
  if (n <= 0 || names.size() >= static_cast<std::size_t>(n)) return;
  rt::put(" *** " + std::string(routine) + ": " + std::to_string(n) + " " + std::string(what) + " asked, " +
          std::to_string(names.size()) + " names given");
  rt::stop_error(detail::routine_stop(routine));
}

bool is_blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

void go_to_block(int ifc, std::string_view prefix, std::string_view name) {
  rt::units::rewind(ifc);
  go_to_keyword(std::string(prefix) + std::string(rt::trim_right(name)), ifc);
}

// The remaining ENTRY lines of a block that overflows the record: counted,
// named in the message, and the run stops.
[[noreturn]] void too_many_entries(int ifc, std::string_view name) {
  std::int32_t data_reach = 0;
  std::size_t count = entry_slots;
  while (!is_blank(get_cef_paramc_new("ENTRY", ifc, data_reach, "END_META"))) ++count;
  rt::put(" *** metadata block " + std::string(rt::trim_right(name)) + " holds " + std::to_string(count) +
          " ENTRY lines; at most " + std::to_string(max_entries) + " can be read");
  rt::stop_error(detail::routine_stop("cef_r_entry"));
}

// The block's ENTRY values into the work record, up to and including the
// blank that ends the list; the slots after it are blanked, so that no entry
// of an earlier, longer block stays behind.
void read_entries(int ifc, cef_meta& work, std::string_view name) {
  std::int32_t data_reach = 0;
  std::size_t j = 0;
  for (;; ++j) {
    if (j == max_entries) {
      const std::string value = get_cef_paramc_new("ENTRY", ifc, data_reach, "END_META");
      if (!is_blank(value)) too_many_entries(ifc, name);
      work.entry[j] = blank_field();
      break;
    }
    work.entry[j] = detail::left_justified(get_cef_paramc_new("ENTRY", ifc, data_reach, "END_META"));
    if (is_blank(work.entry[j])) break;
  }
  for (std::size_t k = j + 1; k < entry_slots; ++k) work.entry[k] = blank_field();
}

// The work record of the metadata reader, one for the whole run; its name is
// never filled (callers take names from metadata_names).
cef_meta& entry_work_record() {
  static cef_meta work;
  return work;
}

}  // namespace

void cef_r_entry(int ifc, std::vector<cef_meta>& cef_entry, std::int32_t n_metadata,
                 const std::vector<std::string>& metadata_names) {
  check_names(n_metadata, metadata_names, "cef_r_entry", "metadata blocks");
  if (n_metadata > 0 && cef_entry.size() < static_cast<std::size_t>(n_metadata))
    cef_entry.resize(static_cast<std::size_t>(n_metadata));
  cef_meta& work = entry_work_record();
  for (std::int32_t i = 0; i < n_metadata; ++i) {
    const std::string& name = metadata_names[static_cast<std::size_t>(i)];
    std::int32_t data_reach = 0;
    go_to_block(ifc, "START_META=", name);
    work.value_type = detail::left_justified(get_cef_paramc_new("VALUE_TYPE", ifc, data_reach, "END_META"));
    go_to_block(ifc, "START_META=", name);
    read_entries(ifc, work, name);
    cef_entry[static_cast<std::size_t>(i)] = work;
  }
}

void cef_r_parameter(int ifc, std::vector<cef_parameter>& cef_param, std::int32_t n_variables,
                     const std::vector<std::string>& variable_names) {
  check_names(n_variables, variable_names, "cef_r_parameter", "variable blocks");
  if (n_variables > 0 && cef_param.size() < static_cast<std::size_t>(n_variables))
    cef_param.resize(static_cast<std::size_t>(n_variables));
  rt::units::rewind(ifc);
  for (std::int32_t i = 0; i < n_variables; ++i) {
    const std::string name(rt::trim_right(variable_names[static_cast<std::size_t>(i)]));
    cef_parameter record;
    std::int32_t data_reach = 0;
    go_to_keyword("START_VARIABLE=" + name, ifc);
    record.catdesc = detail::left_justified(get_cef_paramc_new("CATDESC", ifc, data_reach, "END_VARIABLE"));
    for (const parameter_component& c : parameter_components()) {
      if (c.member == &cef_parameter::catdesc) continue;
      go_back_to_the_beginning(ifc, name);
      record.*c.member = detail::left_justified(get_cef_paramc_new(c.keyword, ifc, data_reach, "END_VARIABLE"));
    }
    cef_param[static_cast<std::size_t>(i)] = record;
  }
}

}  // namespace cef
