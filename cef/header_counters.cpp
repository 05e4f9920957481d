// The counters and the name readers: one forward scan with the column-1
// search per line found.
#include <algorithm>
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

constexpr std::int32_t max_include = 100;
constexpr std::string_view end_of_file_line = "DATA_UNTIL = \"END_OF_FILE\"";

// Adds to `count` the keyword lines met before the DATA_UNTIL line; the
// search that meets it rewinds the unit.
void count_keyword_lines(int ifc, std::string_view keyword, std::int32_t& count, std::string_view routine) {
  std::int32_t data_reach = 0;
  std::string_view line;
  for (;;) {
    // The search of get_cef_paramc, its value not needed.
    if (!detail::next_column_one_line(keyword, ifc, data_reach, "DATA_UNTIL", line)) return;
    detail::note_missing_value(line, keyword);
    detail::count_one(count, keyword, detail::routine_stop(routine));
  }
}

// Stores a value into an output text of the caller's declared length.
void store(std::string& dst, std::string_view value) {
  if (dst.empty())
    dst = std::string(rt::trim_right(value));
  else
    rt::fit_into(dst, value, dst.size());
}

void grow_to(std::vector<std::string>& texts, std::int32_t n) {
  if (n > 0 && texts.size() < static_cast<std::size_t>(n)) texts.resize(static_cast<std::size_t>(n));
}

void read_names(int ifc, std::int32_t n, std::vector<std::string>& names, std::string_view keyword,
                std::string_view end_text) {
  grow_to(names, n);
  std::int32_t data_reach = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    std::string value = get_cef_paramc(keyword, ifc, data_reach, end_text);
    // Left-justified in place, its length kept.
    const std::size_t first = std::min(value.find_first_not_of(' '), value.size());
    value.erase(0, first);
    value.append(first, ' ');
    store(names[static_cast<std::size_t>(i)], value);
  }
}

// An INCLUDE value cut one character after its first "ceh" (its first three
// characters when it holds none), left-justified and trimmed.
std::string include_file_name(std::string_view value) {
  value = rt::trim_right(value);
  const std::size_t ceh = value.find("ceh");
  const std::size_t keep = ceh == std::string_view::npos ? 3 : ceh + 4;
  const std::string_view kept = value.substr(0, keep);
  const std::size_t first = kept.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(rt::trim_right(kept.substr(first)));
}

}  // namespace

void cef_find_n_include(int ifc, std::int32_t& n_include) {
  count_keyword_lines(ifc, "INCLUDE", n_include, "cef_find_n_include");
  if (n_include > max_include) {
    rt::print("n_include=", n_include);
    rt::print(detail::stop_n_include);
    rt::stop_error(detail::stop_n_include);
  }
}

void cef_find_n_metadata(int ifc, std::int32_t& n_metadata) {
  count_keyword_lines(ifc, "START_META", n_metadata, "cef_find_n_metadata");
}

void cef_find_n_variables(int ifc, std::int32_t& n_variables) {
  rt::units::rewind(ifc);
  count_keyword_lines(ifc, "START_VARIABLE", n_variables, "cef_find_n_variables");
}

void cef_r_include(int ifc, std::int32_t n_include, std::vector<std::string>& include_names,
                   std::string_view include_dirname) {
  grow_to(include_names, n_include);
  const std::string dirname(rt::trim_right(include_dirname));
  std::int32_t data_reach = 0;
  for (std::int32_t i = 0; i < n_include; ++i) {
    const std::string value = get_cef_paramc("INCLUDE", ifc, data_reach, end_of_file_line);
    store(include_names[static_cast<std::size_t>(i)], dirname + include_file_name(value));
  }
}

void cef_r_metadata(int ifc, std::int32_t n_metadata, std::vector<std::string>& metadata_names) {
  read_names(ifc, n_metadata, metadata_names, "START_META", "DATA_UNTIL =");
}

void cef_r_variables(int ifc, std::int32_t n_variables, std::vector<std::string>& variable_names) {
  read_names(ifc, n_variables, variable_names, "START_VARIABLE", end_of_file_line);
}

}  // namespace cef
