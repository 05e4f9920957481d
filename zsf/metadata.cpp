// The opening lines of a ZSF file and its mandatory parameters.
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/clock.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "zsf/internal.hpp"
#include "zsf/lib_rw_zsf.hpp"
#include "zsf/path_utils.hpp"

namespace zsf {
namespace {

using detail::trimmed;

// Written as it stands between the two "=" rules of every header. The keyword lookup tests columns
// 5 onward without checking for "PAR " or "#", so a line added here must not have a keyword
// followed by a blank at column 5, or it would be taken for the parameter line.
constexpr std::string_view comment_block[] = {
    "# The Kestan_Format_File is a general format mainly used for data from",
    "# spatial missions (magnetometer, waveform units, S/C trajectory ...).",
    "# For readability, all lines starting with character \"#\" are comments,",
    "# while empty or blank lines are ignored. Others lines are keywords,",
    "# parameters variables or data.",
    "# This file contents Metadata (description of the data), Constant Data",
    "# (one value per file, or a few, but in limited number) and indexed data",
    "# (data versus time or other INDEX).",
    "# Any group of data begins with a \"START\" keyword, and stops by a \"END\".",
    "# Metadata are given as parameters series (one value per parameter).",
    "# Data are described by Metadata parameters.",
    "# Examples of different files are given in the document:",
    "# \"The Kestan Format File, a dedicated file format for vectorial data",
    "# processing\"",
    "# Format and library written by the ZEV waveform data processing team.",
    "# V 1.0, 1996-2000    (for archive of old mission data)",
    "# V 1.1, October 2001 (for CLUSTER/ZORVA-SC NBR & HBR wave data)",
    "# V 1.2, January 2002 (for GEOS wave data)",
    "# V 1.3, August  2003 (for CUSP and any kind of wave data)",
    "# V 1.4, January 2003 (for general titles management)",
    "# V 2.0, March   2004 (for compatibility with Kestan Vector format)",
    "# V 2.1, May     2004 (to be coherent with Cluster Exchange Format)",
    "# V 2.2, March   2007 (some useful upgrades)",
    "# Comments and questions are welcome at the contact address of the ZEV team.",
};

void put_line(int ifc, std::string_view text) { rt::units::write_line(ifc, text); }

// The caller's `line` is overwritten on each call; it is passed in only so that its storage can be
// reused. The value loses its trailing blanks here, and get_paramc pads it again on reading. A
// value may contain colons, as the creation date does, because the reader cuts at the first colon
// of the line, the one par_line puts after the type tag.
void put_text(int ifc, std::string& line, std::string_view keyword, std::string_view value) {
  line = detail::par_line(keyword, "STR");
  line += trimmed(value);
  put_line(ifc, line);
}

// The number arrives already edited and is appended untouched, so the leading blanks of a
// fixed-width field reach the file.
void put_int(int ifc, std::string& line, std::string_view keyword, std::string_view value) {
  line = detail::par_line(keyword, "INT");
  line += value;
  put_line(ifc, line);
}

// One character; a value outside 0 to 9 is written as "*" (the reader then
// stops with a message naming the keyword).
std::string one_digit(std::int32_t v) { return rt::fmt::edit_i(v, 1); }

}  // namespace

// The caller must size `datiso` beforehand, since its size is taken as the declared length: an
// empty string stops the program instead of growing.
void zsf_get_current_date(std::string& datiso) {
  if (datiso.size() < 24) {
    rt::print("*** error in gdatiso");
    rt::print("*** ABORTED !");
    rt::print("gdatiso : *** ABORTED ! DATISO < 24 CHARACTERS ***");
    rt::stop_error(detail::stop_gdatiso);
  }
  rt::fit_into(datiso, rt::iso_utc_text(rt::utc_time_now()), datiso.size());
}

// The keywords are written in the order in which zsf_r_manda_param asks for them. Each lookup
// continues from the line after the previous match, so this order lets a single pass over the
// section serve them all. A keyword moved out of order costs a search to the data marker and a
// second pass from the first line, and stops the program if the file ends before any marker.
void zsf_w_manda_param(int ifc) {
  mandatory_param& m = manda_param;
  // Sized to par_len before the call, so that the date comes back already padded to the length of
  // the record field.
  std::string date(par_len, ' ');
  zsf_get_current_date(date);
  // The shared record is changed too: after a write it holds the new date, not the one read from
  // an earlier file.
  m.file_creation_date = date;

  std::string line;
  put_line(ifc, detail::dash_separator());
  put_line(ifc, "START MANDATORY_PARAMETERS");
  put_line(ifc, "");
  put_text(ifc, line, "FILE_NAME", m.file_name);
  put_text(ifc, line, "FILE_CLASS", m.file_class);
  put_text(ifc, line, "FILE_FORMAT_VERSION", m.file_format_version);
  put_text(ifc, line, "FILE_CREATION_DATE", m.file_creation_date);
  put_line(ifc, "");
  put_text(ifc, line, "MISSION_NAME", m.mission_name);
  put_text(ifc, line, "OBSERVATORY_NAME", m.observatory_name);
  put_int(ifc, line, "OBSERVATORY_NUMBER", one_digit(m.observatory_number));
  put_text(ifc, line, "EXPERIMENT_NAME", m.experiment_name);
  put_text(ifc, line, "EXPERIMENT_MODE", m.experiment_mode);
  put_text(ifc, line, "INSTRUMENT_TYPE", m.instrument_type);
  put_text(ifc, line, "MEASUREMENT_TYPE", m.measurement_type);
  put_line(ifc, "");
  put_text(ifc, line, "INDEX_LABEL", m.index_label);
  put_text(ifc, line, "INDEX_TYPE", m.index_type);
  put_text(ifc, line, "INDEX_UNITS", m.index_units);
  put_text(ifc, line, "INDEX_FORMAT", m.index_format);
  put_text(ifc, line, "INDEX_FORM", m.index_form);
  put_int(ifc, line, "INDEX_DIMENSION", one_digit(m.index_dimension));
  put_text(ifc, line, "INDEX_PROPERTIES", m.index_properties);
  put_line(ifc, "");
  put_text(ifc, line, "INDEX_EXTENSION_LABEL", m.index_extension_label);
  put_text(ifc, line, "INDEX_EXTENSION_TYPE", m.index_extension_type);
  put_text(ifc, line, "INDEX_EXTENSION_UNITS", m.index_extension_units);
  put_text(ifc, line, "INDEX_EXTENSION_FORMAT", m.index_extension_format);
  // Written at its natural length, unlike the one-digit fields, so a large value cannot turn into
  // asterisks.
  put_int(ifc, line, "INDEX_EXTENSION_LENGTH", std::to_string(m.index_extension_length));
  put_line(ifc, "");
  put_text(ifc, line, "DATA_LABEL", m.data_label);
  put_text(ifc, line, "DATA_TYPE", m.data_type);
  put_text(ifc, line, "DATA_UNITS", m.data_units);
  put_text(ifc, line, "DATA_FORMAT", m.data_format);
  put_text(ifc, line, "DATA_FORM", m.data_form);
  // A vector has one number on this line, and get_parami2 then supplies 1 for the missing second:
  // a dimension of 3 reads back as 3 by 1. Other forms write two fields of five characters with a
  // blank between, so 3 and 256 make an 11-character value. A dimension above 99999 does not fit
  // its field, and the reader stops on the asterisks.
  if (detail::is(m.data_form, "Vector")) {
    put_int(ifc, line, "DATA_DIMENSION", one_digit(m.data_dimension[0]));
  } else {
    put_int(ifc, line, "DATA_DIMENSION",
            rt::fmt::edit_i(m.data_dimension[0], 5) + " " + rt::fmt::edit_i(m.data_dimension[1], 5));
  }
  put_text(ifc, line, "DATA_REPRESENTATION", m.data_representation);
  put_text(ifc, line, "DATA_COORDINATE_SYSTEM", m.data_coordinate_system);
  put_text(ifc, line, "DATA_FILL_VALUE", m.data_fill_value);
  put_line(ifc, "");
  // Nothing here counts blocks: the number and the first and last index are taken from the record,
  // so they must be set before the header is written.
  put_int(ifc, line, "BLOCK_NUMBER", std::to_string(m.block_number));
  put_text(ifc, line, "BLOCK_FIRST_INDEX", m.block_first_index);
  put_text(ifc, line, "BLOCK_LAST_INDEX", m.block_last_index);
  put_line(ifc, "");
  put_line(ifc, "END MANDATORY_PARAMETERS");
}

namespace {

// FILE_NAME from the path, then the skeleton, the mandatory and the optional
// sections on `ifc`; `report` tells whether the console follows the steps.
void write_metadata_lines(int ifc, const std::string& path, bool report) {
  // Must come before zsf_w_manda_param, which writes this field. The directory part is dropped
  // because zsf_r_metadata compares the stored name with the base name of the file it opens.
  manda_param.file_name = rt::fit(trimmed(fbasename(path)), par_len);
  put_line(ifc, "START KESTAN_FORMAT_FILE");
  put_line(ifc, "");
  put_line(ifc, detail::equal_separator());
  for (std::string_view c : comment_block) put_line(ifc, c);
  put_line(ifc, detail::equal_separator());
  put_line(ifc, "");
  put_line(ifc, "START METADATA");
  put_line(ifc, "");
  if (report) rt::print("Writing mandatory parameters...");
  zsf_w_manda_param(ifc);
  if (report) rt::print("Writing optional  parameters...");
  zsf_w_optio_param(ifc);
}

}  // namespace

// The record is touched only once the file is open; a failed open stops the program with FILE_NAME
// and the creation date still unchanged. Trailing blanks are cut from the path, so a blank-padded
// name can be passed.
void zsf_w_metadata(int ifc, std::string_view file) {
  const std::string path(trimmed(file));
  rt::print();
  rt::print("Opening file ", path);
  if (!rt::units::open_write(ifc, path)) {
    rt::print("*** unable to open file :", path);
    rt::print("    in subroutine zsf_W_metadata");
    rt::print("    program aborted !!!");
    rt::stop_error(detail::stop_w_metadata);
  }
  rt::print();
  rt::print("Writing ZSF file header");
  write_metadata_lines(ifc, path, true);
}

// Opens and closes nothing, but still sets FILE_NAME and FILE_CREATION_DATE in the shared record.
// The date of a later zsf_w_metadata call may differ, yet it takes the same 24 characters, so the
// measured length holds.
void zsf_w_metadata_lines(int ifc, std::string_view file) { write_metadata_lines(ifc, std::string(trimmed(file)), false); }

// The fields read below lose their defaults even when their keyword is absent: they then receive
// "undefined" or the unset number. An absent keyword also rewinds the unit, so the next lookup
// starts again from the first line.
void zsf_r_manda_param(int ifc) {
  zsf_set_default_manda_param();
  mandatory_param& m = manda_param;
  m.file_name = get_paramc("FILE_NAME", ifc);
  m.file_class = get_paramc("FILE_CLASS", ifc);
  m.file_format_version = get_paramc("FILE_FORMAT_VERSION", ifc);
  m.file_creation_date = get_paramc("FILE_CREATION_DATE", ifc);
  m.mission_name = get_paramc("MISSION_NAME", ifc);
  m.observatory_name = get_paramc("OBSERVATORY_NAME", ifc);
  m.observatory_number = get_parami("OBSERVATORY_NUMBER", ifc);
  m.experiment_name = get_paramc("EXPERIMENT_NAME", ifc);
  m.experiment_mode = get_paramc("EXPERIMENT_MODE", ifc);
  m.instrument_type = get_paramc("INSTRUMENT_TYPE", ifc);
  m.measurement_type = get_paramc("MEASUREMENT_TYPE", ifc);
  m.index_label = get_paramc("INDEX_LABEL", ifc);
  m.index_type = get_paramc("INDEX_TYPE", ifc);
  m.index_units = get_paramc("INDEX_UNITS", ifc);
  m.index_format = get_paramc("INDEX_FORMAT", ifc);
  // The INDEX_FORMAT line cannot be mistaken for this one, because the lookup wants a blank right
  // after the keyword: after the ten characters of INDEX_FORM that line has an "A". The same holds
  // for DATA_FORM and DATA_FORMAT.
  m.index_form = get_paramc("INDEX_FORM", ifc);
  m.index_dimension = get_parami("INDEX_DIMENSION", ifc);
  m.index_properties = get_paramc("INDEX_PROPERTIES", ifc);
  m.index_extension_label = get_paramc("INDEX_EXTENSION_LABEL", ifc);
  m.index_extension_type = get_paramc("INDEX_EXTENSION_TYPE", ifc);
  m.index_extension_units = get_paramc("INDEX_EXTENSION_UNITS", ifc);
  m.index_extension_format = get_paramc("INDEX_EXTENSION_FORMAT", ifc);
  m.index_extension_length = get_parami("INDEX_EXTENSION_LENGTH", ifc);
  m.data_label = get_paramc("DATA_LABEL", ifc);
  m.data_type = get_paramc("DATA_TYPE", ifc);
  m.data_units = get_paramc("DATA_UNITS", ifc);
  m.data_format = get_paramc("DATA_FORMAT", ifc);
  m.data_form = get_paramc("DATA_FORM", ifc);
  m.data_dimension[0] = get_parami("DATA_DIMENSION", ifc);
  // Keep this right after the get_parami call for the same keyword. That call leaves the unit just
  // past the line, and get_parami2 steps back one line to find it again; with another lookup
  // between them, the search would need a second pass.
  m.data_dimension[1] = get_parami2("DATA_DIMENSION", ifc);
  m.data_representation = get_paramc("DATA_REPRESENTATION", ifc);
  m.data_coordinate_system = get_paramc("DATA_COORDINATE_SYSTEM", ifc);
  m.data_fill_value = get_paramc("DATA_FILL_VALUE", ifc);
  m.block_number = get_parami("BLOCK_NUMBER", ifc);
  m.block_first_index = get_paramc("BLOCK_FIRST_INDEX", ifc);
  m.block_last_index = get_paramc("BLOCK_LAST_INDEX", ifc);

  // The description defaults are set once the mandatory fields are filled, and before
  // zsf_r_metadata goes on to the optional section.
  zsf_set_default_data_description();
  zsf_set_default_block_description();
  zsf_set_default_index_description();
  zsf_set_default_index_extension_descrip();
}

void zsf_r_metadata(int ifc, std::string_view file) {
  const std::string path(trimmed(file));
  rt::print();
  rt::print("Opening file ", path);
  // Frees the unit if an earlier file is still connected to it.
  rt::units::close(ifc);
  // Cleared after the close and just before the open, so that a nonzero value below comes from the
  // open and not from an earlier call.
  errno = 0;
  if (!rt::units::open_read(ifc, path)) {
    // Saved at once, since the calls that follow may change errno.
    int err = errno;
    const std::string_view refused = rt::units::refusal_reason(err);
    // The unit layer's own refusal text comes first, then the system's text, and the general
    // sentence serves when neither gives a cause.
    std::string reason = !refused.empty() ? std::string(refused)
                         : err != 0       ? std::strerror(err)
                                          : "not a readable file, or already open on another unit";
    // Replaced only after the reason is chosen: the console shows a nonzero code, while the text
    // stays the general sentence and not the system's wording for EBUSY.
    if (err == 0) err = EBUSY;
    rt::print("*** unable to open file : ", path);
    rt::print("    in subroutine zsf_R_metadata, on unit ", static_cast<std::int32_t>(ifc));
    rt::print("    err= ", static_cast<std::int32_t>(err));
    rt::print(reason);
    rt::print("    program aborted !!!");
    rt::stop_error(detail::stop_r_metadata);
  }
  rt::print();
  rt::print("reading mandatory parameters...");
  zsf_r_manda_param(ifc);
  const std::string base(trimmed(fbasename(path)));
  // Both names are trimmed because the record field is padded to par_len. A difference, as after a
  // rename, only warns: reading goes on and the record keeps the name stored in the file. A file
  // without FILE_NAME also warns, since the field then holds "undefined".
  if (base != trimmed(manda_param.file_name)) {
    rt::print("*  WARNING !!!,      open file is ", base);
    rt::print("   while manda_param%file_name is ", trimmed(manda_param.file_name));
  }
  rt::print();
  rt::print("reading optional parameters...");
  zsf_r_optio_param(ifc);
}

}  // namespace zsf
