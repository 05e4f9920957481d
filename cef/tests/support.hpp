// Small helpers for the library tests: a file in a temporary directory open
// on a unit, the next line of the unit, texts of 255 characters. Calls are
// captured with the test kit (rt::testing::capture).
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "runtime/testing/test_kit.hpp"
#include "runtime/units.hpp"

namespace cef_test {

using rt::testing::capture;
using rt::testing::Outcome;

inline bool error_stop(const Outcome& out) { return out.stop && out.stop->kind == rt::StopKind::error; }

constexpr int unit = 10;

// A text file written into a temporary directory and open for reading on
// `unit` for the life of the object.
class OpenFile {
 public:
  explicit OpenFile(const std::string& text, const std::string& name = "test.cef") : dir_("cef_tests") {
    dir_.write(name, text);
    path_ = dir_.file(name).string();
    EXPECT_TRUE(rt::units::open_read(unit, path_));
  }
  ~OpenFile() { rt::units::close(unit); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  const std::string& path() const { return path_; }
  const rt::testing::TempDir& dir() const { return dir_; }

 private:
  rt::testing::TempDir dir_;
  std::string path_;
};

// The next line of the unit, trailing blanks removed ("<eof>" at the end).
inline std::string next_line(int u = unit) {
  std::string line;
  if (!rt::units::read_raw_line(u, line)) return "<eof>";
  return line;
}

inline std::string blank255() { return std::string(255, ' '); }
inline std::string padded(const std::string& s) {
  std::string out = s;
  out.resize(255, ' ');
  return out;
}

}  // namespace cef_test
