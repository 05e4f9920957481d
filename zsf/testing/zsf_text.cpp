/*
 * Formats single header lines of a ZSF file and picks header values and data lines back out of a
 * file's text, with writers and readers sharing one layout of a four-character prefix and a
 * 25-character key.
 */
#include "zsf/testing/zsf_text.hpp"

#include "runtime/testing/program_run.hpp"

namespace rt::testing {

namespace {

// Cuts as well as pads, so an overlong key loses its tail and the columns after it stay in place.
std::string padded(std::string_view s, std::size_t n) {
  std::string out(s.substr(0, n));
  out.resize(n, ' ');
  return out;
}

}  // namespace

std::string zsf_par(std::string_view key, std::string_view tag, std::string_view value) {
  return "PAR " + padded(key, 25) + " (" + std::string(tag) + "): " + std::string(value);
}

std::string zsf_var(std::string_view key, std::string_view tag, std::string_view unit, std::string_view value) {
  return "VAR " + padded(key, 25) + " (" + std::string(tag) + "), u=" + padded(unit, 10) + ": " + std::string(value);
}

std::string zsf_separator(char c) { return "#" + std::string(79, c); }

std::string zsf_header_value(std::string_view file_text, std::string_view key) {
  for (const std::string& l : lines_of(std::string(file_text))) {
    // Prefix and key field take 29 characters, so a shorter line cannot hold a tag or value.
    if (l.size() < 30 || (!l.starts_with("PAR ") && !l.starts_with("VAR "))) continue;
    std::string k = l.substr(4, 25);
    k.erase(k.find_last_not_of(' ') + 1);
    if (k != key) continue;
    const auto colon = l.find(": ");
    return colon == std::string::npos ? "" : l.substr(colon + 2);
  }
  return "<absent>";
}

std::vector<std::string> zsf_data_lines(std::string_view file_text) {
  std::vector<std::string> out;
  bool inside = false;
  for (const std::string& l : lines_of(std::string(file_text))) {
    // The start marker must be the whole line, the end marker only its beginning.
    if (l == "START INDEXED_DATA") {
      inside = true;
    } else if (l.starts_with("END INDEXED_DATA")) {
      break;
    } else if (inside) {
      out.push_back(l);
    }
  }
  return out;
}

}  // namespace rt::testing
