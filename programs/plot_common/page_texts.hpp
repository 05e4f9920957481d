// Texts of a plotter's page: frame titles, signature, comment line, panel
// labels and the date title.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace plot_common {

constexpr std::size_t title_length = 64;    // frame titles
constexpr std::size_t long_text = 255;      // PostScript name, signature, work text

// OBSERVATORY_NUMBER written as one digit: "0" to "9", else "*".
std::string observatory_digit(std::int32_t number);

// The pieces without their trailing blanks, joined by the separators given
// between them (pieces and separators alternate), cut or padded to `len`.
std::string joined_title(std::initializer_list<std::string_view> pieces_and_separators,
                         std::size_t len = title_length);

// "PlenxLib plot - " + psfile without trailing blanks + " - " + the first 8
// characters of the package version text, padded to 255.
std::string signature(std::string_view psfile);

// "Nb. Pts= " + nbvec in 9 characters + "    <dt> =" + dt in exponent form,
// 12 characters with 3 digits after the point, + `tail`, padded to 255.
std::string comment_line(std::int32_t nbvec, float dt, std::string_view tail = "");

// The date title of the page (cdattit_, which prints its lines) for the day
// of an ISO index text, `len` characters.
std::string date_title(std::string_view index, std::size_t len = title_length);

// The day of an ISO index text as eight digits YYYYMMDD.
std::string date_digits(std::string_view index);

// A piece of an output file name taken from file content: its first `len`
// characters (blanks beyond its end), every "/" and control character made
// "_", so that the name stays in the working directory.
std::string name_piece(std::string_view text, std::size_t len);

// Characters `first` to `last` (from 1) of a text, blanks beyond its end.
std::string characters(std::string_view text, std::size_t first, std::size_t last);

}  // namespace plot_common
