// Exact reading of the usual short decimal numbers, several times faster
// than std::from_chars. A number whose digits form an integer of at most 2^53
// (every 15-digit one) and whose decimal exponent lies within 10^-22 .. 10^22
// is the quotient or product of
// two doubles that are both exact, so one rounding gives the correctly
// rounded double; rounding that to single precision is exact as well unless
// the double falls on a point halfway between two floats. Anything else
// returns false, and the caller reads the text with std::from_chars, which
// gives the same value for every text read here.
#pragma once
#include <string_view>

namespace rt {

// `text` as a whole: an optional "-", digits with at most one point (at least
// one digit), and an optional exponent "e" or "E" with an optional sign and
// at least one digit. True with `value` set to what std::from_chars gives for
// the same text; false when the text is anything else or not short enough.
bool read_short_decimal(std::string_view text, float& value);
bool read_short_decimal(std::string_view text, double& value);
// The same for the number at the start of [first, last), which ends where
// its syntax ends: returns that end, or nullptr when the number there is not
// one read above (an "e" or "E" after it must begin its exponent).
const char* read_short_decimal_prefix(const char* first, const char* last, float& value);

}  // namespace rt
