// Runs the built s300_unfold with the dialogue answers on standard input, and
// reads back the ZSF files it writes.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/testing/program_run.hpp"

namespace s300_test {

// The dialogue answers, one per line, in the order of the questions.
struct Answers {
  std::string in = "in.zsf";
  std::string out = "out.zsf";
  std::string fdet = "0.3";
  std::string fc = "0.1";
  std::string bands = "0.2, 0.";
  std::string level = "1";
  std::string n_kern = "64";
  std::string n_shift = "8";
  std::string apod = "trapezium";
  std::string text() const;
};

// With `limit_blocks` above 0 the files the program writes are limited to
// that many blocks of 512 bytes.
rt::testing::RunResult run_s300(const rt::testing::TempDir& dir, const Answers& answers, int limit_blocks = 0);

// Replaces the first occurrence of `from` in the file by `to`; false when absent.
bool replace_in_file(const std::filesystem::path& path, const std::string& from, const std::string& to);
// The data lines between "START INDEXED_DATA" and "END INDEXED_DATA".
std::vector<std::string> data_lines(const std::string& file_text);
// The value of a header line "PAR <KEY> ..." or "VAR <KEY> ..." (after ": ").
std::string header_value(const std::string& file_text, const std::string& key);
std::vector<std::string> split(const std::string& line, char sep);

}  // namespace s300_test
