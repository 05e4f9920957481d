#include "programs/s300_unfold/tests/run_fixture.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace s300_test {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "s300_unfold_test_XXXXXX").string();
  if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
  dir_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::string Answers::text() const {
  return in + "\n" + out + "\n" + fdet + "\n" + fc + "\n" + bands + "\n" + level + "\n" + n_kern + "\n" +
         n_shift + "\n" + apod + "\n";
}

RunResult run_s300(const TempDir& dir, const Answers& answers, const std::string& limits) {
  write_file(dir.path("answers.txt"), answers.text());
  const std::string command = "cd '" + dir.dir() + "' && (" + limits + " '" S300_UNFOLD
                              "' < answers.txt > stdout.txt 2> stderr.txt)";
  const int raw = std::system(command.c_str());
  RunResult r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = read_file(dir.path("stdout.txt"));
  r.err = read_file(dir.path("stderr.txt"));
  return r;
}

bool file_exists(const std::string& path) { return std::filesystem::exists(path); }

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

bool replace_in_file(const std::string& path, const std::string& from, const std::string& to) {
  std::string text = read_file(path);
  const auto at = text.find(from);
  if (at == std::string::npos) return false;
  text.replace(at, from.size(), to);
  write_file(path, text);
  return true;
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

std::vector<std::string> data_lines(const std::string& file_text) {
  std::vector<std::string> out;
  bool inside = false;
  for (const auto& l : split_lines(file_text)) {
    if (l == "START INDEXED_DATA") {
      inside = true;
    } else if (l.rfind("END INDEXED_DATA", 0) == 0) {
      break;
    } else if (inside) {
      out.push_back(l);
    }
  }
  return out;
}

std::string header_value(const std::string& file_text, const std::string& key) {
  for (const auto& l : split_lines(file_text)) {
    if (l.size() < 30 || (l.rfind("PAR ", 0) != 0 && l.rfind("VAR ", 0) != 0)) continue;
    std::string k = l.substr(4, 25);
    k.erase(k.find_last_not_of(' ') + 1);
    if (k != key) continue;
    const auto colon = l.find(": ");
    return colon == std::string::npos ? "" : l.substr(colon + 2);
  }
  return "<absent>";
}

std::vector<std::string> split(const std::string& line, char sep) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : line) {
    if (c == sep) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  return parts;
}

}  // namespace s300_test
