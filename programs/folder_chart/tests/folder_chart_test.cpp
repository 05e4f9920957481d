// folder_chart run end to end on listings written into a fresh working directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/folder_tree/testing/listing_run.hpp"

namespace {

using tree_test::dashes;
using tree_test::lines;
using rt::testing::RunResult;
using rt::testing::TempDir;

// The header lines stand in the order the program reads them: date, host, kernel, starting
// directory, declared count. The count line has leading blanks and a trailing word, and still
// yields 4. Since the starting directory is not part of the declared count, 4 leaves room for 5
// directory lines.
const std::string listing_header = lines({"2026-12-17 20:00", "orbiter", "Linux 6.1.0", "/data/top", "    4 directories"});

// A header that declares room for every listing of the tests below.
const std::string roomy_header = lines({"d", "h", "k", "/r", "500"});

// With the default header a test may pass at most 5 directories; one more would stop the run as a
// listing fault. Tests that need more room pass another header.
std::string listing_of(const std::vector<std::string>& directories, const std::string& header = listing_header) {
  return tree_test::listing_of(header, directories);
}

RunResult run_listing(const std::string& text) { return tree_test::run_listing("dir_tree.tmp", text, PROGRAM); }

// Compared byte for byte, so a row of one blank (" ") and an empty row ("") are not
// interchangeable here. The count is right-aligned in six columns after ": ".
const std::string header_rows = lines({"", dashes(79), " folder_chart : directory tree of the listing dir_tree.tmp", "",
                                       "Starting date        : 2026-12-17 20:00", "",
                                       "host name            : orbiter", "kernel name/release  : Linux 6.1.0",
                                       "Starting directory   : /data/top", " ",
                                       "Total number of directories  :      4", dashes(79), " "});
// Standard output shows the text behind one blank; standard error shows the same text after "STOP
// ", without that extra blank.
const std::string termination = " folder_chart.exe                 : NORMAL TERMINATION";
const std::string tail = lines({"", dashes(79), termination});

// The root counts as a considered line but is not drawn. Level 1 is as wide as its longest name,
// "de" (2), so "a" is filled to "a_" before its child. Each level takes its width plus 2 columns:
// "b" starts after 4 columns, "c" after 4 + 3 = 7. The bar of level 1 stays until "de" is drawn;
// that of level 2 is gone because "b" has no later sibling.
TEST(FolderChart, DrawsTheWorkedExampleLineForLine) {
  RunResult run = run_listing(
      listing_of({"/data/top", "/data/top/a", "/data/top/a/b", "/data/top/a/b/c", "/data/top/de"}));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, header_rows + lines({"nb. of directories considered:      5",
                                          "Maximum number of levels     :      3", " ", "|_a_", "|   |_b",
                                          "|      |_c", "|_de"}) +
                         tail);
  EXPECT_EQ(run.err, "STOP folder_chart.exe                 : NORMAL TERMINATION\n");
}

// A listing that ends right after its header is a normal run, not a failure. In both cases the
// deepest level is 0, and the blank row that precedes a tree is still written.
TEST(FolderChart, RootAloneOrNoDirectoryLineDrawsNothing) {
  for (int n : {0, 1}) {
    RunResult run = run_listing(listing_of(n == 0 ? std::vector<std::string>{} : std::vector<std::string>{"/data/top"}));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, header_rows + lines({"nb. of directories considered:      " + std::to_string(n),
                                            "Maximum number of levels     :      0", " "}) +
                           tail);
  }
}

TEST(FolderChart, NamesSkippedLevelsAndBarsInNames) {
  // A 40-character name shows its first 32; "/t/" has an empty name; "deep" sits two
  // levels below "x" (level 2 has no line, its width is 0, and "x" gets no "_");
  // the bar inside "p|q" counts as a bar when bars are cleared.
  const std::string long_name(40, 'n');
  // The roomy header is needed because seven lines exceed the five that the default header allows.
  RunResult run = run_listing(listing_of({"/t", "/t/" + long_name, "/t/", "/t/p|q", "/t/x", "/t/x/y/deep", "/t/z"}, roomy_header));
  EXPECT_EQ(run.status, 0);
  // "deep" starts after 36 columns: 32 + 2 for level 1 and 0 + 2 for the empty level 2, which
  // gives one bar and 35 blanks. The empty last item demands an empty row after "|_z", so nothing
  // more may be drawn.
  EXPECT_NE(run.out.find(lines({"Maximum number of levels     :      3", " ", "|_" + long_name.substr(0, 32), "|_",
                                "|_p|q", "|_x", "|" + std::string(35, ' ') + "|_deep", "|_z", ""})),
            std::string::npos)
      << run.out;
}

