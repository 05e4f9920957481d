// The indexed data: block lines of each class with and without index
// extension, and what the reader takes from hand-made sections.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "runtime/fixed_text.hpp"
#include "runtime/units.hpp"
#include "test_support.hpp"
#include "zsf/zsf.hpp"

namespace {

using rt::fit;
using namespace zsf;
using namespace zsf_test;

constexpr const char* index1 = "2020-02-05T15:00:01.000000Z";

struct block_case {
  const char* name;
  const char* file_class;
  const char* mission;
  const char* mode;
  const char* ext_label;
  const char* ext_format;
  std::int32_t ext_length;
  bool with_status;  // status and phase allocated and filled
  std::vector<std::string> lines;  // the block lines of the file
};

void set_header(const block_case& c) {
  zsf_set_default_init();
  mandatory_param& m = manda_param;
  m.file_class = fit(c.file_class, par_len);
  m.mission_name = fit(c.mission, par_len);
  m.experiment_mode = fit(c.mode, par_len);
  m.index_format = fit("(a27)", par_len);
  m.index_extension_label = fit(c.ext_label, par_len);
  m.index_extension_format = fit(c.ext_format, par_len);
  m.index_extension_length = c.ext_length;
  m.data_type = fit("INT", par_len);
  m.data_format = fit("(2i6)", par_len);
  m.block_number = 1;
  m.block_first_index = fit(index1, par_len);
  m.block_last_index = fit(index1, par_len);
}

void set_arrays(const block_case& c) {
  data_index.release();
  status.release();
  phase.release();
  i_data_vector.release();
  i_data_matrix.release();
  data_index.allocate(1);
  data_index(1) = index1;
  if (c.with_status) {
    status.allocate(1);
    status(1) = fit("STATUS01", status_len);
    phase.allocate(1);
    phase(1) = 123.45f;
  }
  if (std::string_view(c.file_class) == "VecTime") {
    manda_param.data_dimension = {2, 1};
    i_data_vector.allocate(2, 1);
    i_data_vector.values() = {11, -22};
  } else {
    manda_param.data_dimension = {2, 2};
    i_data_matrix.allocate(2, 2, 1);
    i_data_matrix.values() = {1, 2, 3, 4};
  }
}

std::vector<std::string> block_lines_of(const std::string& path) {
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& l : rt::testing::lines_of(rt::testing::read_file(path))) {
    if (l == "END INDEXED_DATA") break;
    if (in) out.push_back(l);
    if (l == "START INDEXED_DATA") in = true;
  }
  return out;
}

