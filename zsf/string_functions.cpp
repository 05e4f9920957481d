/*
 * Text helpers that take views and return new values, leaving their input as it is. Trailing
 * blanks of a search text count as padding and are dropped before the search. clen and clen_trim
 * also accept a zero byte as end mark when it is the last non-blank character, and count_items and
 * ctrim take their length from these two.
 */
#include "zsf/string_functions.hpp"

#include "runtime/fixed_text.hpp"

namespace zsf {

std::string lower(std::string_view s1) {
  std::string out(s1);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string upper(std::string_view s1) {
  std::string out(s1);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Code texts of different lengths: characters whose position in codes[0]
// lies beyond codes[1] are left unchanged.
std::string translate(std::string_view s1, const std::array<std::string, 2>& codes) {
  std::string out(s1);
  for (char& c : out) {
    const std::size_t p = codes[0].find(c);
    if (p != std::string::npos && p < codes[1].size()) c = codes[1][p];
  }
  return out;
}

// The start moves on by one after a match, so "aa" in "aaaa" gives 3.
std::int32_t tally(std::string_view s, std::string_view text) {
  const std::string_view t = rt::trim_right(text);
  const std::size_t n = t.size();
  if (n > s.size()) return 0;
  std::int32_t count = 0;
  for (std::size_t i = 0; i + n <= s.size(); ++i)
    if (s.substr(i, n) == t) ++count;
  return count;
}

std::string spack(std::string_view s, std::string_view ex) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (ex.find(c) != std::string_view::npos) out += c;
  out.append(s.size() - out.size(), ' ');
  return out;
}

// An all-blank search text, or a replacement holding the search text, would
// never end the restart rule: the text is then returned unchanged, padded.
std::string replace_text(std::string_view s, std::string_view text, std::string_view rep) {
  const std::size_t len = s.size() + 100;
  std::string out = rt::fit(s, len);
  const std::string_view t = rt::trim_right(text);
  const std::string_view r = rt::trim_right(rep);
  if (t.empty() || r.find(t) != std::string_view::npos) return out;
  // The search restarts at the beginning, so a match formed by a replacement is found too:
  // removing "ab" turns "aabb" into "ab" and then into blanks.
  for (std::size_t p = out.find(t); p != std::string::npos; p = out.find(t)) {
    out.replace(p, t.size(), r);
    out.resize(len, ' ');
  }
  return out;
}

std::string reduce_blanks(std::string_view s) {
  const std::string_view t = rt::trim_right(s);
  std::string out;
  out.reserve(t.size());
  for (char c : t) {
    // "  a   b  " gives " a b": a leading run also shrinks to one blank, and the trailing one is
    // already gone.
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

std::int32_t count_items(std::string_view s1) {
  const std::string_view s = s1.substr(0, static_cast<std::size_t>(clen(s1)));
  const std::size_t n = rt::len_trim(s);
  if (n == 0) return 0;
  // Starts at one and adds one per separator: in "a, b c" the comma after a and the blank after b
  // give 3, while the blank after the comma adds nothing.
  std::int32_t count = 1;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const char c = s[i], next = s[i + 1];
    if (next == ',' || (c != ' ' && c != ',' && next == ' ')) ++count;
  }
  return count;
}

std::string ctrim(std::string_view s1) { return std::string(s1.substr(0, static_cast<std::size_t>(clen_trim(s1)))); }

std::int32_t clen_trim(std::string_view s) {
  const std::size_t n = rt::len_trim(s);
  if (n == 0 || s[n - 1] != '\0') return static_cast<std::int32_t>(n);
  return clen(s);
}

// An all-blank text gives 0.
std::int32_t clen(std::string_view s) {
  const std::size_t n = rt::len_trim(s);
  if (n == 0) return 0;
  // Without an end mark the full length counts, trailing blanks included: "ab  " gives 4 here and
  // 2 from clen_trim.
  if (s[n - 1] != '\0') return static_cast<std::int32_t>(s.size());
  return static_cast<std::int32_t>(n - 1);
}

std::vector<char> copy_s2a(std::string_view s) { return std::vector<char>(s.begin(), s.end()); }

std::string copy_a2s(const std::vector<char>& a) { return std::string(a.begin(), a.end()); }

}  // namespace zsf
