#include "programs/s300_unfold/tests/run_fixture.hpp"

namespace s300_test {

std::string Answers::text() const {
  return in + "\n" + out + "\n" + fdet + "\n" + fc + "\n" + bands + "\n" + level + "\n" + n_kern + "\n" +
         n_shift + "\n" + apod + "\n";
}

rt::testing::RunResult run_s300(const rt::testing::TempDir& dir, const Answers& answers, int limit_blocks) {
  return rt::testing::run_program(dir, PROGRAM, answers.text(), limit_blocks);
}

bool replace_in_file(const std::filesystem::path& path, const std::string& from, const std::string& to) {
  std::string text = rt::testing::read_file(path);
  const auto at = text.find(from);
  if (at == std::string::npos) return false;
  text.replace(at, from.size(), to);
  rt::testing::write_file(path, text);
  return true;
}

std::vector<std::string> data_lines(const std::string& file_text) {
  std::vector<std::string> out;
  bool inside = false;
  for (const auto& l : rt::testing::lines_of(file_text)) {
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
  for (const auto& l : rt::testing::lines_of(file_text)) {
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
