// inspect_file end to end, and the checked-in sample files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/fixed_text.hpp"
#include "runtime/stop.hpp"
#include "runtime/testing/test_kit.hpp"
#include "examples/sample_data.hpp"
#include "zsf/zsf.hpp"

namespace {

namespace fs = std::filesystem;

using rt::testing::lines_of;
using rt::testing::read_file;
using rt::testing::RunResult;

// One working directory for the whole test program, removed at its end.
const rt::testing::TempDir& work_dir() {
  static const rt::testing::TempDir dir("inspect_file_tests");
  return dir;
}

RunResult run_inspect(const std::string& answers) { return rt::testing::run_program(work_dir(), PROGRAM, answers); }

const std::string termination = " inspect_file.exe                 : NORMAL TERMINATION";
const std::string examples = EXAMPLES_DIR;

TEST(InspectFile, ReadsTheSampleFiles) {
  for (const char* name : {"sample_vectime_real.zsf", "sample_vectime_int.zsf"}) {
    SCOPED_TRACE(name);
    const std::string path = examples + "/" + name;
    const RunResult r = run_inspect(path + "\n");
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("STOP inspect_file.exe                 : NORMAL TERMINATION\n", r.err);
    const std::vector<std::string> out = lines_of(r.out);
    ASSERT_GE(out.size(), 8u);
    const std::vector<std::string> banner = {" " + std::string(60, '-'),
                                             " inspect_file : read a ZSF waveform or vectime file",
                                             " and print metadata an data number",
                                             " " + std::string(60, '-'),
                                             "",
                                             " ZSF waveform file to read ? (ex: .../data/toto.zsf)",
                                             " " + path};
    EXPECT_EQ(banner, std::vector<std::string>(out.begin(), out.begin() + 7));
    EXPECT_EQ(" " + std::string(72, '-'), out[out.size() - 2]);
    EXPECT_EQ(termination, out.back());
    EXPECT_NE(r.out.find("\n done !\n"), std::string::npos);
    EXPECT_NE(r.out.find(" Done ! closing unit file            1\n"), std::string::npos);
  }
}

TEST(InspectFile, BadFileStopsWithTheReadersStop) {
  std::string text = read_file(examples + "/sample_vectime_int.zsf");
  text = text.substr(0, text.find("2020-02-05T15:00:01.000000Z"));  // ends inside the data
  const fs::path bad = work_dir().file("truncated.zsf");
  std::ofstream(bad, std::ios::binary) << text;
  const RunResult r = run_inspect(bad.string() + "\n");
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("STOP lib_rw_zsf.o/zsf_R_indexed_data : *** ERROR !! Program aborted !\n", r.err);
  EXPECT_NE(r.out.find("           EOF encountered at # bloc            6\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("NORMAL TERMINATION"), std::string::npos);
}

TEST(InspectFile, MissingFileAndMissingAnswer) {
  const fs::path missing = work_dir().file("missing.zsf");
  RunResult r = run_inspect(missing.string() + "\n");
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("STOP lib_rw_zsf.o/zsf_R_metadata     : *** ERROR !! Program aborted !\n", r.err);
  EXPECT_NE(r.out.find(" *** unable to open file : " + missing.string() + "\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(missing));
  r = run_inspect("");
  EXPECT_EQ(2, r.status);
}

TEST(InspectFile, MissingKeywordsStillEndNormally) {
  std::string text = read_file(examples + "/sample_vectime_real.zsf");
  const std::size_t p = text.find("PAR INSTRUMENT_TYPE");
  text.erase(p, text.find('\n', p) + 1 - p);
  const fs::path path = work_dir().file("no_instrument.zsf");
  std::ofstream(path, std::ios::binary) << text;
  const RunResult r = run_inspect(path.string() + "\n");
  EXPECT_EQ(0, r.status);
  EXPECT_NE(r.out.find(" *   Keyword INSTRUMENT_TYPE not found\n     Value set to undefined\n"), std::string::npos);
  EXPECT_NE(r.out.find(" *  WARNING !!!,      open file is no_instrument.zsf\n"), std::string::npos);
  EXPECT_EQ(termination, lines_of(r.out).back());
}

// A matrix class is inspected too, although the question names waveforms.
TEST(InspectFile, ReadsASpectrogramFile) {
  using rt::fit;
  zsf::zsf_set_default_init();
  zsf::mandatory_param& m = zsf::manda_param;
  m.file_class = fit("Spectrogram", zsf::par_len);
  m.index_format = fit("(a27)", zsf::par_len);
  m.index_extension_format = fit("none", zsf::par_len);
  m.data_type = fit("FLT", zsf::par_len);
  m.data_format = fit("(2e13.5)", zsf::par_len);
  m.data_form = fit("Matrix", zsf::par_len);
  m.data_dimension = {2, 3};
  m.block_number = 2;
  zsf::data_index.allocate(2);
  zsf::data_index(1) = "2020-02-05T15:00:00.000000Z";
  zsf::data_index(2) = "2020-02-05T15:00:04.000000Z";
  m.block_first_index = fit(zsf::data_index(1), zsf::par_len);
  m.block_last_index = fit(zsf::data_index(2), zsf::par_len);
  zsf::r_data_matrix.allocate(2, 3, 2);
  zsf::r_data_matrix.values() = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const fs::path path = work_dir().file("spectrogram.zsf");
  rt::testing::printed_by([&] { zsf::zsf_w_file(1, path.string()); });

  const RunResult r = run_inspect(path.string() + "\n");
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_NE(r.out.find("\n     R_data_matrix allocated to            2           3           2\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\n     data_index(fin)=2020-02-05T15:00:04.000000Z\n done !\n"), std::string::npos);
  EXPECT_EQ(termination, lines_of(r.out).back());
}

// The checked-in samples are what the generator writes (but for the date of
// creation) and read back into the generator's records and arrays.
TEST(InspectFileSamples, MatchTheGenerator) {
  struct sample {
    const char* name;
    void (*write)(int, const std::string&);
    void (*fill)();
  };
  const sample all[] = {{"sample_vectime_real.zsf", samples::write_vectime_real, samples::fill_vectime_real},
                        {"sample_vectime_int.zsf", samples::write_vectime_int, samples::fill_vectime_int}};
  for (const sample& s : all) {
    SCOPED_TRACE(s.name);
    const std::string checked_in = examples + "/" + s.name;
    EXPECT_LT(fs::file_size(checked_in), 50u * 1024u);
    const fs::path fresh = work_dir().file(s.name);
    rt::testing::printed_by([&] { s.write(1, fresh.string()); });
    std::vector<std::string> a = lines_of(read_file(checked_in)), b = lines_of(read_file(fresh));
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i].rfind("PAR FILE_CREATION_DATE", 0) != 0) {
        EXPECT_EQ(a[i], b[i]) << "line " << i + 1;
      }
    }

    s.fill();
    const zsf::data_array<float> r = zsf::r_data_vector;
    const zsf::data_array<std::int32_t> iv = zsf::i_data_vector;
    const zsf::data_array<std::string> idx = zsf::data_index;
    zsf::r_data_vector.release();
    zsf::i_data_vector.release();
    rt::testing::printed_by([&] { zsf::zsf_r_file(1, checked_in); });
    EXPECT_TRUE(idx.values() == zsf::data_index.values());
    if (rt::same_text(zsf::manda_param.data_type, "INT")) {
      EXPECT_TRUE(iv.values() == zsf::i_data_vector.values());
    } else {
      ASSERT_EQ(r.size(), zsf::r_data_vector.size());
      // Written with six significant digits.
      for (std::size_t k = 0; k < r.size(); ++k)
        EXPECT_NEAR(r.values()[k], zsf::r_data_vector.values()[k], 1e-5 * std::abs(r.values()[k]));
    }
  }
}

}  // namespace
