#include "runtime/testing/program_run.hpp"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace rt::testing {

TempDir::TempDir(const std::string& tag) {
  std::string pattern = (fs::temp_directory_path() / (tag + "_XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary directory");
  root_ = pattern;
  work_ = root_ / "work";
  fs::create_directory(work_);
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(root_, ec);
}

void TempDir::write(const std::string& name, const std::string& text) const { write_file(work_ / name, text); }

bool TempDir::exists(const std::string& name) const { return fs::exists(work_ / name); }

namespace {
std::string shell_quoted(const fs::path& p) {
  std::string out = "'";
  for (char c : p.string()) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}
}  // namespace

std::string built_program(std::string_view name) { return (fs::path(SUITE_BIN_DIR) / name).string(); }

RunResult run_program(const TempDir& dir, const std::string& program, const std::string& input, int limit_blocks) {
  const fs::path in = dir.private_dir() / "stdin.txt";
  const fs::path out = dir.private_dir() / "stdout.txt";
  const fs::path err = dir.private_dir() / "stderr.txt";
  const fs::path status = dir.private_dir() / "status.txt";
  write_file(in, input);
  std::string limit;
  if (limit_blocks > 0) limit = "trap '' XFSZ; ulimit -f " + std::to_string(limit_blocks) + "; ";
  // Standard output goes through a pipe so that a file size limit does not cut it.
  const std::string command = "(cd " + shell_quoted(dir.path()) + " && " + limit + shell_quoted(program) + " < " + shell_quoted(in) +
                              " 2> " + shell_quoted(err) + "; echo $? > " + shell_quoted(status) + ") | cat > " + shell_quoted(out);
  RunResult r;
  if (std::system(command.c_str()) != 0) return r;
  const std::string code = read_file(status);
  r.status = code.empty() ? -1 : std::atoi(code.c_str());
  if (r.status > 128) r.status = -1;  // ended by a signal
  r.out = read_file(out);
  r.err = read_file(err);
  return r;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int count_of(const std::string& text, const std::string& what) {
  if (what.empty()) return 0;
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

bool has_line(const std::string& text, const std::string& line) {
  const std::vector<std::string> lines = lines_of(text);
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::vector<std::string> files_in(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(dir.path()))
    if (e.is_regular_file()) names.push_back(e.path().lexically_relative(dir.path()).string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace rt::testing
