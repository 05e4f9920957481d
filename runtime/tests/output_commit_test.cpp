// Outputs appear whole or not at all: written into a new file of their
// directory and put under their name by a rename when their unit closes.
// The links, failures and signals are planted between the open and the
// close, where a check of the name alone could not see them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/testing/program_run.hpp"
#include "runtime/units.hpp"

namespace {

namespace fs = std::filesystem;
using rt::testing::read_file;
using rt::testing::write_file;

class OutputCommit : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { rt::units::use_unnamed_work_files(GetParam()); }
  void TearDown() override {
    rt::units::close_all();
    rt::units::use_unnamed_work_files(true);
  }
  std::string path(const std::string& name) const { return dir_.file(name).string(); }
  std::vector<std::string> names() const {
    std::vector<std::string> all;
    for (const auto& e : fs::directory_iterator(dir_.path())) all.push_back(e.path().filename().string());
    std::sort(all.begin(), all.end());
    return all;
  }
  rt::testing::TempDir dir_{"output_commit"};
};

// Until its unit closes, an output leaves the earlier file of its name as it
// was; then the name holds the new bytes and no other file is left.
TEST_P(OutputCommit, TheNameChangesOnlyWhenTheUnitCloses) {
  write_file(path("out.txt"), "earlier\n");
  ASSERT_TRUE(rt::units::open_write(1, path("out.txt")));
  rt::units::write_line(1, "new");
  rt::units::flush(1);
  EXPECT_EQ("earlier\n", read_file(path("out.txt")));
  rt::units::close(1);
  EXPECT_EQ("new\n", read_file(path("out.txt")));
  EXPECT_EQ(std::vector<std::string>{"out.txt"}, names());
}

// A link at the output name, there before the open or planted after it, is
// replaced by the output and never written through; a second name of the
// old file keeps the old bytes.
TEST_P(OutputCommit, ALinkAtTheNameIsReplacedNeverWrittenThrough) {
  struct Case {
    const char* what;
    bool planted_after_open;
    bool symbolic;
  };
  for (const Case c : {Case{"symbolic link before the open", false, true},
                       Case{"symbolic link after the open", true, true},
                       Case{"hard link before the open", false, false},
                       Case{"hard link after the open", true, false}}) {
    SCOPED_TRACE(c.what);
    write_file(path("in.zsf"), "input\n");
    auto plant = [&] {
      fs::remove(path("in.ps"));
      if (c.symbolic) fs::create_symlink("in.zsf", path("in.ps"));
      else fs::create_hard_link(path("in.zsf"), path("in.ps"));
    };
    if (!c.planted_after_open) plant();
    ASSERT_TRUE(rt::units::open_write(1, path("in.ps")));
    if (c.planted_after_open) plant();
    rt::units::write_line(1, "page");
    rt::units::close(1);
    EXPECT_EQ("input\n", read_file(path("in.zsf")));
    EXPECT_FALSE(fs::is_symlink(path("in.ps")));
    EXPECT_EQ("page\n", read_file(path("in.ps")));
    EXPECT_EQ((std::vector<std::string>{"in.ps", "in.zsf"}), names());
    fs::remove(path("in.ps"));
  }
}

// A write that fails (past a file-size limit) leaves the earlier file, or
// the file behind a link at the name, exactly as it was, and no file of its
// own; the failure is reported at the close.
TEST_P(OutputCommit, AFailedOutputLeavesTheEarlierFileAsItWas) {
  write_file(path("victim.dat"), "victim\n");
  fs::create_symlink("victim.dat", path("linked.ps"));
  write_file(path("plain.ps"), "earlier page\n");
  rt::testing::RunLimits limits;
  limits.file_bytes = 16 * 1024;
  const bool unnamed = GetParam();
  const rt::testing::RunResult r = rt::testing::run_in_child(
      [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        rt::units::use_unnamed_work_files(unnamed);
        rt::units::failed_outputs();
        for (const char* name : {"linked.ps", "plain.ps"}) {
          if (!rt::units::open_write(1, path(name))) return 10;
          rt::units::write_text(1, std::string(64 * 1024, 'x'));
          rt::units::close(1);
        }
        return rt::units::failed_outputs() == std::vector<std::string>{path("linked.ps"), path("plain.ps")} ? 0 : 11;
      },
      limits);
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("victim\n", read_file(path("victim.dat")));
  EXPECT_TRUE(fs::is_symlink(path("linked.ps")));
  EXPECT_EQ("earlier page\n", read_file(path("plain.ps")));
  EXPECT_EQ((std::vector<std::string>{"linked.ps", "plain.ps", "victim.dat"}), names());
}

