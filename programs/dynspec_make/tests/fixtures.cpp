/*
 * Builds input waveform files for test runs of the program, feeds it its answers on standard
 * input, and parses the spectrogram it writes. A test describes a waveform, has it written into a
 * temporary directory, runs the program there, then reads the result back as header lines, blocks
 * and tail lines. Parsing throws on malformed text, so a broken output file can't pass as an empty
 * result.
 */
#include "programs/dynspec_make/tests/fixtures.hpp"

#include "runtime/testing/test_kit.hpp"

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "runtime/fixed_text.hpp"
#include "runtime/units.hpp"
#include "zsf/testing/zsf_fixture.hpp"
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
  zsf_fixture::VecTimeFile f;
  auto& h = f.header;
  h.file_class = w.file_class;
  h.mission = "TEST";
  h.observatory = "BENCH";
  h.observatory_number = 0;
  h.experiment = "WAVES";
  h.mode = "undefined";
  h.measurement_type = "B-AC Magnetic field";
  h.data_format = w.data_format;
  h.fill_value = "undefined";
  // A negative count keeps the fixture's own setting; any other may disagree with the rows, to
  // announce more or fewer lines than follow.
  if (w.block_number >= 0) h.block_number = w.block_number;
  if (w.rows.empty()) h.first_index = h.last_index = "None";
  h.time_resolution = w.time_resolution;
  h.frequency_resolution = zsf::unset_double_from_real;
  h.sub_title = "test waveform";
  f.constants.sample_rate = w.sample_rate;
  f.dimension = w.ncomp;
  const int n = static_cast<int>(w.rows.size());
  for (int k = 0; k < n; ++k) {
    f.index.push_back(index_of(w, k));
    const auto& row = w.rows[static_cast<std::size_t>(k)];
    // Each row must hold at least ncomp values; those beyond are not written.
    f.values.emplace_back(row.begin(), row.begin() + w.ncomp);
  }
  // Without rows the file is written by parts: the whole-file writer
  // refuses an empty data section.
  zsf_fixture::write_vectime(path.string(), f);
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
    // Values after the sixth are ignored; an item that is not a number makes std::stod throw.
    if (!std::getline(in, item, ',')) throw std::runtime_error("short spectral line: " + line);
    v[k] = std::stod(item);
  }
  return v;
}

}  // namespace

// kern must be the kernel size of the run, since it alone sets how many lines belong to a block: 8
// gives a tag line and 4 spectral lines.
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
    // Text that stops inside a block leaves that block with fewer bins instead of throwing, so
    // tests should check the bin count.
    for (int j = 0; j < kern / 2 && k < lines.size(); ++j, ++k) {
      b.lines.push_back(lines[k]);
      b.bins.push_back(parse_bins(lines[k]));
    }
    s.blocks.push_back(std::move(b));
  }
  // The tail begins with the END line that stopped the block loop.
  for (; k < lines.size(); ++k) s.tail.push_back(lines[k]);
  return s;
}

std::string header_value(const Spectrogram& s, const std::string& key) {
  return std::string(rt::trim_right(rt::testing::zsf_header_value(rt::testing::text_of(s.header), key)));
}

}  // namespace dynspec_test
