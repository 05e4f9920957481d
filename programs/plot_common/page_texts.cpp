/*
 * Builds the texts of a page and the pieces of its file names, mostly at a fixed length through
 * rt::fit, which cuts or pads. The date texts take their day from an ISO index decoded by timelib.
 */
#include "programs/plot_common/page_texts.hpp"

#include "plenxlib/date_title.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace plot_common {

std::string observatory_digit(std::int32_t number) {
  return number >= 0 && number <= 9 ? std::to_string(number) : "*";
}

std::string joined_title(std::initializer_list<std::string_view> pieces_and_separators, std::size_t len) {
  std::string title;
  bool piece = true;
  for (std::string_view s : pieces_and_separators) {
    // Only the pieces lose their trailing blanks; separators keep theirs. "AB  ", " - ", "CD"
    // gives "AB - CD".
    title += piece ? rt::trim_right(s) : s;
    piece = !piece;
  }
  return rt::fit(title, len);
}

std::string signature(std::string_view psfile) {
  return rt::fit("PlenxLib plot - " + std::string(rt::trim_right(psfile)) + " - " +
                     zsf::give_zev_version().substr(0, 8),
                 long_text);
}

std::string comment_line(std::int32_t nbvec, float dt, std::string_view tail) {
  return rt::fit("Nb. Pts= " + rt::fmt::edit_i(nbvec, 9) + "    <dt> =" + rt::fmt::edit_e(dt, 12, 3) +
                     std::string(tail),
                 long_text);
}

std::string date_title(std::string_view index, std::size_t len) {
  std::int32_t iyear = 0, imon = 0, iday = 0, ih = 0, im = 0, is = 0, ims = 0, imc = 0;
  timelib::decode_datiso(index, iyear, imon, iday, ih, im, is, ims, imc);
  std::string titright(len, ' ');
  plenx::cdattit_(iyear, imon, iday, titright);
  return titright;
}

std::string date_digits(std::string_view index) {
  std::int32_t iyear = 0, imon = 0, iday = 0, ih = 0, im = 0, is = 0, ims = 0, imc = 0;
  timelib::decode_datiso(index, iyear, imon, iday, ih, im, is, ims, imc);
  // The second number asks for leading zeros, so 3 March 2001 gives "20010303" without blanks.
  return rt::fmt::edit_i(iyear, 4, 4) + rt::fmt::edit_i(imon, 2, 2) + rt::fmt::edit_i(iday, 2, 2);
}

std::string name_piece(std::string_view text, std::size_t len) {
  std::string piece = rt::fit(text, len);
  for (char& c : piece) {
    // Compared as unsigned, since a byte above 127 can be negative as a plain char and would then
    // pass for a control character.
    const auto code = static_cast<unsigned char>(c);
    if (c == '/' || code < 32 || code == 127) c = '_';
  }
  return piece;
}

std::string characters(std::string_view text, std::size_t first, std::size_t last) {
  // Fitting to `last` first guarantees that the cut below stays in range, provided `first` is at
  // least 1 and not beyond last + 1: "abcdef" with 2 and 4 becomes "abcd", then "bcd".
  std::string out = rt::fit(text, last);
  return out.substr(first - 1);
}

}  // namespace plot_common
