// The flat table: comment lines ("#" in column 1, at the very top), 14 header
// lines ("value ! free text"), one heading line, then the records, each in
// the absolute form (a line holding a "Z": a 27-character time, then three
// components) or the relative form (an offset in seconds from the table's
// first time, then three components).
#include <array>
#include <cerrno>
#include <string>
#include <string_view>

#include "programs/import_table/import_table.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace import_table {
namespace {

constexpr std::size_t header_lines = 14;
constexpr std::size_t time_length = timelib::datiso_length;

// The next table line into the buffers; false at the end of the table.
bool next_line(Run& run) {
  if (!rt::units::read_raw_line(table_unit, run.whole_line)) return false;
  run.line = rt::fit(run.whole_line, line_length);
  return true;
}

// A line of the comment lines or the header: the end of the table there is
// an input failure of the run.
void header_line(Run& run, std::string_view what) {
  if (!next_line(run))
    rt::io_failure("input failure: end of the table " + std::string(rt::trim_right(run.flat_name)) + " while reading " +
                   std::string(what));
}

// Leaves the first line that is no comment in the buffers: it is header
// line 1. (The table is read once from front to back, so that a FIFO or a
// pipe will do.)
void read_comment_lines(Run& run) {
  do {
    header_line(run, "its comment lines");
    rt::print(run.line);
  } while (run.line.front() == '#');
}

// The value of a header line: the text before its first "!" (none when the
// line has no "!" or begins with one).
std::string_view header_value(std::string_view line) {
  const std::size_t bang = line.find('!');
  return bang == std::string_view::npos ? std::string_view() : line.substr(0, bang);
}

std::string header_text(std::string_view line) { return rt::fit(header_value(line), zsf::par_len); }

template <class T>
void header_number(std::string_view line, std::size_t number, T& value) {
  if (rt::read_free_text(header_value(line), value) != rt::ReadStatus::ok)
    rt::io_failure("input failure: header line " + std::to_string(number) + " of the table holds no number: " +
                   std::string(rt::trim_right(line)));
}

// Stores the value of header line `number` (1 to 14) where it belongs.
void store_header_value(std::size_t number, std::string_view line) {
  zsf::mandatory_param& m = zsf::manda_param;
  switch (number) {
    case 1: m.mission_name = header_text(line); break;
    case 2: m.observatory_name = header_text(line); break;
    case 3: header_number(line, number, m.observatory_number); break;
    case 4: m.experiment_name = header_text(line); break;
    case 5: m.experiment_mode = header_text(line); break;
    case 6: m.instrument_type = header_text(line); break;
    case 7: m.measurement_type = header_text(line); break;
    case 8: m.data_coordinate_system = header_text(line); break;
    case 9: m.data_label = header_text(line); break;
    case 10: m.data_units = header_text(line); break;
    case 11: header_number(line, number, m.data_dimension[0]); break;
    case 12: header_number(line, number, m.block_number); break;
    case 13: header_number(line, number, zsf::optio_param.time_resolution); break;
    default: m.block_first_index = header_text(line); break;
  }
}

// Header line 1 stands in the buffers already (printed with the comment
// lines).
void read_header(Run& run) {
  for (std::size_t number = 1; number <= header_lines; ++number) {
    if (number >= 2) {
      header_line(run, "its header");
      rt::print(run.line);
    }
    store_header_value(number, run.line);
  }
  header_line(run, "its heading line");
  rt::print(run.line);
}

void take_counts(Run& run) {
  const zsf::mandatory_param& m = zsf::manda_param;
  run.deltat = static_cast<float>(zsf::optio_param.time_resolution);
  zsf::const_data.sample_rate = static_cast<double>(1.0f / run.deltat);
  run.nbp = m.block_number;
  run.nbcomp = m.data_dimension[0];
  run.start_date = m.block_first_index.substr(0, time_length);
  rt::print("nbcomp, nbp=", run.nbcomp, run.nbp);
  rt::print("start date =", run.start_date);
  if (run.nbcomp != 3)
    rt::abort_with({rt::list_line("nbcomp=", run.nbcomp), rt::list_line("Must be =3")}, aborted_text);
  // A file needs one block at least: its first and last index are blocks.
  if (run.nbp < 1) rt::abort_with({rt::list_line("nbp=", run.nbp), rt::list_line("Must be >=1")}, aborted_text);
}

// One record: its index text and its vector into the run.
void read_record(Run& run, std::int32_t record) {
  if (!next_line(run))
    rt::abort_with({rt::list_line("*** read error at new record ", record), rt::list_line(run.line)},
                   record_aborted_text);
  std::array<float, 3>& c = run.components;
  std::string index = run.start_date;
  rt::ReadStatus st = rt::ReadStatus::ok;
  if (run.line.find('Z') != std::string::npos) {
    index = rt::fit(std::string_view(run.whole_line).substr(0, std::min(run.whole_line.size(), time_length)),
                    time_length);
    const std::string_view values =
        run.whole_line.size() > time_length ? std::string_view(run.whole_line).substr(time_length) : std::string_view();
    st = rt::read_free_text(values, c[0], c[1], c[2]);
  } else {
    st = rt::read_free_text(run.whole_line, run.offset, c[0], c[1], c[2]);
    if (st == rt::ReadStatus::ok && record >= 2) timelib::addsec_datiso(run.start_date, run.offset, index);
  }
  if (st != rt::ReadStatus::ok)
    rt::abort_with({rt::list_line("*** read error at record ", record), rt::list_line(run.line)}, record_aborted_text);
  run.indexes.push_back(std::move(index));
  run.vectors.push_back(c);
}

}  // namespace

void read_table(Run& run) {
  rt::print("read flat file ", rt::trim_right(run.flat_name));
  refuse_output_over_table(run);
  rt::units::close(table_unit);
  const std::string name(rt::trim_right(run.flat_name));
  errno = 0;
  if (!rt::units::open_read_once(table_unit, name)) {
    const std::string_view refused = rt::units::refusal_reason(errno);
    rt::io_failure("input failure: the table " + name + " cannot be opened (" +
                   std::string(refused.empty() ? "missing or unreadable" : refused) + ")");
  }
  read_comment_lines(run);
  read_header(run);
  take_counts(run);
  for (std::int32_t record = 1; record <= run.nbp; ++record) read_record(run, record);
  rt::units::close(table_unit);
}

}  // namespace import_table
