// The dialogue and the reads: both headers first (each saved), then the
// second file's data, copied into the twin array, then the first file's data
// read under the second file's header.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "programs/compare_files/compare_files.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace compare_files {
namespace {

bool names_result_file(std::string_view answer) { return rt::names_one_file(answer, result_file); }

template <class T>
void copy_twin(const zsf::data_array<T>& from, zsf::data_array<T>& twin, const Run& run, std::string_view line) {
  // A failed request ends the run as an unchecked memory request does.
  if (!twin.allocate(run.data_dim[0], run.nbvec)) throw std::bad_alloc();
  rt::print(line, run.data_dim[0], run.nbvec);
  const std::vector<T>& values = from.values();
  std::vector<T>& copy = twin.values();
  std::copy_n(values.begin(), std::min(values.size(), copy.size()), copy.begin());
}

std::string trimmed(const std::string& answer) { return std::string(rt::trim_right(answer)); }

// A pipe, a socket or a device: its bytes can be read once only. (A
// directory is left to the open, which names it as such.)
bool read_once_only(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

// One file named twice is read twice, which only a regular file allows.
void check_one_file(Run& run) {
  const std::string path1 = trimmed(run.file1), path2 = trimmed(run.file2);
  run.one_file = rt::units::same_file(path1, path2);
  if (run.one_file && read_once_only(path1))
    rt::abort_with({rt::list_line("*** error, " + path2 + " names the same file as " + path1 +
                                  ", which is not a regular file and cannot be read twice: compare a copy of it")},
                   aborted_text);
}

// Unit 1 leaves the file, keeping where its data begin.
void set_first_file_aside(Run& run) {
  run.first_data_at = std::ftell(rt::units::stream_of(unit1));
  rt::units::close(unit1);
}

// Unit 1 on the file again, where its header ended.
void take_first_file_up(const Run& run) {
  const std::string path = trimmed(run.file1);
  errno = 0;
  if (run.first_data_at < 0 || !rt::units::open_read(unit1, path) ||
      std::fseek(rt::units::stream_of(unit1), run.first_data_at, SEEK_SET) != 0)
    rt::abort_with({rt::list_line("*** error, " + path + " cannot be opened again to read its data: " +
                                  (errno != 0 ? std::strerror(errno) : "its position is unknown"))},
                   aborted_text);
}

}  // namespace

void print_banner() {
  rt::print_banner(60, {"compare_files : diff on 2 ZSF files"});
  rt::put("");
}

void ask_files(Run& run) {
  rt::print("firts  ZSF file to read ? (ex: .../data/toto.zsf)");
  run.file1 = rt::ask_echoed_line(path_length, "the first file");
  rt::print("second ZSF file to read ? (ex: .../data/toto.zsf)");
  run.file2 = rt::ask_echoed_line(path_length, "the second file");
}

void check_answers(Run& run) {
  // The run replaces compare_files.zsf: it cannot be one of the files compared.
  for (const std::string* answer : {&run.file1, &run.file2}) {
    if (names_result_file(*answer))
      rt::abort_with({rt::list_line("*** error, " + std::string(rt::trim_right(*answer)) +
                                    " is the result file of the run, which the run replaces: compare a copy of it")},
                     aborted_text);
  }
  check_one_file(run);
}

void read_metadata(Run& run) {
  timelib::print_date_time("Reading file 1 Meta-data");
  zsf::zsf_r_metadata(unit1, run.file1);
  zsf::zsf_r_const_data(unit1);
  run.saved.manda_param1 = zsf::manda_param;
  run.saved.optio_param1 = zsf::optio_param;
  run.saved.const_data1 = zsf::const_data;
  if (run.one_file) set_first_file_aside(run);
  zsf::zsf_set_default_init();
  timelib::print_date_time("Reading file 2 Meta-data");
  zsf::zsf_r_metadata(unit2, run.file2);
  zsf::zsf_r_const_data(unit2);
  run.saved.manda_param2 = zsf::manda_param;
  run.saved.optio_param2 = zsf::optio_param;
  run.saved.const_data2 = zsf::const_data;
}

void read_second_data(Run& run) {
  timelib::print_date_time("Reading file 2 Indexed data");
  zsf::zsf_r_indexed_data(unit2);
  zsf::zsf_r_tail(unit2);
  run.data_dim = zsf::manda_param.data_dimension;
  run.nbvec = zsf::manda_param.block_number;
}

void copy_second_vectors(const Run& run) {
  const std::string_view type = rt::trim_right(zsf::manda_param.data_type);
  if (type == "INT") copy_twin(zsf::i_data_vector, zsf::i_data_vector2, run, "    I_data_vector2 allocated to ");
  if (type == "FLT") copy_twin(zsf::r_data_vector, zsf::r_data_vector2, run, "    R_data_vector2 allocated to ");
}

void read_first_data(const Run& run) {
  timelib::print_date_time("Reading file 1 Indexed data");
  if (run.one_file) take_first_file_up(run);
  zsf::zsf_r_indexed_data(unit1);
  zsf::zsf_r_tail(unit1);
}

}  // namespace compare_files