// The count field has six columns, so the seven digits of 1234567 turn into six stars while the
// run still ends normally.
TEST(FolderChart, HeaderRowsShowAtMost96CharactersAndStarsForWideCounts) {
  const std::string long_date(120, 'd');
  RunResult run = run_listing(
      listing_of({"/t", "/t/a"}, lines({long_date, "h", "k", "/t", "1234567 directories"})));
  EXPECT_EQ(run.status, 0);
  // The newline straight after the 96th character is what proves the cut; without it the uncut
  // date would match too.
  EXPECT_NE(run.out.find("Starting date        : " + long_date.substr(0, 96) + "\n"), std::string::npos);
  EXPECT_NE(run.out.find("Total number of directories  : ******\n"), std::string::npos);
}

// The failure comes before the banner: only the empty row and the dashes precede the message. The
// last check makes sure that trying to open the listing leaves no empty file behind.
TEST(FolderChart, MissingListingIsReportedAndNotCreated) {
  TempDir dir("folder_tree");
  RunResult run = rt::testing::run_program(dir, PROGRAM, "");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, lines({"", dashes(79),
                            " *** folder_chart.exe: cannot read the listing file dir_tree.tmp in the working "
                            "directory (missing or unreadable)"}));
  EXPECT_EQ(run.err, "STOP folder_chart.exe                 : *** ERROR !! Program aborted !\n");
  EXPECT_FALSE(dir.exists("dir_tree.tmp"));
}

// The listing from a FIFO, as a shell's process substitution gives it: fed
// by a writer it draws what the file draws; without a writer it is an empty
// listing; a device is refused naming what it is. Each run is under a
// watchdog, so that a wait fails the test.
TEST(FolderChart, ListingFromAFifoIsReadAndADeviceIsRefused) {
  rt::testing::RunLimits limits;
  limits.watchdog_seconds = 10;
  const TempDir dir("folder_chart_fifo");
  const std::string fifo = rt::testing::make_fifo(dir, "dir_tree.tmp");
  ASSERT_FALSE(fifo.empty());
  {
    // The inner block ends the feeder's life before the next run, which must find the same FIFO
    // without a writer.
    const rt::testing::FifoFeeder writer(
        fifo, listing_of({"/data/top", "/data/top/a", "/data/top/a/b", "/data/top/a/b/c", "/data/top/de"}));
    ASSERT_TRUE(writer.started());
    const RunResult fed = rt::testing::run_limited(dir, PROGRAM, "", limits);
    EXPECT_FALSE(fed.timed_out);
    EXPECT_EQ(fed.status, 0);
    EXPECT_EQ(fed.out, header_rows + lines({"nb. of directories considered:      5",
                                            "Maximum number of levels     :      3", " ", "|_a_", "|   |_b",
                                            "|      |_c", "|_de"}) +
                           tail);
  }
  const RunResult lonely = rt::testing::run_limited(dir, PROGRAM, "", limits);
  EXPECT_FALSE(lonely.timed_out);
  EXPECT_EQ(lonely.status, 2);
  EXPECT_EQ(lonely.err, "dir_tree.tmp: end of file after line 0, the listing header has 5 lines\n");

  // A second directory is needed because the name dir_tree.tmp is already taken by the FIFO in the
  // first.
  const TempDir with_device("folder_chart_device");
  // Where the device cannot be made, the test ends here and passes on the FIFO checks alone.
  if (rt::testing::make_char_device(with_device, "dir_tree.tmp", 3).empty()) return;  // needs root
  const RunResult device = rt::testing::run_limited(with_device, PROGRAM, "", limits);
  EXPECT_FALSE(device.timed_out);
  EXPECT_EQ(device.status, 1);
  EXPECT_EQ(device.out, lines({"", dashes(79),
                               " *** folder_chart.exe: cannot read the listing file dir_tree.tmp in the working "
                               "directory (a device, not a regular file)"}));
  EXPECT_EQ(device.err, "STOP folder_chart.exe                 : *** ERROR !! Program aborted !\n");
}

