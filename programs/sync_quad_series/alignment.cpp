// The checks before the alignment and the alignment itself.
#include <array>
#include <string>

#include "programs/sync_quad_series/lib_alitime.hpp"
#include "programs/sync_quad_series/sync_quad_series.hpp"
#include "runtime/runtime.hpp"

namespace sync_quad_series {
namespace {

// Only the space character counts as a blank, and a text of nothing but blanks gives an empty
// string. It keeps the padding of a listed real out of the middle of the error line.
std::string without_leading_blanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

// Comparing the other three with the first is enough to show that all four agree. The texts must
// match character for character, trailing blanks included.
void check_coordinate_systems(const Run& run) {
  const std::string& rep1 = run.in[0].rep;
  if (run.in[1].rep != rep1 || run.in[2].rep != rep1 || run.in[3].rep != rep1)
    rt::abort_with({rt::list_line("*** error, rep is not the same for the 4 files"),
                    rt::list_line("    rep1,rep2,rep3,rep4=" + rep1 + run.in[1].rep + run.in[2].rep + run.in[3].rep),
                    program_aborted_line},
                   bare_name_aborted_text);
}

// The reference (the input that starts last) must have an interval whose
// allowed gap, 1.5 intervals in milliseconds, is a positive 32-bit count.
void check_reference_interval(const Run& run) {
  // The reference is chosen by the same function, on the same first times, as in
  // alitime_data_4sat, so the interval tested here is the one the alignment will use. Each input
  // must already hold a first sample.
  std::array<std::int32_t, 4> firsts{};
  for (std::size_t k = 0; k < 4; ++k) firsts[k] = lib_alitime::milday_of(run.in[k].datiso(1));
  const Input& ref = run.in[static_cast<std::size_t>(lib_alitime::reference_series(firsts) - 1)];
  // The limit itself is dropped; only whether one exists matters here.
  std::int32_t mdtma = 0;
  if (!lib_alitime::gap_limit(ref.dt, mdtma))
    rt::abort_with({rt::list_line("*** error, the reference file " + std::string(rt::trim_right(ref.file_in)) +
                                  " (the one that starts last) has TIME_RESOLUTION " +
                                  without_leading_blanks(rt::list_real(ref.dt))),
                    rt::list_line(
                        "    1.5 x TIME_RESOLUTION must come to 1 to 2147483647 milliseconds: no file written"),
                    program_aborted_line},
                   aborted_text);
}

// The vectors of the three inputs that are not the reference are rewritten in place on the
// reference's times, and run.iref and run.nbpint are set. extension_on_grid reads both, so it must
// come after this call.
void align(Run& run) {
  rt::print("time alignment of 4 datasets");
  std::array<Input, 4>& in = run.in;
  lib_alitime::alitime_data_4sat(in[0].datiso.values(), in[1].datiso.values(), in[2].datiso.values(),
                                 in[3].datiso.values(), in[0].vectim.values(), in[1].vectim.values(),
                                 in[2].vectim.values(), in[3].vectim.values(), in[0].nbloc, in[1].nbloc,
                                 in[2].nbloc, in[3].nbloc, in[0].dt, in[1].dt, in[2].dt, in[3].dt, run.iref,
                                 run.nbpint, {in[0].fill_val, in[1].fill_val, in[2].fill_val, in[3].fill_val});
  // The count is zero when none of the reference times tried lies at or before the earliest end
  // among the four inputs.
  if (run.nbpint == 0)
    rt::abort_with(
        {rt::list_line("*** error, the 4 files have no time in common: no file written"), program_aborted_line},
        aborted_text);
}

}  // namespace sync_quad_series
