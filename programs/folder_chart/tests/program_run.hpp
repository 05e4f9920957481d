// Runs a built tree program in a fresh working directory and collects what it
// wrote: standard output, standard error and the exit status.
#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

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

}  // namespace tree_test
