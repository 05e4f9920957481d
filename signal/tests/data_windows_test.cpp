// Data-line readers and the contiguous-window filler, on small data files.
#include "signal/data_windows.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "runtime/fixed_text.hpp"
#include "runtime/stop.hpp"
#include "runtime/testing/test_kit.hpp"
#include "runtime/units.hpp"
#include "signal/signal_lib.hpp"

namespace {

// Checks the readers that split a data line into time index, extension and values, and the filler
// that gathers successive lines into a window of contiguous ones. The fixture writes the lines to
// a file and opens it on this unit; a test then builds a state from one of two rule sets and hands
// it to a reader or to the filler. In that state k_block is the number of positions held and
// i_block the number of lines read. The time reference is global and outlives the window state,
// and a test that opens several files closes the unit between them.
constexpr int unit = 41;

// Two sets of rules with wording of their own: integers with a long
// extension, and reals with the optional reports.
constexpr sig::WindowRules integer_rules{
    .values = sig::WindowRules::Values::integers,
    .ext_index_length = 120,
    .fill_value = -999999,
    .eof_warning = "int: eof on unit ",
    .end_line_warning = "int: end line on unit ",
    .no_z_stop = "int: no Z",
    .end_report = " -> int: ",
    .end_report_counts_blocks = true,
    .unreadable_values = "",
    .no_continuity_test = "",
};
// These rules also exercise what the integer ones leave off: the end report names the line that
// ended the data, lines lacking values are reported, and a message tells when the continuity test
// is not run.
constexpr sig::WindowRules real_rules{
    .values = sig::WindowRules::Values::reals,
    .ext_index_length = 27,
    .fill_value = 0,
    .eof_warning = "real: eof on unit ",
    .end_line_warning = "real: end line on unit ",
    .no_z_stop = "real: no Z",
    .end_report = " -> real: ",
    .end_report_names_line = true,
    .unreadable_values = " -> real: bad values in line ",
    .no_continuity_test = " real: step below 1 ms",
};

// A GEOS-like index extension of 54 characters.
const std::string ext54 = "1 123456789 0.1234567  10.00  20.00  30.00 A 1,  45.00";

// Times are given in tenths of a second: 15 becomes 01.500000Z. Values must stay below 600, since
// the minute is fixed. With an extension the layout is index, comma, 54 characters, comma, values.
std::string line_at(int second_tenths, const std::string& values, bool with_ext = true) {
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "1978-03-01T10:00:%02d.%d00000Z", second_tenths / 10,
                second_tenths % 10);
  return std::string(stamp) + (with_ext ? "," + ext54 + "," : "") + values;
}

class DataWindows : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so the unit is free and the file gone before the next test.
  void TearDown() override {
    rt::units::close(unit);
    std::remove(path_.c_str());
  }
  void open_lines(const std::vector<std::string>& lines) {
    // The process id keeps test processes running side by side in one directory from overwriting
    // each other's file.
    path_ = "data_windows_test_" + std::to_string(::getpid()) + ".txt";
    std::ofstream out(path_);
    for (const auto& l : lines) out << l << '\n';
    // Closing flushes the lines to disk before the unit opens the same path for reading.
    out.close();
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(rt::units::open_read(unit, path_));
  }
  // n is the number of window positions to allocate. The step of 100 ms matches one unit of
  // line_at's tenths, and 54 is the length of ext54.
  sig::WindowState integers(std::int32_t n) {
    auto w = sig::make_window_state(integer_rules, n);
    w.in_file_unit = unit;
    w.index_extension_length = 54;
    w.imsres = 100;
    return w;
  }
  sig::WindowState reals(std::int32_t n) {
    auto w = sig::make_window_state(real_rules, n);
    w.in_file_unit = unit;
    w.ncompvec = 5;
    w.imsres = 100;
    return w;
  }
  std::string path_;
};

