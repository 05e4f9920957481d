// The position file and the four field files: records, hours of the day,
// and the proton gyrofrequency and lower-hybrid frequency of each field.
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "programs/plot_quad_dynspec/plot_quad_dynspec.hpp"
#include "runtime/runtime.hpp"

namespace plot_quad_dynspec {
namespace {

// Proton gyrofrequency per nT of the field, Hz.
constexpr float fci_per_nt = 0.0152f;
// Lower-hybrid frequency per hertz of gyrofrequency.
constexpr float flh_per_fci = 269.22614f;

std::string reason_of(int error, const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "it is a directory";
  if (rt::units::is_open_path(path)) return "it is open on another unit";
  if (const std::string_view refused = rt::units::refusal_reason(error); !refused.empty()) return std::string(refused);
  return std::strerror(error);
}

// Opens an input file for reading only, once from front to back (a FIFO or
// a pipe will do). A missing file is an unhandled input failure naming it
// (nothing is created). A file that exists but cannot be opened (a device
// or a socket among them) gives one line naming it, the reason and what is
// left out, and false.
bool open_input(int unit, const std::string& path, std::string_view kind, std::string_view left_out) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))
    rt::io_failure("input failure: " + std::string(kind) + " " + path + " does not exist");
  errno = 0;
  if (rt::units::open_read_once(unit, path)) return true;
  const int error = errno;
  rt::print("*** " + std::string(kind) + " " + path + " cannot be opened (" + reason_of(error, path) + "): " +
            std::string(left_out));
  return false;
}

std::vector<PlainRecord> read_records(int unit, const std::string& path, std::string_view kind,
                                      std::int32_t& count) {
  std::vector<PlainRecord> records;
  std::string problem;
  if (read_plain_records(unit, count, records, problem) != PlainStatus::ok)
    rt::io_failure("input failure: " + std::string(kind) + " " + path + ": " + problem);
  rt::units::close(unit);
  return records;
}

}  // namespace

float gyrofrequency(float bx, float by, float bz) {
  const float rb = std::sqrt((bx * bx + by * by) + bz * bz);
  return fci_per_nt * rb;
}

float lower_hybrid(float fci) { return flh_per_fci * fci; }

void read_position_file(Run& run) {
  const std::string path(rt::trim_right(run.pos_ind));
  rt::print(" reading " + path);
  Positions& pos = run.positions;
  pos = Positions{};
  if (!open_input(position_unit, path, "position file", "no positions are drawn")) return;
  pos.ipos = 1;
  const std::vector<PlainRecord> records = read_records(position_unit, path, "position file", pos.npos);
  for (const PlainRecord& r : records) {
    pos.timpos.push_back(r.hours);
    pos.valpos.push_back(r.values);
  }
}

void read_field_file(Run& run, int k) {
  const std::string path(rt::trim_right(run.mag_ind[static_cast<std::size_t>(k - 1)]));
  rt::print(" reading " + path);
  FieldSeries& field = run.fields[static_cast<std::size_t>(k - 1)];
  field = FieldSeries{};
  const int unit = first_field_unit + k - 1;
  if (!open_input(unit, path, "field file", "no gyrofrequency overlay on C" + std::to_string(k))) return;
  std::int32_t count = 0;
  const std::vector<PlainRecord> records = read_records(unit, path, "field file", count);
  for (const PlainRecord& r : records) {
    const float fci = gyrofrequency(r.values[0], r.values[1], r.values[2]);
    field.timmag.push_back(r.hours);
    field.fci.push_back(fci);
    field.flh.push_back(lower_hybrid(fci));
  }
  field.nmag = count;
}

void read_positions_and_fields(Run& run) {
  const std::string equals38(38, '=');
  rt::put("");
  rt::print(equals38);
  rt::print("3) read pos and mag files if requested");
  rt::print(equals38);
  if (run.posmag != "y  ") {
    rt::print("Not requested...");
    return;
  }
  read_position_file(run);
  for (int k = 1; k <= n_spacecraft; ++k) read_field_file(run, k);
}

}  // namespace plot_quad_dynspec
