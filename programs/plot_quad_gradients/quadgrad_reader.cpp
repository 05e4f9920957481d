/*
 * Reads the result file once, front to back, into a QuadGrad: a checked first line, header values,
 * titles, then nbp records of 63 values spread over the per-quantity arrays. It then lists the
 * dimensions and the first record. The helpers share one unit and each starts where the one before
 * stopped, so their order is that of the file. A failure ends the run with a report instead of
 * returning to the caller of lect_quadgrad.
 */
#include "programs/plot_quad_gradients/quadgrad_reader.hpp"

#include <cerrno>
#include <filesystem>
#include <span>

#include "programs/plot_quad_gradients/plot_quad_gradients.hpp"
#include "runtime/runtime.hpp"

namespace quadgrad {
namespace {

constexpr std::string_view header_kind = "solve_quad_gradients.resu file type";
// The sum of `group_sizes`: 1 + 14 * 3 + 1 + 2 + 4 * 3 + 1 + 3 + 1 = 63. It must also equal the
// number of entries `destinations` returns.
constexpr std::size_t record_values = 63;

// Values per group of a record, groups 1 to 24.
constexpr std::array<int, 24> group_sizes = {1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1, 2, 3, 3, 3, 3, 1, 3, 1};

// Where each of the 63 values of a record goes, in file order.
std::vector<std::vector<float>*> destinations(QuadGrad& q) {
  // The position in this list decides which array a value lands in, so swapping two entries would
  // misplace data without an error. The pointers lead into q and hold only while its row
  // containers stay in place.
  std::vector<std::vector<float>*> d;
  d.push_back(&q.time);
  for (Rows* rows : {&q.datamag, &q.datapos, &q.datagra, &q.dataden, &q.datacur})
    for (auto& row : *rows) d.push_back(&row);
  d.push_back(&q.datadiv);
  for (Rows* rows : {&q.dataepl, &q.datadis, &q.databmo, &q.datanor}) for (auto& row : *rows) d.push_back(&row);
  d.push_back(&q.dataajb);
  for (auto& row : q.datanpo) d.push_back(&row);
  d.push_back(&q.datarcu);
  return d;
}

// The report of an input failure in the result file: its name, then `what`.
std::string failure_report(std::string_view what) {
  return "input failure: " + std::string(result_file) + ": " + std::string(what);
}

// The line number serves the message alone: the next line is read whatever number is passed, so
// callers must keep the two in step.
std::string next_text(int line_number) {
  std::string line;
  if (!rt::units::read_line(result_unit, line, text_length))
    rt::io_failure(failure_report("the file ends before header line " + std::to_string(line_number)));
  return line;
}

// Both ends are included: 5 to 10 reads six lines.
void skip_lines(int from, int to) {
  for (int n = from; n <= to; ++n) next_text(n);
}

template <class... T>
void read_header_values(int line_number, T&... values) {
  const rt::ReadStatus st = rt::read_free_unit(result_unit, values...);
  if (st == rt::ReadStatus::end)
    rt::io_failure(failure_report("the file ends before header line " + std::to_string(line_number)));
  if (st != rt::ReadStatus::ok)
    rt::io_failure(
        failure_report("header line " + std::to_string(line_number) + " does not hold the integers expected"));
}

// The line of a result file that cannot be opened or read: `what`, then the
// file's name.
std::string file_line(std::string_view what) { return rt::list_line(what, rt::trim_right(result_file)); }

// The file is read once from front to back: a FIFO or a pipe will do. A
// device or a socket is refused, the reason on a line of its own.
void open_result_file() {
  const std::string name(result_file);
  const bool exists = std::filesystem::exists(name);
  // Cleared so that the refusal reason below comes from the open itself and not from an earlier
  // call that left errno set.
  errno = 0;
  if (exists && !rt::units::open_read_once(result_unit, name)) {
    const std::string_view refused = rt::units::refusal_reason(errno);
    if (refused.empty()) rt::abort_with({file_line("*** error on open file ")}, bad_termination_text);
    rt::abort_with({file_line("*** error on open file "), rt::list_line(refused)}, bad_termination_text);
  }
  rt::print(" ");
  rt::print("test of plot_quad_gradients.resu file header");
  // A missing file reads as an empty one: its first line cannot be read.
  if (!exists) rt::abort_with({file_line("*** error on reading file ")}, bad_termination_text);
}

void check_first_line() {
  std::string tstart;
  if (!rt::units::read_line(result_unit, tstart, text_length))
    rt::abort_with({file_line("*** error on reading file ")}, bad_termination_text);
  if (!rt::same_text(tstart, header_kind))
    rt::abort_with({rt::list_line(" ***file has not good header")}, aborted_text);
  rt::print(tstart);
  rt::print(" ");
  rt::print("read header parameter");
  rt::print(" ");
}

void read_header(QuadGrad& q) {
  skip_lines(2, 2);
  q.mission = next_text(3);
  q.experi = next_text(4);
  rt::print(std::string(rt::trim_right(q.mission)) + std::string(rt::trim_right(q.experi)));
  skip_lines(5, 10);
  std::int32_t ijul = 0;
  read_header_values(11, ijul, q.iyear, q.imon, q.iday);
  q.rep = next_text(12);
  read_header_values(13, q.nbp);
  rt::print("Date/time=", q.iyear, q.imon, q.iday);
  rt::print("title:", q.rep);
  rt::print("nbp=", q.nbp);
}

// Runs before any record is read, because the listings take front() and back() of the arrays,
// which need at least one record.
void check_record_count(const QuadGrad& q) {
  if (q.nbp <= 0)
    rt::abort_with({rt::list_line("*** the record count nbp=", q.nbp, "leaves no record to plot")},
                   bad_termination_text);
}

void read_titles(QuadGrad& q) {
  skip_lines(14, 16);
  for (std::size_t k = 0; k < q.titpar.size(); ++k) q.titpar[k] = next_text(static_cast<int>(17 + k));
  skip_lines(37, 37);
}

// Stops at the first record that fails, naming the record and its group, for instance "record 3 of
// 10, group 5".
void read_records(QuadGrad& q) {
  for (std::int32_t i = 1; i <= q.nbp; ++i) {
    int group = 0;
    const RecordStatus st = read_record(result_unit, q, group);
    if (st == RecordStatus::ok) continue;
    const std::string where = "record " + std::to_string(i) + " of " + std::to_string(q.nbp) + ", group " +
                              std::to_string(group);
    rt::io_failure(failure_report(st == RecordStatus::end ? "the file ends in " + where
                                                          : where + " holds a value that is not a number"));
  }
}

// A plain vector reports the record count, while a set of rows reports its number of rows, not
// their length.
std::size_t extent(const std::vector<float>&, std::int32_t nbp) { return static_cast<std::size_t>(nbp); }
std::size_t extent(const Rows& rows, std::int32_t) { return rows.size(); }

void list_dimensions(const QuadGrad& q) {
  rt::print();
  rt::print("dimension of data arrays:");
  rt::print();
  const auto line = [&](std::string_view label, const auto& array) {
    rt::print(label, static_cast<std::int32_t>(extent(array, q.nbp)));
  };
  line("time    (decimal hours)          :", q.time);
  line("datamag (B mag field  4 S/C, nT) :", q.datamag);
  line("datapos (Positions of 4 S/C, km) :", q.datapos);
  line("datagra (gradients of B, nT/km)  :", q.datagra);
  line("dataden (current density, A/km2) :", q.dataden);
  line("datacur (Curl of B, nT/km)       :", q.datacur);
  line("datadiv (Divergence of B, nT/km) :", q.datadiv);
  line("dataepl (Elong., Plana, size km) :", q.dataepl);
  line("datadis (inter-spacecr. dist. km):", q.datadis);
  line("databmo (B average  barycen., nT):", q.databmo);
  line("datanor (J x B normalised vector):", q.datanor);
  line("dataajb (J,B angle) in degrees   :", q.dataajb);
  line("datanpo (Normale Osculator Plane):", q.datanpo);
  line("datarcu (Radius of curvature, km):", q.datarcu);
  rt::print();
  rt::print("lect_quadgrad:");
  rt::print("nbp  =", q.nbp);
  rt::print("t1,t2=", q.time.front(), q.time.back());
  rt::print();
}

void list_first_record(const QuadGrad& q) {
  const auto rows_line = [](const Rows& rows) {
    rt::ListLine line;
    for (const auto& row : rows) line << row.front();
    rt::write_list_line(6, line);
  };
  rows_line(q.datamag);
  rows_line(q.datapos);
  rows_line(q.datagra);
  rows_line(q.dataden);
  rows_line(q.datacur);
  rt::print(q.datadiv.front());
  rows_line(q.dataepl);
  rows_line(q.datadis);
  rows_line(q.databmo);
  rows_line(q.datanor);
  rt::print(q.dataajb.front());
  rows_line(q.datanpo);
  rt::print(q.datarcu.front());
}

}  // namespace

RecordStatus read_record(int unit, QuadGrad& q, int& group) {
  // The whole record is gathered here and appended only after its last group has been read, so a
  // failed read leaves the arrays of q untouched and of equal length.
  std::array<float, record_values> values{};
  std::size_t at = 0;
  for (std::size_t g = 0; g < group_sizes.size(); ++g) {
    // Set before the read, so on failure the caller finds the number of the group that failed.
    group = static_cast<int>(g + 1);
    std::array<rt::FreeTarget, 3> targets{};
    const auto n = static_cast<std::size_t>(group_sizes[g]);
    for (std::size_t k = 0; k < n; ++k) targets[k] = rt::free_target(values[at + k]);
    // The span is cut to the n targets in use: a group of one passes one target and leaves the
    // other two empty ones out.
    const rt::ReadStatus st = rt::read_free_unit(unit, std::span<const rt::FreeTarget>(targets.data(), n));
    if (st == rt::ReadStatus::end) return RecordStatus::end;
    if (st != rt::ReadStatus::ok) return RecordStatus::bad_value;
    at += n;
  }
  const auto dest = destinations(q);
  // `dest` is indexed without a check, hence the need for exactly 63 destinations. One value goes
  // to each array, so after i records they all hold i values.
  for (std::size_t k = 0; k < record_values; ++k) dest[k]->push_back(values[k]);
  return RecordStatus::ok;
}

// The count check stands between the header, which supplies nbp, and the record loop, which relies
// on it. The unit is closed last, once the listings are written.
void lect_quadgrad(QuadGrad& q) {
  open_result_file();
  check_first_line();
  read_header(q);
  check_record_count(q);
  read_titles(q);
  read_records(q);
  list_dimensions(q);
  list_first_record(q);
  rt::units::close(result_unit);
}

}  // namespace quadgrad