// Outputs discarded by a stop, and those of close_delete, leave nothing.
TEST_P(OutputCommit, ADiscardedOutputLeavesTheEarlierFile) {
  write_file(path("a.zsf"), "earlier\n");
  ASSERT_TRUE(rt::units::open_write(1, path("a.zsf")));
  ASSERT_TRUE(rt::units::open_write(2, path("b.zsf")));
  rt::units::write_line(1, "half");
  rt::units::write_line(2, "half");
  EXPECT_FALSE(rt::units::close_delete(2));  // nothing stood under its name
  rt::units::discard_open_outputs();
  EXPECT_EQ("earlier\n", read_file(path("a.zsf")));
  EXPECT_EQ(std::vector<std::string>{"a.zsf"}, names());
}

// The new file takes the permission bits of the file it replaces; a new
// name gets the usual bits of a new file.
TEST_P(OutputCommit, TheNewFileTakesThePermissionBitsItReplaces) {
  write_file(path("kept.txt"), "old\n");
  fs::permissions(path("kept.txt"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  for (const char* name : {"kept.txt", "fresh.txt"}) {
    ASSERT_TRUE(rt::units::open_write(1, path(name)));
    rt::units::write_line(1, "new");
    rt::units::close(1);
  }
  EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
            fs::status(path("kept.txt")).permissions() & fs::perms::all);
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(static_cast<fs::perms>(0666 & ~mask), fs::status(path("fresh.txt")).permissions() & fs::perms::all);
}

// Two outputs of one run that would land on one file: the second open is
// refused while the first is open, whether the name exists yet or not.
TEST_P(OutputCommit, TwoOpenOutputsCannotShareAName) {
  ASSERT_TRUE(rt::units::open_write(1, path("page.ps")));
  EXPECT_TRUE(rt::units::is_open_path(dir_.path().string() + "/./page.ps"));
  EXPECT_FALSE(rt::units::open_write(2, dir_.path().string() + "/./page.ps"));
  rt::units::close(1);
  fs::create_symlink("page.ps", path("second.ps"));
  ASSERT_TRUE(rt::units::open_write(1, path("page.ps")));
  EXPECT_FALSE(rt::units::open_write(2, path("second.ps")));
}

// A run ended by SIGTERM, SIGINT or SIGHUP in the middle of its outputs
// leaves the earlier files as they were, no work file, and no temporary
// file that it made under a name of its own; the signal ends the process.
TEST_P(OutputCommit, ASignalLeavesNoWorkFileAndNoTemporaryFile) {
  const bool unnamed = GetParam();
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    write_file(path("window.zsf"), "earlier header\n");
    write_file(path("data.tmp"), "earlier data\n");
    const rt::testing::RunResult r = rt::testing::run_in_child(
        [&] {
          rt::units::use_unnamed_work_files(unnamed);
          rt::units::remove_work_files_on_signals();
          if (!rt::units::open_write(1, path("window.zsf")) || !rt::units::open_write(2, path("data.tmp")) ||
              !rt::units::open_new_file(3, path("toto1.tmp")))
            return 10;
          for (int unit : {1, 2, 3}) rt::units::write_text(unit, std::string(100000, 'x'));
          for (int unit : {1, 2, 3}) rt::units::flush(unit);
          raise(sig);
          return 11;
        },
        rt::testing::RunLimits{});
    EXPECT_EQ(sig, r.signal);
    EXPECT_EQ("earlier header\n", read_file(path("window.zsf")));
    EXPECT_EQ("earlier data\n", read_file(path("data.tmp")));
    EXPECT_EQ((std::vector<std::string>{"data.tmp", "window.zsf"}), names());
  }
}

// A directory that takes no new file: an existing file there that may be
// written is written in place, as a name with no file there cannot be made.
// The child gives up root first, which would pass over the directory's bits.
TEST_P(OutputCommit, ADirectoryThatTakesNoNewFileIsWrittenInPlace) {
  const std::string locked = path("locked");
  fs::create_directory(locked);
  write_file(locked + "/out.txt", "earlier\n");
  fs::permissions(locked + "/out.txt", fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                                           ~fs::perms::others_exec);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const bool unnamed = GetParam();
  const rt::testing::RunResult r = rt::testing::run_in_child(
      [&] {
        // Relative names from inside the test's directory, whose parents
        // the other user may not pass.
        if (chdir(dir_.path().c_str()) != 0) return 9;
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
        rt::units::use_unnamed_work_files(unnamed);
        if (rt::units::open_write(1, "locked/new.txt")) return 11;
        if (!rt::units::open_write(1, "locked/out.txt")) return 12;
        rt::units::write_line(1, "in place");
        rt::units::close(1);
        return rt::units::failed_outputs().empty() ? 0 : 13;
      },
      rt::testing::RunLimits{});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("in place\n", read_file(locked + "/out.txt"));
  EXPECT_FALSE(fs::exists(locked + "/new.txt"));
  fs::permissions(locked, fs::perms::owner_all);
}

