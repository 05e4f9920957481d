// End-to-end runs of sync_quad_series: four small series against golden
// outputs written by hand, then tables of runs (copies, shifted starts,
// twice the interval, files of synth_waves, index extensions, output names)
// and of refusals, each checked for its lines, exit status and files.
#include <gtest/gtest.h>

#include <csignal>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "runtime/fixed_text.hpp"
#include "runtime/testing/test_kit.hpp"
#include "zsf/testing/zsf_text.hpp"
#include "zsf/zsf.hpp"

namespace {

using rt::testing::files_in;
using rt::testing::in_order;
using rt::testing::read_file;
using rt::testing::RunResult;
using rt::testing::TempDir;

const std::string normal_stop = "STOP sync_quad_series.exe             : NORMAL TERMINATION\n";
const std::string error_stop = "STOP sync_quad_series.exe            : *** ERROR !! Program aborted !\n";
const std::string rep_stop = "STOP sync_quad_series                : *** ERROR !! Program aborted !\n";

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

RunResult run4(const TempDir& dir, const std::vector<std::string>& inputs) {
  std::string answers;
  for (const std::string& in : inputs) answers += in + "\n";
  return rt::testing::run_program(dir, PROGRAM, answers);
}

std::vector<std::string> sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

struct Blocks {
  std::vector<std::string> index;
  std::vector<std::vector<float>> vector;
  std::vector<std::string> status;
  std::vector<float> phase;
  zsf::mandatory_param manda;
  zsf::optional_param optio;
  zsf::constant_data constants;
};

// A file read back with the library's whole-file reader.
Blocks read_blocks(const rt::testing::fs::path& path) {
  const auto outcome = rt::testing::capture([&] { zsf::zsf_r_file(1, path.string()); });
  EXPECT_FALSE(outcome.stopped()) << path << ": " << outcome.stop_text() << "\n" << outcome.out;
  Blocks b;
  if (outcome.stopped()) return b;
  b.manda = zsf::manda_param;
  b.optio = zsf::optio_param;
  b.constants = zsf::const_data;
  for (std::int64_t i = 1; i <= zsf::manda_param.block_number; ++i) {
    b.index.push_back(zsf::data_index(i));
    const auto v = zsf::r_data_vector.block(i);
    b.vector.emplace_back(v.begin(), v.end());
    if (zsf::manda_param.index_extension_length != 0) {
      b.status.push_back(std::string(rt::trim_right(std::as_const(zsf::status)(i))));
      b.phase.push_back(zsf::phase(i));
    }
  }
  return b;
}

std::string trimmed(const std::string& s) { return std::string(rt::trim_right(s)); }

// ---- the four hand-made series

// a, c and d every half second from 10:00:00.000, .125 and .000; b, the
// reference, from .250 to 02.250 (it starts last and ends first); d holds a
// fill value at 01.000.
void put_abcd(const TempDir& dir) {
  for (const char* name : {"a.zsf", "b.zsf", "c.zsf", "d.zsf"}) dir.write(name, rt::testing::golden(name));
}

TEST(SyncQuadSeries, FourSmallSeriesAgainstGoldenFiles) {
  TempDir dir("sync_quad_series");
  put_abcd(dir);
  const RunResult run = run4(dir, {"a.zsf", "b.zsf", "c.zsf", "d.zsf"});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.err, normal_stop);
  EXPECT_EQ(files_in(dir), sorted({"a.zsf", "b.zsf", "c.zsf", "d.zsf", "a_ali.zsf", "b_ali.zsf", "c_ali.zsf",
                                   "d_ali.zsf"}));
  const std::string x53(53, 'X');
  const std::vector<std::string> dialogue = {
      "", x53, "", "sync_quad_series.exe: time alignment of 4 ZSF vectime files", "",
      "ZEV waveform data processing team", "", x53, "", " lecture du nom des  fichiers ", " file_in1=a.zsf",
      " file_in2=b.zsf", " file_in3=c.zsf", " file_in4=d.zsf", " file_in1=a_ali.zsf", " file_in2=b_ali.zsf",
      " file_in3=c_ali.zsf", " file_in4=d_ali.zsf", "", " lecture des fichiers ", "", " Opening file a.zsf"};
  const std::vector<std::string> lines = rt::testing::lines_of(run.out);
  ASSERT_GE(lines.size(), dialogue.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(dialogue.size())),
            dialogue);
  EXPECT_TRUE(in_order(run.out, {" Opening file toto1.tmp", " Opening file toto4.tmp",
                                 " nb blocs of each file:           6           5           6           6",
                                 " time alignment of 4 datasets", " Time alignment od 4sat data",
                                 " satellite de reference pour le temps:            2",
                                 " interpo sat 4: ano xyz=           0           0           0",
                                 " create 4 ZSF vectime file time aligned", " Opening file toto1.tmp",
                                 " Opening file a_ali.zsf", " Opening file toto4.tmp", " Opening file d_ali.zsf",
                                 " sync_quad_series.exe             : NORMAL TERMINATION"}));
  rt::testing::expect_golden({{"a_ali.zsf", read_file(dir.file("a_ali.zsf"))},
                              {"d_ali.zsf", read_file(dir.file("d_ali.zsf"))}});
  // The reference keeps its own samples; c is interpolated a quarter of the
  // way between its samples, and carries its own constants.
  const Blocks b = read_blocks(dir.file("b.zsf")), b_ali = read_blocks(dir.file("b_ali.zsf"));
  EXPECT_EQ(b_ali.index, b.index);
  EXPECT_EQ(b_ali.vector, b.vector);
  const Blocks c_ali = read_blocks(dir.file("c_ali.zsf"));
  EXPECT_EQ(c_ali.index, b.index);
  EXPECT_EQ(c_ali.vector, (std::vector<std::vector<float>>{
                              {0.5f, 0.25f, 0.0f}, {2.5f, 1.25f, 0.0f}, {4.5f, 2.25f, 0.0f}, {6.5f, 3.25f, 0.0f},
                              {8.5f, 4.25f, 0.0f}}));
  EXPECT_DOUBLE_EQ(c_ali.constants.sample_rate, 2.2);
  EXPECT_EQ(trimmed(c_ali.manda.observatory_name), "CLUSTER-3");
  EXPECT_EQ(trimmed(c_ali.optio.time_span_from), "undefined");
}

