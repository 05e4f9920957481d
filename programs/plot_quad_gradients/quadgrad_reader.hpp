// The gradient result file "solve_quad_gradients.resu" written by the
// four-spacecraft gradient tool, and its reader lect_quadgrad.
//
// Per-record arrays hold one row per value: datamag[3(k-1)+c-1][i-1] is
// component c of spacecraft k at record i, so every row is a curve.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quadgrad {

inline constexpr std::string_view result_file = "solve_quad_gradients.resu";
inline constexpr int result_unit = 1;
inline constexpr std::size_t text_length = 64;

using Rows = std::vector<std::vector<float>>;

// What the reader fills: header values and the arrays of nbp records.
struct QuadGrad {
  std::string mission = std::string(text_length, ' ');
  std::string experi = std::string(text_length, ' ');
  std::string rep = std::string(text_length, ' ');
  std::array<std::string, 20> titpar;
  std::int32_t iyear = 0, imon = 0, iday = 0;
  std::int32_t nbp = 0;
  std::vector<float> time;
  Rows datamag = Rows(12), datapos = Rows(12), datagra = Rows(12);
  Rows dataden = Rows(3), datacur = Rows(3);
  std::vector<float> datadiv;
  Rows dataepl = Rows(2), datadis = Rows(6);
  Rows databmo = Rows(3), datanor = Rows(3);
  std::vector<float> dataajb;
  Rows datanpo = Rows(3);
  std::vector<float> datarcu;
};

// Reads the result file of the working directory on unit 1, lists what it
// found and closes the unit. A missing file or unreadable first line stops
// with "***BAD TERMINATION", a first line of another kind with the header
// message; a later line that cannot be read is an input failure (status 2);
// a record count of zero or less is refused before any array is filled.
void lect_quadgrad(QuadGrad& q);

// Outcome of reading one record.
enum class RecordStatus { ok, end, bad_value };

// Appends record values read from the unit's next lines (24 groups) to the
// arrays. On a failure `group` names the group (1 to 24) that failed.
RecordStatus read_record(int unit, QuadGrad& q, int& group);

}  // namespace quadgrad
