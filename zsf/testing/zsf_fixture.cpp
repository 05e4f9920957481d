/*
 * Builds test files by filling the library's shared records and arrays from plain descriptions and
 * then running the library's own writer on them. A write call first resets and sets the header,
 * then allocates the data arrays, copies index and values into them, and finally writes with the
 * console silenced. The fill functions can also be used alone, to leave the shared state ready for
 * a test. Since this state is global, each fill replaces the header of the one before.
 */
#include "zsf/testing/zsf_fixture.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "runtime/fixed_text.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace zsf_fixture {
namespace {

// One unit number serves file after file because zsf_w_tail closes it at the end of each write.
constexpr int fixture_unit = 93;
constexpr auto par_len = static_cast<std::size_t>(zsf::par_len);

std::string text(const std::string& s) { return rt::fit(s, par_len); }

// Relies on the reset done by set_header: fields not assigned here keep their reset value.
// data_dimension and data_format are left to the fill functions, which know the shape of the data.
void set_mandatory(const Header& h, const std::string& file_class, const std::string& form,
                   std::int64_t blocks, const std::vector<std::string>& index) {
  auto& m = zsf::manda_param;
  // A class given in the header wins over the one that fits the file type, so a test can write a
  // header that disagrees with its data. data_form below works the same way.
  m.file_class = text(h.file_class.empty() ? file_class : h.file_class);
  m.file_format_version = text(h.file_format_version);
  m.mission_name = text(h.mission);
  // Without an observatory name one is made from mission and number: "ABC" and 3 give "ABC-3".
  m.observatory_name =
      text(h.observatory.empty() ? h.mission + "-" + std::to_string(h.observatory_number) : h.observatory);
  m.observatory_number = h.observatory_number;
  m.experiment_name = text(h.experiment);
  m.experiment_mode = text(h.mode);
  m.instrument_type = text(h.instrument_type);
  m.measurement_type = text(h.measurement_type);
  m.index_label = text(h.index_label);
  m.index_type = text(h.index_type);
  m.index_units = text(h.index_units);
  m.index_format = text(h.index_format);
  m.index_form = text(h.index_form);
  m.index_dimension = h.index_dimension;
  m.index_properties = text(h.index_properties);
  m.index_extension_label = text(h.extension_label);
  m.index_extension_type = text(h.extension_type);
  m.index_extension_units = text(h.extension_units);
  m.index_extension_format = text(h.extension_format);
  m.index_extension_length = h.extension_length;
  m.data_label = text(h.data_label);
  m.data_type = text(h.data_type);
  m.data_units = text(h.data_units);
  m.data_form = text(h.data_form.empty() ? form : h.data_form);
  m.data_representation = text(h.data_representation);
  m.data_coordinate_system = text(h.coordinate_system);
  m.data_fill_value = text(h.fill_value);
  // A block count given in the header is written as it stands, even if it differs from the number
  // of blocks held.
  m.block_number = h.block_number.value_or(static_cast<std::int32_t>(blocks));
  // An explicit text comes first, then the first index of the series. With neither, the field
  // stays "undefined" from the reset; the last index follows the same rule.
  if (h.first_index) {
    m.block_first_index = text(*h.first_index);
  } else if (!index.empty()) {
    m.block_first_index = text(index.front());
  }
  if (h.last_index) {
    m.block_last_index = text(*h.last_index);
  } else if (!index.empty()) {
    m.block_last_index = text(index.back());
  }
}

void set_optional(const Header& h) {
  auto& o = zsf::optio_param;
  o.time_resolution = h.time_resolution;
  o.frequency_resolution = h.frequency_resolution;
  o.time_span_from = rt::fit(h.time_span_from, static_cast<std::size_t>(zsf::span_len));
  o.time_span_to = rt::fit(h.time_span_to, static_cast<std::size_t>(zsf::span_len));
  o.title = text(h.title);
  o.sub_title = text(h.sub_title);
  o.discipline_name = text(h.discipline);
  o.experiment_pi_name = text(h.pi_name);
  o.experiment_pi_mail = text(h.pi_mail);
  // Without this flag these four descriptions keep the single "undefined" line of the reset.
  if (h.library_descriptions) {
    zsf::zsf_set_default_data_description();
    zsf::zsf_set_default_block_description();
    zsf::zsf_set_default_index_description();
    zsf::zsf_set_default_index_extension_descrip();
  }
  // Only the first line is set, and the count of 1 comes from the reset, so these descriptions are
  // one line of at most 80 characters.
  o.mission_description[0] = rt::fit(h.mission_description, static_cast<std::size_t>(zsf::txt_len));
  o.experiment_description[0] = rt::fit(h.experiment_description, static_cast<std::size_t>(zsf::txt_len));
}

// The misalignment matrix, spin direction, mass center, Euler angles and the two short texts are
// not set here and keep their unset markers.
void set_constants(const Constants& k) {
  auto& c = zsf::const_data;
  c.sample_rate = k.sample_rate;
  c.spin_period = k.spin_period;
  c.volt_range_min = k.volt_range_min;
  c.volt_range_max = k.volt_range_max;
  c.tm_range_min = k.tm_range_min;
  c.tm_range_max = k.tm_range_max;
  c.ted_version = text(k.ted_version);
  c.tcor_option = text(k.tcor_option);
  c.calib_kernel_size = k.calib_kernel_size;
  c.calib_shift_size = k.calib_shift_size;
  c.spectra_kernel_size = k.spectra_kernel_size;
  c.spectra_shift_size = k.spectra_shift_size;
  c.frequency_filter_min = k.frequency_filter_min;
  c.frequency_filter_max = k.frequency_filter_max;
  c.frequency_cut_off = k.frequency_cut_off;
  c.frequency_detrend = k.frequency_detrend;
}

// The whole header: the records reset, then every field of the file set.
void set_header(const Header& h, const Constants& k, const std::string& file_class, const std::string& form,
                std::int64_t blocks, const std::vector<std::string>& index) {
  // The reset has to come first: the steps after it skip some fields, which would otherwise carry
  // values over from the previous file.
  zsf::zsf_set_default_init();
  set_mandatory(h, file_class, form, blocks, index);
  set_optional(h);
  set_constants(k);
}

// The index texts into the array the header step allocated.
void fill_index(const std::vector<std::string>& index) {
  // The library arrays count from 1 and the vector from 0, hence the i - 1. The array must already
  // hold at least n elements.
  const auto n = static_cast<std::int64_t>(index.size());
  for (std::int64_t i = 1; i <= n; ++i)
    zsf::data_index(i) = rt::fit(index[static_cast<std::size_t>(i - 1)], static_cast<std::size_t>(zsf::index_len));
}

void fill_extension(const VecTimeFile& file) {
  // With neither list given, no extension arrays are allocated. If one is given, both are
  // allocated for all records, and a list shorter than the index fills only its leading entries.
  if (file.status.empty() && file.phase.empty()) return;
  const auto n = static_cast<std::int64_t>(file.index.size());
  zsf::status.allocate(n);
  zsf::phase.allocate(n);
  for (std::int64_t i = 1; i <= n; ++i) {
    const auto at = static_cast<std::size_t>(i - 1);
    if (at < file.status.size())
      zsf::status(i) = rt::fit(file.status[at], static_cast<std::size_t>(zsf::status_len));
    if (at < file.phase.size()) zsf::phase(i) = file.phase[at];
  }
}

bool is_integer(const VecTimeFile& file) { return rt::trim_right(file.header.data_type) == "INT"; }

// The library's console lines go to /dev/null while `call` runs.
void without_console(const std::function<void()>& call) {
  // Both output buffers are emptied before the switch; text still waiting in them would otherwise
  // end up in /dev/null.
  rt::units::flush(rt::units::stdout_unit);
  std::fflush(stdout);
  const int saved = ::dup(STDOUT_FILENO);
  const int null = ::open("/dev/null", O_WRONLY);
  // If /dev/null cannot be opened, the call still runs and its lines stay on the console.
  if (null >= 0) {
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
  }
  // Flushing before the descriptor is switched back sends the call's remaining lines to /dev/null
  // instead of the console.
  const auto restore = [&] {
    rt::units::flush(rt::units::stdout_unit);
    std::fflush(stdout);
    if (saved >= 0) {
      ::dup2(saved, STDOUT_FILENO);
      ::close(saved);
    }
  };
  // The console has to come back on an exception too, because write_filled handles rt::Stop
  // outside this function and the program may go on after other ones.
  try {
    call();
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

// The records as filled, written to `path`: the whole-file writer, or, for
// a file without blocks (which that writer refuses), its parts with the
// given data lines between them.
void write_filled(const std::string& path, bool has_blocks, const std::vector<std::string>& data_lines) {
  // A stop in the writer means the fixture itself is unusable, so the reason goes to stderr, which
  // is not redirected, and the program aborts.
  try {
    without_console([&] {
      if (has_blocks) {
        zsf::zsf_w_file(fixture_unit, path);
        return;
      }
      // The section start is written by hand because zsf_w_indexed_data is not called; zsf_w_tail
      // supplies the matching end line. data_lines are used on this path only.
      zsf::zsf_w_metadata(fixture_unit, path);
      zsf::zsf_w_const_data(fixture_unit);
      rt::units::write_line(fixture_unit, "START INDEXED_DATA");
      for (const std::string& line : data_lines) rt::units::write_line(fixture_unit, line);
      zsf::zsf_w_tail(fixture_unit);
    });
  } catch (const rt::Stop& stop) {
    std::fprintf(stderr, "fixture %s: the writer stopped: %s\n", path.c_str(), stop.text.c_str());
    std::abort();
  }
}

}  // namespace

std::vector<std::string> index_series(const std::string& first, double step, std::int64_t count) {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(count));
  // Each time is computed from the first one, not from its neighbour, so rounding does not add up.
  // With step 0.1234567, k = 3 gives 0.3703701 s, rounded to 0.37037 s.
  for (std::int64_t k = 0; k < count; ++k) {
    std::string t(27, ' ');
    // Whole microseconds, so that long series do not drift.
    timelib::addsecdbl_datiso(first, std::round(static_cast<double>(k) * step * 1e6) / 1e6, t);
    out.push_back(t);
  }
  return out;
}

// Gives each record the same value vector and replaces index and values together, so their sizes
// agree. The vector needs at least file.dimension components, which fill_vectime reads without a
// check.
void set_records(VecTimeFile& file, const std::string& first, double step, std::int64_t count,
                 const std::vector<double>& value) {
  file.index = index_series(first, step, count);
  file.values.assign(static_cast<std::size_t>(count), value);
}

// blocks is separate from the index list, so a caller can reserve arrays for a number of records
// it fills in itself.
void fill_vectime_header(const VecTimeFile& file, std::int64_t blocks) {
  set_header(file.header, file.constants, "VecTime", "Vector", blocks, file.index);
  const bool ints = is_integer(file);
  zsf::manda_param.data_dimension = {file.dimension, 1};
  // The default format covers one record: dimension 3 gives "(3i12)" for integers and "(3e16.8)"
  // otherwise.
  zsf::manda_param.data_format = text(!file.header.data_format.empty()
                                          ? file.header.data_format
                                          : "(" + std::to_string(file.dimension) + (ints ? "i12)" : "e16.8)"));
  zsf::data_index.allocate(blocks);
  if (ints) {
    zsf::i_data_vector.allocate(file.dimension, blocks);
  } else {
    zsf::r_data_vector.allocate(file.dimension, blocks);
  }
}

// The index list sets the number of records; values must hold at least as many vectors. The header
// step comes first because it allocates the arrays filled here.
void fill_vectime(const VecTimeFile& file) {
  const auto n = static_cast<std::int64_t>(file.index.size());
  fill_vectime_header(file, n);
  fill_index(file.index);
  fill_extension(file);
  const bool ints = is_integer(file);
  for (std::int64_t i = 1; i <= n; ++i) {
    const auto& v = file.values[static_cast<std::size_t>(i - 1)];
    for (std::int32_t c = 1; c <= file.dimension; ++c) {
      const double x = v[static_cast<std::size_t>(c - 1)];
      if (ints) {
        // lround goes to the nearest integer with halves away from zero: 2.5 becomes 3 and -2.5
        // becomes -3.
        zsf::i_data_vector(c, i) = static_cast<std::int32_t>(std::lround(x));
      } else {
        zsf::r_data_vector(c, i) = static_cast<float>(x);
      }
    }
  }
}

void fill_spectrogram_header(const SpectrogramFile& file, std::int64_t blocks) {
  set_header(file.header, file.constants, "Spectrogram", "Matrix", blocks, file.index);
  zsf::manda_param.data_dimension = {file.components, file.bins};
  // The repeat count is the first matrix dimension only: 4 components give "(4e16.8)" whatever the
  // number of bins.
  zsf::manda_param.data_format = text(!file.header.data_format.empty()
                                          ? file.header.data_format
                                          : "(" + std::to_string(file.components) + "e16.8)");
  zsf::data_index.allocate(blocks);
  zsf::r_data_matrix.allocate(file.components, file.bins, blocks);
}

void fill_spectrogram(const SpectrogramFile& file) {
  const auto n = static_cast<std::int64_t>(file.index.size());
  fill_spectrogram_header(file, n);
  fill_index(file.index);
  for (std::int64_t i = 1; i <= n; ++i) {
    const auto& m = file.matrices[static_cast<std::size_t>(i - 1)];
    auto block = zsf::r_data_matrix.block(i);
    // Copied element by element in the storage order of the block, stopping at the shorter of the
    // two. A short matrix leaves the rest of the block unassigned here.
    for (std::size_t k = 0; k < block.size() && k < m.size(); ++k) block[k] = m[k];
  }
}

void write_vectime(const std::string& path, const VecTimeFile& file) {
  fill_vectime(file);
  write_filled(path, !file.index.empty(), file.data_lines);
}

void write_spectrogram(const std::string& path, const SpectrogramFile& file) {
  fill_spectrogram(file);
  write_filled(path, !file.index.empty(), file.data_lines);
}

// Works on its own copy, so the caller's file keeps its type. The values stay doubles until
// fill_vectime rounds them.
VecTimeFile as_integers(VecTimeFile file) {
  file.header.data_type = "INT";
  return file;
}

}  // namespace zsf_fixture