TEST(ZsfIndexedBlocks, WrittenLinesReadBack) {
  const std::string ix = index1;
  const std::string st = "STATUS01";
  const block_case cases[] = {
      {"vectime_plain", "VecTime", "CLUSTER", "", "No", "none", 0, false, {ix + "    11   -22"}},
      {"vectime_status_and_phase", "VecTime", "CLUSTER", "", "Status and Phase", "(a46,1x,f7.2)", 54, true,
       {ix + "," + st + std::string(38, ' ') + ", 123.45,    11   -22"}},
      {"vectime_positions_phase_without_label", "VecTime", "GEOS", "POSITIONS", "Status", "(a8,1x,f7.2)", 16, true,
       {ix + "," + st + ", 123.45,    11   -22"}},
      {"vectime_status_only", "VecTime", "GEOS", "", "Status", "(a8)", 8, true, {ix + "," + st + ",    11   -22"}},
      {"waveform_none_with_status_allocated", "WaveForm", "CLUSTER", "", "Status and Phase", "none", 0, true,
       {ix, "     1     2", "     3     4"}},
      {"waveform_status_not_allocated", "WaveForm", "CLUSTER", "", "Status", "(a8)", 0, false,
       {ix, "     1     2", "     3     4"}},
      {"waveform_status_without_phase", "WaveForm", "CLUSTER", "", "Status", "(a8,1x,f7.2)", 8, true,
       {ix + " " + st, "     1     2", "     3     4"}},
      {"waveform_status_and_phase", "WaveForm", "CLUSTER", "", "Phase", "(a8,1x,f7.2)", 16, true,
       {ix + " " + st + "  123.45", "     1     2", "     3     4"}},
  };
  const rt::testing::FixedClockScope clock(stamp_time);
  for (const block_case& c : cases) {
    SCOPED_TRACE(c.name);
    set_header(c);
    set_arrays(c);
    const std::string path = temp_path(std::string("blocks_") + c.name + ".zsf");
    rt::testing::printed_by([&] { zsf_w_file(1, path); });
    EXPECT_EQ(c.lines, block_lines_of(path));

    const std::string log = rt::testing::printed_by([&] { zsf_r_file(1, path); });
    EXPECT_NE(std::string::npos, log.find("     no blank line aftet START INDEXED_DATA, OK\n")) << log;
    EXPECT_EQ(fit(index1, index_len), data_index(1));
    const bool vector = std::string_view(c.file_class) == "VecTime";
    if (vector) {
      EXPECT_EQ((std::vector<std::int32_t>{11, -22}), i_data_vector.values());
    } else {
      EXPECT_EQ((std::vector<std::int32_t>{1, 2, 3, 4}), i_data_matrix.values());
    }
    if (c.ext_length == 0) {
      EXPECT_EQ(std::string(status_len, ' '), status(1));
      EXPECT_EQ(-999.99f, phase(1));
    } else {
      EXPECT_EQ(fit(st, status_len), status(1));
    }
  }
}

// Hand-made VecTime sections (INT, DATA_DIMENSION 2, no extension).
struct section_case {
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::string> index;  // data_index read
  std::vector<std::int32_t> values;
  std::string note;  // a console line printed
};

std::string file_with_section(const std::string& name, const std::vector<std::string>& lines, std::int32_t blocks,
                              const std::string& first, const std::string& last) {
  zsf_set_default_init();
  mandatory_param& m = manda_param;
  m.file_class = fit("VecTime", par_len);
  m.index_format = fit("(a27)", par_len);
  m.index_extension_format = fit("none", par_len);
  m.data_type = fit("INT", par_len);
  m.data_format = fit("(2i6)", par_len);
  m.data_dimension = {2, 1};
  m.block_number = blocks;
  m.block_first_index = fit(first, par_len);
  m.block_last_index = fit(last, par_len);
  const std::string path = temp_path("section_" + name + ".zsf");
  rt::testing::printed_by([&] {
    zsf_w_metadata(1, path);
    zsf_w_const_data(1);
    rt::units::write_line(1, "START INDEXED_DATA");
    for (const std::string& l : lines) rt::units::write_line(1, l);
    zsf_w_tail(1);
  });
  return path;
}

TEST(ZsfIndexedReader, IndexCutAtTheFirstLinesZ) {
  const section_case cases[] = {
      {"blank_lines_skipped",
       {"", "   ", "2020-02-05T15:00:01Z 1 2", "2020-02-05T15:00:02Z 3 4"},
       {"2020-02-05T15:00:01Z", "2020-02-05T15:00:02Z"},
       {1, 2, 3, 4},
       "     blank line founf after START INDEXED_DATA, ignored"},
      {"values_after_the_dimension_ignored",
       {"2020-02-05T15:00:01Z 1 2 99 x", "2020-02-05T15:00:02Z 3 4 5"},
       {"2020-02-05T15:00:01Z", "2020-02-05T15:00:02Z"},
       {1, 2, 3, 4},
       "     position of \"Z\" separator in index :          20"},
      {"later_index_cut_at_the_first_z",
       {"2020-02-05T15:00:01.5Z 1 2", "2020-02-05T15:00:02Z    3 4"},
       {"2020-02-05T15:00:01.5Z", "2020-02-05T15:00:02Z  "},
       {1, 2, 3, 4},
       "     data(index(1)  =2020-02-05T15:00:01.5Z"},
  };
  const rt::testing::FixedClockScope clock(stamp_time);
  for (const section_case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = file_with_section(c.name, c.lines, 2, c.index.front(), c.index.back());
    const std::string log = rt::testing::printed_by([&] { zsf_r_file(1, path); });
    EXPECT_EQ(fit(c.index[0], index_len), data_index(1));
    EXPECT_EQ(fit(c.index[1], index_len), data_index(2));
    EXPECT_EQ(c.values, i_data_vector.values());
    EXPECT_NE(std::string::npos, log.find(c.note + "\n")) << log;
  }
}