// ---- generated series

struct Spec {
  std::int64_t first_ms = 36000000;  // millisecond of the day of the first sample
  std::int64_t step_ms = 500;
  int n = 6;
  std::string resolution = "0.5000000000E+00";  // "" leaves TIME_RESOLUTION out
  std::string coordinates = "GSE";
  std::string fill = "1.e30";
  bool integers = false;
  bool extension = false;
  std::function<std::vector<float>(int)> values = [](int j) {
    return std::vector<float>{static_cast<float>(j), 1.0f, 2.0f};
  };
};

std::string time_text(std::int64_t ms) {
  char text[80];
  std::snprintf(text, sizeof text, "2021-03-04T%02lld:%02lld:%02lld.%03lld000Z", static_cast<long long>(ms / 3600000),
                static_cast<long long>(ms / 60000 % 60), static_cast<long long>(ms / 1000 % 60),
                static_cast<long long>(ms % 1000));
  return text;
}

std::string header_line(const std::string& key, const std::string& tag, const std::string& value) {
  return rt::testing::zsf_par(key, tag, value);
}

// A series on the header of a.zsf: its block fields, interval, coordinate
// system, fill value, type and extension set from the description s.
std::string series_file(const Spec& s) {
  std::string t = rt::testing::golden("a.zsf");
  t = t.substr(0, t.find("START INDEXED_DATA\n") + 19);
  auto set = [&](const std::string& key, const std::string& tag, const std::string& old_value,
                 const std::string& value) {
    t = replaced(t, header_line(key, tag, old_value) + "\n", value.empty() ? "" : header_line(key, tag, value) + "\n");
  };
  set("BLOCK_NUMBER", "INT", "6", std::to_string(s.n));
  set("BLOCK_FIRST_INDEX", "STR", "2021-03-04T10:00:00.000000Z", time_text(s.first_ms));
  set("BLOCK_LAST_INDEX", "STR", "2021-03-04T10:00:02.500000Z", time_text(s.first_ms + s.step_ms * (s.n - 1)));
  set("TIME_RESOLUTION", "DBL", " 0.5000000000E+00", s.resolution.empty() ? "" : " " + s.resolution);
  set("TIME_SPAN_FROM", "STR", "2021-03-04T10:00:00.000000Z", "");
  set("TIME_SPAN_TO", "STR", "2021-03-04T10:00:02.500000Z", "");
  set("DATA_COORDINATE_SYSTEM", "STR", "GSE", s.coordinates);
  set("DATA_FILL_VALUE", "STR", "1.e30", s.fill);
  if (s.integers) {
    set("DATA_TYPE", "STR", "FLT", "INT");
    set("DATA_FORMAT", "STR", "(3e15.6)", "(3i7)");
  }
  if (s.extension) {
    set("INDEX_EXTENSION_LABEL", "STR", "No", "Status and Phase");
    set("INDEX_EXTENSION_FORMAT", "STR", "none", "(a8,\",\",f7.2)");
    set("INDEX_EXTENSION_LENGTH", "INT", "0", "16");
  }
  for (int j = 0; j < s.n; ++j) {
    t += time_text(s.first_ms + s.step_ms * j);
    if (s.extension) {
      char ext[40];
      std::snprintf(ext, sizeof ext, ",STAT%04d,%7.2f,", j + 1, 0.5 * j);
      t += ext;
    }
    for (float v : s.values(j)) {
      char item[40];
      if (s.integers) {
        std::snprintf(item, sizeof item, "%7d", static_cast<int>(v));
      } else {
        std::snprintf(item, sizeof item, "%15.6E", static_cast<double>(v));
      }
      t += item;
    }
    t += "\n";
  }
  return t + "END INDEXED_DATA\nEND DATA\nEND KESTAN_FORMAT_FILE\n";
}