TEST_F(DataWindows, IntegerReaderSplitsIndexExtensionAndValues) {
  // The ninth value, 99, has no place in the block of eight and must be ignored.
  open_lines({line_at(0, " 1 2 3 4 5 6 7 8 99")});
  auto w = integers(4);
  w.int_block.fill(-999999);
  sig::r_zsf_data_block_int(w);
  EXPECT_EQ(w.nor_index, "1978-03-01T10:00:00.000000Z");
  EXPECT_EQ(w.ext_index, rt::fit(ext54, 120));
  EXPECT_EQ(w.int_block, (std::array<std::int32_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(w.ierr, 0);
}

TEST_F(DataWindows, IntegerReaderKeepsFillForMissingAndUnreadableValues) {
  struct Case {
    std::string values;
    std::array<std::int32_t, 8> expected;
  };
  // Reading ends at the first value that cannot be read: after the x, the readable 4 to 8 are not
  // stored either.
  const std::vector<Case> cases = {
      {" 1 2 3", {1, 2, 3, -999999, -999999, -999999, -999999, -999999}},
      {" 1 2 x 4 5 6 7 8", {1, 2, -999999, -999999, -999999, -999999, -999999, -999999}},
      {"", {-999999, -999999, -999999, -999999, -999999, -999999, -999999, -999999}},
  };
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < cases.size(); ++k) lines.push_back(line_at(int(k), cases[k].values));
  open_lines(lines);
  auto w = integers(4);
  for (const auto& c : cases) {
    // The reader leaves missing values untouched, so the block has to be refilled before each line
    // or it would show the previous one.
    w.int_block.fill(w.fill_val_int);
    sig::r_zsf_data_block_int(w);
    EXPECT_EQ(w.int_block, c.expected) << c.values;
  }
}

TEST_F(DataWindows, ReaderWithoutExtensionStartsValuesAfterSeparator) {
  open_lines({line_at(0, " 7 8 9", false)});
  auto w = integers(4);
  // Length 0 says that the values follow the single separator after the Z, here a blank.
  w.index_extension_length = 0;
  sig::r_zsf_data_block_int(w);
  EXPECT_EQ(rt::len_trim(w.ext_index), 0u);
  EXPECT_EQ(w.int_block[0], 7);
  EXPECT_EQ(w.int_block[2], 9);
}

TEST_F(DataWindows, LineIsCutAt255Characters) {
  std::string values = " 1 2 3 4 5 6 7";
  const std::string head = line_at(0, "");
  // The head is 83 characters and the values so far 14, so 157 blanks bring the line to 254. The
  // blank before 88 is then character 255 and the number itself starts at 256, just past the cut.
  values += std::string(255 - head.size() - values.size() - 1, ' ') + " 88";  // 8th value beyond 255
  open_lines({head + values});
  auto w = integers(4);
  w.int_block.fill(-999999);
  sig::r_zsf_data_block_int(w);
  EXPECT_EQ(w.int_block[6], 7);
  EXPECT_EQ(w.int_block[7], -999999);
}

TEST_F(DataWindows, EndLineAndEndOfFileMarkTheIndex) {
  open_lines({"END INDEXED_DATA"});
  auto w = integers(4);
  // The first call meets the end line, the second finds nothing after it. Both reports are
  // collected, while the index checked afterwards is the one left by the second call.
  const std::string out = rt::testing::printed_by([&] {
    sig::r_zsf_data_block_int(w);
    sig::r_zsf_data_block_int(w);
  });
  EXPECT_EQ(w.nor_index, rt::fit("EOF", 27));
  EXPECT_NE(out.find(" int: end line on unit           41\n"
                     "     END INDEXED_DATA\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(" int: eof on unit           41\n"), std::string::npos) << out;
}

TEST_F(DataWindows, LineWithoutZStopsWithTheProgramsText) {
  struct Case {
    const sig::WindowRules* rules;
    std::string stop_text;
  };
  for (const Case& c : {Case{&integer_rules, "int: no Z"},
                        Case{&real_rules, "real: no Z"}}) {
    open_lines({"1978-03-01T10:00:00.000 1 2 3"});
    auto w = sig::make_window_state(*c.rules, 4);
    w.in_file_unit = unit;
    // Set only so that the window number can be recognised in the report.
    w.i_win = 3;
    const rt::testing::Outcome r = rt::testing::capture([&] { sig::read_n_cont_vectors(w, 4); });
    EXPECT_TRUE(rt::testing::stopped_with(r, rt::StopKind::error, c.stop_text));
    const std::string& out = r.out;
    EXPECT_NE(out.find(" *** Error, no Z terminator in ISO time index\n"), std::string::npos);
    EXPECT_NE(out.find(" at i_win=           3  i=           0\n"), std::string::npos) << out;
    // Frees the unit for the next rule set, which opens a new file on it; TearDown comes only
    // once, after the loop.
    rt::units::close(unit);
  }
}

TEST_F(DataWindows, FillerGathersContiguousLinesAndStoresThemAsReals) {
  open_lines({line_at(0, " 1 2 3 4 5 6 7 8"), line_at(1, " 11 12 13"), line_at(2, " 21"),
              line_at(3, " 31")});
  auto w = integers(4);
  rt::testing::printed_by([&] { sig::read_n_cont_vectors(w, 3); });
  EXPECT_EQ(w.k_block, 3);
  // Three lines were enough, so the fourth stays unread in the file.
  EXPECT_EQ(w.i_block, 3);
  // data_at takes the component first and the position second, both counted from 1, whereas
  // data_index and data_exind below are plain arrays counted from 0.
  EXPECT_EQ(sig::data_at(w, 1, 1), 1.0f);
  EXPECT_EQ(sig::data_at(w, 8, 1), 8.0f);
  EXPECT_EQ(sig::data_at(w, 3, 2), 13.0f);
  // The second line has only three values, so the fourth holds the integer fill, which a float
  // represents exactly.
  EXPECT_EQ(sig::data_at(w, 4, 2), -999999.0f);
  EXPECT_EQ(sig::data_at(w, 1, 3), 21.0f);
  EXPECT_EQ(w.data_index[2], "1978-03-01T10:00:00.200000Z");
  EXPECT_EQ(w.data_exind[1], rt::fit(ext54, 120));
  // Asking for the window already held reads nothing.
  sig::read_n_cont_vectors(w, 3);
  // A second read would have taken the fourth line and raised this count.
  EXPECT_EQ(w.i_block, 3);
}

TEST_F(DataWindows, GapRestartsTheWindowWithTheLineAfterIt) {
  open_lines({line_at(0, " 1"), line_at(1, " 2"), line_at(5, " 3"), line_at(6, " 4"), line_at(7, " 5")});
  auto w = integers(4);
  const std::string out = rt::testing::printed_by([&] { sig::read_n_cont_vectors(w, 3); });
  EXPECT_NE(out.find("*** data gap at  : 1978-03-01T10:00:00.500000Z"), std::string::npos) << out;
  EXPECT_EQ(w.k_block, 3);
  EXPECT_EQ(w.i_block, 5);
  EXPECT_EQ(sig::data_at(w, 1, 1), 3.0f);
  EXPECT_EQ(sig::data_at(w, 1, 3), 5.0f);
}

TEST_F(DataWindows, RefillAfterGapContinuesAtPositionTwo) {
  open_lines({line_at(0, " 1"), line_at(1, " 2"), line_at(2, " 3")});
  auto w = integers(4);
  w.k_block = 1;  // the caller holds a line at position 1
  rt::testing::printed_by([&] { sig::read_n_cont_vectors(w, 3); });
  EXPECT_EQ(w.k_block, 3);
  // Reading starts behind the position already held, so the first line of the file lands at
  // position 2 and two reads complete the window.
  EXPECT_EQ(sig::data_at(w, 1, 2), 1.0f);
  EXPECT_EQ(sig::data_at(w, 1, 3), 2.0f);
}

TEST_F(DataWindows, EndOfDataReportsTheCounts) {
  struct Case {
    std::string last_line;
    std::string report;
  };
  for (const Case& c : {Case{"", " -> int: EOF REACHED ***\n"},
                        Case{"END INDEXED_DATA", " -> int: END REACHED ***\n"}}) {
    // The second case starts again at 10:00:00.0. Without the reset the reference would still be
    // the first case's last line, and the new first line would count as a backward step.
    sig::blk_cont_state = {};
    std::vector<std::string> lines = {line_at(0, " 1"), line_at(1, " 2")};
    if (!c.last_line.empty()) lines.push_back(c.last_line);
    open_lines(lines);
    auto w = integers(4);
    w.i_win = 1;
    // Four lines are asked for but two exist, so the filler returns a partial window; callers have
    // to look at data_ended as well as at k_block.
    const std::string out = rt::testing::printed_by([&] { sig::read_n_cont_vectors(w, 4); });
    EXPECT_EQ(w.k_block, 2);
    EXPECT_TRUE(sig::data_ended(w));
    EXPECT_NE(out.find(c.report + "    at k_block=       2\n    for iblock=       2\n"
                                  "    for  i_win=       1 i=       0\n"),
              std::string::npos)
        << out;
    rt::units::close(unit);
  }
}

TEST_F(DataWindows, WindowLargerThanTheArraysIsRefused) {
  open_lines({line_at(0, " 1")});
  // Room for two positions, so a request for three must stop instead of writing past the arrays.
  auto w = integers(2);
  rt::testing::printed_by([&] { EXPECT_THROW(sig::read_n_cont_vectors(w, 3), rt::Stop); });
}

// A window never has more positions than the input file has bytes: a
// kernel far larger than the input allocates what the input could fill.
TEST(WindowPositions, NeverMoreThanTheInputFileHasBytes) {
  const rt::testing::TempDir dir("window_positions");
  dir.write("ten.txt", "0123456789");
  dir.write("empty.txt", "");
  const std::string ten = dir.file("ten.txt").string();
  struct Case {
    std::string path;
    std::int32_t n_kern;
    std::int32_t positions;
  };
  // The result is the smaller of kernel length and file size, but at least 1, as the empty file
  // shows. Where there is no file size to take, for an absent path or a directory, the kernel
  // length is returned unchanged.
  const Case cases[] = {
      {ten, 1 << 24, 10},
      {ten, 8, 8},
      {ten, 10, 10},
      {rt::fit(ten, 255), 64, 10},  // a program's path text, padded with blanks
      {dir.file("empty.txt").string(), 64, 1},
      {dir.file("absent.txt").string(), 64, 64},  // the reader reports it
      {dir.path().string(), 64, 64},
  };
  for (const Case& c : cases) EXPECT_EQ(c.positions, sig::window_positions(c.n_kern, c.path)) << c.path << " " << c.n_kern;
}

// Read as the programs read it, such a window takes every line of the input.
TEST_F(DataWindows, WindowBoundByTheInputHoldsEveryLine) {
  open_lines({line_at(0, " 1"), line_at(1, " 2"), line_at(2, " 3")});
  const std::int32_t n_kern = 1 << 24;
  auto w = integers(sig::window_positions(n_kern, path_));
  // A line takes at least its newline byte, so a bound in bytes can never be smaller than the
  // number of lines. Here three lines of 86 bytes give 258 positions.
  EXPECT_EQ(std::filesystem::file_size(path_), static_cast<std::uintmax_t>(w.n_positions));
  w.i_win = 1;
  // The request is limited in the same way; the full kernel length would exceed the positions
  // allocated and be refused.
  rt::testing::printed_by([&] { sig::read_n_cont_vectors(w, std::min(n_kern, w.n_positions)); });
  EXPECT_EQ(w.k_block, 3);
  EXPECT_TRUE(sig::data_ended(w));
}

TEST_F(DataWindows, RealReaderClearsMissingValuesAndKeepsDxDy) {
  open_lines({line_at(0, " 1.5 2.5 3.5 4.5 5.5", false), line_at(1, " 9.0 8.0", false), "END DATA"});
  auto w = reals(4);
  const std::string out = rt::testing::printed_by([&] { sig::read_n_cont_vectors(w, 4); });
  EXPECT_EQ(w.k_block, 2);
  EXPECT_EQ(sig::data_at(w, 3, 1), 3.5f);
  EXPECT_EQ(sig::data_at(w, 2, 2), 8.0f);
  // Position 2 must hold the fill value 0, not the 3.5 left over from the line before.
  EXPECT_EQ(sig::data_at(w, 3, 2), 0.0f);
  EXPECT_EQ(w.dx, 0.0f);
  EXPECT_EQ(w.dy, 0.0f);
  EXPECT_EQ(w.data_exind[0], rt::fit("", 27));
  EXPECT_NE(out.find(" -> real: END\n    at k_block=       2\n"
                     "    for  i_win=       0 i=       0\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(" real: end line on unit"), std::string::npos);
  // The line lacking values 3 to 5 is reported once, the complete one not.
  const std::string report = " -> real: bad values in line ";
  EXPECT_EQ(out.find(report + "1978-03-01T10:00:00.000000Z"), std::string::npos) << out;
  EXPECT_NE(out.find(report + "1978-03-01T10:00:00.100000Z, taken as 0\n"), std::string::npos) << out;
  // First and last occurrence coincide, so the report was printed once only.
  EXPECT_EQ(out.find(report), out.rfind(report)) << out;
}

TEST_F(DataWindows, OnlyTheRealReaderReportsLinesLackingValues) {
  struct Case {
    const sig::WindowRules* rules;
    std::string values;
    bool reported;
  };
  const std::vector<Case> cases = {
      {&real_rules, " 1 2 3", false},
      {&real_rules, " 1 2", true},
      {&real_rules, " 1 x 3", true},
      {&real_rules, "", true},
      {&integer_rules, " 1 2", false},
      {&integer_rules, " 1 x 3", false},
  };
  for (const Case& c : cases) {
    open_lines({line_at(3, c.values, false)});
    auto w = sig::make_window_state(*c.rules, 4);
    w.in_file_unit = unit;
    // Three components make a line with three values complete, which the first case relies on.
    w.ncompvec = 3;
    const std::string out = rt::testing::printed_by([&] {
      // Rule sets are told apart by address, so the cases must point at the two constants
      // themselves.
      if (c.rules == &real_rules)
        sig::r_zsf_data_block_flt(w);
      else
        sig::r_zsf_data_block_int(w);
    });
    // The whole output is compared, so the integer reader must print nothing at all for the same
    // faulty values.
    EXPECT_EQ(out, c.reported ? " -> real: bad values in line "
                                "1978-03-01T10:00:00.300000Z, taken as 0\n"
                              : "")
        << c.values;
    rt::units::close(unit);
  }
}

TEST_F(DataWindows, RealReaderSkipsContinuityTestBelowOneMillisecond) {
  // A repeated time and then a jump of 900 ms: both would be reported if the continuity test ran.
  open_lines({line_at(0, " 1 0 0 0 0", false), line_at(0, " 2 0 0 0 0", false),
              line_at(9, " 3 0 0 0 0", false)});
  auto w = reals(4);
  w.imsres = 0;
  const std::string out = rt::testing::printed_by([&] { sig::read_n_cont_vectors(w, 3); });
  EXPECT_EQ(w.k_block, 3);
  // The message appears once for three lines. List output puts one blank in front of the text,
  // which already begins with one.
  EXPECT_EQ(out, "  real: step below 1 ms\n");
}

}  // namespace
