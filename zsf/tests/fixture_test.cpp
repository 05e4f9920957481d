// The fixture writer: what it writes reads back through the ZSF reader.
#include <gtest/gtest.h>

#include "runtime/fixed_text.hpp"
#include "runtime/testing/test_kit.hpp"
#include "zsf/testing/zsf_fixture.hpp"
#include "zsf/zsf.hpp"

namespace {

void read_back(const std::string& path) {
  const auto outcome = rt::testing::capture([&] { zsf::zsf_r_file(1, path); });
  ASSERT_FALSE(outcome.stopped()) << outcome.stop_text() << "\n" << outcome.out;
}

TEST(PlotFixtures, VecTimeFilesReadBack) {
  rt::testing::TempDir dir("plot_fixture");
  zsf_testing::VecTimeFile f;
  f.index = zsf_testing::index_series("2020-02-05T23:59:58.500000Z", 0.75, 4);
  f.values = {{1, 2, 3}, {-4.5, 5, 6}, {7, 8, 9}, {1e-3, 0, -2e5}};
  f.header.sub_title = "a (sub) \\ title";
  for (const auto& file : {f, zsf_testing::as_integers(f)}) {
    const std::string path = dir.file("f.zsf").string();
    zsf_testing::write_vectime(path, file);
    read_back(path);
    EXPECT_EQ(zsf::manda_param.block_number, 4);
    EXPECT_EQ(zsf::data_index(4), "2020-02-06T00:00:00.750000Z");
    EXPECT_EQ(zsf::optio_param.sub_title, rt::fit("a (sub) \\ title", 120));
    if (file.header.data_type == "INT") {
      EXPECT_EQ(zsf::i_data_vector(1, 2), -5);  // -4.5 rounded half away from zero
    } else {
      EXPECT_FLOAT_EQ(zsf::r_data_vector(3, 4), -2e5f);
    }
  }
}

TEST(PlotFixtures, SpectrogramFilesReadBack) {
  rt::testing::TempDir dir("plot_fixture");
  zsf_testing::SpectrogramFile f;
  f.bins = 4;
  f.header.frequency_resolution = 0.5;
  f.index = zsf_testing::index_series("2020-02-05T00:00:00.000000Z", 4.0, 2);
  f.matrices.assign(2, std::vector<float>(24));
  for (std::size_t k = 0; k < 24; ++k) f.matrices[1][k] = static_cast<float>(k) * 0.25f;
  const std::string path = dir.file("s.zsf").string();
  zsf_testing::write_spectrogram(path, f);
  read_back(path);
  EXPECT_EQ(rt::trim_right(zsf::manda_param.file_class), "Spectrogram");
  EXPECT_EQ(zsf::manda_param.data_dimension[1], 4);
  EXPECT_DOUBLE_EQ(zsf::optio_param.frequency_resolution, 0.5);
  EXPECT_FLOAT_EQ(zsf::r_data_matrix(6, 4, 2), 23 * 0.25f);
}

}  // namespace
