// The fixture writer: what it writes reads back through the ZSF reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/fixed_text.hpp"
#include "runtime/testing/program_run.hpp"
#include "runtime/testing/test_kit.hpp"
#include "zsf/testing/zsf_fixture.hpp"
#include "zsf/zsf.hpp"

namespace {

// Builds small ZSF files from in-memory descriptions, writes them to a temporary directory and
// checks what arrives on the other side. The reader returns nothing to the tests: it leaves header
// and data in the zsf globals, so a file must be read back before those are inspected. The
// remaining tests look at the raw file text, at the globals after the header step alone, or at the
// process stopping on a refused file.
void read_back(const std::string& path) {
  const auto outcome = rt::testing::capture([&] { zsf::zsf_r_file(1, path); });
  // A fatal assertion returns from this helper only, so the calling test still runs its own
  // expectations afterwards.
  ASSERT_FALSE(outcome.stopped()) << outcome.stop_text() << "\n" << outcome.out;
}

TEST(ZsfFixture, VecTimeFilesReadBack) {
  rt::testing::TempDir dir("zsf_fixture");
  zsf_fixture::VecTimeFile f;
  // Four steps of 0.75 s cross midnight: 58.5 s + 3 * 0.75 s = 60.75 s, hence the next day's date
  // expected for block 4.
  f.index = zsf_fixture::index_series("2020-02-05T23:59:58.500000Z", 0.75, 4);
  f.values = {{1, 2, 3}, {-4.5, 5, 6}, {7, 8, 9}, {1e-3, 0, -2e5}};
  f.header.sub_title = "a (sub) \\ title";
  // Both variants use the same path, so the integer pass replaces the file of the first pass.
  for (const auto& file : {f, zsf_fixture::as_integers(f)}) {
    const std::string path = dir.file("f.zsf").string();
    zsf_fixture::write_vectime(path, file);
    read_back(path);
    EXPECT_EQ(zsf::manda_param.block_number, 4);
    EXPECT_EQ(zsf::data_index(4), "2020-02-06T00:00:00.750000Z");
    // Header texts are held blank-padded to 120 characters, so the expected text is padded
    // likewise before comparing.
    EXPECT_EQ(zsf::optio_param.sub_title, rt::fit("a (sub) \\ title", 120));
    if (file.header.data_type == "INT") {
      EXPECT_EQ(zsf::i_data_vector(1, 2), -5);  // -4.5 rounded half away from zero
    } else {
      // Component first, then block: the third value of the fourth record.
      EXPECT_FLOAT_EQ(zsf::r_data_vector(3, 4), -2e5f);
    }
  }
}

TEST(ZsfFixture, SpectrogramFilesReadBack) {
  rt::testing::TempDir dir("zsf_fixture");
  zsf_fixture::SpectrogramFile f;
  f.bins = 4;
  f.header.frequency_resolution = 0.5;
  f.index = zsf_fixture::index_series("2020-02-05T00:00:00.000000Z", 4.0, 2);
  // 24 values per block are 6 for each of the 4 bins; the first matrix stays zero, so a mix-up of
  // blocks would show.
  f.matrices.assign(2, std::vector<float>(24));
  for (std::size_t k = 0; k < 24; ++k) f.matrices[1][k] = static_cast<float>(k) * 0.25f;
  const std::string path = dir.file("s.zsf").string();
  zsf_fixture::write_spectrogram(path, f);
  read_back(path);
  EXPECT_EQ(rt::trim_right(zsf::manda_param.file_class), "Spectrogram");
  EXPECT_EQ(zsf::manda_param.data_dimension[1], 4);
  EXPECT_DOUBLE_EQ(zsf::optio_param.frequency_resolution, 0.5);
  // The first subscript runs fastest: (6 - 1) + (4 - 1) * 6 = 23, the last value of the second
  // matrix.
  EXPECT_FLOAT_EQ(zsf::r_data_matrix(6, 4, 2), 23 * 0.25f);
}

// An index extension (status text and spin phase per block) with integer
// data, as the waveform samples carry them.
TEST(ZsfFixture, IndexExtensionsReadBack) {
  rt::testing::TempDir dir("zsf_fixture");
  zsf_fixture::VecTimeFile f;
  f.dimension = 2;
  f.header.data_type = "INT";
  f.header.data_format = "(2i6)";
  f.header.extension_label = "Status ; Spin Phase";
  f.header.extension_type = "STR";
  f.header.extension_format = "(a46,1x,f7.2)";
  // The width of the format above: 46 + 1 + 7 = 54.
  f.header.extension_length = 54;
  f.index = zsf_fixture::index_series("1978-03-01T12:00:00.000000Z", 0.04, 3);
  f.values = {{1, -2}, {30, 40}, {-500, 600}};
  f.status = {"1 first", "1 second", "1 third"};
  f.phase = {0.0f, 12.25f, 359.5f};
  const std::string path = dir.file("x.zsf").string();
  zsf_fixture::write_vectime(path, f);
  read_back(path);
  EXPECT_EQ(rt::trim_right(zsf::status(2)), "1 second");
  EXPECT_FLOAT_EQ(zsf::phase(3), 359.5f);
  EXPECT_EQ(zsf::i_data_vector(1, 3), -500);
}

// A file without blocks holds the given lines as its data section, under
// the block count and indexes its header gives.
TEST(ZsfFixture, BlocklessFilesHoldTheGivenLines) {
  rt::testing::TempDir dir("zsf_fixture");
  zsf_fixture::SpectrogramFile f;
  f.header.block_number = 1;
  f.header.first_index = "2001-02-01T00:00:00.000000Z";
  f.header.last_index = "2001-02-01T23:59:59.000000Z";
  f.data_lines = {"2001-02-01T00:00:00.000000Z 1.0 2.0"};
  const std::string path = dir.file("s.zsf").string();
  zsf_fixture::write_spectrogram(path, f);
  const std::string text = rt::testing::read_file(path);
  // The newlines in the pattern prove that nothing, not even a blank line, stands between the
  // markers and the given line.
  EXPECT_NE(text.find("\nSTART INDEXED_DATA\n2001-02-01T00:00:00.000000Z 1.0 2.0\nEND INDEXED_DATA\n"),
            std::string::npos);
  EXPECT_NE(text.find("PAR BLOCK_LAST_INDEX          (STR): 2001-02-01T23:59:59.000000Z\n"), std::string::npos);
}

// The header step alone, for callers that fill large arrays themselves.
TEST(ZsfFixture, HeaderStepAllocatesTheArrays) {
  zsf_fixture::VecTimeFile f;
  f.header.first_index = "2020-01-01T00:00:00.000000Z";
  zsf_fixture::fill_vectime_header(f, 5);
  EXPECT_EQ(zsf::manda_param.block_number, 5);
  EXPECT_EQ(zsf::manda_param.block_first_index, rt::fit("2020-01-01T00:00:00.000000Z", 120));
  EXPECT_EQ(zsf::data_index.size(), 5u);
  // 5 blocks of 3 components, the dimension the fixture has when none is set.
  EXPECT_EQ(zsf::r_data_vector.size(), 15u);
}

// A file the library's writer refuses stops the process with its reason.
TEST(ZsfFixtureDeathTest, ARefusedFileAborts) {
  rt::testing::TempDir dir("zsf_fixture");
  zsf_fixture::VecTimeFile f;
  f.header.file_class = "WaveForm";  // a matrix class with vector data
  zsf_fixture::set_records(f, "2020-02-05T00:00:00.000000Z", 1.0, 2, {1, 2, 3});
  // The statement runs in a child process, so its abort leaves this one running; the pattern is
  // matched against the child's error output.
  EXPECT_DEATH(zsf_fixture::write_vectime(dir.file("w.zsf").string(), f), "fixture .*w.zsf: the writer stopped: ");
}

}  // namespace
