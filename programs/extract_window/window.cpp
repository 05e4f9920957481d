// The input header, the window corrected to the file's bounds, and the share
// of the file that the window leaves out.
#include <array>
#include <string>

#include "programs/extract_window/extract_window.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace extract_window {
namespace {

std::string one_blank(std::string_view a, std::string_view b) { return std::string(a) + " " + std::string(b); }

// The lines of a stop that show the window beside the file, as the log shows them.
std::string asked_line(const Run& run) {
  return rt::list_line("    datiso1,datiso2=" + one_blank(run.datiso1, run.datiso2));
}
std::string file_line(const Run& run) {
  return rt::list_line("    debfile,endfile=" + one_blank(run.debfic, run.finfic));
}

}  // namespace

// The times are compared as text, which gives the order of the instants as long as both are
// written in the same ISO form. Equal times pass.
void check_order(const Run& run) {
  if (compare_text(run.datiso2, run.datiso1) < 0)
    rt::abort_with({rt::list_line("*** error, date2 < date1"), program_aborted_line}, aborted_text);
}

// Must run before correct_window, which takes the file's bounds from zsf::manda_param.
void read_input_header(const Run& run) {
  zsf::zsf_r_metadata(input_unit, run.file1);
  zsf::zsf_r_const_data(input_unit);
  if (!rt::same_text(zsf::manda_param.file_class, "VecTime"))
    rt::abort_with({rt::list_line("*** error, ZSF file is not a VecTime Class"),
                    rt::list_line("manda_param%FILE_CLASS=" + zsf::manda_param.file_class), program_aborted_line},
                   aborted_text);
}

// Pulls each asked time that lies outside the file back to the file's bound. diff_datiso gives the
// second time minus the first: with a file from 38.0 to 45.0 and 37.0 asked, secdif is 1.0 and
// datiso1 becomes 38.0.
void correct_window(Run& run) {
  run.debfic = rt::fit(rt::trim_right(zsf::manda_param.block_first_index), time_length);
  run.finfic = rt::fit(rt::trim_right(zsf::manda_param.block_last_index), time_length);
  rt::put("");
  rt::print("debfile,endfile  =", run.debfic, run.finfic);
  rt::print("date1,date2 asked=", run.datiso1, run.datiso2);
  run.iwarn = 0;
  timelib::diff_datiso(run.datiso1, run.debfic, run.secdif);
  if (run.secdif > 0.0) {
    rt::print("date1 < debut fichier");
    rt::print(run.datiso1, run.debfic);
    rt::print("secdif=", run.secdif);
    run.datiso1 = run.debfic;
    run.iwarn = 1;
  }
  // A window wholly after the file keeps its first time while the second is pulled back to the
  // last index, so the two are then in reverse order.
  timelib::diff_datiso(run.datiso2, run.finfic, run.secdif);
  if (run.secdif < 0.0) {
    rt::print("date2 > fin fichier");
    rt::print(run.datiso2, run.finfic);
    rt::print("secdif=", run.secdif);
    run.datiso2 = run.finfic;
    // This replaces a 1 set above, but when both times were corrected the window equals the whole
    // file and the run stops below.
    run.iwarn = 2;
  }
  if (run.iwarn != 0) {
    rt::print("asked date modified:");
    rt::print("date1,date2 mod. =", run.datiso1, run.datiso2);
  }
  // Comparing texts is enough for corrected times, which are copies of the bounds. A window asked
  // exactly as the file's bounds stops here too.
  if (run.datiso1 == run.debfic && run.datiso2 == run.finfic)
    rt::abort_with({"", rt::list_line("*** error, time period requested is the same that the entire file"),
                    asked_line(run), file_line(run), program_aborted_line},
                   aborted_text);
}

void compute_reduction(Run& run) {
  timelib::diff_datiso(run.finfic, run.debfic, run.secdif3);
  timelib::diff_datiso(run.datiso2, run.datiso1, run.secdif4);
  // A file whose first and last index are one instant spans no time to cut.
  if (run.secdif3 == 0.0)
    rt::abort_with({"", rt::list_line("*** error, the first and last index of the file are the same instant"),
                    file_line(run), program_aborted_line},
                   aborted_text);
  // Both differences are earlier minus later, so their signs cancel. For a file of 7 s and a
  // window of 2 s: (-7 + 2) / -7 * 100 = 71.4 % left out.
  run.red = static_cast<float>((run.secdif3 - run.secdif4) / run.secdif3) * 100.0f;
  // Negative when the window spans more seconds than the file; this stop has a text of its own.
  if (run.red < 0.0f)
    rt::abort_with({"", rt::list_line("*** error, time period requested is greater that the entire file"),
                    asked_line(run), file_line(run), program_aborted_line},
                   longer_window_aborted_text);
  const std::array<rt::fmt::Item, 3> items = {rt::fmt::item(" file to be reduced of "), rt::fmt::item(run.red),
                                               rt::fmt::item(" %")};
  // With f7.1 the share takes seven characters, one of them a decimal: 71.4 is put as three blanks
  // and "71.4".
  std::string line;
  rt::fmt::write(line, rt::fmt::Format::parse("(a,f7.1,a)"), items);
  if (!line.empty() && line.back() == '\n') line.pop_back();
  rt::put(line);
}

}  // namespace extract_window
