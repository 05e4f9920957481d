// Fuzz target: the include concatenation and the data record reader on a
// CEF file made of the input. The input is split at its first form feed:
// what precedes it is the CEF file, what follows it the header include file
// "a.ceh" beside it. A stop (a refused or broken file) is a normal outcome;
// after each run no copy may be left unless the concatenation returned it,
// and no unit may stay open.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "cef/cef.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int unit = 1;
constexpr std::size_t max_input = 65536;

const fs::path& work_dir() {
  static const fs::path dir = [] {
    const fs::path d = fs::temp_directory_path() / ("cef_data_part_fuzz_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// Removes the working directory when the fuzzer ends.
struct RemoveAtExit {
  fs::path dir = work_dir();
  ~RemoveAtExit() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void write(const fs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

template <class Step>
bool attempt(Step step) {
  try {
    step();
    return true;
  } catch (const rt::Stop&) {
    return false;
  }
}

void check_units_closed() {
  for (int u : {1, 2, 3})
    if (rt::units::is_open(u)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!std::freopen("/dev/null", "w", stdout)) return 1;
  static RemoveAtExit cleanup;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > max_input) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\f');
  const fs::path main_file = work_dir() / "in.cef";
  const fs::path copy = work_dir() / "concatenated_in.cef";
  write(main_file, input.substr(0, split));
  write(work_dir() / "a.ceh", split == std::string_view::npos ? std::string_view() : input.substr(split + 1));

  std::string name = rt::fit(main_file.string(), 255);
  std::int32_t n_block = 0;
  std::string first, last;
  const bool concatenated = attempt([&] { cef::concatenate_include_files(unit, "", name, n_block, first, last); });
  check_units_closed();
  if (!concatenated && fs::exists(copy)) std::abort();  // a stop leaves no copy
  if (concatenated) {
    if (n_block < 0 || first.size() != 27 || last.size() != 27) std::abort();
    const std::string path(rt::trim_right(name));
    // The records counted can all be read, with any number of fields; one
    // more than counted is a stop.
    const std::int32_t n_fields = 1 + (size > 0 ? data[0] % 12 : 0);
    for (std::int32_t asked : {n_block, n_block + 1}) {
      if (!rt::units::open_read(unit, path)) std::abort();
      cef::indexed_texts table(100);
      const bool read = attempt([&] { cef::cef_r_indexed_data(unit, n_fields, asked, table); });
      rt::units::close(unit);
      if (asked == n_block && !read) std::abort();
      if (read && table.n_records() != static_cast<std::size_t>(asked)) std::abort();
      for (std::size_t j = 0; read && j < table.n_records(); ++j)
        for (std::size_t i = 0; i < static_cast<std::size_t>(n_fields); ++i)
          if (table.field(j, i).size() > 100) std::abort();
    }
  }
  rt::units::close_all();
  std::error_code ec;
  fs::remove(copy, ec);
  return 0;
}
