// From the whole-file read to the loaded records: header test, extent
// report, window, date title and load_data.
#include "programs/plot_waveforms/plot_waveforms.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace plot_waveforms {
namespace {

// Takes a run from a file name to records ready for plotting. The read fills zsf::manda_param,
// shared state that the later steps consult, and read_file refuses unsuitable metadata, data
// shapes and empty files. report_extent then sets run.nbloc, which settle_window needs to choose
// the window, and load works on that window. Problems found here end the run through
// rt::abort_with with a message.
const std::string equals_rule(34, '=');

void section(std::string_view title) {
  rt::put("");
  rt::print(equals_rule);
  rt::print(title);
  rt::print(equals_rule);
}

// Plotting reads INT and FLT files; hours count from block it1's day when
// its record is loaded, else from the file's first day.
constexpr plot_common::LoadRules load_rules{true, plot_common::ReferenceDay::window_first_loaded};

// Uses run.rep, so load_data must have copied the coordinate system first.
void convert_positions(Run& run) { plot_common::convert_reported(run.records, run.rep); }

}  // namespace

void read_file(Run& run) {
  section("1) read  vectime file ");
  zsf::zsf_r_file(vt_unit, run.vt_file);
  check_meta();
  const std::string problem = plot_common::data_shape_problem(load_rules);
  if (!problem.empty()) rt::abort_with({rt::list_line(problem)}, aborted_text);
  // report_extent asks for the index of block 1 and of the last block, which exist only when there
  // is at least one.
  if (zsf::manda_param.block_number < 1)
    rt::abort_with({rt::list_line("*** the file holds no block: nothing to plot")}, aborted_text);
}

// The tests run in turn and the first mismatch ends the run, so "OK" appears only when all three
// hold.
void check_meta() {
  const auto& m = zsf::manda_param;
  rt::print("check metadata");
  if (!rt::same_text(m.file_class, "VecTime"))
    rt::abort_with({rt::list_line("*** Only VecTime FILE_CLASS is allowed")}, aborted_text);
  if (!rt::same_text(m.index_units, "ISO_TIME"))
    rt::abort_with({rt::list_line("*** Only ISO_TIME INDEX_UNITS is allowed")}, aborted_text);
  if (!rt::same_text(m.data_form, "Vector"))
    rt::abort_with({rt::list_line("*** Only Vector DATA_FORM is allowed")}, aborted_text);
  rt::print("OK");
}

void report_extent(Run& run) {
  run.nbloc = zsf::manda_param.block_number;
  rt::put("");
  rt::print("VT_file: number of blocks =", run.nbloc);
  rt::print("VT_file: data_index(    1)=", zsf::data_index(1));
  rt::print("VT_file: data_index(nbloc)=", zsf::data_index(run.nbloc));
  rt::put("");
  rt::print(" select time period to extract");
}

void settle_window(Run& run) {
  plot_common::settle_answers(run.datiso1, run.datiso2, run.nbloc);
  run.window = plot_common::select_window(run.datiso1, run.datiso2, run.nbloc);
  const auto& w = run.window;
  rt::print("nbloc, it1,it2,nbloc2=", run.nbloc, w.it1, w.it2, w.nbloc2);
  rt::put("");
  // Stopping here keeps an empty selection from reaching load_records and the axis computation.
  if (w.nbloc2 == 0)
    rt::abort_with({rt::list_line("*** no block of the file lies inside the window: nothing to plot")}, aborted_text);
}

void compute_date_title(Run& run) {
  rt::print("calcul du titre droit et de la date");
  const std::string first = zsf::data_index(1);
  // Day and title both come from the file's first block, even when the window starts later. The
  // day is passed to load_records as the fallback that load_rules describes, so this must run
  // before load_data.
  run.reference_day = plot_common::index_day(first);
  run.titright = plot_common::date_title(first);
  rt::print("titright=", run.titright);
}

void load_data(Run& run) {
  const auto& m = zsf::manda_param;
  rt::print("filval=" + std::string(rt::trim_right(m.data_fill_value)));
  const float filval = plot_common::read_fill_value(m.data_fill_value);
  rt::print("load_data: filval =", filval);
  rt::print("load_data: it1,it2=", run.window.it1, run.window.it2);
  run.records = plot_common::load_records(run.window, load_rules, filval, run.reference_day);
  run.label = m.data_label;
  run.units = m.data_units;
  run.rep = m.data_coordinate_system;
  rt::put("");
  rt::print("label=", run.label);
  rt::print("units=", run.units);
  // Comes last because the test reads the label and units just copied, and the conversion works on
  // the loaded records.
  if (plot_common::is_position_file(run.label, run.units)) convert_positions(run);
}

void load(Run& run) {
  section("2) Load data ");
  compute_date_title(run);
  rt::print("chargement du temps et des vecteurs, avec reduction eventuelle des donnees");
  load_data(run);
  // The same global metadata is tested again after loading, so its messages appear twice in a
  // normal run.
  check_meta();
  rt::print("nbvec=", run.records.nbvec);
}

}  // namespace plot_waveforms
