// compare_files on fuzzed ZSF files: the input is cut into two files at the
// line "====", which the program's own compare compares (both headers, the
// header difference report, the data of both, the checks, the difference,
// the result file), in the scratch directory. An input without that line is
// one file named in both answers under two spellings. A stop (a file
// refused, files that cannot be compared) is a normal outcome; a crash, a
// sanitizer report, a hang or a huge allocation is not.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.hpp"
#include "programs/compare_files/compare_files.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace {

constexpr std::string_view separator = "\n====\n";

void write_part(const std::string& name, std::string_view part) {
  fuzz::write_input(name, reinterpret_cast<const std::uint8_t*>(part.data()), part.size());
}

// The two answers, relative: the target works in the scratch directory.
std::pair<std::string, std::string> write_files(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = all.find(separator);
  if (cut == std::string_view::npos) {
    write_part("one.zsf", all);
    return {"one.zsf", "./one.zsf"};
  }
  write_part("one.zsf", all.substr(0, cut));
  write_part("two.zsf", all.substr(cut + separator.size()));
  return {"one.zsf", "two.zsf"};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The result file lands in the working directory.
  fuzz::set_up_in_scratch_dir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [one, two] = write_files(data, size);
  compare_files::Run run;
  run.file1 = rt::fit(one, compare_files::path_length);
  run.file2 = rt::fit(two, compare_files::path_length);
  try {
    compare_files::compare(run);
  } catch (const rt::Stop& stop) {
    // As rt::run_program ends a run.
    if (stop.kind != rt::StopKind::normal) rt::units::discard_open_outputs();
  }
  rt::units::close_all();
  return 0;
}
