// Runs the built s300_unfold in a temporary directory with answers on
// standard input, and reads back what it wrote.
#pragma once
#include <string>
#include <vector>

namespace s300_test {

struct RunResult {
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// A fresh temporary directory, removed with its files at destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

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

// `limits` is shell text run before the program in the same subshell
// (for example a file size limit).
RunResult run_s300(const TempDir& dir, const Answers& answers, const std::string& limits = "");

bool file_exists(const std::string& path);
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& text);
// Replaces the first occurrence of `from` in the file by `to`; false when absent.
bool replace_in_file(const std::string& path, const std::string& from, const std::string& to);
std::vector<std::string> split_lines(const std::string& text);
// The data lines between "START INDEXED_DATA" and "END INDEXED_DATA".
std::vector<std::string> data_lines(const std::string& file_text);
// The value of a header line "PAR <KEY> ..." or "VAR <KEY> ..." (after ": ").
std::string header_value(const std::string& file_text, const std::string& key);
std::vector<std::string> split(const std::string& line, char sep);

}  // namespace s300_test
