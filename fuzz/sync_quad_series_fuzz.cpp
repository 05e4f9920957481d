// sync_quad_series on four fuzzed ZSF files: the input is cut into four
// files at the lines "====" (missing parts are empty files), which the
// program's own align_files reads, checks, aligns and writes out, in the
// scratch directory. A stop (a file refused, no common time) is a normal outcome; a
// crash, a sanitizer report, a hang or a huge allocation is not.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.hpp"
#include "programs/sync_quad_series/sync_quad_series.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace {

constexpr std::string_view separator = "\n====\n";

// The four parts of the input, each written to its own file.
std::array<std::string, 4> write_parts(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  std::array<std::string, 4> paths;
  std::size_t from = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    std::size_t to = from <= all.size() ? all.find(separator, from) : std::string_view::npos;
    if (k == 3 || to == std::string_view::npos) to = all.size();
    const std::string_view part = from < all.size() ? all.substr(from, to - from) : std::string_view();
    const std::string name = "c" + std::to_string(k + 1) + ".zsf";
    fuzz::write_input(name, reinterpret_cast<const std::uint8_t*>(part.data()), part.size());
    paths[k] = name;  // relative: the target works in the scratch directory
    from = to + separator.size();
  }
  return paths;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The temporary headers and the outputs land in the working directory.
  fuzz::set_up_in_scratch_dir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::array<std::string, 4> paths = write_parts(data, size);
  {
    sync_quad_series::Run run;
    for (std::size_t k = 0; k < 4; ++k) run.in[k].file_in = rt::fit(paths[k], sync_quad_series::path_length);
    try {
      sync_quad_series::align_files(run);
    } catch (const rt::Stop& stop) {
      // As rt::run_program ends a run.
      if (stop.kind != rt::StopKind::normal) rt::units::discard_open_outputs();
    }
    rt::units::close_all();
  }  // the temporary headers left by a stop are removed here
  return 0;
}