TEST(FolderChart, ShortOrUnreadableHeaderIsAnInputFailure) {
  struct Case {
    std::string listing;
    // Rows are written as the header is read, so the last row tells how far the run came. With a
    // bad count it is the blank row before the total, whether the count line holds words or only
    // blanks.
    std::string last_row;
  };
  const std::vector<Case> cases = {
      {lines({"date", "host"}), "host name            : host\n"},
      {lines({"date", "host", "k", "/t", "many directories"}), "Starting directory   : /t\n \n"},
      {lines({"date", "host", "k", "/t", "   "}), "Starting directory   : /t\n \n"},
  };
  for (const Case& c : cases) {
    RunResult run = run_listing(c.listing);
    EXPECT_EQ(run.status, 2) << c.listing;
    EXPECT_TRUE(run.out.ends_with(c.last_row)) << run.out;
    EXPECT_NE(run.err.find("dir_tree.tmp"), std::string::npos) << run.err;
  }
}

// These faults end with status 1 and put their message on standard output, whereas a header that
// cannot be read gives status 2 and a message on standard error.
TEST(FolderChart, ListingFaultsStopWithAClearMessage) {
  struct Case {
    std::string listing;
    std::string message;
  };
  const auto header = [](const std::string& count) { return lines({"d", "h", "k", "/t", count}); };
  const std::vector<Case> cases = {
      {listing_of({"/t"}, header("-3")),
       " *** folder_chart.exe: the declared number of directories of dir_tree.tmp is negative: -3\n"},
      {listing_of({"/t", "/t/a", "/t/b", "/t/c"}, header("2")),
       " *** folder_chart.exe: dir_tree.tmp holds more than 3 directory lines (the declared 2 directories and "
       "the starting one)\n"},
      {listing_of({"/t/u", "/t/u/a", "/t/b"}, header("2")),
       " *** folder_chart.exe: line 8 of dir_tree.tmp is not a directory below the starting directory\n"},
  };
  for (const Case& c : cases) {
    RunResult run = run_listing(c.listing);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.ends_with(c.message)) << run.out;
    EXPECT_EQ(run.err, "STOP folder_chart.exe                 : *** ERROR !! Program aborted !\n");
  }
}

// Depth 0 is the root "/r" itself; depth 2 gives "/r/d/d".
std::string path_of_depth(int depth) {
  std::string path = "/r";
  for (int i = 0; i < depth; ++i) path += "/d";
  return path;
}

TEST(FolderChart, LevelHundredIsDrawnAndLevelHundredOneStops) {
  std::vector<std::string> dirs;
  // Depths 0 to 100 make 101 lines, each the only child of the one before.
  for (int depth = 0; depth <= 100; ++depth) dirs.push_back(path_of_depth(depth));
  RunResult drawn = run_listing(listing_of(dirs, roomy_header));
  EXPECT_EQ(drawn.status, 0);
  EXPECT_NE(drawn.out.find("Maximum number of levels     :    100\n"), std::string::npos);
  // Its deepest line: 99 columns of "|  " (bars kept only within the first 255 columns), then "|_d".
  const std::size_t last_start = drawn.out.rfind("|_d\n") - 99 * 3;
  // Every name is one character wide, so a level takes 3 columns. A newline just before the
  // computed start proves that exactly 99 * 3 columns stand in front of the last name.
  EXPECT_EQ(drawn.out[last_start - 1], '\n');

  dirs.push_back(path_of_depth(101));
  RunResult stopped = run_listing(listing_of(dirs, roomy_header));
  EXPECT_EQ(stopped.status, 1);
  // The count is already written, but the row with the number of levels is not: the run stops
  // while measuring, before any drawing.
  EXPECT_TRUE(stopped.out.ends_with("nb. of directories considered:    102\n")) << stopped.out;
  EXPECT_EQ(stopped.err, "STOP folder_chart.exe                 : plus de 100 niveaux de directories\n");
}

TEST(FolderChart, DrawnLineOver512CharactersIsAnOutputFailure) {
  // Levels 1 to 16 each hold a 32-character name; a line at level 16 then
  // needs 15 * 34 + 34 columns.
  std::vector<std::string> dirs{"/r"};
  std::string parent = "/r";
  for (int level = 1; level <= 16; ++level) {
    // Only the long names get a line; the "/a" parents have none until the last path, which is 16
    // levels deep.
    dirs.push_back(parent + "/" + std::string(32, 'n'));
    parent += "/a";
  }
  dirs.push_back(parent);
  RunResult run = run_listing(listing_of(dirs, roomy_header));
  EXPECT_EQ(run.status, 2);
  // Not even the level 1 line, which would fit, is written before the failure.
  EXPECT_TRUE(run.out.ends_with("Maximum number of levels     :     16\n \n")) << run.out;
  EXPECT_NE(run.err.find("longer than 512 characters"), std::string::npos) << run.err;
}

}  // namespace