// The data read error shows the rest of the line without its trailing blanks.
TEST(ZsfIndexedReader, DataReadErrorShowsTheValuesText) {
  const rt::testing::FixedClockScope clock(stamp_time);
  const std::string path =
      file_with_section("bad_value", {"2020-02-05T15:00:01Z 1 2", "2020-02-05T15:00:02Z 3 y"}, 2,
                        "2020-02-05T15:00:01Z", "2020-02-05T15:00:02Z");
  const rt::testing::Outcome r = rt::testing::capture([&] { zsf_r_file(1, path); });
  EXPECT_EQ("lib_rw_zsf.o/zsf_R_indexed_data : *** ERROR !! Program aborted !", r.stop_text());
  EXPECT_NE(std::string::npos, r.out.find("\n     ligne(ipos2:255)=3 y\n *** error ZSF_R_indexed_data\n")) << r.out;
}

// A value too wide for DATA_FORMAT is written as asterisks; reading it back
// is the data read error of its block.
TEST(ZsfIndexedReader, ValueWrittenAsAsterisksStopsTheReader) {
  const rt::testing::FixedClockScope clock(stamp_time);
  const block_case c{"asterisks", "VecTime", "CLUSTER", "", "No", "none", 0, false, {}};
  set_header(c);
  set_arrays(c);
  i_data_vector(2, 1) = 1234567;
  const std::string path = temp_path("asterisks.zsf");
  rt::testing::printed_by([&] { zsf_w_file(1, path); });
  EXPECT_EQ((std::vector<std::string>{std::string(index1) + "    11******"}), block_lines_of(path));
  const rt::testing::Outcome r = rt::testing::capture([&] { zsf_r_file(1, path); });
  EXPECT_EQ("lib_rw_zsf.o/zsf_R_indexed_data : *** ERROR !! Program aborted !", r.stop_text());
  EXPECT_NE(std::string::npos, r.out.find("     error reading file at block #            1\n")) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("     ligne(ipos2:255)=   11******\n")) << r.out;
}

// A file without extension reads every status as blanks, however it is
// accessed, while the second-file twins stay untouched.
TEST(ZsfIndexedReader, StatusBlankWithoutExtensionTwinsUntouched) {
  const rt::testing::FixedClockScope clock(stamp_time);
  status2.release();
  const std::string path = file_with_section("no_extension", {"2020-02-05T15:00:01Z 1 2"}, 1,
                                             "2020-02-05T15:00:01Z", "2020-02-05T15:00:01Z");
  rt::testing::printed_by([&] { zsf_r_file(1, path); });
  const data_array<std::string>& read_only = status;
  EXPECT_EQ(std::string(status_len, ' '), read_only(1));
  EXPECT_EQ(std::string(status_len, ' '), status(1));
  EXPECT_EQ(1u, status.values().size());
  EXPECT_EQ(std::string(status_len, ' '), status.values()[0]);
  EXPECT_FALSE(status2.allocated());
  EXPECT_FALSE(data_index2.allocated());
}

}  // namespace

