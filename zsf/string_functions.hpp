// General text helpers on fixed-length, blank-padded texts.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zsf {

std::string lower(std::string_view s1);
std::string upper(std::string_view s1);
// Each character of s1 found in codes[0] becomes the character of codes[1]
// at the position of its first occurrence in codes[0].
std::string translate(std::string_view s1, const std::array<std::string, 2>& codes);
// Occurrences (overlapping) of the trimmed `text` in s.
std::int32_t tally(std::string_view s, std::string_view text);
// The characters of s that occur in ex, in order, blank-padded to s's length.
std::string spack(std::string_view s, std::string_view ex);
// Repeated replacement of the trimmed `text` by the trimmed `rep`, in a
// result of s's length plus 100.
std::string replace_text(std::string_view s, std::string_view text, std::string_view rep);
std::string reduce_blanks(std::string_view s);
std::int32_t count_items(std::string_view s1);
std::string ctrim(std::string_view s1);
std::int32_t clen_trim(std::string_view s);
std::int32_t clen(std::string_view s);
std::vector<char> copy_s2a(std::string_view s);
std::string copy_a2s(const std::vector<char>& a);

}  // namespace zsf
