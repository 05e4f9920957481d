/*
 * Runs a call with its console output and stop caught, then checks the result against expected
 * text. capture fills the Outcome that stopped_with and printed judge. line_matches decides
 * whether one line agrees with another; same_transcript, has_lines and the alignment behind the
 * diff go through it, so masks and tolerance mean the same in each. Expected text is the first
 * argument there, and masks are read on that side only, which is why clock_masked is applied to
 * the expected run alone.
 */
#include "runtime/testing/test_kit.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "runtime/units.hpp"

namespace rt::testing {

// ---- Calls that print and stop ----------------------------------------------

std::string Outcome::stop_text() const { return stop ? stop->text : std::string("(no stop)"); }

int Outcome::status() const { return stop ? stop->status() : 0; }

Outcome capture(const std::function<void()>& call) {
  Outcome r;
  ::testing::internal::CaptureStdout();
  try {
    call();
  } catch (const rt::Stop& s) {
    r.stop = s;
  }
  // The unit is flushed first, into stdio, and stdio then into the descriptor that GoogleTest has
  // redirected. Both must happen before the captured text is fetched, or the last lines of the
  // call would be missing from it.
  rt::units::flush(rt::units::stdout_unit);
  std::fflush(stdout);
  r.out = ::testing::internal::GetCapturedStdout();
  r.out_lines = lines_of(r.out);
  if (r.stop) {
    // Unit 0 is closed too. The console units are left alone: a StdinAnswers object may outlive
    // this call and still feed the next one.
    for (int unit = 0; unit < 100; ++unit) {
      if (unit != rt::units::stdin_unit && unit != rt::units::stdout_unit) rt::units::close(unit);
    }
  }
  return r;
}

std::string printed_by(const std::function<void()>& call) {
  const Outcome r = capture(call);
  // The failure is not fatal, so the caller still receives the output printed up to the stop.
  if (r.stop) ADD_FAILURE() << "unexpected stop \"" << r.stop->text << "\"\nstandard output:\n" << r.out;
  return r.out;
}

FixedClockScope::FixedClockScope(const rt::CalendarTime& time, std::int64_t unix_seconds, double cpu) {
  rt::set_fixed_clock(rt::FixedClock{time, unix_seconds, cpu, time});
}

// Clears the fixed clock instead of bringing back an earlier one, so after an inner scope ends an
// outer scope no longer has its time in force.
FixedClockScope::~FixedClockScope() { rt::set_fixed_clock(std::nullopt); }

namespace {

const char* kind_name(rt::StopKind kind) {
  switch (kind) {
    case rt::StopKind::normal: return "normal";
    case rt::StopKind::error: return "error";
    case rt::StopKind::io_failure: return "io_failure";
  }
  return "?";
}

}  // namespace

::testing::AssertionResult stopped_with(const Outcome& outcome, rt::StopKind kind, std::string_view text) {
  // Handled apart because there is no kind or text to show; the output tells how far the call got.
  if (!outcome.stop) {
    return ::testing::AssertionFailure() << "no stop; expected a " << kind_name(kind) << " stop \"" << text
                                         << "\"\nstandard output:\n" << outcome.out;
  }
  // Kind and text must both be equal; masks have no meaning in a stop text.
  if (outcome.stop->kind != kind || outcome.stop->text != text) {
    return ::testing::AssertionFailure() << "stop " << kind_name(outcome.stop->kind) << " \"" << outcome.stop->text
                                         << "\"\nexpected " << kind_name(kind) << " \"" << text
                                         << "\"\nstandard output:\n" << outcome.out;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult printed(const Outcome& outcome, std::string_view text) {
  if (outcome.stop) {
    return ::testing::AssertionFailure() << "unexpected stop \"" << outcome.stop->text << "\"\nstandard output:\n"
                                         << outcome.out;
  }
  // Masks still work here. With tolerance 0 a "{~}" line needs numbers equal in value, though they
  // may be spelled differently, as 1.50 and 1.5e0 would be if their widths agreed.
  return same_transcript(text, outcome.out, Compare{.tolerance = 0.0});
}

// ---- Library state between tests ------------------------------------------------

namespace {

class ResetListener : public ::testing::EmptyTestEventListener {
 public:
  void add(void (*reset)()) { resets_.push_back(reset); }
  // GoogleTest sends this event before it constructs the fixture, so constructors and SetUp
  // already see the reset state. The functions run in the order they were added.
  void OnTestStart(const ::testing::TestInfo&) override {
    for (auto* reset : resets_) reset();
  }

 private:
  std::vector<void (*)()> resets_;
};

}  // namespace

bool reset_before_each_test(void (*reset)()) {
  // Built on the first call, so registrations from namespace-scope initializers work in whatever
  // order the source files are initialized, and they share one listener.
  static ResetListener* listener = [] {
    auto* l = new ResetListener;  // owned by GoogleTest's listener list
    ::testing::UnitTest::GetInstance()->listeners().Append(l);
    return l;
  }();
  listener->add(reset);
  return true;
}

// ---- Transcripts ----------------------------------------------------------------

namespace {

constexpr std::string_view wildcard = "{*}";
constexpr std::string_view numeric_mark = "{~}";

// Matches `actual` against `pattern` whose "{*}" match any run of characters.
bool wildcard_match(std::string_view pattern, std::string_view actual) {
  // Text before the first mask must open the line; the rest is then tried at each later position.
  // For "a{*}c" against "abbc", the rest "c" is tried on "bbc", "bc" and "c", and the last one
  // matches.
  const std::size_t star = pattern.find(wildcard);
  if (star == std::string_view::npos) return pattern == actual;
  const std::string_view head = pattern.substr(0, star);
  if (!actual.starts_with(head)) return false;
  const std::string_view rest = pattern.substr(star + wildcard.size());
  const std::string_view tail = actual.substr(head.size());
  if (rest.empty()) return true;
  // The position just past the end counts too, so a following mask can match an empty remainder.
  for (std::size_t at = 0; at <= tail.size(); ++at) {
    if (wildcard_match(rest, tail.substr(at))) return true;
  }
  return false;
}

struct Token {
  // Index just past the item's last character, counted from the start of the line.
  std::size_t end;
  std::string_view text;
};

// Runs of blanks and commas give no empty items: "1, 22" yields "1" ending at 1 and "22" ending at
// 5. The commas are lost here, so numeric_match compares their positions itself.
std::vector<Token> tokens_of(std::string_view s) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == ' ' || s[i] == ',') {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != ',') ++j;
    out.push_back({j, s.substr(i, j - i)});
    i = j;
  }
  return out;
}

bool as_number(std::string_view text, double& value) {
  // strtod needs a terminated string, which a view does not promise. The whole item must be
  // consumed, so "12x" is not a number.
  const std::string s(text);
  char* end = nullptr;
  value = std::strtod(s.c_str(), &end);
  return end != s.c_str() && *end == '\0';
}

// Numbers within the tolerance (a zero of either sign matches zero); the
// commas, the other items and the column where each item ends agree exactly.
bool numeric_match(std::string_view expected, std::string_view actual, const Compare& how) {
  // Equal lengths also make it valid to index both lines with the same k below.
  if (expected.size() != actual.size()) return false;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    if ((expected[k] == ',') != (actual[k] == ',')) return false;
  }
  const std::vector<Token> a = tokens_of(expected), b = tokens_of(actual);
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    // Ends are compared, not starts, so a right-aligned "-0.0" can stand where " 0.0" is expected.
    if (a[k].end != b[k].end) return false;
    if (a[k].text == b[k].text) continue;
    double x = 0.0, y = 0.0;
    if (!as_number(a[k].text, x) || !as_number(b[k].text, y)) return false;
    // The allowance scales with the expected number: at tolerance 1e-4, an expected 200 allows
    // 0.02, while an expected 0 falls back on the floor 1e-3 and allows 1e-7.
    if (std::fabs(x - y) > how.tolerance * std::fmax(std::fabs(x), how.floor)) return false;
  }
  return true;
}

