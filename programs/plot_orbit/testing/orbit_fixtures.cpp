/*
 * Builds position series in memory, writes them as ZSF files into a test's directory and searches
 * text for expected lines. Both writers run the library under capture, so a stop becomes a test
 * failure showing its stop text and console output. They go through the zsf records, which the
 * program's other code shares, and use unit 3.
 */
#include "programs/plot_orbit/testing/orbit_fixtures.hpp"

#include <algorithm>

#include "zsf/zsf.hpp"

namespace orbit_test {

void write_positions(const rt::testing::TempDir& dir, const std::string& name, const Spec& spec,
                     const std::vector<Position>& positions) {
  Spec s = spec;
  // The count follows the vector, whatever the caller's spec says, which keeps i - 1 within its
  // bounds.
  s.count = static_cast<std::int32_t>(positions.size());
  const auto outcome = rt::testing::capture([&] {
    orbit_samples::write(3, dir.file(name).string(), s,
                         [&](std::int32_t i) { return positions[static_cast<std::size_t>(i - 1)]; });
  });
  EXPECT_FALSE(outcome.stopped()) << outcome.stop_text() << outcome.out;
}

void write_tweaked(const rt::testing::TempDir& dir, const std::string& name, const Spec& spec,
                   const std::vector<Position>& positions, const std::function<void()>& tweak) {
  Spec s = spec;
  s.count = static_cast<std::int32_t>(positions.size());
  const auto outcome = rt::testing::capture([&] {
    orbit_samples::fill(s, [&](std::int32_t i) { return positions[static_cast<std::size_t>(i - 1)]; });
    // The tweak has to fall between filling and writing: earlier, fill could overwrite it, and
    // later, it would miss the file.
    tweak();
    zsf::zsf_w_file(3, dir.file(name).string());
  });
  EXPECT_FALSE(outcome.stopped()) << outcome.stop_text() << outcome.out;
}

std::string i11(int n) { return " " + rt::testing::i11(n); }

Spec toto_spec() {
  Spec s;
  s.start = "2020-02-05T10:00:00.000000Z";
  s.step = 60.0;
  s.observatory = 3;
  s.title = "toto";
  return s;
}

// Each point is computed from its index instead of by repeated addition, so rounding errors do not
// build up along the line.
std::vector<Position> line_positions(std::int32_t count, Position start, Position step) {
  std::vector<Position> out;
  for (std::int32_t i = 0; i < count; ++i) {
    const auto f = static_cast<float>(i);
    out.push_back({start[0] + f * step[0], start[1] + f * step[1], start[2] + f * step[2]});
  }
  return out;
}

// The last of the 121 records is start + 120 steps: (52000, 4000, 16000) km.
std::vector<Position> toto_positions() { return line_positions(121, {40000, -20000, 10000}, {100, 200, 50}); }

std::vector<std::string> lines(const std::string& text) { return rt::testing::lines_of(text); }

// Only a whole-line match counts, blanks included. Check for -1 before using the result as an
// index.
long find_line(const std::vector<std::string>& all, const std::string& line) {
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i] == line) return static_cast<long>(i);
  return -1;
}

}  // namespace orbit_test
