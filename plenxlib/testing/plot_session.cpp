/*
 * Gives a drawing test a known library state and a frozen clock, and makes sure its plot file gets
 * checked. The constructor resets and freezes, open and close run the library calls under capture,
 * and the destructor checks the file unless the test already did, then undoes the setup for the
 * next test.
 */
#include "plenxlib/testing/plot_session.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <utility>

#include "plenxlib/output_file.hpp"
#include "plenxlib/state.hpp"
#include "plenxlib/testing/postscript_check.hpp"
#include "runtime/clock.hpp"
#include "runtime/units.hpp"

namespace plenx::test {

void fix_clock(std::int64_t seconds) {
  rt::FixedClock clock;
  clock.unix_seconds = seconds;
  rt::set_fixed_clock(clock);
}

PlotSession::PlotSession(std::string name) : name_(std::move(name)) {
  reset_state();
  fix_clock();
}

PlotSession::~PlotSession() {
  // Units are closed before the check so that the file is complete on disk when Ghostscript reads
  // it.
  rt::units::close_all();
  if (!checked_ && std::filesystem::exists(path())) {
    const std::string failure = check();
    if (!failure.empty()) ADD_FAILURE() << failure;
  }
  rt::set_fixed_clock(std::nullopt);
  reset_state();
}

Outcome PlotSession::open(std::int32_t unit) {
  return capture([&] { dopegra_(unit, path()); });
}

Outcome PlotSession::close() {
  return capture([] { dclogra_(); });
}

std::string PlotSession::text(const std::string& file) const {
  return rt::testing::read_file(file.empty() ? path() : path_of(file));
}

std::string PlotSession::check(const std::string& file) {
  // Checking another file leaves the session's own plot still due for the destructor's check.
  if (file.empty()) checked_ = true;
  return rt::testing::postscript_check(file.empty() ? path() : path_of(file));
}

std::vector<std::string> lines_after(const std::string& text, const std::string& marker, const std::string& end) {
  const auto all = rt::testing::lines_of(text);
  std::vector<std::string> out;
  bool in = false;
  for (const auto& l : all) {
    // Testing the end before storing, and the marker after, keeps both lines out: marker b and end
    // d in a, b, c, d give c. An empty end runs to the end of the text.
    if (in && !end.empty() && l == end) break;
    if (in) out.push_back(l);
    if (!in && l == marker) in = true;
  }
  return out;
}

}  // namespace plenx::test
