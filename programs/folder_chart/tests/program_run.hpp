// Runs a built tree program in a fresh working directory and collects what it
// wrote: standard output, standard error and the exit status.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tree_test {

class WorkDir {
 public:
  WorkDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "folder_tree_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~WorkDir() { std::filesystem::remove_all(path_); }
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
};

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs `program` with `dir` as working directory and no standard input.
inline Outcome run_in(const WorkDir& dir, const std::string& program) {
  const auto out = dir.path().parent_path() / (dir.path().filename().string() + ".out");
  const auto err = dir.path().parent_path() / (dir.path().filename().string() + ".err");
  const std::string command = "cd '" + dir.path().string() + "' && '" + program + "' </dev/null >'" + out.string() +
                              "' 2>'" + err.string() + "'";
  Outcome run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = slurp(out);
  run.err = slurp(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return run;
}

// Lines joined with newlines, each line ended.
inline std::string lines(std::initializer_list<std::string_view> list) {
  std::string text;
  for (std::string_view l : list) {
    text += l;
    text += '\n';
  }
  return text;
}

inline std::string dashes(std::size_t n) { return std::string(n, '-'); }

// A listing: its header lines, then one line per directory.
inline std::string listing_of(const std::string& header, const std::vector<std::string>& directories) {
  std::string text = header;
  for (const std::string& d : directories) text += d + "\n";
  return text;
}

// Runs `program` in a fresh working directory that holds the listing file
// `listing` with `text` in it.
inline Outcome run_listing(const std::string& listing, const std::string& text, const std::string& program) {
  WorkDir dir;
  dir.write(listing, text);
  return run_in(dir, program);
}

// A faulty listing and how the run that reads it must end.
struct FaultCase {
  std::string listing;
  int status;
  std::string out_end;  // the end of standard output
  std::string err;      // the whole of standard error
};

inline void expect_faults(const std::string& listing, const std::string& program, const std::vector<FaultCase>& cases) {
  for (const FaultCase& c : cases) {
    Outcome run = run_listing(listing, c.listing, program);
    EXPECT_EQ(run.status, c.status) << c.listing;
    EXPECT_TRUE(run.out.ends_with(c.out_end)) << run.out;
    EXPECT_EQ(run.err, c.err);
  }
}

}  // namespace tree_test