const std::vector<std::string> wxyz = {"w.zsf", "x.zsf", "y.zsf", "z.zsf"};
const std::vector<std::string> wxyz_ali = {"w_ali.zsf", "x_ali.zsf", "y_ali.zsf", "z_ali.zsf"};

void put_series(const TempDir& dir, const std::vector<Spec>& specs) {
  for (std::size_t k = 0; k < 4; ++k) dir.write(wxyz[k], series_file(specs[k]));
}

std::vector<std::string> with_outputs() {
  std::vector<std::string> all = wxyz;
  all.insert(all.end(), wxyz_ali.begin(), wxyz_ali.end());
  return sorted(all);
}

std::string matrix_line(int k, int code) {
  const std::string c = rt::testing::i11(code);
  return " interpo sat " + std::to_string(k) + ": ano xyz= " + c + " " + c + " " + c;
}

TEST(SyncQuadSeries, FourCopiesComeOutUnchanged) {
  TempDir dir("sync_quad_series");
  put_series(dir, {Spec{}, Spec{}, Spec{}, Spec{}});
  const RunResult run = run4(dir, wxyz);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(files_in(dir), with_outputs());
  EXPECT_TRUE(in_order(run.out, {" satellite de reference pour le temps:            4", matrix_line(1, 0),
                                 matrix_line(2, 0), matrix_line(3, 0), matrix_line(4, 0)}));
  for (std::size_t k = 0; k < 4; ++k) {
    const Blocks in = read_blocks(dir.file(wxyz[k])), out = read_blocks(dir.file(wxyz_ali[k]));
    EXPECT_EQ(out.index, in.index) << wxyz[k];
    EXPECT_EQ(out.vector, in.vector) << wxyz[k];
  }
}