// The lines are views into the text, which must outlive them. A final newline adds no empty line,
// but inner ones count: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t nl = text.find('\n', from);
    if (nl == std::string_view::npos) nl = text.size();
    lines.push_back(text.substr(from, nl - from));
    from = nl + 1;
  }
  return lines;
}

// One step of the alignment of the two texts.
struct Step {
  char op;  // ' ' both, '-' expected only, '+' actual only
  // Indexes into the expected and actual lines. For a one-sided step, the other index is the
  // position reached on that side, which the hunk header needs.
  std::size_t e, a;
};

// The longest sequence of matching lines (dynamic programming over the lines
// that are left once the common head and tail are taken off).
std::vector<Step> align(const std::vector<std::string_view>& exp, const std::vector<std::string_view>& act,
                        const Compare& how) {
  std::size_t head = 0;
  while (head < exp.size() && head < act.size() && line_matches(exp[head], act[head], how)) ++head;
  std::size_t tail = 0;
  // The bounds leave out the head, so no line is counted in both head and tail.
  while (tail < exp.size() - head && tail < act.size() - head &&
         line_matches(exp[exp.size() - 1 - tail], act[act.size() - 1 - tail], how))
    ++tail;
  const std::size_t n = exp.size() - head - tail, m = act.size() - head - tail;
  std::vector<Step> steps;
  for (std::size_t k = 0; k < head; ++k) steps.push_back({' ', k, k});
  // Limits the table's memory: 4000 by 4000 differing lines still fit, at four bytes a cell.
  if (n * m <= 16'000'000) {
    // Cell (i, j) holds the longest match between the lines from i and from j on. The extra row
    // and column stay 0 for an exhausted side, and filling runs backwards because each cell reads
    // later ones.
    std::vector<std::uint32_t> len((n + 1) * (m + 1), 0);
    auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return len[i * (m + 1) + j]; };
    for (std::size_t i = n; i-- > 0;) {
      for (std::size_t j = m; j-- > 0;) {
        at(i, j) = line_matches(exp[head + i], act[head + j], how) ? at(i + 1, j + 1) + 1
                                                                   : std::max(at(i + 1, j), at(i, j + 1));
      }
    }
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
      if (i < n && j < m && line_matches(exp[head + i], act[head + j], how)) {
        steps.push_back({' ', head + i++, head + j++});
      } else if (j < m && (i == n || at(i, j + 1) > at(i + 1, j))) {
        steps.push_back({'+', head + i, head + j++});
      } else {
        steps.push_back({'-', head + i++, head + j});
      }
    }
  } else {
    // Too large to align: the whole middle is shown as removed and then added, while the common
    // head and tail still match.
    for (std::size_t i = 0; i < n; ++i) steps.push_back({'-', head + i, head});
    for (std::size_t j = 0; j < m; ++j) steps.push_back({'+', head + n, head + j});
  }
  for (std::size_t k = 0; k < tail; ++k) steps.push_back({' ', exp.size() - tail + k, act.size() - tail + k});
  return steps;
}

