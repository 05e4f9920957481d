// The banner, the four paths, the output names and the refusal of names
// under which the run would write over one of its inputs.
#include <string>

#include "programs/sync_quad_series/sync_quad_series.hpp"
#include "runtime/runtime.hpp"

namespace sync_quad_series {
namespace {

std::string label(std::size_t k) { return "file_in" + std::to_string(k + 1) + "="; }

}  // namespace

std::string temp_name(std::size_t k) { return "toto" + std::to_string(k + 1) + ".tmp"; }

void TempHeaders::remove(std::size_t k) {
  if (!written[k]) return;
  rt::units::close(temp_unit(k));
  rt::units::remove_new_file(temp_name(k));
  written[k] = false;
}

TempHeaders::~TempHeaders() {
  for (std::size_t k = 0; k < 4; ++k) remove(k);
}

void print_banner() {
  const std::string rule(53, 'X');
  rt::put_lines({"", rule, "", "sync_quad_series.exe: time alignment of 4 ZSF vectime files", "",
                 "ZEV waveform data processing team", "", rule, ""});
  rt::print("lecture du nom des  fichiers ");
}

void ask_files(Run& run) {
  for (std::size_t k = 0; k < 4; ++k)
    run.in[k].file_in = rt::ask_line(path_length, "the path of input " + std::to_string(k + 1));
  for (std::size_t k = 0; k < 4; ++k) rt::print(label(k), rt::trim_right(run.in[k].file_in));
}

void make_output_names(Run& run) {
  for (std::size_t k = 0; k < 4; ++k) {
    const std::string_view path = rt::trim_right(run.in[k].file_in);
    // The last four characters give way, whatever they are.
    const std::string_view stem = path.size() > 4 ? path.substr(0, path.size() - 4) : std::string_view();
    run.in[k].file_out = rt::fit(std::string(stem) + "_ali.zsf", path_length);
    rt::print(label(k), rt::trim_right(run.in[k].file_out));
  }
}

void refuse_colliding_names(const Run& run) {
  for (const Input& input : run.in) {
    const std::string in(rt::trim_right(input.file_in));
    for (const Input& other : run.in) {
      const std::string out(rt::trim_right(other.file_out));
      if (rt::output_is_input(in, out))
        rt::abort_with({rt::list_line("*** error, output file " + out + " would replace input file " + in +
                                      ": no file written"),
                        program_aborted_line},
                       aborted_text);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      if (rt::output_is_input(in, temp_name(k)))
        rt::abort_with({rt::list_line("*** error, input file " + in + " is " + temp_name(k) +
                                      ", where the run keeps a header: no file written"),
                        program_aborted_line},
                       aborted_text);
    }
  }
  // Two outputs under two names that would land on one file (a link from one
  // name to the other); one input named twice gives one output twice.
  for (std::size_t k = 0; k < 4; ++k) {
    for (std::size_t l = k + 1; l < 4; ++l) {
      const std::string first(rt::trim_right(run.in[k].file_out));
      const std::string second(rt::trim_right(run.in[l].file_out));
      if (first != second && rt::names_one_file(first, second))
        rt::abort_with({rt::list_line("*** error, output files " + first + " and " + second +
                                      " name one file: no file written"),
                        program_aborted_line},
                       aborted_text);
    }
  }
}

}  // namespace sync_quad_series
