// The date title of a framed page: a day of the data with its day number.
#pragma once
#include <cstdint>
#include <string>

namespace plenx {

// dattit := "YYYY Month DD   (Julian day N)" (at most 40 characters), N counted from 1 January 2000 for
// years from 2000 on and from 1 January 1950 before (day 0 on that first
// day), right-justified with one or two leading blanks; blank-padded to
// dattit.size(), which grows when the title is longer. Prints the day number
// with its width, the edit format and the title on standard output. A year
// before 1950, a month outside 1..12 or a day beyond its month stops the
// program in the time library.
void cdattit_(std::int32_t iyear, std::int32_t imon, std::int32_t iday, std::string& dattit);

}  // namespace plenx
