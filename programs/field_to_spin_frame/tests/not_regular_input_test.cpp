// field_to_spin_frame given a FIFO or a device where it reads a CEF file or
// one of its include files: refused at once, no copy and no output left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fgm_fixture.hpp"
#include "runtime/testing/program_run.hpp"

namespace {

namespace fs = std::filesystem;
using field_to_spin_frame_test::fgm_record;
using field_to_spin_frame_test::FgmFile;
using rt::testing::RunLimits;
using rt::testing::RunResult;
using rt::testing::TempDir;

const std::string concat_stop = "STOP lib_rw_cef.o/concatenate_include_files: *** ERROR !! Program aborted !\n";

bool any_file_like(const fs::path& dir, const std::string& part) {
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(part) != std::string::npos) return true;
  return false;
}

struct Case {
  const char* what;
  bool special_main;  // else the include file is the special one
  unsigned device;    // minor number of a character device, 0 for a FIFO without writer
};

TEST(FieldToSpinFrameNotRegular, FifosAndDevicesAreRefused) {
  const Case cases[] = {
      {"the CEF file is a FIFO", true, 0},
      {"the CEF file is a device", true, 3},
      {"the include file is a FIFO", false, 0},
      {"the include file is a device", false, 3},
  };
  RunLimits limits;
  limits.watchdog_seconds = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDir dir("f2s_special");
    FgmFile f;
    f.records = {fgm_record("2001-02-01T00:00:00.118Z", "1", "2", "3")};
    field_to_spin_frame_test::write_fgm(dir.path().string(), "fgm.cef", f);
    const std::string special = c.special_main ? "fgm.cef" : f.ceh_name;
    fs::remove(dir.file(special));
    const std::string made = c.device != 0 ? rt::testing::make_char_device(dir, special, c.device)
                                           : rt::testing::make_fifo(dir, special);
    if (made.empty()) continue;  // making a device needs root
    const RunResult r = rt::testing::run_limited(dir, PROGRAM, "fgm.cef\n102.49, -63.95\n", limits);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(concat_stop, r.err);
    EXPECT_NE(std::string::npos, r.out.find(" *** unable to open file : ")) << r.out;
    EXPECT_NE(std::string::npos, r.out.find(special + "\n")) << r.out;
    EXPECT_FALSE(any_file_like(dir.path(), "concatenated_"));
    EXPECT_FALSE(any_file_like(dir.path(), "_sr2"));
  }
}

}  // namespace
