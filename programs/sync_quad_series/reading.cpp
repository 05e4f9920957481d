// The four reads: each input whole through the ZSF library, checked, its
// arrays kept for the alignment and its header saved in its temporary file.

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "programs/sync_quad_series/sync_quad_series.hpp"
#include "runtime/runtime.hpp"
#include "zsf/zsf.hpp"

namespace sync_quad_series {
namespace {

// The interval in single precision; beyond its range, an infinite one.
float single_interval(double seconds) {
  if (std::isfinite(seconds) && std::fabs(seconds) > static_cast<double>(std::numeric_limits<float>::max()))
    return seconds > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  return static_cast<float>(seconds);
}

// DATA_FILL_VALUE as a number; 1.0e30 when it is not one.
float fill_value_of(std::string_view text) {
  float value = 0.0f;
  if (rt::read_free_text(rt::trim_right(text), value) != rt::ReadStatus::ok || !std::isfinite(value))
    return default_fill;
  return value;
}

void check_input(const Run& run, std::size_t k) {
  const zsf::mandatory_param& m = zsf::manda_param;
  const std::string path(rt::trim_right(run.in[k].file_in));
  if (!rt::same_text(m.file_class, "VecTime"))
    rt::abort_with({rt::list_line("*** error, ZSF file is not a VecTime Class"),
                    rt::list_line("    manda_param%FILE_CLASS=" + m.file_class), program_aborted_line},
                   aborted_text);
  if (!rt::same_text(m.data_type, "FLT"))
    rt::abort_with({rt::list_line("*** error, ZSF file " + path + " holds DATA_TYPE " +
                                  std::string(rt::trim_right(m.data_type)) +
                                  ": only real (FLT) vectors can be aligned"),
                    program_aborted_line},
                   aborted_text);
  if (m.data_dimension[0] != 3)
    rt::abort_with({rt::list_line("*** error, ZSF file " + path + " holds vectors of DATA_DIMENSION " +
                                  std::to_string(m.data_dimension[0]) +
                                  ": only vectors of 3 components can be aligned"),
                    program_aborted_line},
                   aborted_text);
  if (m.block_number < 1)
    rt::abort_with({rt::list_line("*** error, ZSF file " + path + " holds no block"), program_aborted_line},
                   aborted_text);
}

void keep_input(Input& in) {
  const zsf::mandatory_param& m = zsf::manda_param;
  in.nbloc = m.block_number;
  in.dt = single_interval(zsf::optio_param.time_resolution);
  in.rep = rt::fit(m.data_coordinate_system, 4);
  in.fill_val = fill_value_of(m.data_fill_value);
  in.extension = m.index_extension_length != 0;
  std::swap(in.datiso, zsf::data_index);
  std::swap(in.vectim, zsf::r_data_vector);
  if (in.extension) {
    std::swap(in.status, zsf::status);
    std::swap(in.phase, zsf::phase);
  }
}

// The header as the writers give it, then the line that opens the data
// section: a keyword that an input leaves unset is then reported missing on
// the read-back instead of running into the end of the file.
void write_temp_header(Run& run, std::size_t k) {
  const int unit = temp_unit(k);
  // A new file under the header's name, written through this unit alone:
  // whatever stood at the name (a file, a hard or symbolic link) loses that
  // name only, never its content, and a name that stays taken (a directory,
  // a file this user may not remove) is refused.
  if (!rt::units::open_new_file(unit, temp_name(k)))
    rt::abort_with({rt::list_line("*** error, the temporary header " + temp_name(k) +
                                  " cannot be created: " + std::strerror(errno)),
                    program_aborted_line},
                   aborted_text);
  run.temp.written[k] = true;
  zsf::zsf_w_metadata(unit, temp_name(k));
  zsf::zsf_w_const_data(unit);
  rt::units::write_line(unit, "#" + std::string(79, '-'));
  rt::units::write_line(unit, "START INDEXED_DATA");
  // The header is read back later: a cut one must end the run here, as the
  // failed write it is, not as a header the library cannot read.
  rt::units::flush(unit);
  if (rt::units::write_failed(unit)) rt::io_failure("I/O failure: writing the temporary header " + temp_name(k) + " failed");
}

}  // namespace

void read_inputs(Run& run) {
  rt::print();
  rt::print("lecture des fichiers ");
  for (std::size_t k = 0; k < 4; ++k) {
    zsf::zsf_r_file(file_unit(k), run.in[k].file_in);
    check_input(run, k);
    keep_input(run.in[k]);
    write_temp_header(run, k);
  }
  rt::print("nb blocs of each file:", run.in[0].nbloc, run.in[1].nbloc, run.in[2].nbloc, run.in[3].nbloc);
}

}  // namespace sync_quad_series
