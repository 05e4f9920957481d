// Each file read through the ZSF library, checked, selected over the window
// of file 1, loaded without fill values on file 1's time origin and kept
// with its spherical components.
#include <limits>

#include "programs/plot_quad_waveforms/plot_quad_waveforms.hpp"
#include "runtime/runtime.hpp"
#include "zsf/zsf.hpp"

namespace plot_quad_waveforms {
namespace {

const std::string equals_rule(34, '=');
constexpr std::string_view counts_label = "nbloc, it1,it2,nbloc_s=";

// FLT only; every file's hours count from 00:00 of file 1's first day.
constexpr plot_common::LoadRules load_rules{false, plot_common::ReferenceDay::given};

void rule_title(std::string_view title) {
  rt::print(equals_rule);
  rt::print(title);
  rt::print(equals_rule);
}

std::string trimmed(std::string_view text) { return std::string(rt::trim_right(text)); }

// File n (0 to 3) read whole on unit n + 1, checked, and its extent reported.
void read_file(Run& run, std::size_t n) {
  zsf::zsf_r_file(static_cast<int>(n) + 1, run.vt[n]);
  check_meta();
  const std::string problem = plot_common::data_shape_problem(load_rules);
  if (!problem.empty()) rt::abort_with({rt::list_line(problem)}, aborted_text);
  run.nbloc = zsf::manda_param.block_number;
  const std::string vt = "VT" + std::to_string(n + 1);
  rt::put("");
  rt::print(vt + ": number of blocks =", run.nbloc);
  rt::print(vt + ": data_index(    1)=", zsf::data_index(1));
  rt::print(vt + ": data_index(nbloc)=", zsf::data_index(run.nbloc));
}

void select(Run& run) {
  run.window = plot_common::select_window(run.datiso1, run.datiso2, run.nbloc);
  plot_common::print_selection(counts_label, run.nbloc, run.window);
  rt::put("");
}

void date_of_page(Run& run) {
  rt::put("");
  rule_title("2) Load data 1st file");
  rt::print("calcul du titre droit et de la date");
  const std::string first = zsf::data_index(1);
  run.reference_day = plot_common::index_day(first);
  run.titright = plot_common::date_title(first);
  rt::print("titright=", run.titright);
  run.work = plot_common::date_digits(first);
  rt::print("chargement du temps et des vecteurs, avec reduction eventuelle des donnees");
}

// Loads file n over the window and keeps it; file 1 must keep a record.
void load_and_keep(Run& run, std::size_t n) {
  plot_common::LoadedSet set;
  load_data(run, set);
  check_meta();
  const std::int32_t nbvec = set.records.nbvec;
  plot_common::print_load_counts(counts_label, run.nbloc, run.window, nbvec);
  if (nbvec == 0) {
    const std::string what = "*** no record of " + trimmed(run.vt[n]) + " is left inside the window: ";
    if (n == 0) rt::abort_with({rt::list_line(what + "nothing to plot")}, aborted_text);
    rt::print(what + "no curve for this file");
  }
  plot_quad_waveforms::extend(set.records);
  run.sets[n] = std::move(set);
}

// TIME_RESOLUTION in single precision; a value beyond the single range
// becomes an infinity of its sign rather than an undefined conversion.
float to_single(double v) {
  if (v > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (v < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}

void take_first_header(Run& run) {
  const auto& m = zsf::manda_param;
  run.first.mission = m.mission_name;
  run.first.experi = m.experiment_name;
  run.first.mode = m.experiment_mode;
  run.first.rep = m.data_coordinate_system;
  run.first.sub_title = zsf::optio_param.sub_title;
  run.first.time_resolution = to_single(zsf::optio_param.time_resolution);
}

}  // namespace

void check_meta() { plot_common::check_overlay_meta(aborted_text); }

void load_data(Run& run, plot_common::LoadedSet& set) {
  const float filval = plot_common::read_fill_value(zsf::manda_param.data_fill_value);
  set = plot_common::load_window(run.window, load_rules, filval, run.reference_day);
}

void extend(plot_common::Records& vect) {
  rt::print("Calcul des composantes spheriques");
  plot_common::extend(vect);
}

void read_first_file(Run& run) {
  rule_title("1) read 1st vectime file ");
  read_file(run, 0);
  rt::put("");
  rt::print(" select time period to extract");
  settle_window(run);
  select(run);
  if (run.window.nbloc2 == 0)
    rt::abort_with(
        {rt::list_line("*** no block of " + trimmed(run.vt[0]) + " lies inside the window: nothing to plot")},
        aborted_text);
  date_of_page(run);
  load_and_keep(run, 0);
  take_first_header(run);
}

void read_other_files(Run& run) {
  rule_title("read 3 others files");
  for (std::size_t n = 1; n < run.vt.size(); ++n) {
    read_file(run, n);
    select(run);
    load_and_keep(run, n);
  }
}

}  // namespace plot_quad_waveforms
