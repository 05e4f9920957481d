// Small helpers for the library tests: a temporary directory, whole-file
// text, captured standard output and stops.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "runtime/clock.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace zsf_test {

inline std::filesystem::path temp_dir() {
  static const std::filesystem::path dir = [] {
    auto p = std::filesystem::temp_directory_path() / ("zsf_tests_" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p;
  }();
  return dir;
}

inline std::string temp_path(const std::string& name) { return (temp_dir() / name).string(); }

inline void write_text_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string read_text_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

inline std::vector<std::string> file_lines(const std::string& path) { return split_lines(read_text_file(path)); }

// Runs `f` with standard output captured; returns what it printed.
inline std::string captured(const std::function<void()>& f) {
  testing::internal::CaptureStdout();
  try {
    f();
  } catch (const rt::Stop& s) {
    rt::units::flush(6);
    const std::string out = testing::internal::GetCapturedStdout();
    ADD_FAILURE() << "unexpected stop: " << s.text << "\n" << out;
    throw;
  }
  rt::units::flush(6);
  return testing::internal::GetCapturedStdout();
}

struct stop_result {
  bool stopped = false;
  rt::StopKind kind = rt::StopKind::normal;
  std::string text;
  std::string output;
};

// Runs `f` expecting a stop; the console output is kept. Units left open by
// the stop are closed.
inline stop_result run_to_stop(const std::function<void()>& f) {
  stop_result r;
  testing::internal::CaptureStdout();
  try {
    f();
  } catch (const rt::Stop& s) {
    r.stopped = true;
    r.kind = s.kind;
    r.text = s.text;
  }
  rt::units::flush(6);
  r.output = testing::internal::GetCapturedStdout();
  for (int u : {1, 2, 3, 10, 11}) rt::units::close(u);
  return r;
}

inline void fix_clock() {
  rt::FixedClock c;
  c.local = {2021, 3, 4, 5, 6, 7, 89};
  rt::set_fixed_clock(c);
}

}  // namespace zsf_test
