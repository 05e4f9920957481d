// export_dynspec on a fuzzed ZSF file: the input is the ZSF file, read,
// checked and turned into the CEF header part by the program's own
// export_header, in the scratch directory. A stop (a file refused, a bad coordinate system or time
// span) is a normal outcome; a crash, a sanitizer report, a hang or a huge
// allocation is not. A header part written must stay in the directory and be
// read back by the tests' CEF reader with its nine metadata blocks.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "cef/testing/cef_check.hpp"
#include "fuzz/fuzz_support.hpp"
#include "programs/export_dynspec/export_dynspec.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t global_blocks = 9;

void check(bool condition) {
  if (!condition) std::abort();
}

// The file written, by its path as the run built it.
void check_output(const std::string& output_path) {
  const fs::path written = fs::weakly_canonical(fs::path(output_path));
  check(written.parent_path() == fs::canonical(fuzz::scratch_dir()));
  check(fs::is_regular_file(written));
  const cef_check::Result r = cef_check::read_file(written.string(), cef_check::Mode::fragment);
  check(r.metas.size() == global_blocks);
  check(!r.header_ended);
}

// Everything but the input goes, so that each run starts alike.
void remove_outputs() {
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(fuzz::scratch_dir(), ec))
    if (e.path().filename() != "in.zsf") fs::remove_all(e.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The output lands in the working directory.
  fuzz::set_up_in_scratch_dir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::write_input("in.zsf", data, size);
  {
    export_dynspec::Run run;
    run.zsf_file_name = rt::fit("in.zsf", export_dynspec::name_length);
    bool written = false;
    try {
      export_dynspec::export_header(run);
      written = true;
    } catch (const rt::Stop& stop) {
      // As rt::run_program ends a run.
      if (stop.kind != rt::StopKind::normal) rt::units::discard_open_outputs();
    }
    rt::units::close_all();
    if (written) check_output(run.output_path);
  }
  remove_outputs();
  return 0;
}