std::string unified_diff(const std::vector<std::string_view>& exp, const std::vector<std::string_view>& act,
                         const std::vector<Step>& steps) {
  constexpr std::size_t context = 3;
  std::string out = "--- expected\n+++ actual\n";
  std::size_t k = 0;
  while (k < steps.size()) {
    if (steps[k].op == ' ') {
      ++k;
      continue;
    }
    const std::size_t from = k >= context ? k - context : 0;
    std::size_t to = k;
    std::size_t quiet = 0;
    // A hunk runs on until seven matching lines follow a change; shorter gaps stay inside it.
    while (to < steps.size() && quiet <= 2 * context) {
      quiet = steps[to].op == ' ' ? quiet + 1 : 0;
      ++to;
    }
    // Keeps three matching lines after the last change. After seven, four are given back, so the
    // next hunk's leading context cannot overlap this one.
    if (quiet > context) to -= quiet - context;
    std::size_t e_count = 0, a_count = 0;
    for (std::size_t s = from; s < to; ++s) {
      if (steps[s].op != '+') ++e_count;
      if (steps[s].op != '-') ++a_count;
    }
    out += "@@ -" + std::to_string(steps[from].e + 1) + "," + std::to_string(e_count) + " +" +
           std::to_string(steps[from].a + 1) + "," + std::to_string(a_count) + " @@\n";
    for (std::size_t s = from; s < to; ++s) {
      const Step& st = steps[s];
      out += st.op;
      // Matching lines are printed from the expected side, so their masks stay visible.
      out += st.op == '+' ? act[st.a] : exp[st.e];
      out += '\n';
    }
    k = to;
  }
  return out;
}

}  // namespace

