// The formation result file "get_data_FORMEXA.resu" written by the
// four-spacecraft formation tool, and its two readers.
//
// Arrays hold one row per curve: posgse[k][c][i] is component c (X, Y, Z)
// of spacecraft k + 1 at record i + 1.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace formexa {

inline constexpr std::string_view result_file = "get_data_FORMEXA.resu";
inline constexpr int result_unit = 1;

using Positions = std::array<std::array<std::vector<float>, 3>, 4>;

// What read_data_formexa fills.
struct Formexa {
  std::vector<float> time;  // hours from 00:00 of the first record's day
  Positions posgse;         // km, as read
  Positions posgra;         // km, less the record's centre of mass
  std::array<std::vector<float>, 6> dist;
  std::array<std::vector<float>, 4> surf;
  std::array<std::vector<float>, 3> abc, elon, apla;
  std::int32_t jul001 = 0, iyear1 = 0, imon1 = 0, iday1 = 0;
  float t1 = 0.0f, t2 = 0.0f;
};

// One record as the file gives it.
struct Record {
  std::int32_t jul00 = 0, iyear = 0, imon = 0, iday = 0, ih = 0, im = 0, is = 0;
  std::array<std::int32_t, 4> isat{};            // spacecraft number of each position line
  std::array<std::array<float, 3>, 4> pos{};     // positions in line order
  std::array<float, 6> dist{};
  std::array<float, 4> surf{};
  std::array<float, 3> abc{}, elon{}, apla{};
};

enum class ReadStatus { ok, end, bad_value };

// Opens the result file of the working directory on unit 1 for reading (a
// FIFO or a pipe too: the file is read once); a missing or unreadable file,
// a device or a socket is an input failure (status 2) naming why.
void open_formexa();

// Reads header lines 1 to 17 from unit 1: the coordinate system name into
// `rep` (its length kept) and the record count.
void read_header_formexa(std::string& rep, std::int32_t& nrec);

// Reads nrec records from unit 1 into `f`, closes the unit and lists the hour
// values. A count of 0 stops with the empty-file message; a spacecraft number
// outside 1 to 4 or repeated within a record is refused naming the record.
void read_data_formexa(Formexa& f, std::int32_t nrec);

// ---- the pieces, each returning a status

// Columns 14 to 20 as an integer: blanks ignored, all blanks 0; false when
// anything else than a sign and digits stands there.
bool parse_count(std::string_view line, std::int32_t& nrec);
// The nine groups of one record from the unit's next lines; `group` names
// the group that failed.
ReadStatus read_record(int unit, Record& r, int& group);
// "" when the four position lines name spacecraft 1 to 4 once each, else
// what is wrong.
std::string spacecraft_problem(const Record& r);
// 24 (jul00 - jul001) + ih + im/60 + is/3600, single precision, in that order.
float hour_value(std::int32_t jul00, std::int32_t jul001, std::int32_t ih, std::int32_t im, std::int32_t is);
// Appends the record to the arrays: positions by spacecraft number, their
// offsets from the centre of mass, the distances, areas and shape values.
void store_record(Formexa& f, const Record& r);
// km to Mm for posgra, dist and abc; km2 to Mm2 for surf.
void to_mega_units(Formexa& f);

}  // namespace formexa
