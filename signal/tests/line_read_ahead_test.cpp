// The read-ahead of a window reader's input: the same lines as the unit
// gives them, the same values and times as the reader would read, and the
// same windows, messages and counts with it as without it.
#include "signal/line_read_ahead.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "runtime/fixed_text.hpp"
#include "runtime/plain_values.hpp"
#include "runtime/testing/test_kit.hpp"
#include "runtime/units.hpp"
#include "signal/data_windows.hpp"
#include "signal/signal_lib.hpp"
#include "time/timelib.hpp"

namespace {

constexpr int unit = 43;
constexpr int other_unit = 44;

class LineReadAhead : public ::testing::Test {
 protected:
  void SetUp() override { sig::blk_cont_state = {}; }
  void TearDown() override {
    rt::units::close(unit);
    rt::units::close(other_unit);
    std::remove(path_.c_str());
    std::remove((path_ + ".copy").c_str());
  }
  // Writes `text` as it stands and opens it on `unit`.
  void open_text(const std::string& text) {
    path_ = "line_read_ahead_test_" + std::to_string(::getpid()) + ".txt";
    std::ofstream(path_, std::ios::binary) << text;
    ASSERT_TRUE(rt::units::open_read(unit, path_));
  }
  std::string path_;
};

std::string stamp(int tenths) {
  char text[40];
  std::snprintf(text, sizeof text, "2001-02-03T04:%02d:%02d.%d00000Z", tenths / 600, tenths / 10 % 60, tenths % 10);
  return text;
}

TEST_F(LineReadAhead, GivesTheLinesValuesAndTimesOfTheReader) {
  std::string text;
  // More lines than three batches, then the odd ones; the file ends
  // without a newline.
  for (int k = 0; k < 7000; ++k) text += stamp(k) + "  " + std::to_string(k) + ".25 -1.5E-03 2e1\n";
  text += stamp(7000) + "  1 2 3\r\n";                          // carriage return
  text += stamp(7001) + "  1,2 3\n";                            // comma: not plain
  text += std::string("2001-02-03T04:11:40.1Z ") + '\0' + " 1\n";  // NUL in the line
  text += "\n";                                                   // empty line
  text += stamp(7003) + std::string(240, ' ') + " 4 5 6\n";     // values past column 255
  text += "2001-02-03T04:11: 0.3Z 1 2 3\n";                     // blank in the seconds
  text += "END INDEXED_DATA\n";
  text += "no index at all 1 2 3";
  open_text(text);
  std::ofstream(path_ + ".copy", std::ios::binary) << text;
  ASSERT_TRUE(rt::units::open_read(other_unit, path_ + ".copy"));

  sig::LineReadAhead ahead(other_unit, 0, 3);
  std::string_view expected, got;
  const sig::ReadAheadLine* info = nullptr;
  std::size_t lines = 0;
  while (rt::units::read_line_view(unit, expected)) {
    const std::string want(expected);
    ASSERT_TRUE(ahead.next(got, info)) << "line " << lines;
    ASSERT_EQ(got, want) << "line " << lines;
    std::array<float, 3> values{};
    std::string_view values_text;
    const bool plain = sig::line_values(want, 0, values_text) && rt::read_plain_values(values_text, values);
    ASSERT_EQ(info->plain, plain) << want;
    if (plain) {
      EXPECT_TRUE(std::equal(values.begin(), values.end(), info->values.begin())) << want;
    }
    if (info->time_plain) {
      std::array<std::int32_t, 8> f{};
      timelib::decode_datiso(rt::fit(want.substr(0, want.find('Z') + 1), 27), f[0], f[1], f[2], f[3], f[4], f[5],
                             f[6], f[7]);
      EXPECT_EQ(info->time, f) << want;
    }
    ++lines;
  }
  EXPECT_EQ(lines, 7008u);
  EXPECT_FALSE(ahead.next(got, info));
  EXPECT_FALSE(ahead.next(got, info));
}

TEST_F(LineReadAhead, EndsAtOnceWhenLeftEarly) {
  std::string text;
  for (int k = 0; k < 20000; ++k) text += stamp(k) + " 1 2 3\n";
  open_text(text);
  sig::LineReadAhead ahead(unit, 0, 3);
  std::string_view line;
  const sig::ReadAheadLine* info = nullptr;
  ASSERT_TRUE(ahead.next(line, info));
  EXPECT_EQ(line, stamp(0) + " 1 2 3");
}  // the destructor stops the reading thread, which waits for room

// Windows over lines with a gap, a backward time, bad values, an odd index
// time and an END line: what the reader prints and keeps is the same with
// and without the read-ahead.
TEST_F(LineReadAhead, WindowsAreTheSameWithAndWithoutIt) {
  constexpr sig::WindowRules rules{
      .values = sig::WindowRules::Values::reals,
      .ext_index_length = 27,
      .fill_value = 0,
      .eof_warning = "eof on unit ",
      .end_line_warning = "end line on unit ",
      .no_z_stop = "no Z",
      .end_report = " -> ",
      .end_report_names_line = true,
      .unreadable_values = " -> bad values in line ",
      .no_continuity_test = " step below 1 ms",
  };
  std::string text;
  for (int k = 0; k < 3000; ++k) {
    const int t = k < 1000 ? k : (k < 2000 ? k + 7 : k - 3);  // a gap, then a step back
    text += stamp(t) + (k % 97 == 5 ? " 1 x 3\n" : "  " + std::to_string(k % 13) + ".5 -2 3e-2\n");
  }
  text += "2001-02-03T04:05: 0.3Z 1 2 3\nEND INDEXED_DATA\n";
  open_text(text);

  struct Result {
    std::string printed;
    std::vector<float> data;
    std::vector<std::string> index;
    std::int32_t k_block = 0, i_block = 0;
  };
  const auto read_windows = [&](bool with_read_ahead) {
    rt::units::rewind(unit);
    sig::blk_cont_state = {};
    auto w = sig::make_window_state(rules, 64);
    w.in_file_unit = unit;
    w.ncompvec = 3;
    w.imsres = 100;
    Result r;
    r.printed = rt::testing::printed_by([&] {
      std::unique_ptr<sig::LineReadAhead> ahead;
      if (with_read_ahead) {
        ahead = std::make_unique<sig::LineReadAhead>(unit, 0, 3);
        w.read_ahead = ahead.get();
      }
      for (w.i_win = 1; !sig::data_ended(w); ++w.i_win) {
        w.k_block = 0;
        sig::read_n_cont_vectors(w, 64);
        r.data.insert(r.data.end(), w.data_vec.begin(), w.data_vec.end());
        r.index.insert(r.index.end(), w.data_index.begin(), w.data_index.end());
      }
      w.read_ahead = nullptr;
    });
    r.k_block = w.k_block;
    r.i_block = w.i_block;
    return r;
  };
  const Result plain = read_windows(false);
  const Result ahead = read_windows(true);
  EXPECT_NE(plain.printed.find("*** data gap at"), std::string::npos) << plain.printed;
  EXPECT_NE(plain.printed.find("*** backward time at"), std::string::npos) << plain.printed;
  EXPECT_NE(plain.printed.find(" -> bad values in line"), std::string::npos) << plain.printed;
  EXPECT_EQ(ahead.printed, plain.printed);
  EXPECT_EQ(ahead.data, plain.data);
  EXPECT_EQ(ahead.index, plain.index);
  EXPECT_EQ(ahead.k_block, plain.k_block);
  EXPECT_EQ(ahead.i_block, plain.i_block);
}

}  // namespace
