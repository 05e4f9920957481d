/*
 * Builds small ZSF files by filling the ZSF library's global header, index and data arrays and
 * then calling its writer. Both write functions keep one order: set_header fills the common header
 * and the index, the caller adds dimensions, format and values, and write_through_library runs the
 * writer with its console captured. The index texts decide the number of blocks, so the values
 * must hold at least one entry for each of them.
 */
#include "programs/plot_common/testing/zsf_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/fixed_text.hpp"
#include "runtime/testing/test_kit.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace plot_testing {
namespace {

constexpr int fixture_unit = 93;
constexpr auto par_len = static_cast<std::size_t>(zsf::par_len);

std::string text(const std::string& s) { return rt::fit(s, par_len); }

// `file_class` and `form` are the defaults of the calling writer; a non-empty field in the Header
// wins, so a test can write a VecTime layout under another class name.
void set_header(const Header& h, const std::string& file_class, const std::string& form,
                const std::vector<std::string>& index) {
  zsf::zsf_set_default_init();
  auto& m = zsf::manda_param;
  m.file_class = text(h.file_class.empty() ? file_class : h.file_class);
  m.file_format_version = text("Kestan_Format_File V 2.3");
  m.mission_name = text(h.mission);
  m.observatory_name = text(h.mission + "-" + std::to_string(h.observatory_number));
  m.observatory_number = h.observatory_number;
  m.experiment_name = text(h.experiment);
  m.experiment_mode = text(h.mode);
  m.index_label = text("Time");
  m.index_type = text("STR");
  m.index_units = text(h.index_units);
  m.index_format = text("(a27)");
  m.index_form = text("Scalar");
  m.index_dimension = 1;
  m.index_extension_format = text("none");
  m.data_label = text(h.data_label);
  m.data_type = text(h.data_type);
  m.data_units = text(h.data_units);
  m.data_form = text(h.data_form.empty() ? form : h.data_form);
  m.data_coordinate_system = text(h.coordinate_system);
  m.data_fill_value = text(h.fill_value);
  const auto n = static_cast<std::int32_t>(index.size());
  m.block_number = n;
  // front() and back() need at least one text, so a file without blocks leaves both index fields
  // as the initialisation set them.
  if (n > 0) {
    m.block_first_index = text(index.front());
    m.block_last_index = text(index.back());
  }
  zsf::optio_param.time_resolution = h.time_resolution;
  zsf::optio_param.frequency_resolution = h.frequency_resolution;
  zsf::optio_param.title = text(h.title);
  zsf::optio_param.sub_title = text(h.sub_title);
  zsf::data_index.allocate(n);
  // The library's arrays count from 1 and the vector from 0. The width 27 matches the index format
  // (a27).
  for (std::int32_t i = 1; i <= n; ++i) zsf::data_index(i) = rt::fit(index[static_cast<std::size_t>(i - 1)], 27);
}

void write_through_library(const std::string& path) {
  // A writer stop becomes a test failure here. The fatal assertion returns from this helper only,
  // so the test body goes on unless it checks for the failure.
  const auto outcome = rt::testing::capture([&] { zsf::zsf_w_file(fixture_unit, path); });
  ASSERT_FALSE(outcome.stopped()) << "fixture " << path << ": " << outcome.stop_text() << "\n" << outcome.out;
}

}  // namespace

std::vector<std::string> index_series(const std::string& first, double step, std::int64_t count) {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(count));
  // Each text is offset from `first`, not from the text before it: with a step of 1/3 s, k = 3
  // gives 1.000000 s, where three steps rounded to 0.333333 s would give 0.999999 s.
  for (std::int64_t k = 0; k < count; ++k) {
    std::string t(27, ' ');
    // Whole microseconds, so that long series do not drift.
    timelib::addsecdbl_datiso(first, std::round(static_cast<double>(k) * step * 1e6) / 1e6, t);
    out.push_back(t);
  }
  return out;
}

void set_records(VecTimeFile& file, const std::string& first, double step, std::int64_t count,
                 const std::vector<double>& value) {
  file.index = index_series(first, step, count);
  file.values.assign(static_cast<std::size_t>(count), value);
}

void write_vectime(const std::string& path, const VecTimeFile& file) {
  set_header(file.header, "VecTime", "Vector", file.index);
  const auto n = static_cast<std::int64_t>(file.index.size());
  // Trailing blanks do not count, so a padded INT is recognised; with any other type the real
  // array is filled.
  const bool ints = rt::trim_right(file.header.data_type) == "INT";
  zsf::manda_param.data_dimension = {file.dimension, 1};
  // A dimension of 3 gives (3i12) for integers and (3e16.8) for reals.
  zsf::manda_param.data_format =
      text("(" + std::to_string(file.dimension) + (ints ? "i12)" : "e16.8)"));
  if (ints) {
    zsf::i_data_vector.allocate(file.dimension, n);
  } else {
    zsf::r_data_vector.allocate(file.dimension, n);
  }
  for (std::int64_t i = 1; i <= n; ++i) {
    const auto& v = file.values[static_cast<std::size_t>(i - 1)];
    for (std::int32_t c = 1; c <= file.dimension; ++c) {
      const double x = v[static_cast<std::size_t>(c - 1)];
      if (ints) {
        // lround takes halves away from zero, so 2.5 is stored as 3 and -2.5 as -3.
        zsf::i_data_vector(c, i) = static_cast<std::int32_t>(std::lround(x));
      } else {
        zsf::r_data_vector(c, i) = static_cast<float>(x);
      }
    }
  }
  write_through_library(path);
}

void write_spectrogram(const std::string& path, const SpectrogramFile& file) {
  set_header(file.header, "Spectrogram", "Matrix", file.index);
  const auto n = static_cast<std::int64_t>(file.index.size());
  zsf::manda_param.data_dimension = {file.components, file.bins};
  zsf::manda_param.data_format = text("(" + std::to_string(file.components) + "e16.8)");
  zsf::r_data_matrix.allocate(file.components, file.bins, n);
  for (std::int64_t i = 1; i <= n; ++i) {
    const auto& m = file.matrices[static_cast<std::size_t>(i - 1)];
    auto block = zsf::r_data_matrix.block(i);
    // Values are copied in storage order, row fastest: with 6 components, m[6] is the first
    // component of the second bin. A longer matrix is cut and a shorter one fills only the start
    // of the block.
    for (std::size_t k = 0; k < block.size() && k < m.size(); ++k) block[k] = m[k];
  }
  write_through_library(path);
}

// Works on its own copy and changes only the type; the values stay doubles until write_vectime
// rounds them.
VecTimeFile as_integers(VecTimeFile file) {
  file.header.data_type = "INT";
  return file;
}

}  // namespace plot_testing