// Starts 0, 10, 20 and 30 ms apart, every 30 ms: the second file starts last.
TEST(SyncQuadSeries, ShiftedStartsShareTheReferenceGrid) {
  TempDir dir("sync_quad_series");
  std::vector<Spec> specs(4);
  const std::int64_t offsets[] = {10, 30, 0, 20};
  for (std::size_t k = 0; k < 4; ++k) {
    specs[k].first_ms = 36000000 + offsets[k];
    specs[k].step_ms = 30;
    specs[k].n = 40;
    specs[k].resolution = "0.3000000000E-01";
  }
  put_series(dir, specs);
  const RunResult run = run4(dir, wxyz);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_TRUE(in_order(run.out, {" satellite de reference pour le temps:            2",
                                 " dtmax admis recommande=           44  millisec."}));
  const Blocks ref = read_blocks(dir.file("x.zsf"));
  for (const std::string& name : wxyz_ali) {
    const Blocks out = read_blocks(dir.file(name));
    EXPECT_EQ(out.manda.block_number, 39) << name;  // y ends first, 30 ms before x
    EXPECT_EQ(out.index, std::vector<std::string>(ref.index.begin(), ref.index.begin() + 39)) << name;
    EXPECT_EQ(trimmed(out.manda.block_first_index), time_text(36000030)) << name;
    EXPECT_EQ(trimmed(out.manda.block_last_index), time_text(36000030 + 38 * 30)) << name;
    // The reference's single-precision interval, widened to double.
    EXPECT_NE(read_file(dir.file(name)).find("PAR TIME_RESOLUTION           (DBL):  0.2999999933E-01\n"),
              std::string::npos)
        << name;
  }
}

// Series y every second against the reference's half second: anomaly 5
// everywhere, and the fill value its own header declares.
TEST(SyncQuadSeries, TwiceTheIntervalGivesTheDeclaredFillValue) {
  TempDir dir("sync_quad_series");
  std::vector<Spec> specs(4);
  specs[2].step_ms = 1000;
  specs[2].n = 4;
  specs[2].fill = "-999.";
  put_series(dir, specs);
  const RunResult run = run4(dir, wxyz);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_TRUE(in_order(run.out, {matrix_line(1, 0), matrix_line(2, 0), matrix_line(3, 5), matrix_line(4, 0)}));
  EXPECT_EQ(rt::testing::count_of(run.out, "    valeur interpollee mise a   -999.000000    \n"), 12);
  const Blocks y = read_blocks(dir.file("y_ali.zsf"));
  EXPECT_EQ(y.vector, std::vector<std::vector<float>>(4, {-999.0f, -999.0f, -999.0f}));
  EXPECT_EQ(trimmed(y.manda.data_fill_value), "-999.");
}

TEST(SyncQuadSeries, FilesOfSynthWavesWithUnsetOptionalValues) {
  TempDir dir("sync_quad_series");
  const RunResult made = rt::testing::run_program(dir, rt::testing::built_program("synth_waves"), "MAG\n");
  ASSERT_EQ(made.status, 0) << made.out << made.err;
  const std::string mag = read_file(dir.file("VIV2_simulated_MAG_data.zsf"));
  ASSERT_EQ(mag.find("TIME_SPAN_FROM"), std::string::npos);
  for (const std::string& name : wxyz) dir.write(name, mag);
  rt::testing::fs::remove(dir.file("VIV2_simulated_MAG_data.zsf"));
  const RunResult run = run4(dir, wxyz);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(files_in(dir), with_outputs());
  // Each header read back reports its unset values and goes on.
  EXPECT_EQ(rt::testing::count_of(run.out, " *   Keyword TIME_SPAN_FROM not found\n"), 8);
  const Blocks in = read_blocks(dir.file("w.zsf")), out = read_blocks(dir.file("w_ali.zsf"));
  EXPECT_EQ(out.vector, in.vector);
  EXPECT_EQ(trimmed(out.optio.time_span_from), "undefined");
  EXPECT_EQ(read_file(dir.file("w_ali.zsf")).find("TIME_SPAN_FROM"), std::string::npos);
}

