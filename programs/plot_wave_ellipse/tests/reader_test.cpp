// The result-file readers on small files: header fields, the fixed-layout
// time line, the six blocks, where the file may end and where it may not.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "programs/plot_wave_ellipse/plot_wave_ellipse.hpp"
#include "programs/plot_wave_ellipse/tests/ellipso_fixture.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/testing/test_kit.hpp"
#include "runtime/units.hpp"

namespace {

using namespace plot_wave_ellipse;
using plot_wave_ellipse_test::ResultFile;
using rt::testing::TempDir;

// Opens the text as the result file on its unit.
void open_text(const TempDir& dir, const std::string& text) {
  rt::testing::write_file(dir.file("r.resu"), text);
  ASSERT_TRUE(rt::units::open_read(result_unit, dir.file("r.resu").string()));
}

struct Read {
  EllipsoHeader h;
  EllipsoData d;
  rt::testing::Outcome outcome;
};

Read read_all(const std::string& text) {
  TempDir dir("ellipso_reader");
  open_text(dir, text);
  Read r;
  r.outcome = rt::testing::capture([&] {
    rheaellipso(r.h);
    allocate_data(r.d, r.h.nbseq, r.h.nbp / 2);
    rdatellipso(r.d, r.h.nbseq, r.h.nbp / 2);
  });
  rt::units::close(result_unit);
  return r;
}

TEST(EllipsoReader, HeaderFields) {
  ResultFile f;
  f.isat = "-2";
  const Read r = read_all(plot_wave_ellipse_test::text(f));
  ASSERT_FALSE(r.outcome.stopped()) << r.outcome.stop_text();
  const EllipsoHeader& h = r.h;
  EXPECT_EQ(h.idset, 12);
  EXPECT_EQ(rt::trim_right(h.fultit), "Polarisation of the test wave");
  EXPECT_EQ(h.fultit.size(), 120u);
  EXPECT_EQ(rt::trim_right(h.projet), "CLUSTER");
  EXPECT_EQ(h.sid, "C3   ");
  EXPECT_EQ(h.isat, -2);
  EXPECT_EQ(h.bitr, "NBR");
  EXPECT_EQ(h.nbp, 8);
  EXPECT_FLOAT_EQ(h.f1, 0.5f);
  EXPECT_FLOAT_EQ(h.f2, 12.5f);
  EXPECT_EQ(h.nbseq, 4);
  EXPECT_FLOAT_EQ(h.fe, 25.0f);
  EXPECT_FLOAT_EQ(h.sdec, -60.0f);
  EXPECT_EQ(h.jul00, 7340);
  EXPECT_EQ(h.ijoud, 5);
  EXPECT_EQ(h.imoid, 2);
  EXPECT_EQ(h.iand, 2020);
}

struct TimeCase {
  const char* line;
  std::int32_t ih, im, is, ims;
};

TEST(EllipsoReader, TimeLineColumns) {
  const std::vector<TimeCase> cases = {
      {" 12 30  5 250", 12, 30, 5, 250},
      {" 12 30    250", 12, 30, 0, 250},
      {"1 2 3 4 5 6 7", 12, 3, 45, 67},  // blanks inside a field are left out
      {"", 0, 0, 0, 0},
      {"  1  2  3   4 and more", 1, 2, 3, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ResultFile f;
    f.time_line = c.line;
    const Read r = read_all(plot_wave_ellipse_test::text(f));
    ASSERT_FALSE(r.outcome.stopped()) << r.outcome.stop_text();
    EXPECT_EQ(r.h.ih, c.ih);
    EXPECT_EQ(r.h.im, c.im);
    EXPECT_EQ(r.h.is, c.is);
    EXPECT_EQ(r.h.ims, c.ims);
  }
}

TEST(EllipsoReader, BlocksIntoMatrices) {
  ResultFile f;
  f.times[3] = "2020-02-05T12:03:00.000000Z and a remark";
  const Read r = read_all(plot_wave_ellipse_test::text(f));
  ASSERT_FALSE(r.outcome.stopped()) << r.outcome.stop_text();
  for (int b = 1; b <= nblocks; ++b)
    for (int j = 1; j <= 4; ++j)
      for (int k = 1; k <= 4; ++k)
        EXPECT_FLOAT_EQ(r.d.speb[static_cast<std::size_t>(b - 1)].at(j, k), static_cast<float>(f.value(b, j, k)))
            << b << " " << j << " " << k;
  EXPECT_EQ(r.d.datiso[3], "2020-02-05T12:03:00.000000Z");
  EXPECT_EQ(rt::trim_right(r.d.tspea[2]), "Theta k a");
  EXPECT_EQ(rt::trim_right(r.d.tspeb[5]), "block 6");
  EXPECT_FLOAT_EQ(r.d.dt[5], 4.0f);
  EXPECT_FLOAT_EQ(r.d.df[5], 1.0f);
}

TEST(EllipsoReader, ValueLineWithTwoNumbersGivesTheFirst) {
  ResultFile f;
  std::string text = plot_wave_ellipse_test::text(f);
  const std::string first_value = "1.000000e-03\n";
  const std::size_t at = text.find(first_value);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, first_value.size(), "7.5 99.\n");
  const Read r = read_all(text);
  ASSERT_FALSE(r.outcome.stopped()) << r.outcome.stop_text();
  EXPECT_FLOAT_EQ(r.d.speb[0].at(1, 1), 7.5f);
  EXPECT_FLOAT_EQ(r.d.speb[0].at(1, 2), 2e-3f);
}

TEST(EllipsoReader, FileEndingAfterBlockThree) {
  ResultFile f;
  f.blocks = 3;
  const Read r = read_all(plot_wave_ellipse_test::text(f));
  ASSERT_FALSE(r.outcome.stopped()) << r.outcome.stop_text();
  EXPECT_EQ(rt::testing::count_of(r.outcome.out, " block "), 3);
  EXPECT_FLOAT_EQ(r.d.speb[2].at(4, 4), 160.0f);
  for (std::size_t b = 3; b < nblocks; ++b) {
    EXPECT_EQ(r.d.tspea[b], std::string(64, ' '));
    EXPECT_EQ(r.d.tspeb[b], std::string(64, ' '));
    EXPECT_EQ(r.d.df[b], 0.0f);
    for (float v : r.d.speb[b].v) EXPECT_EQ(v, 0.0f);
  }
}

// The file cut after a given line of block 2 (its separator is line 1).
struct EndCase {
  int lines_of_block_two;
  bool failure;
};

TEST(EllipsoReader, WhereBlockTwoMayEnd) {
  const std::vector<EndCase> cases = {{0, false}, {1, false}, {2, false}, {3, true}, {7, true}, {11, true}, {14, true}};
  ResultFile f;
  f.blocks = 1;
  const std::string one_block = plot_wave_ellipse_test::text(f);
  f.blocks = 2;
  const std::string two_blocks = plot_wave_ellipse_test::text(f);
  const std::vector<std::string> extra = rt::testing::lines_of(two_blocks.substr(one_block.size()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines_of_block_two);
    std::string text = one_block;
    for (int i = 0; i < c.lines_of_block_two; ++i) text += extra[static_cast<std::size_t>(i)] + "\n";
    const Read r = read_all(text);
    if (c.failure) {
      ASSERT_TRUE(r.outcome.stopped());
      EXPECT_EQ(r.outcome.stop->kind, rt::StopKind::io_failure);
    } else {
      EXPECT_FALSE(r.outcome.stopped()) << r.outcome.stop_text();
      EXPECT_EQ(r.d.tspea[1], std::string(64, ' '));
    }
  }
}

// Bytes the run holds for the rows of the six matrices, datiso and the
// record hours.
std::size_t row_bytes(const Run& run) {
  std::size_t n = run.d.datiso.capacity() * sizeof(std::string) + run.time.capacity() * sizeof(float);
  for (const std::string& t : run.d.datiso) n += t.capacity();
  for (const Matrix& m : run.d.speb) n += m.v.capacity() * sizeof(float);
  return n;
}

struct Sizing {
  const char* name;
  std::string text;
  std::optional<rt::StopKind> stop;
  std::string said;        // for a stop: in its output or its text
  std::size_t most_bytes;  // the room the rows may take at most
};

// A file announcing 2^20 records of one frequency, with `blocks` blocks of
// `rows` records each, whose counts line gives `counts`.
std::string announcing_a_million(int blocks, int rows, const std::string& counts) {
  ResultFile f;
  f.nbp = "2";
  f.nbseq = "1048576";
  f.nbfre_count = 1;
  f.nbseq_count = rows;
  f.blocks = blocks;
  std::string text = plot_wave_ellipse_test::text(f);
  const std::string line = "# nt nf\n" + std::to_string(rows) + " 1\n";
  if (const std::size_t at = text.find(line); at != std::string::npos)
    text.replace(at, line.size(), "# nt nf\n" + counts + "\n");
  return text;
}

// The matrices and datiso take the room of the rows the file holds, not of
// the rows its header announces: a header announcing 2^20 records of one
// frequency (some 110 MB of rows) in a file of a few hundred bytes ends on
// its usual stop having taken next to nothing.
TEST(EllipsoReader, RowsTakeTheRoomOfWhatTheFileHolds) {
  const std::vector<Sizing> cases = {
      {"a whole file", plot_wave_ellipse_test::text(ResultFile{}), std::nullopt, "", 1 << 20},
      {"a header announcing 2^20 records, no block", announcing_a_million(0, 2, ""), rt::StopKind::error,
       " *** the frequency step df of block 1 must be above 0", 4096},
      {"a block announcing 2^20 records, two given", announcing_a_million(1, 2, "1048576 1"),
       rt::StopKind::io_failure, "end of file in a time line of block 1", 4096},
  };
  for (const Sizing& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("ellipso_reader");
    rt::testing::write_file(dir.file("r.resu"), c.text);
    plot_wave_ellipse::Run run;
    run.datafile = rt::fit(dir.file("r.resu").string(), 255);
    const rt::testing::Outcome outcome = rt::testing::capture([&] { read_result_file(run); });
    ASSERT_EQ(outcome.stopped(), c.stop.has_value()) << outcome.stop_text() << outcome.out;
    if (c.stop) {
      EXPECT_EQ(outcome.stop->kind, *c.stop) << outcome.stop_text();
      EXPECT_NE((outcome.out + outcome.stop_text()).find(c.said), std::string::npos) << outcome.stop_text();
    } else {
      // Every block read whole, at the header's sizes.
      EXPECT_EQ(run.d.datiso.size(), 4u);
      EXPECT_EQ(run.time.size(), 4u);
      for (const Matrix& m : run.d.speb) EXPECT_EQ(m.v.size(), 16u);
      EXPECT_FLOAT_EQ(run.d.speb[5].at(4, 1), 240.0f);
    }
    EXPECT_LE(row_bytes(run), c.most_bytes);
  }
}

TEST(EllipsoReader, HeaderProblems) {
  EllipsoHeader h;
  h.nbp = 8;
  h.nbseq = 4;
  h.fe = 25.0f;
  EXPECT_EQ(header_problem(h, 1000), "");
  h.nbseq = 1 << 20;  // 4 x 2^20 values need 8 MB of value lines
  EXPECT_EQ(header_problem(h, 8u << 20), "");
  EXPECT_EQ(header_problem(h, 1000), "*** nbseq x nbp/2 = 4194304 values per block: more than the file holds");
  h.nbseq = 2147483647;
  h.nbp = 2147483647;  // no 32-bit product
  EXPECT_EQ(header_problem(h, 1000),
            "*** nbseq x nbp/2 = 2305843005992468481 values per block: more than the file holds");
  h.nbseq = -1;
  EXPECT_EQ(header_problem(h, 1000), "*** nbseq=-1: the number of sequences cannot be negative");
  h.nbseq = 4;
  h.nbp = 1;
  EXPECT_EQ(header_problem(h, 1000), "*** nbp=1: at least 2 points are needed");
  h.nbp = 8;
  for (float fe : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    h.fe = fe;
    EXPECT_EQ(header_problem(h, 1000), "*** the sampling frequency must be above 0");
  }
}

}  // namespace
