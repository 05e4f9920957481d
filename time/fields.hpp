// Internal helpers of the time library: fixed-width digit fields, fixed-field
// integer reads and the library's stop texts.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace timelib::detail {

// `value` in `width` digits with leading zeros; asterisks when it is negative
// or has more digits than the field.
std::string zero_padded(std::int32_t value, int width);

// Reads a fixed integer field: blanks are ignored, an all-blank field is 0, a
// sign may lead. False when the field holds anything else.
bool read_int_field(std::string_view field, std::int32_t& value);

// Characters of `text` from 1-based position `first` to `last`; false when the
// text is shorter than `last`.
bool field_at(std::string_view text, std::size_t first, std::size_t last, std::string_view& field);

// 1-based position of the first `c` in `text`, 0 when there is none.
std::size_t first_pos(std::string_view text, char c);

// The stop texts of the library, as the routines print them.
inline constexpr std::string_view stop_encode_datiso =
    "lib_time.o/encode_datisos        : *** ERROR !! Program aborted !";
inline constexpr std::string_view stop_decode_datiso =
    "lib_time.o/decode_datiso         : *** ERROR !! Program aborted !";
inline constexpr std::string_view stop_check_datiso =
    "lib_time.o/check_datiso          : *** ERROR !! Program aborted !";
inline constexpr std::string_view stop_gdatiso =
    "lib_time.o/gdatiso               : *** ERROR !! Program aborted !";
inline constexpr std::string_view stop_coleapyear =
    "lib_time.o/coleapyear            : *** ERROR !! Program aborted !";
inline constexpr std::string_view stop_codoty =
    "lib_time.o/codoty                : *** ERROR !! Program aborted !";
inline constexpr std::string_view stop_cdatdoty =
    "lib_time.o/cdatdoty             : *** ERROR !! Program aborted !";
inline constexpr std::string_view stop_cojd50 =
    "lib_time.o/cojd50                : *** ERROR !! Program aborted !";
inline constexpr std::string_view stop_cojd00 =
    "lib_time.o/cojd00                : *** ERROR !! Program aborted !";
inline constexpr std::string_view stop_cdatjd50 =
    "lib_time.o/cdatjd50             : *** ERROR !! Program aborted !";
inline constexpr std::string_view stop_codecsecinv =
    "lib_time.o/codecsecinv           : *** ERROR !! Program aborted !";
inline constexpr std::string_view stop_codecsecdblinv =
    "lib_time.o/codecsecdblinv        : *** ERROR !! Program aborted !";
inline constexpr std::string_view stop_comilday =
    "lib_time.o/comilday              : *** ERROR !! Program aborted !";

}  // namespace timelib::detail