// Status words and phases: the reference keeps its own; every other input
// gives, at each grid time, those of its sample nearest in time.
TEST(SyncQuadSeries, IndexExtensionOfEachInputOnTheGrid) {
  TempDir dir("sync_quad_series");
  std::vector<Spec> specs(4);
  for (Spec& s : specs) s.extension = true;
  specs[0].first_ms = 36000100;  // the reference
  specs[1].first_ms = 36000000;
  specs[2].first_ms = 36000050;
  specs[3].extension = false;
  put_series(dir, specs);
  const RunResult run = run4(dir, wxyz);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const Blocks w = read_blocks(dir.file("w_ali.zsf")), x = read_blocks(dir.file("x_ali.zsf"));
  const Blocks y = read_blocks(dir.file("y_ali.zsf")), z = read_blocks(dir.file("z_ali.zsf"));
  ASSERT_EQ(w.index.size(), 5u);
  // Grid times 00.100 + 0.5 j: x has samples 100 ms before and 400 after,
  // y 50 before and 450 after: both give the earlier sample.
  EXPECT_EQ(w.status, (std::vector<std::string>{"STAT0001", "STAT0002", "STAT0003", "STAT0004", "STAT0005"}));
  EXPECT_EQ(x.status, w.status);
  EXPECT_EQ(y.status, w.status);
  EXPECT_EQ(x.phase, (std::vector<float>{0.0f, 0.5f, 1.0f, 1.5f, 2.0f}));
  EXPECT_TRUE(z.status.empty());
  EXPECT_EQ(read_file(dir.file("z_ali.zsf")).find(",STAT"), std::string::npos);
}

TEST(SyncQuadSeries, IndexExtensionNearestSampleAfterTheGridTime) {
  TempDir dir("sync_quad_series");
  std::vector<Spec> specs(4);
  for (Spec& s : specs) s.extension = true;
  specs[0].first_ms = 36000400;  // the reference
  specs[1].first_ms = 36000000;  // 400 ms before, 100 after: the later sample
  put_series(dir, specs);
  const RunResult run = run4(dir, wxyz);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const Blocks x = read_blocks(dir.file("x_ali.zsf"));
  EXPECT_EQ(x.status, (std::vector<std::string>{"STAT0002", "STAT0003", "STAT0004", "STAT0005", "STAT0006"}));
  EXPECT_EQ(x.phase, (std::vector<float>{0.5f, 1.0f, 1.5f, 2.0f, 2.5f}));
}

TEST(SyncQuadSeries, OutputNamesDropTheLastFourCharacters) {
  TempDir dir("sync_quad_series");
  rt::testing::fs::create_directory(dir.file("sub"));
  const std::vector<std::string> inputs = {"sub/p.zsf", "q.dat", "abcd", "r.zsf2"};
  for (const std::string& name : inputs) dir.write(name, series_file(Spec{}));
  const RunResult run = run4(dir, inputs);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_TRUE(in_order(run.out, {" file_in1=sub/p.zsf", " file_in2=q.dat", " file_in3=abcd", " file_in4=r.zsf2",
                                 " file_in1=sub/p_ali.zsf", " file_in2=q_ali.zsf", " file_in3=_ali.zsf",
                                 " file_in4=r._ali.zsf"}));
  EXPECT_EQ(files_in(dir), sorted({"sub/p.zsf", "q.dat", "abcd", "r.zsf2", "sub/p_ali.zsf", "q_ali.zsf", "_ali.zsf",
                                   "r._ali.zsf"}));
}

// Coordinate systems agreeing in their first four characters, and an
// interval left unset where it is not the reference's, pass.
TEST(SyncQuadSeries, WhatTheChecksLetThrough) {
  TempDir dir("sync_quad_series");
  std::vector<Spec> specs(4);
  for (Spec& s : specs) s.coordinates = "GSEQ";
  specs[1].coordinates = "GSEQ_moving";
  specs[2].resolution = "";
  put_series(dir, specs);
  const RunResult run = run4(dir, wxyz);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(files_in(dir), with_outputs());
}

// ---- refusals: status 1, the run's lines and stop, no output and no
// temporary header left.

struct Refusal {
  const char* name;
  std::vector<Spec> specs;
  std::function<void(const TempDir&)> edit;  // after the inputs are written
  std::vector<std::string> inputs;           // answers (wxyz when empty)
  std::vector<std::string> lines;
  std::string stop;
  std::vector<std::string> written = {};  // outputs complete before the stop
};

Spec spec_with(const std::function<void(Spec&)>& change) {
  Spec s;
  change(s);
  return s;
}

