// Test support for end-to-end runs: a temporary working directory, a run of
// a built program with its answers on standard input, and small file helpers.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rt::testing {

namespace fs = std::filesystem;

// A fresh working directory, removed with everything in it at destruction.
// The run's own files (answers, captured output) are kept beside it, so the
// directory holds only what the program and the test put there.
class TempDir {
 public:
  explicit TempDir(const std::string& tag = "suite_test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const fs::path& path() const { return work_; }
  fs::path file(const std::string& name) const { return work_ / name; }
  void write(const std::string& name, const std::string& text) const;
  bool exists(const std::string& name) const;
  // Where the run helpers keep their own files.
  const fs::path& private_dir() const { return root_; }

 private:
  fs::path root_;
  fs::path work_;
};

struct RunResult {
  int status = -1;   // exit status, -1 when the program did not exit normally
  std::string out;   // standard output
  std::string err;   // standard error
};

// Path of the built program `name` of the suite (the build's bin directory).
std::string built_program(std::string_view name);

// Runs `program` in `dir` with `input` on standard input. With
// `limit_blocks` above 0 the files the program writes are limited to that
// many blocks of 512 bytes (its standard output stays outside the limit).
RunResult run_program(const TempDir& dir, const std::string& program, const std::string& input,
                      int limit_blocks = 0);

std::string read_file(const fs::path& path);
void write_file(const fs::path& path, const std::string& text);
std::vector<std::string> lines_of(const std::string& text);
// Number of occurrences of `what` in `text`.
int count_of(const std::string& text, const std::string& what);
// True when the text holds this whole line, exactly.
bool has_line(const std::string& text, const std::string& line);
// The regular files below the directory, as sorted relative paths.
std::vector<std::string> files_in(const TempDir& dir);

}  // namespace rt::testing
