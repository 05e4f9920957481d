/*
 * Builds single fixture lines as plain strings, without a newline, and puts tags and values in
 * unchecked.
 */
#include "runtime/testing/zsf_text.hpp"

namespace rt::testing {

namespace {

// Cuts as well as pads: a key of 30 characters keeps its first 25, so later columns stay put.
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

}  // namespace rt::testing