bool line_matches(std::string_view expected, std::string_view actual, const Compare& how) {
  if (expected == actual) return true;
  // Tested before the wildcard, so "{*}" inside a numeric line is an ordinary item. The mark is
  // cut off first, and columns count from after it.
  if (expected.starts_with(numeric_mark)) return numeric_match(expected.substr(numeric_mark.size()), actual, how);
  if (expected.find(wildcard) != std::string_view::npos) return wildcard_match(expected, actual);
  return how.all_numeric && numeric_match(expected, actual, how);
}

::testing::AssertionResult same_transcript(std::string_view expected, std::string_view actual, const Compare& how) {
  const std::vector<std::string_view> exp = split_lines(expected), act = split_lines(actual);
  bool same = exp.size() == act.size();
  for (std::size_t k = 0; same && k < exp.size(); ++k) same = line_matches(exp[k], act[k], how);
  // split_lines hides a final newline, so "a" and "a\n" would otherwise pass as equal.
  const bool same_end = expected.ends_with('\n') == actual.ends_with('\n');
  if (same && same_end) return ::testing::AssertionSuccess();
  if (same) return ::testing::AssertionFailure() << "the texts differ only in the newline at their end";
  return ::testing::AssertionFailure() << "transcripts differ:\n" << unified_diff(exp, act, align(exp, act, how));
}

::testing::AssertionResult has_lines(std::string_view text, std::initializer_list<std::string_view> expected,
                                     const Compare& how) {
  const std::vector<std::string_view> lines = split_lines(text);
  const std::vector<std::string_view> want(expected);
  // Adding on the left avoids an unsigned difference that would wrap when more lines are wanted
  // than exist. An empty list matches at once.
  for (std::size_t at = 0; at + want.size() <= lines.size(); ++at) {
    std::size_t k = 0;
    while (k < want.size() && line_matches(want[k], lines[at + k], how)) ++k;
    if (k == want.size()) return ::testing::AssertionSuccess();
  }
  std::string block;
  for (std::string_view w : want) block += std::string(w) + "\n";
  return ::testing::AssertionFailure() << "these lines are not in the text:\n" << block;
}

void edit_file(const TempDir& dir, const std::string& name, const std::string& from, const std::string& to) {
  std::string text = read_file(dir.file(name));
  const std::size_t at = text.find(from);
  // A fatal assertion leaves this function only: the file stays unwritten and the calling test
  // continues.
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  write_file(dir.file(name), text);
}

::testing::AssertionResult in_order(const std::string& out, const std::vector<std::string>& expected) {
  const std::vector<std::string> lines = lines_of(out);
  auto at = lines.begin();
  for (const std::string& e : expected) {
    at = std::find(at, lines.end(), e);
    if (at == lines.end()) return ::testing::AssertionFailure() << "missing or out of order: [" << e << "]\n" << out;
    // Steps past the line found, so an expected line given twice needs two lines in the output.
    ++at;
  }
  return ::testing::AssertionSuccess();
}

void expect_lines(const RunResult& r, const std::vector<std::string>& lines) {
  for (const auto& line : lines) EXPECT_TRUE(has_line(r.out, line)) << "[" << line << "]\n" << r.out;
}

namespace {

bool digit_or_colon(std::string_view text, std::size_t k) {
  // A position past the end is simply false, which lets lone_hours_minutes ask about the character
  // after its match.
  return k < text.size() && (std::isdigit(static_cast<unsigned char>(text[k])) || text[k] == ':');
}

// The graphics library's closing line on the time a plot took.
constexpr std::string_view plot_duration = "/ Duration      :";

// "hh:mm" standing alone (a page's production date), not a piece of a longer
// run of digits and colons.
bool lone_hours_minutes(std::string_view text, std::size_t k) {
  // "at 10:25" qualifies, but in "110:25" the digit before rules it out.
  return k + 5 <= text.size() && fits_shape(text.substr(k, 5), "[0-9][0-9]:[0-9][0-9]") &&
         (k == 0 || !digit_or_colon(text, k - 1)) && !digit_or_colon(text, k + 5);
}

}  // namespace

