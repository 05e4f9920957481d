// The window: the file's first and last record as ISO texts, the answers
// settled and checked, the records drawn; then the time axis and the titles.
#include "plenxlib/plenxlib.hpp"
#include "programs/plot_common/plot_common.hpp"
#include "programs/plot_quad_gradients/plot_quad_gradients.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"

namespace quadgrad {
namespace {

// The file's date with the time of day of `hours` (whole days dropped).
std::string datiso_of_hours(const QuadGrad& q, float hours) {
  // Uses the date held in q at the time of the call, so it has to run before hours_of replaces
  // that date. With 25.5 hours, 91800 s split into one day and 01:30, and the day is not carried
  // into the date.
  std::int32_t nbday = 0, ih = 0, im = 0, is = 0, ims = 0, imc = 0;
  timelib::codecsecinv(hours * 3600.0f, nbday, ih, im, is, ims, imc);
  std::string datiso(rt::iso_time_length, ' ');
  timelib::encode_datiso(q.iyear, q.imon, q.iday, ih, im, is, ims, imc, datiso);
  return datiso;
}

// The time of day of an answer in hours (microseconds left out); its date
// goes into iyear, imon, iday.
float hours_of(std::string_view datiso, QuadGrad& q) {
  // Writes the date into q as a side effect, so after two calls the date of the second answer
  // stands there. For 10:40:30 the result is 10 + 0.6667 + 0.0083 = 10.675.
  std::int32_t ih = 0, im = 0, is = 0, ims = 0, imc = 0;
  timelib::decode_datiso(datiso, q.iyear, q.imon, q.iday, ih, im, is, ims, imc);
  return static_cast<float>(ims) / 3600000.0f + static_cast<float>(ih) + static_cast<float>(im) / 60.0f +
         static_cast<float>(is) / 3600.0f;
}

}  // namespace

// Finds the records enclosing t1 to t2, counted from 1, and expects ascending times. With records
// at 10.00, 10.25, 10.50 and 10.75, t1 = 10.167 gives 1 and t2 = 10.667 gives 4.
void select_records(const std::vector<float>& time, float t1, float t2, std::int32_t& i1, std::int32_t& i2) {
  i1 = 0;
  i2 = 0;
  const auto nbp = static_cast<std::int32_t>(time.size());
  for (std::int32_t i = 1; i <= nbp - 1; ++i) {
    const float a = time[static_cast<std::size_t>(i - 1)];
    const float b = time[static_cast<std::size_t>(i)];
    // The two tests close the interval at opposite ends, so a bound equal to a record time picks
    // that record and not its neighbour.
    if (a <= t1 && t1 < b) i1 = i;
    if (a < t2 && t2 <= b) i2 = i + 1;
  }
  // Zero means that no interval held the bound: a start before the first record gives record 1,
  // and an end after the last gives the last.
  if (i1 == 0) i1 = 1;
  if (i2 == 0 || i2 > nbp) i2 = nbp;
}

void select_window(Run& run) {
  QuadGrad& q = run.q;
  rt::print("bornes en temps et en frequence");
  // front and back need at least one record; lect_quadgrad refuses a count of zero or less.
  run.t1 = q.time.front();
  run.t2 = q.time.back();
  run.datiso11 = datiso_of_hours(q, run.t1);
  run.datiso12 = datiso_of_hours(q, run.t2);
  rt::print();
  rt::print("select time period to extract");
  // Needs the file's two bounds as texts, which is why they are encoded first: an answer of "0"
  // takes the bound on its side.
  plot_common::apply_answer_rules(run.datiso1, run.datiso2, run.datiso11, run.datiso12);
  rt::print("datiso1=", run.datiso1);
  rt::print("datiso2=", run.datiso2);
  // Both answers are printed before they are checked, so a refused date can be seen on the
  // console, and checked before hours_of decodes them.
  timelib::check_datiso(run.datiso1);
  timelib::check_datiso(run.datiso2);
  rt::print();
  rt::print("datiso1 in the file:", run.datiso11);
  rt::print("datiso1 in the file:", run.datiso12);
  rt::print();
  rt::print("datiso1 asked:", run.datiso1);
  rt::print("datiso2 asked:", run.datiso2);
  rt::print("t1,t2 in the file(s)=", run.t1, run.t2);
  run.t1 = hours_of(run.datiso1, q);
  // Last on purpose of the title: the date of this answer is the one build_titles shows. The
  // selection itself compares times of day.
  run.t2 = hours_of(run.datiso2, q);
  rt::print("t1,t2 taken      (s)=", run.t1, run.t2);
  select_records(q.time, run.t1, run.t2, run.i1, run.i2);
  run.nbp_r = run.i2 - run.i1 + 1;
  rt::print("i1,i2,nbp,nbp_r=", run.i1, run.i2, q.nbp, run.nbp_r);
}

// Replaces t1 and t2 by the limits of the axis, so it belongs after select_window, which picks the
// records from the times asked for.
void compute_time_axis(Run& run) {
  rt::print();
  rt::print("calcul des graduations horaire");
  run.axis = stacked_panels::compute_time_axis(run.t1, run.t2);
  run.t1 = run.axis.t1;
  run.t2 = run.axis.t2;
  stacked_panels::print_graduation_summary(run.axis);
}

void build_titles(Run& run) {
  const QuadGrad& q = run.q;
  run.titleft = plot_common::joined_title({q.mission, " / ", q.experi, " / Curl & Div - ", q.rep});
  // Sized and blanked first, because cdattit_ is handed the string to write the date into.
  run.titright.assign(plot_common::title_length, ' ');
  plenx::cdattit_(q.iyear, q.imon, q.iday, run.titright);
  const auto n = static_cast<std::size_t>(q.nbp);
  // One zeroed entry for each record read, not just for those drawn, so the arrays can be indexed
  // like the file's own.
  for (auto* w : {&run.work1, &run.work2, &run.work3, &run.work4}) w->assign(n, 0.0f);
}

// Has to run before open_page, since opening a page whose name leads to the result file would
// overwrite the input.
void check_page_names() {
  for (const std::string_view page : {field_page_file, gradient_page_file}) {
    if (const auto input = plot_common::input_under_page(page, {std::string(result_file)}))
      rt::abort_with({rt::list_line(plot_common::page_replaces_input_text(page, *input))}, aborted_text);
  }
  // A link from one page name to the other would put the second page over the first.
  if (rt::names_one_file(field_page_file, gradient_page_file))
    rt::abort_with({rt::list_line("*** the PostScript files " + std::string(field_page_file) + " and " +
                                  std::string(gradient_page_file) + " name one file")},
                   aborted_text);
}

// The same name is opened and put into the signature, so each page carries its own file name; the
// frame is drawn once the unit is open.
void open_page(const Run& run, std::string_view psfile) {
  plenx::dopegra_(ps_unit, psfile);
  rt::print("plot du cadre avec titre gauche et droit, signature et date");
  float tcl = 0.4f;
  plenx::plotframe(run.titleft, tcl, run.titright, 0.35f, plot_common::signature(psfile));
}

}  // namespace quadgrad
