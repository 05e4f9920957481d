/*
 * Turns the text result file into curve arrays, with unit 1 as the shared reading position. The
 * calls must run in the order open_formexa, read_header_formexa, read_data_formexa, since each
 * continues on the line where the previous one stopped. Every record passes through a Record
 * buffer: read_record fills it, spacecraft_problem vets it, hour_value dates it and store_record
 * appends it to the Formexa. The small parsers return a status or a text, and the calling readers
 * turn a failure into the end of the run. to_mega_units is a separate last step, for the drawing
 * side.
 */
#include "programs/plot_formation/formexa_reader.hpp"

#include <cerrno>
#include <span>

#include "programs/plot_formation/plot_formation.hpp"
#include "runtime/runtime.hpp"

namespace formexa {
namespace {

constexpr std::size_t echo_length = 64;
constexpr std::size_t rep_column = 13;  // columns skipped before the name and the count

// The report of an input failure in the result file: its name, then `what`.
std::string failure_report(std::string_view what) {
  return "input failure: " + std::string(result_file) + ": " + std::string(what);
}

// The line comes back exactly len characters long, cut or padded with blanks, so callers can take
// fixed columns from a short line.
std::string next_line(int line_number, std::size_t len) {
  std::string line;
  if (!rt::units::read_line(result_unit, line, len))
    rt::io_failure(failure_report("the file ends before header line " + std::to_string(line_number)));
  return line;
}

void echo_lines(int from, int to) {
  for (int n = from; n <= to; ++n) rt::print(next_line(n, echo_length));
}

rt::ReadStatus read_values(int unit, std::span<const rt::FreeTarget> targets) {
  return rt::read_free_unit(unit, targets);
}

// N comes from the array, so its size alone decides how many numbers the group must hold: 6 for
// dist, 4 for surf, 3 for the others.
template <std::size_t N>
rt::ReadStatus read_reals(int unit, std::array<float, N>& values) {
  std::array<rt::FreeTarget, N> targets{};
  for (std::size_t k = 0; k < N; ++k) targets[k] = rt::free_target(values[k]);
  return read_values(unit, targets);
}

// Any failure other than the end of the file becomes bad_value, which keeps the caller's choice of
// message to two cases.
ReadStatus status_of(rt::ReadStatus st) {
  if (st == rt::ReadStatus::ok) return ReadStatus::ok;
  return st == rt::ReadStatus::end ? ReadStatus::end : ReadStatus::bad_value;
}

}  // namespace

void open_formexa() {
  // Cleared first so that a reason left by an earlier call cannot be reported for this open.
  errno = 0;
  if (rt::units::open_read_once(result_unit, std::string(result_file))) return;
  const std::string_view refused = rt::units::refusal_reason(errno);
  rt::io_failure(failure_report("the file cannot be opened for reading (" +
                                std::string(refused.empty() ? "missing or unreadable" : refused) + ")"));
}

bool parse_count(std::string_view line, std::int32_t& nrec) {
  // The field is cut to 7 columns, so the value stays within 9999999 and the sum below cannot
  // overflow. A line of 13 columns or fewer gives a blank field, hence 0.
  const std::string field = rt::fit(line.size() > rep_column ? line.substr(rep_column) : std::string_view(), 7);
  std::int32_t value = 0;
  bool negative = false;
  bool sign_allowed = true;
  for (char ch : field) {
    // Skipping a blank leaves sign_allowed as it is: "  -3" is still -3, and "1 2" reads as 12.
    if (ch == ' ') continue;
    if (sign_allowed && (ch == '+' || ch == '-')) {
      negative = ch == '-';
    } else if (ch >= '0' && ch <= '9') {
      value = value * 10 + (ch - '0');
    } else {
      return false;
    }
    // A sign counts only before the first digit, so "1-2" is refused.
    sign_allowed = false;
  }
  nrec = negative ? -value : value;
  return true;
}

void read_header_formexa(std::string& rep, std::int32_t& nrec) {
  rt::print("Reading header of FORMEXA.resu...");
  echo_lines(1, 5);
  const std::size_t len = rep.size();
  const std::string line6 = next_line(6, rep_column + len);
  rep = line6.substr(rep_column);
  const std::string line7 = next_line(7, rep_column + 7);
  nrec = 0;
  if (!parse_count(line7, nrec))
    rt::io_failure(failure_report("header line 7 does not hold a record count in columns 14 to 20"));
  rt::print("coordinate : " + rep);
  rt::print("Nrec       : ", nrec);
  echo_lines(8, 17);
}

ReadStatus read_record(int unit, Record& r, int& group) {
  // Set before each read, so that on failure it holds the group being read, 1 to 9. Each group
  // starts on a new line, may run over several, and drops what follows its last value.
  group = 1;
  {
    // The first group holds the date and time as well as the first position line, 11 values in
    // all; groups 2 to 4 hold 4 each.
    const rt::FreeTarget first[] = {rt::free_target(r.jul00), rt::free_target(r.iyear), rt::free_target(r.imon),
                                    rt::free_target(r.iday),  rt::free_target(r.ih),    rt::free_target(r.im),
                                    rt::free_target(r.is),    rt::free_target(r.isat[0]), rt::free_target(r.pos[0][0]),
                                    rt::free_target(r.pos[0][1]), rt::free_target(r.pos[0][2])};
    const ReadStatus st = status_of(read_values(unit, first));
    if (st != ReadStatus::ok) return st;
  }
  for (std::size_t k = 1; k < 4; ++k) {
    group = static_cast<int>(k + 1);
    const rt::FreeTarget line[] = {rt::free_target(r.isat[k]), rt::free_target(r.pos[k][0]),
                                   rt::free_target(r.pos[k][1]), rt::free_target(r.pos[k][2])};
    const ReadStatus st = status_of(read_values(unit, line));
    if (st != ReadStatus::ok) return st;
  }
  group = 5;
  if (const ReadStatus st = status_of(read_reals(unit, r.dist)); st != ReadStatus::ok) return st;
  group = 6;
  if (const ReadStatus st = status_of(read_reals(unit, r.surf)); st != ReadStatus::ok) return st;
  group = 7;
  if (const ReadStatus st = status_of(read_reals(unit, r.abc)); st != ReadStatus::ok) return st;
  group = 8;
  if (const ReadStatus st = status_of(read_reals(unit, r.elon)); st != ReadStatus::ok) return st;
  group = 9;
  return status_of(read_reals(unit, r.apla));
}

std::string spacecraft_problem(const Record& r) {
  // Four numbers within 1 to 4 and without a repeat must be 1, 2, 3 and 4, so no separate test for
  // a missing one is needed.
  std::array<bool, 4> seen{};
  for (std::int32_t n : r.isat) {
    if (n < 1 || n > 4) return "spacecraft number " + std::to_string(n) + " is outside 1 to 4";
    auto& s = seen[static_cast<std::size_t>(n - 1)];
    if (s) return "spacecraft number " + std::to_string(n) + " stands on two position lines";
    s = true;
  }
  return "";
}

float hour_value(std::int32_t jul00, std::int32_t jul001, std::int32_t ih, std::int32_t im, std::int32_t is) {
  // The difference is taken in 64 bits because two 32-bit day numbers can lie further apart than
  // 32 bits hold. Day 101 against 100 at 01:30:00 gives 24 + 1 + 0.5 = 25.5.
  const std::int64_t days = static_cast<std::int64_t>(jul00) - jul001;
  return static_cast<float>(24 * days) + static_cast<float>(ih) + static_cast<float>(im) / 60.0f +
         static_cast<float>(is) / 3600.0f;
}

void store_record(Formexa& f, const Record& r) {
  std::array<std::array<float, 3>, 4> pos{};
  // The spacecraft number serves as an index here, so the record must have passed
  // spacecraft_problem. With isat = {3, 1, 4, 2} the first line goes to row 2.
  for (std::size_t line = 0; line < 4; ++line) pos[static_cast<std::size_t>(r.isat[line] - 1)] = r.pos[line];
  for (std::size_t c = 0; c < 3; ++c) {
    // The centre is the plain mean of the four positions, summed in spacecraft order after the
    // sorting above, so the order of the lines cannot change the rounding.
    const float grav = (((pos[0][c] + pos[1][c]) + pos[2][c]) + pos[3][c]) / 4.0f;
    for (std::size_t k = 0; k < 4; ++k) {
      f.posgse[k][c].push_back(pos[k][c]);
      f.posgra[k][c].push_back(pos[k][c] - grav);
    }
  }
  for (std::size_t k = 0; k < 6; ++k) f.dist[k].push_back(r.dist[k]);
  for (std::size_t k = 0; k < 4; ++k) f.surf[k].push_back(r.surf[k]);
  for (std::size_t k = 0; k < 3; ++k) {
    f.abc[k].push_back(r.abc[k]);
    f.elon[k].push_back(r.elon[k]);
    f.apla[k].push_back(r.apla[k]);
  }
}

void to_mega_units(Formexa& f) {
  // The rows are divided in place: a second call on the same Formexa would scale them again.
  // posgse, elon and apla are left alone.
  const auto divide = [](std::vector<float>& row, float by) {
    for (float& v : row) v = v / by;
  };
  for (auto& sc : f.posgra)
    for (auto& row : sc) divide(row, 1000.0f);
  for (auto& row : f.dist) divide(row, 1000.0f);
  for (auto& row : f.abc) divide(row, 1000.0f);
  for (auto& row : f.surf) divide(row, 1000000.0f);
}

void read_data_formexa(Formexa& f, std::int32_t nrec) {
  Record first;
  Record r;
  for (std::int32_t i = 1; i <= nrec; ++i) {
    int group = 0;
    const ReadStatus st = read_record(result_unit, r, group);
    const std::string where = "record " + std::to_string(i) + " of " + std::to_string(nrec);
    if (st == ReadStatus::end)
      rt::io_failure(failure_report("the file ends in " + where + ", group " + std::to_string(group)));
    if (st != ReadStatus::ok)
      rt::io_failure(failure_report(where + ", group " + std::to_string(group) +
                                    " holds a value that is not the number expected"));
    // Checked before store_record, which indexes by these numbers. The unit is closed first
    // because the run ends here.
    if (const std::string problem = spacecraft_problem(r); !problem.empty()) {
      rt::units::close(result_unit);
      rt::abort_with({rt::list_line("*** " + where + " of " + std::string(result_file) + ": " + problem)},
                     aborted_text);
    }
    if (i == 1) {
      first = r;
      // The first record's day becomes hour zero and must be set before the hour_value call below,
      // which subtracts it.
      f.jul001 = r.jul00;
      f.iyear1 = r.iyear;
      f.imon1 = r.imon;
      f.iday1 = r.iday;
    }
    f.time.push_back(hour_value(r.jul00, f.jul001, r.ih, r.im, r.is));
    store_record(f, r);
  }
  rt::units::close(result_unit);
  rt::ListLine hours;
  for (float t : f.time) hours << t;
  rt::write_list_line(rt::units::stdout_unit, hours);
  rt::print();
  rt::print("nrec=", nrec);
  // After the loop r still holds the last record, which gives t2. The first and last records in
  // file order set the bounds, not the smallest and largest hours.
  if (nrec > 0) {
    f.t1 = hour_value(first.jul00, f.jul001, first.ih, first.im, first.is);
    f.t2 = hour_value(r.jul00, f.jul001, r.ih, r.im, r.is);
  }
  // Placed last, so an empty file still closes the unit and prints the hour list and the count
  // before the run stops.
  if (nrec == 0) rt::abort_with({rt::list_line(empty_file_text)}, empty_file_text);
}

}  // namespace formexa