std::string clock_masked(std::string_view text) {
  std::string masked;
  for (std::size_t k = 0; k < text.size();) {
    if (k + 8 <= text.size() && fits_shape(text.substr(k, 8), "[0-9][0-9]:[0-9][0-9]:[0-9][0-9]")) {
      masked += "{*}";
      k += 8;
      // The point is taken only when a digit follows, so a full stop after a time survives.
      if (k + 1 < text.size() && text[k] == '.' && std::isdigit(static_cast<unsigned char>(text[k + 1])))
        for (++k; k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]));) ++k;
    } else if (lone_hours_minutes(text, k)) {
      masked += "{*}";
      k += 5;
    } else if (text.substr(k).starts_with(plot_duration)) {
      // How long the plot took, to the second.
      masked += plot_duration;
      masked += "{*}";
      // Stops before the newline, or at the end of the text when there is none, so the line count
      // is unchanged.
      k = std::min(text.size(), text.find('\n', k));
    } else {
      masked += text[k++];
    }
  }
  return masked;
}

void expect_same_run(const RunResult& expected, const TempDir& expected_dir, const RunResult& run, const TempDir& dir,
                     const std::vector<std::string>& files) {
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_TRANSCRIPT(clock_masked(expected.out), run.out);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    EXPECT_TRANSCRIPT(clock_masked(read_file(expected_dir.file(file))), read_file(dir.file(file)));
  }
}

bool fits_shape(std::string_view text, std::string_view shape) {
  std::size_t t = 0;
  for (std::size_t k = 0; k < shape.size(); ++k, ++t) {
    if (t >= text.size()) return false;
    // A "[" that does not open a complete range is compared as itself. The jump of 4 plus the
    // loop's own step passes the five characters of "[a-b]" for one character of text.
    if (shape[k] == '[' && k + 4 < shape.size() && shape[k + 2] == '-' && shape[k + 4] == ']') {
      if (text[t] < shape[k + 1] || text[t] > shape[k + 3]) return false;
      k += 4;
    } else if (text[t] != shape[k]) {
      return false;
    }
  }
  return t == text.size();
}

std::string text_of(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

std::string text_of(std::initializer_list<std::string_view> lines) {
  std::string s;
  for (std::string_view l : lines) {
    s += l;
    s += '\n';
  }
  return s;
}

// ---- Golden files ----------------------------------------------------------------

fs::path golden_path(std::string_view data_dir, std::string_view name) { return fs::path(data_dir) / name; }

std::string golden_text(std::string_view data_dir, std::string_view name) {
  const fs::path path = golden_path(data_dir, name);
  if (!fs::is_regular_file(path)) {
    ADD_FAILURE() << "missing golden file " << path;
    return "<missing golden file " + path.string() + ">\n";
  }
  return read_file(path);
}

void expect_golden(std::string_view data_dir, std::initializer_list<GoldenCase> cases) {
  for (const GoldenCase& c : cases) {
    // Checked before golden_text, which would report the same file again; the remaining cases
    // still run.
    if (!fs::is_regular_file(golden_path(data_dir, c.name))) {
      ADD_FAILURE() << "missing golden file " << golden_path(data_dir, c.name);
      continue;
    }
    EXPECT_TRUE(same_transcript(golden_text(data_dir, c.name), c.actual, c.how)) << "golden file " << c.name;
  }
}

// ---- Free-form items ----------------------------------------------------------

std::string i11(std::string_view digits) {
  // The size test keeps the unsigned subtraction from wrapping; text longer than 11 characters
  // comes back whole.
  return std::string(digits.size() < 11 ? 11 - digits.size() : 0, ' ') + std::string(digits);
}

std::string rule(std::size_t n) { return " " + std::string(n, '-'); }

std::string i11(std::int64_t n) {
  char text[32];
  // The width is a minimum, so longer numbers are not cut; the longest 64-bit value takes 20
  // characters.
  std::snprintf(text, sizeof text, "%11lld", static_cast<long long>(n));
  return text;
}

}  // namespace rt::testing