namespace {

// Blank texts of a text array read as blanks through every access; an
// element is stored when it is written.
TEST(ZsfDataArrays, BlankTextsStoredOnDemand) {
  data_array<std::string> a;
  ASSERT_TRUE(a.allocate(3));
  a.fill_blank(4);
  const data_array<std::string>& seen = a;
  EXPECT_EQ("    ", seen(2));
  EXPECT_EQ("    ", a(2));
  a(3) = "ab  ";
  const data_array<std::string> copy = a;
  EXPECT_EQ("    ", copy(1));
  EXPECT_EQ("ab  ", copy(3));
  EXPECT_EQ((std::vector<std::string>{"    ", "    ", "ab  "}), copy.values());
  EXPECT_EQ(1u, a.block(1).size());
  EXPECT_EQ("    ", a.block(1)[0]);
  a.fill("x");
  EXPECT_EQ("x", seen(1));
  a.fill_blank(2);
  a.release();
  ASSERT_TRUE(a.allocate(1));
  EXPECT_EQ("", seen(1));  // a fresh allocation holds empty texts
}

}  // namespace

namespace {

std::string with_line(std::string text, std::string_view start, std::string_view replacement) {
  const std::size_t p = text.find(start);
  EXPECT_NE(std::string::npos, p) << start;
  if (p == std::string::npos) return text;
  text.replace(p, text.find('\n', p) - p, replacement);
  return text;
}

// A short file whose header announces far more blocks than its lines hold:
// the reader stores only the blocks it meets (the five block lines, then the
// closing lines read as blocks), then stops on the first it cannot read.
TEST(ZsfIndexedReader, ShortFileAnnouncingManyBlocksStoresOnlyWhatItHolds) {
  struct announced {
    const char* name;
    std::int32_t dimension;
    std::int32_t blocks;  // 0: as many as the file has bytes
    std::size_t stored;
    const char* report;
    std::size_t room;  // most blocks the section's bytes can hold: one byte each without values
  };
  const announced cases[] = {
      {"no_values_blocks_as_bytes", 0, 0, 8, "           EOF encountered at # bloc            9\n", 400},
      {"two_values", 2, 1000, 6, "     error reading file at block #            6\n", 20}};
  const rt::testing::FixedClockScope clock(stamp_time);
  for (const announced& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines;
    for (int k = 1; k <= 5; ++k) lines.push_back("2020-02-05T15:00:0" + std::to_string(k) + "Z 1 2");
    const std::string path = file_with_section(c.name, lines, 5, "2020-02-05T15:00:01Z", "2020-02-05T15:00:05Z");
    std::string text = rt::testing::read_file(path);
    text = with_line(text, "PAR DATA_DIMENSION", "PAR DATA_DIMENSION            (INT): " + std::to_string(c.dimension));
    const std::int32_t blocks = c.blocks != 0 ? c.blocks : static_cast<std::int32_t>(text.size());
    text = with_line(text, "PAR BLOCK_NUMBER", "PAR BLOCK_NUMBER              (INT): " + std::to_string(blocks));
    rt::testing::write_file(path, text);
    const rt::testing::Outcome r = rt::testing::capture([&] { zsf_r_file(1, path); });
    EXPECT_EQ("lib_rw_zsf.o/zsf_R_indexed_data : *** ERROR !! Program aborted !", r.stop_text());
    EXPECT_NE(std::string::npos, r.out.find(c.report)) << r.out;
    EXPECT_EQ(blocks, data_index.extent(1));
    EXPECT_EQ(c.stored, data_index.size());
    EXPECT_EQ(c.stored * static_cast<std::size_t>(c.dimension), i_data_vector.size());
    EXPECT_EQ(c.stored, phase.size());
    // Room was kept for what the section's lines can hold, not for the header's count.
    EXPECT_LT(data_index.values().capacity(), c.room);
    std::filesystem::remove(path);
  }
}

// Blocks of a byte or two (no index, no values) would need a hundred times
// the file's size in arrays: such a file is refused before any allocation.
TEST(ZsfIndexedReader, BlocksTooSmallForTheirArraysAreRefused) {
  const rt::testing::FixedClockScope clock(stamp_time);
  const std::vector<std::string> lines(700001, "x");
  const std::string path = file_with_section("tiny_blocks", lines, 700001, "", "");
  rt::testing::write_file(path, with_line(rt::testing::read_file(path), "PAR DATA_TYPE", "PAR DATA_TYPE                 (STR): none"));
  const rt::testing::Outcome r = rt::testing::capture([&] { zsf_r_file(1, path); });
  EXPECT_EQ("lib_rw_zsf.o/zsf_R_indexed_data : *** ERROR !! Program aborted !", r.stop_text());
  EXPECT_NE(std::string::npos,
            r.out.find("     the arrays for that many blocks would take more than 8 times the size of the file in memory\n"))
      << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
  EXPECT_EQ(std::string::npos, r.out.find("allocate arrays for data"));
  std::filesystem::remove(path);
}

// A repeat count fills millions of values from a few characters: a block of
// three million values, in a file of 3 MB, would need 24 bytes of read
// target for each of them.
TEST(ZsfIndexedReader, BlockOfMillionsOfValuesBeyondTheFileSizeIsRefused) {
  const rt::testing::FixedClockScope clock(stamp_time);
  std::vector<std::string> lines = {"2020-02-05T15:00:01Z 3000000*1"};
  lines.resize(100000, std::string(30, 'x'));
  const std::string path = file_with_section("million_values", lines, 1, "2020-02-05T15:00:01Z", "2020-02-05T15:00:01Z");
  rt::testing::write_file(path, with_line(rt::testing::read_file(path), "PAR DATA_DIMENSION", "PAR DATA_DIMENSION            (INT): 3000000"));
  const rt::testing::Outcome r = rt::testing::capture([&] { zsf_r_file(1, path); });
  EXPECT_EQ("lib_rw_zsf.o/zsf_R_indexed_data : *** ERROR !! Program aborted !", r.stop_text());
  EXPECT_NE(std::string::npos,
            r.out.find("     the arrays for that many blocks would take more than 8 times the size of the file in memory\n"))
      << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
  std::filesystem::remove(path);
}

}  // namespace

