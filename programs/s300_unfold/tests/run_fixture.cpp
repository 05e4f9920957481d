/*
 * Answers become the program's input text, and the remaining helpers edit or take apart the files
 * as whole strings, leaving the ZSF parsing to the shared test kit.
 */
#include "programs/s300_unfold/tests/run_fixture.hpp"

#include "zsf/testing/zsf_text.hpp"

namespace s300_test {

// The program reads by position, so this order must follow its questions.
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
  // When nothing matches, the file is not rewritten.
  if (at == std::string::npos) return false;
  text.replace(at, from.size(), to);
  rt::testing::write_file(path, text);
  return true;
}

std::vector<std::string> data_lines(const std::string& file_text) { return rt::testing::zsf_data_lines(file_text); }

std::string header_value(const std::string& file_text, const std::string& key) {
  return rt::testing::zsf_header_value(file_text, key);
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
  // The last field has no separator after it and is added here. Empty fields are kept: "a,,b"
  // gives three parts, and an empty line gives one empty part.
  parts.push_back(cur);
  return parts;
}

}  // namespace s300_test
