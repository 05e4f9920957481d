// Helpers shared by the library's own sources (not part of the public API).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/fixed_text.hpp"

namespace zsf::detail {

constexpr std::size_t line_len = 255;  // lines of a ZSF file are read into 255 characters
constexpr std::string_view data_marker = "START INDEXED_DATA";

// Stop texts of the library routines.
constexpr std::string_view stop_get_paramc = "lib_rw_zsf.o/get_paramC         : *** ERROR !! Program aborted !";
constexpr std::string_view stop_get_parami = "lib_rw_zsf.o/get_paramI         : *** ERROR !! Program aborted !";
constexpr std::string_view stop_get_parami2 = "lib_rw_zsf.o/get_paramI2        : *** ERROR !! Program aborted !";
constexpr std::string_view stop_get_paramd = "lib_rw_zsf.o/get_paramD         : *** ERROR !! Program aborted !";
constexpr std::string_view stop_get_paramr = "lib_rw_zsf.o/get_paramR         : *** ERROR !! Program aborted !";
constexpr std::string_view stop_get_paramt = "lib_rw_zsf.o/get_paramT         : *** ERROR !! Program aborted !";
constexpr std::string_view stop_get_pos = "lib_rw_zsf.o/get_pos            : *** ERROR !! Program aborted !";
constexpr std::string_view stop_w_metadata = "lib_rw_zsf.o/zsf_W_metadata     : *** ERROR !! Program aborted !";
constexpr std::string_view stop_r_metadata = "lib_rw_zsf.o/zsf_R_metadata     : *** ERROR !! Program aborted !";
constexpr std::string_view stop_gdatiso = "lib_rw_zsf.o/gdatiso            : *** ERROR !! Program aborted !";
constexpr std::string_view stop_r_indexed = "lib_rw_zsf.o/zsf_R_indexed_data : *** ERROR !! Program aborted !";
constexpr std::string_view stop_w_indexed = "lib_rw_zsf.o/zsf_W_indexed_data : *** ERROR !! Program aborted !";

inline std::string_view trimmed(std::string_view s) { return rt::trim_right(s); }
inline bool is(std::string_view field, std::string_view value) { return rt::same_text(field, value); }

// How the blocks of a FILE_CLASS are laid out: one line of values per block
// (VecTime), a header line then a matrix (WaveForm, Spectrogram), or no
// block array at all.
enum class block_kind { vector, matrix, none };
block_kind kind_of_class(std::string_view file_class);
// The phase rule of the index extension (ipha >= 1: it holds a phase).
bool holds_phase(std::int32_t& ipha);

// The reader's allocation: zsf_allocate_data_arrays with its console lines,
// the arrays left without elements (room reserved for `expected` blocks);
// the reader stores each block as it reaches it (data_array::grow_to).
void allocate_arrays_as_read(std::int64_t expected);

// "#" followed by 79 "-" (or "=").
std::string_view dash_separator();
std::string_view equal_separator();
// A console line of 72 "-".
void print_rule72();

// The keyword line of a header line: "PAR " (or "VAR "), the keyword padded
// to 25 characters, then the rest.
std::string keyword_field(std::string_view keyword);
// The start of a "PAR" line up to its value: "PAR ", the keyword padded to
// 25 characters, " (", the type tag, "): ".
std::string par_line(std::string_view keyword, std::string_view tag);

}  // namespace zsf::detail