namespace {

// An array allocated without elements holds its extents; its blocks are
// stored as it grows, and an element not stored yet stops like an index
// outside the extents.
TEST(ZsfDataArrays, UnfilledArraysStoreBlocksAsTheyGrow) {
  const std::string out_of_range = "*** lib_rw_zsf: data array index out of range ***";
  data_array<float> a;
  ASSERT_TRUE(a.allocate_unfilled(3, 1000, 10));
  EXPECT_EQ(1000, a.extent(2));
  EXPECT_EQ(0u, a.size());
  EXPECT_EQ(out_of_range, rt::testing::capture([&] { a(1, 1) = 1.0f; }).stop_text());
  a.grow_to(2);
  EXPECT_EQ(6u, a.size());
  a(3, 2) = 5.0f;
  EXPECT_EQ(0.0f, a(1, 1));
  EXPECT_EQ(3u, a.block(2).size());
  EXPECT_EQ(out_of_range, rt::testing::capture([&] { a.block(3); }).stop_text());
  a.grow_to(5000);  // never past the extents
  EXPECT_EQ(3000u, a.size());

  data_array<std::string> texts;
  ASSERT_TRUE(texts.allocate_unfilled(4, 0));
  texts.fill_blank(5);
  texts.grow_to(1);
  EXPECT_EQ("     ", std::as_const(texts)(1));
  EXPECT_EQ(out_of_range, rt::testing::capture([&] { texts(2); }).stop_text());
  EXPECT_FALSE(texts.allocate_unfilled(-1, 0));
  EXPECT_FALSE(texts.allocated());
}

}  // namespace
