// The block readers: each metadata block and each variable block is found by
// its name, through an index of the START lines built once per call, and its
// lines are searched up to its END line, going from one line where a search
// stops to the next.
#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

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

// The block's ENTRY values from entry j on, up to the blank that ends the
// list, each search from where the one before left the unit; only the
// values read are held in the record.
void read_entries(int ifc, detail::search_stops& stops, meta_entries& entries, std::string_view name,
                  std::size_t j = 0) {
  std::int32_t data_reach = 0;
  for (;; ++j) {
    const std::string value = stops.value(ifc, entry_keyword, data_reach);
    if (is_blank(value)) return;
    if (j == max_entries) too_many_entries(ifc, stops, name);
    entries[j] = detail::left_justified(value);
  }
}

// The text blank-padded to field_len, in place.
void set_padded(std::string& field, std::string_view text) {
  field.assign(text);
  field.resize(field_len, ' ');
}

bool seek(int ifc, std::int64_t offset) {
  return ::fseeko(rt::units::stream_of(ifc), static_cast<off_t>(offset), SEEK_SET) == 0;
}

// A metadata block the index holds, its START line ending at `start`: the
// searches that print nothing are answered from the lines noted, the others
// read the file as the unit would be left there. `unit_at` is where the unit
// must then stand (-1: where it is). False when the unit could not be placed
// before anything was read.
bool read_held_meta(int ifc, detail::search_stops& stops, cef_meta& record, std::string_view name,
                    std::int64_t start, std::int64_t& unit_at) {
  std::int32_t data_reach = 0;
  std::string_view held;
  std::int64_t next = -1;
  unit_at = -1;
  if (stops.noted_value(ifc, value_type_keyword, data_reach, start, held, next))
    set_padded(record.value_type, held);
  else if (seek(ifc, start))
    record.value_type = detail::left_justified(stops.value_at(ifc, value_type_keyword, data_reach, start));
  else
    return false;
  std::int64_t from = start;
  for (std::size_t j = 0;; ++j) {
    if (!stops.noted_value(ifc, entry_keyword, data_reach, from, held, next)) {
      if (!seek(ifc, from)) rt::units::rewind(ifc);  // then searched from the file's start, as a failed seek leaves it
      read_entries(ifc, stops, record.entry, name, j);
      return true;
    }
    if (held.empty()) {
      unit_at = next;
      return true;
    }
    if (j == max_entries) {
      if (!seek(ifc, next)) rt::units::rewind(ifc);
      too_many_entries(ifc, stops, name);
    }
    set_padded(record.entry[j], held);
    from = next;
  }
}

// The place of a component in record order.
std::size_t component_index(field_text cef_parameter::*member) {
  const auto& components = parameter_components();
  std::size_t k = 0;
  while (k < components.size() && components[k].member != member) ++k;
  return k;
}

// The value of component k searched from the block's START line, which
// stands at `start` (-1: the block is looked up).
std::string search_from_start(int ifc, const detail::block_index& blocks, detail::search_stops& stops, std::size_t k,
                              std::string_view key, std::int64_t start) {
  std::int32_t data_reach = 0;
  if (start >= 0 && seek(ifc, start)) return stops.value_at(ifc, k, data_reach, start);
  blocks.go_to(ifc, key);
  return stops.value(ifc, k, data_reach);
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
  std::int64_t unit_at = -1;
  std::string key;
  for (std::int32_t i = 0; i < n_metadata; ++i) {
    key.assign("START_META=");
    key += rt::trim_right(metadata_names[static_cast<std::size_t>(i)]);
    // The name is left blank: callers take names from metadata_names.
    cef_meta& record = cef_entry[static_cast<std::size_t>(i)];
    u_cef_clear_meta(record);
    // A block of the index is found silently each time: its START line is
    // looked up once and its searches answered from the lines noted.
    if (const std::int64_t start = blocks.after(key); start >= 0) {
      if (read_held_meta(ifc, stops, record, metadata_names[static_cast<std::size_t>(i)], start, unit_at))
        continue;
    }
    unit_at = -1;
    std::int32_t data_reach = 0;
    blocks.go_to(ifc, key);
    record.value_type = detail::left_justified(stops.value(ifc, value_type_keyword, data_reach));
    blocks.go_to(ifc, key);
    read_entries(ifc, stops, record.entry, metadata_names[static_cast<std::size_t>(i)]);
  }
  // The unit where the last search would have left it.
  if (unit_at >= 0 && !seek(ifc, unit_at)) rt::units::rewind(ifc);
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
    const std::string key = "START_VARIABLE=" + std::string(rt::trim_right(variable_names[static_cast<std::size_t>(i)]));
    cef_parameter record;
    std::int32_t data_reach = 0;
    go_to_keyword(key, ifc);
    record.catdesc = detail::left_justified(stops.value(ifc, catdesc, data_reach));
    // Every other component is searched from the block's START line. A block
    // of the index is found there silently each time: it is looked up once,
    // and a search that prints nothing is answered from the lines noted,
    // the unit then set where the last search would leave it.
    const std::int64_t start = blocks.after(key);
    std::int64_t next = -1;
    std::size_t last = catdesc;
    for (std::size_t k = 0; k < components.size(); ++k) {
      if (k == catdesc) continue;
      last = k;
      std::string_view held;
      if (start >= 0 && stops.noted_value(ifc, k, data_reach, start, held, next)) {
        record.*components[k].member = held;
        continue;
      }
      next = -1;
      record.*components[k].member = detail::left_justified(search_from_start(ifc, blocks, stops, k, key, start));
    }
    if (next >= 0 && !seek(ifc, next)) search_from_start(ifc, blocks, stops, last, key, start);
    cef_param[static_cast<std::size_t>(i)] = std::move(record);
  }
}

}  // namespace cef
