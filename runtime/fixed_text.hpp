// Fixed-length, blank-padded texts as the suite's files and dialogues use them.
// Bytes are kept as they are: no re-encoding (some texts hold ISO-8859-1 bytes).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

// The text cut to `len` characters or padded with blanks up to `len`.
std::string fit(std::string_view s, std::size_t len);
void fit_into(std::string& dst, std::string_view s, std::size_t len);

// Length without trailing blanks (0 for an all-blank text).
std::size_t len_trim(std::string_view s);
std::string_view trim_right(std::string_view s);

// Equality that ignores trailing blanks; case-sensitive.
bool same_text(std::string_view a, std::string_view b);

// True when `s` starts with `prefix` (no blank rule).
bool starts_with(std::string_view s, std::string_view prefix);

}  // namespace rt
