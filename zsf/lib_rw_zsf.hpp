// The ZSF file routines: keyword lookup, format conversion, the writers and
// readers of each section, description texts and history, the indexed data
// and the whole-file calls. Every routine acts on the shared records
// (param_def.hpp) and arrays (data_def.hpp); `ifc` is the caller's file unit
// (runtime/units.hpp), never chosen by the library. Console lines go to
// standard output; fatal conditions stop the program (rt::stop_error).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "zsf/param_def.hpp"

namespace zsf {

// ---- Keyword lookup ---------------------------------------------------------
// Each looks the trimmed keyword `param` up from the unit's current position
// (a second pass from the first line when the data section marker is met
// first). An absent keyword gives its marker with three console notes and
// rewinds the unit.
std::string get_paramc(std::string_view param, int ifc);   // par_len characters
std::int32_t get_parami(std::string_view param, int ifc);
std::int32_t get_parami2(std::string_view param, int ifc); // second number (1 if only one)
double get_paramd(std::string_view param, int ifc);
float get_paramr(std::string_view param, int ifc);
// A description text: txt_lin lines of txt_len characters; `nbli` receives
// the number of lines stored.
text_block get_paramt(std::string_view param, int ifc, std::int32_t& nbli);
// Positions the unit just after the first line that begins with the trimmed
// `param`: 0 found, 1 not found (unit rewound).
std::int32_t get_pos(std::string_view param, int ifc);

// ---- Format texts -----------------------------------------------------------
// Write form (quoted comma `,",",`) to read form (`, 1x,`) and back. The out
// text is cut or blank-padded to its current size() when that is not 0 (its
// "declared length"); an empty out text receives the trimmed result.
void zsf_format_w_to_r(std::string_view format_w, std::string& format_r);
void zsf_format_r_to_w(std::string_view format_r, std::string& format_w);

// ---- File skeleton and mandatory parameters ----------------------------------
// Opens `file` on `ifc` for writing, sets FILE_NAME, writes the skeleton, the
// mandatory and the optional sections; the unit stays open.
void zsf_w_metadata(int ifc, std::string_view file);
// What zsf_w_metadata writes into `file`, written on `ifc` (already open)
// with nothing on the console: for a program that needs the header's length
// before it writes the file.
void zsf_w_metadata_lines(int ifc, std::string_view file);
void zsf_w_manda_param(int ifc);  // sets FILE_CREATION_DATE
// The current UTC date and time, 24 characters ("....-..-..T..:..:..._..Z"),
// blank-padded to datiso.size(); a datiso shorter than 24 stops the program.
void zsf_get_current_date(std::string& datiso);
// Opens the existing `file` on `ifc` and reads manda_param and optio_param;
// the unit stays open.
void zsf_r_metadata(int ifc, std::string_view file);
void zsf_r_manda_param(int ifc);

// ---- Optional parameters, description texts and history ----------------------
void zsf_w_optio_param(int ifc);
void zsf_r_optio_param(int ifc);
void zsf_set_default_index_description();
void zsf_set_default_block_description();
void zsf_set_default_data_description();
void zsf_set_default_index_extension_descrip();
// Appends "<credate(1:24)> : <com> - <version>" as the last HISTORY line.
void zsf_update_history(std::string_view credate, std::string_view com);
// "ZEV_V5.1, February 2021" blank-padded to 64 characters.
std::string give_zev_version();

// ---- Constant data ------------------------------------------------------------
// Writes "END METADATA" ... "END CONSTANT_DATA" (unit 6 lists them).
void zsf_w_const_data(int ifc);
void zsf_r_const_data(int ifc);

// ---- Indexed data, tail and whole file ------------------------------------------
void zsf_allocate_data_arrays();
void zsf_w_indexed_data(int ifc);
// The extension's write format (par_len characters) and the phase rule
// (ipha >= 1: the extension holds a phase).
void test_pha(std::string& fortmp, std::int32_t& ipha);
void zsf_r_indexed_data(int ifc);
void zsf_w_tail(int ifc);  // the three closing lines; closes the unit
void zsf_r_tail(int ifc);  // looks for the closing lines; closes the unit
void zsf_r_file(int ifc, std::string_view file);
void zsf_w_file(int ifc, std::string_view file);

}  // namespace zsf
