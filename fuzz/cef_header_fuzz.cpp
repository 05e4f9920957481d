// Fuzz target: the CEF header counters, readers and keyword searches on a
// CEF file made of the input. A stop (end of file during a search, too many
// INCLUDE or ENTRY lines) is a normal outcome.
//
// The header readers find each block through an index built once, so large
// headers are fuzzed too; inputs beyond 256 KB are skipped.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cef/cef.hpp"
#include "fuzz/fuzz_support.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace {

constexpr int unit = 1;
constexpr std::size_t max_input = std::size_t{256} * 1024;

// Runs one step; a stop ends only that step.
template <class Step>
void attempt(Step step) {
  try {
    rt::units::rewind(unit);
    step();
  } catch (const rt::Stop&) {
  }
}

void read_header() {
  attempt([] {
    std::int32_t n = 0;
    cef::cef_find_n_include(unit, n);
    std::vector<std::string> names;
    cef::cef_r_include(unit, n, names, "dir/");
  });
  attempt([] {
    std::int32_t n = 0;
    cef::cef_find_n_metadata(unit, n);
    std::vector<std::string> names(static_cast<std::size_t>(n), std::string(64, ' '));
    cef::cef_r_metadata(unit, n, names);
    std::vector<cef::cef_meta> blocks(static_cast<std::size_t>(n));
    cef::cef_r_entry(unit, blocks, n, names);
  });
  attempt([] {
    std::int32_t n = 0;
    cef::cef_find_n_variables(unit, n);
    std::vector<std::string> names(static_cast<std::size_t>(n), std::string(64, ' '));
    cef::cef_r_variables(unit, n, names);
    std::vector<cef::cef_parameter> vars(static_cast<std::size_t>(n));
    cef::cef_r_parameter(unit, vars, n, names);
  });
}

void search_keywords() {
  for (const char* keyword : {"FILE_NAME", "INCLUDE", "START_META", "VALUE_TYPE", "ENTRY", "FRAME", ""}) {
    std::int32_t data_reach = 0;
    attempt([&] { cef::get_cef_paramc(keyword, unit, data_reach, "DATA_UNTIL ="); });
    attempt([&] { cef::get_cef_paramc_new(keyword, unit, data_reach, "END_META"); });
    attempt([&] { cef::go_to_keyword(keyword, unit); });
  }
  attempt([] { cef::go_back_to_the_beginning(unit, "time_tags__C1_CP_FGM_5VPS"); });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::set_up();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > max_input) return 0;
  const std::string path = fuzz::write_input("input.cef", data, size);
  if (!rt::units::open_read(unit, path)) return 0;
  read_header();
  search_keywords();
  rt::units::close(unit);
  return 0;
}