const std::vector<Refusal> refusals = {
    {"coordinate systems that differ",
     {Spec{}, Spec{}, Spec{}, spec_with([](Spec& s) { s.coordinates = "SR2"; })},
     nullptr,
     {},
     {" *** error, rep is not the same for the 4 files", "     rep1,rep2,rep3,rep4=GSE GSE GSE SR2 ",
      "     program aborted"},
     rep_stop},
    {"a file that is not VecTime",
     {Spec{}, Spec{}, Spec{}, Spec{}},
     [](const TempDir& dir) {
       dir.write("y.zsf", replaced(read_file(dir.file("y.zsf")), "(STR): VecTime", "(STR): Scalar"));
     },
     {},
     {" Opening file toto2.tmp", " *** error, ZSF file is not a VecTime Class",
      "     manda_param%FILE_CLASS=" + rt::fit("Scalar", 120), "     program aborted"},
     error_stop},
    {"integer data",
     {Spec{}, spec_with([](Spec& s) { s.integers = true; }), Spec{}, Spec{}},
     nullptr,
     {},
     {" *** error, ZSF file x.zsf holds DATA_TYPE INT: only real (FLT) vectors can be aligned",
      "     program aborted"},
     error_stop},
    {"two components",
     {Spec{}, Spec{}, Spec{}, spec_with([](Spec& s) { s.values = [](int) { return std::vector<float>{1.0f, 2.0f}; }; })},
     [](const TempDir& dir) {
       dir.write("z.zsf", replaced(read_file(dir.file("z.zsf")), "(INT): 3\n", "(INT): 2\n"));
     },
     {},
     {" *** error, ZSF file z.zsf holds vectors of DATA_DIMENSION 2: only vectors of 3 components can be aligned",
      "     program aborted"},
     error_stop},
    {"no common time",
     {Spec{}, Spec{}, Spec{}, spec_with([](Spec& s) { s.first_ms = 36009000; })},
     nullptr,
     {},
     {" nbp pris pour l'interpollation :            0",
      " *** error, the 4 files have no time in common: no file written", "     program aborted"},
     error_stop},
    {"the reference's interval unset",
     {Spec{}, spec_with([](Spec& s) {
        s.first_ms = 36000100;
        s.resolution = "";
      }),
      Spec{}, Spec{}},
     nullptr,
     {},
     {" nb blocs of each file:           6           6           6           6",
      " *** error, the reference file x.zsf (the one that starts last) has TIME_RESOLUTION 1.00000002E+30",
      "     1.5 x TIME_RESOLUTION must come to 1 to 2147483647 milliseconds: no file written",
      "     program aborted"},
     error_stop},
    // Read as unset (999999999), the count is written as "*" in the
    // temporary header, which the library then cannot read back: the
    // outputs before it stay complete.
    {"an input without OBSERVATORY_NUMBER",
     {Spec{}, Spec{}, Spec{}, Spec{}},
     [](const TempDir& dir) {
       dir.write("x.zsf", replaced(read_file(dir.file("x.zsf")), "PAR OBSERVATORY_NUMBER        (INT): 1\n", ""));
     },
     {},
     {" create 4 ZSF vectime file time aligned", " Opening file toto2.tmp",
      " *** Keyword OBSERVATORY_NUMBER holds no number: *"},
     "STOP lib_rw_zsf.o/get_paramI         : *** ERROR !! Program aborted !\n",
     {"w_ali.zsf"}},
    {"an output that would replace an input",
     {Spec{}, Spec{}, Spec{}, Spec{}},
     [](const TempDir& dir) { rt::testing::fs::rename(dir.file("z.zsf"), dir.file("w_ali.zsf")); },
     {"w.zsf", "x.zsf", "y.zsf", "w_ali.zsf"},
     {" *** error, output file w_ali.zsf would replace input file w_ali.zsf: no file written",
      "     program aborted"},
     error_stop},
    {"two outputs that would land on one file",
     {Spec{}, Spec{}, Spec{}, Spec{}},
     [](const TempDir& dir) {
       dir.write("x_ali.zsf", "an earlier output\n");
       rt::testing::fs::create_symlink("x_ali.zsf", dir.file("w_ali.zsf"));
     },
     {},
     {" *** error, output files w_ali.zsf and x_ali.zsf name one file: no file written", "     program aborted"},
     error_stop},
    {"an input named as a temporary header",
     {Spec{}, Spec{}, Spec{}, Spec{}},
     [](const TempDir& dir) { rt::testing::fs::rename(dir.file("z.zsf"), dir.file("toto3.tmp")); },
     {"w.zsf", "x.zsf", "y.zsf", "./toto3.tmp"},
     {" *** error, input file ./toto3.tmp is toto3.tmp, where the run keeps a header: no file written",
      "     program aborted"},
     error_stop},
};

