// Both files read through the ZSF library, checked, selected over the
// window, loaded without fill values and kept with their spherical
// components.
#include <cstdint>

#include "programs/plot_pair_waveforms/plot_pair_waveforms.hpp"
#include "runtime/runtime.hpp"
#include "zsf/zsf.hpp"

namespace plot_pair_waveforms {
namespace {

const std::string equals_rule(34, '=');

// FLT only; hours count from the day of the window's first block.
constexpr plot_common::LoadRules load_rules{false, plot_common::ReferenceDay::window_first_block};

// What tells the two files apart in their console lines.
struct FileSlot {
  int number;                    // 1 or 2
  std::string_view path;
  std::int32_t nbloc;            // from the header scan
  std::string_view counts;       // "nbloc1, it1,it2,nbloc_s="
  std::string_view load_title;   // "2) Load data 1st file"
};

void section(std::string_view title) {
  rt::put("");
  rt::print(equals_rule);
  rt::print(title);
  rt::print(equals_rule);
}

// The selection walks the scanned count of blocks: it must be the count the
// library read.
void check_scanned_count(const FileSlot& f) {
  const std::int32_t read = zsf::manda_param.block_number;
  if (f.nbloc == read) return;
  rt::abort_with(
      {rt::list_line("*** the header scan of " + std::string(rt::trim_right(f.path)) + " gives BLOCK_NUMBER " +
                     std::to_string(f.nbloc) + ", the ZSF library read " + std::to_string(read) + " blocks")},
      aborted_text);
}

// "sizes:" and the element counts of the kept and the work arrays; a count
// beyond 32 bits is shown whole, in the wider integer form.
void print_sizes(std::int32_t nbvec, std::int32_t nbloc_s) {
  rt::ListLine line;
  line << "sizes:";
  for (const std::int64_t n : {std::int64_t{6} * nbvec, std::int64_t{6} * nbloc_s, std::int64_t{nbvec},
                               std::int64_t{nbloc_s}}) {
    if (n <= INT32_MAX) {
      line << static_cast<std::int32_t>(n);
    } else {
      line << n;
    }
  }
  rt::write_list_line(rt::units::stdout_unit, line);
}

std::string trimmed(std::string_view text) { return std::string(rt::trim_right(text)); }

// Checks, selection, loading and spherical components of the file just read.
plot_common::LoadedSet load_file(Run& run, const FileSlot& f) {
  check_meta();
  const std::string problem = plot_common::data_shape_problem(load_rules);
  if (!problem.empty()) rt::abort_with({rt::list_line(problem)}, aborted_text);
  check_scanned_count(f);
  run.window = plot_common::select_window(run.datiso1, run.datiso2, f.nbloc);
  plot_common::print_selection(f.counts, f.nbloc, run.window);
  rt::put("");
  if (f.number == 1 && run.window.nbloc2 == 0)
    rt::abort_with({rt::list_line("*** no block of " + trimmed(f.path) + " lies inside the window: nothing to plot")},
                   aborted_text);
  rt::put("");
  rt::print(f.load_title);
  rt::print("chargement du temps et des vecteurs, avec reduction eventuelle des donnees");
  plot_common::LoadedSet set;
  load_data(run, set);
  const std::int32_t nbvec = set.records.nbvec;
  plot_common::print_load_counts(f.counts, f.nbloc, run.window, nbvec);
  if (nbvec == 0) {
    if (f.number == 1)
      rt::abort_with(
          {rt::list_line("*** no record of " + trimmed(f.path) + " is left inside the window: nothing to plot")},
          aborted_text);
    rt::print("*** no record of " + trimmed(f.path) + " is left inside the window: no curve for this file");
  }
  print_sizes(nbvec, run.window.nbloc2);
  rt::print(f.number == 1 ? "nbvec1=" : "nbvec2=", nbvec);
  plot_pair_waveforms::extend(set.records);
  return set;
}

}  // namespace

void check_meta() { plot_common::check_overlay_meta(aborted_text); }

void load_data(Run& run, plot_common::LoadedSet& set) {
  const auto& m = zsf::manda_param;
  rt::print("filval=" + trimmed(m.data_fill_value));
  const float filval = plot_common::read_fill_value(m.data_fill_value);
  rt::print("load_data: filval =", filval);
  set = plot_common::load_window(run.window, load_rules, filval, run.reference_day);
}

void read_first_file(Run& run) {
  section("1) read 1st vectime file ");
  zsf::zsf_r_file(vt1_unit, run.vt1);
  run.set1 = load_file(run, {1, run.vt1, run.nbloc1, "nbloc1, it1,it2,nbloc_s=", "2) Load data 1st file"});
  run.com = rt::fit(rt::trim_right(zsf::optio_param.sub_title), rt::path_length);
  rt::print(rt::trim_right(run.com));
}

void read_second_file(Run& run) {
  section("2) read 2st vectime file ");
  zsf::zsf_r_metadata(vt2_unit, run.vt2);
  zsf::zsf_r_const_data(vt2_unit);
  zsf::zsf_r_indexed_data(vt2_unit);
  zsf::zsf_r_tail(vt2_unit);
  run.set2 = load_file(run, {2, run.vt2, run.nbloc2, "nbloc2, it1,it2,nbloc_s=", "2) Load data 2nd file"});
}

}  // namespace plot_pair_waveforms
