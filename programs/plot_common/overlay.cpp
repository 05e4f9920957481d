/*
 * Carries the steps the overlay plotters have in common, from the metadata test to the six drawn
 * panels, printing the console lines of each step. load_window turns the current file's tables
 * into a LoadedSet that no longer depends on them, so several files can be loaded one after the
 * other and then drawn together. report_time_axis has to come before draw_overlay_panels, because
 * it also sets the time limits of the figures through time_axis. The header check and the loading
 * both work on the shared zsf::manda_param, which must still describe the file in hand.
 */
#include "programs/plot_common/overlay.hpp"

#include <cmath>
#include <vector>

#include "plenxlib/plenxlib.hpp"
#include "programs/plot_common/page_texts.hpp"
#include "programs/plot_common/positions.hpp"
#include "runtime/runtime.hpp"
#include "zsf/zsf.hpp"

namespace plot_common {
namespace {

constexpr float page_title_drop = 2.8f;  // below the top of the page
constexpr float comment_drop = 2.4f;
constexpr float comment_x = 0.5f;
constexpr float comment_height = 0.25f;

void print_six(std::string_view label, const std::array<float, 6>& v) {
  rt::print(label, v[0], v[1], v[2], v[3], v[4], v[5]);
}

float page_height() {
  float spx = 0.0f;
  float spy = 0.0f;
  plenx::gpagsiz_(spx, spy);
  return spy;
}

}  // namespace

void check_overlay_meta(std::string_view stop_text) {
  const auto& m = zsf::manda_param;
  rt::print("check metadata");
  // The fields are references into the shared header, so the table copies no header text; its
  // order decides which line is printed when several fields are wrong.
  const struct {
    const std::string& field;
    std::string_view wanted;
    std::string_view line;
  } tests[] = {
      {m.file_class, "VecTime", "*** Only VecTime FILE_CLASS is allowed"},
      {m.data_type, "FLT", "*** Only FLT DATA_TYPE is allowed"},
      {m.index_units, "ISO_TIME", "*** Only ISO_TIME INDEX_UNITS is allowed"},
      {m.data_form, "Vector", "*** Only Vector DATA_FORM is allowed"},
  };
  for (const auto& t : tests) {
    if (rt::same_text(t.field, t.wanted)) continue;
    rt::abort_with({rt::list_line(t.line)}, stop_text);
  }
  rt::print("OK");
}

LoadedSet load_window(const Window& window, const LoadRules& rules, float filval, std::int64_t& reference) {
  const auto& m = zsf::manda_param;
  rt::print("load_data: it1,it2=", window.it1, window.it2);
  LoadedSet set;
  set.records = load_records(window, rules, filval, reference);
  // These texts are copied before the conversion below, which overwrites DATA_LABEL and DATA_UNITS
  // in the shared header. The set therefore keeps the texts as read, even for a position file
  // whose records are by then in Earth radii.
  set.label = m.data_label;
  set.units = m.data_units;
  set.rep = m.data_coordinate_system;
  rt::put("");
  rt::print("label=", set.label);
  rt::print("units=", set.units);
  if (is_position_file(set.label, set.units)) convert_reported(set.records, set.rep);
  return set;
}

void print_selection(std::string_view label, std::int32_t nbloc, const Window& window) {
  rt::print(label, nbloc, window.it1, window.it2, window.nbloc2);
}

void print_load_counts(std::string_view label, std::int32_t nbloc, const Window& window, std::int32_t nbvec) {
  rt::print(label, nbloc, window.it1, window.it2, window.nbloc2, "  nbvec=", nbvec);
  // load_records skips a block with a fill value, so 100 blocks in the window and 97 records bring
  // out this line.
  if (nbvec < window.nbloc2) rt::print("There is removed fill values");
}

void write_page_title(std::string_view title, float height) {
  // The middle of the panels, not of the page, so the title stays centred over them whatever the
  // page width.
  const float x = panel_x + panel_width / 2.0f;
  plenx::ppagcha_(x, page_height() - page_title_drop, 0, height, height, 0.0f, rt::trim_right(title));
}

void write_comment(std::int32_t nbvec, float dt) {
  const std::string work = comment_line(nbvec, dt, " s");
  plenx::ppagcha_(comment_x, page_height() - comment_drop, -1, comment_height, comment_height, 0.0f,
                  rt::trim_right(work));
}

TimeAxis report_time_axis(float t1, float t2) {
  rt::print("t1,t2=", t1, t2);
  TimeAxis axis = time_axis(t1, t2);
  rt::print("nb G. marques=", axis.nbgma);
  rt::print("nb P. marques=", axis.nbpma);
  // The graduations are gathered in one list line, as their number is known only at run time; only
  // the first nbgma entries of valgra are used.
  rt::ListLine values;
  values << "val. grad.=";
  for (std::int32_t i = 0; i < axis.nbgma; ++i) values << axis.valgra[static_cast<std::size_t>(i)];
  rt::write_list_line(rt::units::stdout_unit, values);
  rt::print("valdt     =", axis.valdt);
  return axis;
}

PanelStyle overlay_style() {
  PanelStyle style;
  style.label_height = 0.3f;
  style.spherical_height = 0.3f;
  style.spherical_as_figure_title = false;
  style.size_each_panel = true;
  style.inward_ticks = false;
  style.time_label_size = 0.35f;
  return style;
}

std::array<std::string, 6> overlay_labels() { return {"X", "Y", "Z", "R", "Theta", "Phi"}; }

void draw_overlay_panels(const TimeAxis& axis, std::span<const PanelCurve> curves) {
  std::vector<const Records*> sets;
  for (const PanelCurve& c : curves) sets.push_back(c.records);
  // The limits cover the records of all curves together, so each panel has one scale on which
  // every file fits. Handing them to draw_six_panels also makes it plot each curve from its own
  // rows instead of taking the scale from the first one.
  const RowLimits limits = row_limits(sets);
  print_six("xmi,ymi,zmi,pmi,qmi,rmi=", limits.y1);
  print_six("xma,yma,zma,pma,qma,rma=", limits.y2);
  rt::print("plot des 6 pannels");
  print_six("y1=", limits.y1);
  print_six("y2=", limits.y2);
  PanelHooks hooks;
  // The hooks put the console lines between the drawing steps: the component number before a panel
  // is placed, its range once the scale is known.
  hooks.before_panel = [](int k) { rt::print("component ", static_cast<std::int32_t>(k)); };
  hooks.after_range = [](int, const PanelScale& s) { rt::print("ymin,ymax=", s.ymin, s.ymax); };
  draw_six_panels(overlay_style(), axis, curves, overlay_labels(), &limits, hooks);
}

}  // namespace plot_common