// In a sticky directory (such as /tmp), another user's file that may be
// written is written in place, since its name cannot be replaced; another
// user's link there is never followed; a new name is put in place as usual.
TEST_P(OutputCommit, AnotherUsersNameInAStickyDirectory) {
  const std::string shared = path("shared");
  fs::create_directory(shared);
  write_file(shared + "/theirs.txt", "earlier\n");
  fs::permissions(shared + "/theirs.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                              fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
  write_file(path("target.txt"), "target\n");
  fs::create_symlink("../target.txt", shared + "/link.txt");
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  const bool unnamed = GetParam();
  const rt::testing::RunResult r = rt::testing::run_in_child(
      [&] {
        if (chdir(dir_.path().c_str()) != 0) return 9;
        if (geteuid() != 0) return 0;  // the test needs a second user
        if (setgid(65534) != 0 || setuid(65534) != 0) return 10;
        rt::units::use_unnamed_work_files(unnamed);
        if (rt::units::open_write(1, "shared/link.txt") || errno != EPERM) return 11;
        for (const char* name : {"shared/theirs.txt", "shared/mine.txt"}) {
          if (!rt::units::open_write(1, name)) return 12;
          rt::units::write_line(1, "new");
          rt::units::close(1);
        }
        return rt::units::failed_outputs().empty() ? 0 : 13;
      },
      rt::testing::RunLimits{});
  EXPECT_EQ(0, r.status);
  if (geteuid() != 0) GTEST_SKIP() << "a second user is needed";
  EXPECT_EQ("new\n", read_file(shared + "/theirs.txt"));
  EXPECT_EQ("new\n", read_file(shared + "/mine.txt"));
  EXPECT_EQ("target\n", read_file(path("target.txt")));
  EXPECT_TRUE(fs::is_symlink(shared + "/link.txt"));
}

INSTANTIATE_TEST_SUITE_P(WorkFiles, OutputCommit, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? std::string("Unnamed") : std::string("Named");
                         });

// A temporary file that the program names: whatever stood at the name loses
// it, the file is written through its own unit even when a link is planted
// at its name afterwards, and open_write of that name on that unit keeps it.
TEST(NewFiles, WrittenThroughTheirOwnUnitNeverThroughALink) {
  rt::testing::TempDir dir("new_files");
  const std::string toto = dir.file("toto1.tmp").string();
  const std::string keep = dir.file("keep.dat").string();
  write_file(keep, "keep\n");
  fs::create_symlink("keep.dat", toto);
  ASSERT_TRUE(rt::units::open_new_file(7, toto));
  EXPECT_FALSE(fs::is_symlink(toto));
  ASSERT_TRUE(rt::units::open_write(7, toto));
  rt::units::write_line(7, "header");
  rt::units::flush(7);
  EXPECT_EQ("header\n", read_file(toto));
  fs::remove(toto);
  fs::create_symlink("keep.dat", toto);  // planted while the unit is open
  rt::units::write_line(7, "more");
  rt::units::close(7);
  EXPECT_EQ("keep\n", read_file(keep));
  fs::remove(toto);
  ASSERT_TRUE(rt::units::open_new_file(7, toto));
  rt::units::close(7);
  rt::units::remove_new_file(toto);
  EXPECT_FALSE(fs::exists(toto));
  fs::create_directory(dir.file("taken"));
  EXPECT_FALSE(rt::units::open_new_file(7, dir.file("taken").string()));
}

// The output-is-input check sees the file that was opened as input, even
// when its name now names another file, and a name that now names it.
TEST(FilesRead, TheFileOpenedIsKnownWhateverItsNameNamesNow) {
  rt::testing::TempDir dir("files_read");
  const std::string in = dir.file("in.zsf").string();
  const std::string moved = dir.file("moved.zsf").string();
  write_file(in, "input\n");
  rt::units::forget_files_read();
  ASSERT_TRUE(rt::units::open_read(4, in));
  rt::units::close(4);
  fs::rename(in, moved);
  write_file(in, "another file\n");
  EXPECT_TRUE(rt::units::is_file_read(in, moved));
  EXPECT_FALSE(rt::units::is_file_read(in, in));
  EXPECT_FALSE(rt::units::is_file_read(moved, moved));  // opened under the other name
  rt::units::forget_files_read();
  EXPECT_FALSE(rt::units::is_file_read(in, moved));
}

}  // namespace