TEST(SyncQuadSeries, Refusals) {
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    TempDir dir("sync_quad_series");
    put_series(dir, r.specs);
    if (r.edit) r.edit(dir);
    std::vector<std::string> after = files_in(dir);
    after.insert(after.end(), r.written.begin(), r.written.end());
    const RunResult run = run4(dir, r.inputs.empty() ? wxyz : r.inputs);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, r.stop);
    EXPECT_TRUE(in_order(run.out, r.lines));
    EXPECT_EQ(files_in(dir), sorted(after));
  }
}

// A link standing at a temporary header's name: the run takes the name for
// its header and the file behind the link keeps its content.
TEST(SyncQuadSeries, LinkAtATemporaryHeaderNameIsNotWrittenThrough) {
  namespace fs = rt::testing::fs;
  const std::vector<std::pair<std::string, std::function<void(const TempDir&)>>> links = {
      {"symbolic link", [](const TempDir& dir) { fs::create_symlink("keep.dat", dir.file("toto1.tmp")); }},
      {"hard link", [](const TempDir& dir) { fs::create_hard_link(dir.file("keep.dat"), dir.file("toto1.tmp")); }},
  };
  for (const auto& [kind, make_link] : links) {
    SCOPED_TRACE(kind);
    TempDir dir("sync_quad_series");
    put_series(dir, {Spec{}, Spec{}, Spec{}, Spec{}});
    dir.write("keep.dat", "kept as it is\n");
    make_link(dir);
    const RunResult run = run4(dir, wxyz);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(read_file(dir.file("keep.dat")), "kept as it is\n");
    std::vector<std::string> expected = with_outputs();
    expected.push_back("keep.dat");
    EXPECT_EQ(files_in(dir), sorted(expected));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file("toto1.tmp"))));
  }
}

// A run ended by a signal while it holds its temporary headers leaves none
// of them, and the outputs of an earlier run as they were.
TEST(SyncQuadSeries, ASignalLeavesNoTemporaryHeader) {
  for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(sig);
    TempDir dir("sync_quad_series");
    Spec big;
    big.n = 60000;
    put_series(dir, {big, big, big, big});
    for (const std::string& out : wxyz_ali) dir.write(out, "earlier output\n");
    const std::vector<std::string> before = files_in(dir);
    rt::testing::RunLimits limits;
    limits.signal_to_send = sig;
    limits.send_signal_when = [&](int) { return dir.exists("toto2.tmp"); };
    std::string answers;
    for (const std::string& in : wxyz) answers += in + "\n";
    const RunResult run = rt::testing::run_limited(dir, PROGRAM, answers, limits);
    ASSERT_TRUE(run.signal_sent) << "the run ended before its second temporary header";
    EXPECT_EQ(run.signal, sig);
    EXPECT_EQ(files_in(dir), before);
    for (const std::string& out : wxyz_ali) EXPECT_EQ(read_file(dir.file(out)), "earlier output\n");
  }
}

// A name that cannot be taken for a temporary header stops the run before
// any output is written.
TEST(SyncQuadSeries, TemporaryHeaderNameHeldByADirectoryIsRefused) {
  TempDir dir("sync_quad_series");
  put_series(dir, {Spec{}, Spec{}, Spec{}, Spec{}});
  rt::testing::fs::create_directory(dir.file("toto2.tmp"));
  dir.write("toto2.tmp/inside", "x\n");
  const std::vector<std::string> before = files_in(dir);
  const RunResult run = run4(dir, wxyz);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, error_stop);
  EXPECT_TRUE(in_order(run.out, {" *** error, the temporary header toto2.tmp cannot be created: Is a directory",
                                 "     program aborted"}))
      << run.out;
  EXPECT_EQ(files_in(dir), before);
}

}  // namespace
