/*
 * Runs Ghostscript as a child process and turns what it prints into test verdicts. run_ghostscript
 * builds a shell command from quoted words and collects status and output; postscript_check uses
 * it twice, once to render and once to count pages, and shown_text_end uses it to read a pen
 * position. Both first ask whether gs can be run.
 */
#include "plenxlib/testing/postscript_check.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace rt::testing {
namespace {

// Inside single quotes the shell takes every character as it is except the quote itself, which is
// closed, escaped and reopened: it's becomes 'it'\''s'.
std::string quoted(const std::string& word) {
  std::string q = "'";
  for (char c : word) {
    if (c == '\'') {
      q += "'\\''";
    } else {
      q += c;
    }
  }
  return q + "'";
}

int count_lines_starting(const std::string& text, const std::string& prefix) {
  int n = 0;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // Searching backwards from position 0 can match only at the start of the line.
    if (line.rfind(prefix, 0) == 0) ++n;
  }
  return n;
}

// The value of the last "%%Pages:" line that holds a number, -1 when none.
int declared_pages(const std::string& text) {
  int pages = -1;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("%%Pages:", 0) != 0) continue;
    std::istringstream value(line.substr(8));
    int n = 0;
    // A header line "%%Pages: (atend)" holds no number and leaves the value alone, so the count in
    // the trailer is the one used.
    if (value >> n) pages = n;
  }
  return pages;
}

bool under_ci() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && *ci != '\0';
}

}  // namespace

bool ghostscript_available() {
  // The probe runs once per process; later calls reuse its answer.
  static const bool available = std::system("gs --version >/dev/null 2>&1") == 0;
  return available;
}

GhostscriptRun run_ghostscript(const std::vector<std::string>& args) {
  std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE";
  for (const std::string& a : args) command += " " + quoted(a);
  // Error messages join the output, and the empty input keeps gs from waiting at a prompt.
  command += " 2>&1 </dev/null";
  GhostscriptRun run;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  // A command that did not exit normally has no exit code and is reported as -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string postscript_check(const std::filesystem::path& file) {
  if (!ghostscript_available()) {
    if (under_ci()) return "gs (ghostscript) is not installed: the PostScript checks cannot run";
    std::fprintf(stderr, "NOTE: gs (ghostscript) not installed, PostScript check of %s skipped\n",
                 file.string().c_str());
    return "";
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot read " + file.string();
  std::ostringstream content;
  content << in.rdbuf();
  const std::string text = content.str();

  const GhostscriptRun render = run_ghostscript({"-sDEVICE=nullpage", file.string()});
  // With -q a good file prints nothing, so any output is a failure even when the status is 0.
  if (render.status != 0 || !render.output.empty()) {
    return "gs rendering of " + file.string() + " ended with status " + std::to_string(render.status) +
           " and said: " + render.output;
  }
  const GhostscriptRun boxes = run_ghostscript({"-sDEVICE=bbox", file.string()});
  if (boxes.status != 0) return "gs bbox run of " + file.string() + " failed: " + boxes.output;
  // The bbox device prints one such line per page; its "%%HiResBoundingBox" lines do not start
  // with this prefix and are not counted twice.
  const int rendered = count_lines_starting(boxes.output, "%%BoundingBox");
  const int page_lines = count_lines_starting(text, "%%Page:");
  const int declared = declared_pages(text);
  // A file that declares no number of pages has -1 here and fails, since the rendered count is
  // never negative.
  if (rendered != page_lines || rendered != declared) {
    return file.string() + ": gs rendered " + std::to_string(rendered) + " pages, the file has " +
           std::to_string(page_lines) + " \"%%Page:\" lines and declares " + std::to_string(declared);
  }
  return "";
}

std::optional<double> shown_text_end(const std::filesystem::path& file, const std::string& text) {
  if (!ghostscript_available()) return std::nullopt;
  // Every show, the page's own procedures' included (they are bound before
  // the page runs, to this procedure), prints the pen's x, a tab and the text.
  const std::string report =
      "/show {dup systemdict /show get exec currentpoint pop 20 string cvs print (\t) print =} def";
  // The redefinition of show is passed with -c, ahead of the file, so that it is in force when the
  // file's procedures are bound.
  const GhostscriptRun run = run_ghostscript({"-sDEVICE=nullpage", "-c", report, "-f", file.string()});
  std::istringstream lines(run.output);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t tab = line.find('\t');
    // A line such as "123.5", tab, "Total" matches only when everything after the tab equals the
    // text.
    if (tab == std::string::npos || line.compare(tab + 1, std::string::npos, text) != 0) continue;
    try {
      return std::stod(line.substr(0, tab));
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

void expect_page(const TempDir& dir, const std::string& ps) {
  // ASSERT_TRUE returns from this function alone; the calling test goes on.
  ASSERT_TRUE(dir.exists(ps)) << ps;
  EXPECT_EQ(postscript_check(dir.file(ps)), "") << ps;
}

}  // namespace rt::testing
