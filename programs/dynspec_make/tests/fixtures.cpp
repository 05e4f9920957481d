#include "programs/dynspec_make/tests/fixtures.hpp"

#include "runtime/testing/test_kit.hpp"

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "runtime/fixed_text.hpp"
#include "runtime/units.hpp"
#include "zsf/testing/zsf_text.hpp"
#include "zsf/zsf.hpp"

namespace dynspec_test {

std::string index_of(const Wave& w, int k) {
  std::int64_t us = static_cast<std::int64_t>(k) * w.step_us;
  if (w.gap_after >= 0 && k > w.gap_after) us += w.gap_us;
  const std::int64_t start_s = 4 * 3600 + 5 * 60;
  const std::int64_t total_us = start_s * 1000000 + us;
  const std::int64_t s = total_us / 1000000;
  char text[40];
  std::snprintf(text, sizeof text, "2001-02-03T%02lld:%02lld:%02lld.%06lldZ",
                static_cast<long long>(s / 3600), static_cast<long long>(s / 60 % 60),
                static_cast<long long>(s % 60), static_cast<long long>(total_us % 1000000));
  return text;
}

void write_wave(const fs::path& path, const Wave& w) {
  zsf::zsf_set_default_init();
  auto& m = zsf::manda_param;
  auto text = [](const char* t) { return rt::fit(t, zsf::par_len); };
  m.file_class = rt::fit(w.file_class, zsf::par_len);
  m.file_format_version = text("Kestan_Format_File V 2.3");
  m.mission_name = text("TEST");
  m.observatory_name = text("BENCH");
  m.experiment_name = text("WAVES");
  m.measurement_type = text("B-AC Magnetic field");
  m.index_label = text("Time");
  m.index_type = text("STR");
  m.index_units = text("ISO_TIME");
  m.index_format = text("(a27)");
  m.index_form = text("Scalar");
  m.index_dimension = 1;
  m.index_extension_format = text("none");
  m.index_extension_length = 0;
  m.data_label = text("Bx ; By ; Bz");
  m.data_type = text("FLT");
  m.data_units = text("nT ; nT ; nT");
  m.data_format = rt::fit(w.data_format, zsf::par_len);
  m.data_form = text("Vector");
  m.data_dimension = {w.ncomp, 1};
  m.data_coordinate_system = text("GSE");
  const int n = static_cast<int>(w.rows.size());
  m.block_number = w.block_number >= 0 ? w.block_number : n;
  m.block_first_index = rt::fit(n > 0 ? index_of(w, 0) : "None", zsf::par_len);
  m.block_last_index = rt::fit(n > 0 ? index_of(w, n - 1) : "None", zsf::par_len);
  zsf::optio_param.time_resolution = w.time_resolution;
  zsf::optio_param.sub_title = text("test waveform");
  zsf::const_data.sample_rate = w.sample_rate;

  zsf::data_index.allocate(n);
  zsf::r_data_vector.allocate(w.ncomp, n);
  for (int k = 0; k < n; ++k) {
    zsf::data_index(k + 1) = rt::fit(index_of(w, k), zsf::index_len);
    for (int c = 0; c < w.ncomp; ++c) zsf::r_data_vector(c + 1, k + 1) = w.rows[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
  }
  if (n == 0) {
    // The whole-file writer refuses an empty data section: write it by parts.
    zsf::zsf_w_metadata(11, path.string());
    zsf::zsf_w_const_data(11);
    rt::units::write_line(11, "START INDEXED_DATA");
    zsf::zsf_w_tail(11);
    return;
  }
  zsf::zsf_w_file(11, path.string());
}

rt::testing::RunResult run_dynspec(const rt::testing::TempDir& dir, const std::string& answers, int limit_blocks) {
  return rt::testing::run_program(dir, PROGRAM, answers, limit_blocks);
}

std::string answers(const std::string& in, const std::string& out, int kern, int shift,
                    const std::string& apod) {
  return in + "\n" + out + "\n" + std::to_string(kern) + "\n" + std::to_string(shift) + "\n" + apod + "\n";
}

namespace {

std::array<double, 6> parse_bins(const std::string& line) {
  std::array<double, 6> v{};
  std::istringstream in(line);
  std::string item;
  for (std::size_t k = 0; k < 6; ++k) {
    if (!std::getline(in, item, ',')) throw std::runtime_error("short spectral line: " + line);
    v[k] = std::stod(item);
  }
  return v;
}

}  // namespace

Spectrogram read_spectrogram(const fs::path& path, int kern) {
  const std::vector<std::string> lines = rt::testing::lines_of(rt::testing::read_file(path));
  Spectrogram s;
  std::size_t k = 0;
  for (; k < lines.size() && lines[k] != "START INDEXED_DATA"; ++k) s.header.push_back(lines[k]);
  if (k == lines.size()) throw std::runtime_error("no START INDEXED_DATA");
  ++k;
  while (k < lines.size() && lines[k].rfind("END ", 0) != 0) {
    Block b;
    const std::string& head = lines[k++];
    if (head.empty() || head.back() != ',') throw std::runtime_error("bad block header: " + head);
    b.tag = head.substr(0, head.size() - 1);
    for (int j = 0; j < kern / 2 && k < lines.size(); ++j, ++k) {
      b.lines.push_back(lines[k]);
      b.bins.push_back(parse_bins(lines[k]));
    }
    s.blocks.push_back(std::move(b));
  }
  for (; k < lines.size(); ++k) s.tail.push_back(lines[k]);
  return s;
}

std::string header_value(const Spectrogram& s, const std::string& key) {
  return std::string(rt::trim_right(rt::testing::zsf_header_value(rt::testing::text_of(s.header), key)));
}

}  // namespace dynspec_test
