// The header check, the time window and the loading of a position file into
// Earth radii and hours.
#include <cmath>
#include <string>

#include "plenxlib/date_title.hpp"
#include "programs/plot_common/overlay.hpp"
#include "programs/plot_orbit/orbit.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace orbit {

namespace {

// Reads position files through the ZSF library's global arrays and turns the records of a time
// window into positions in Earth radii and hours. read_first_file settles the window's bounds and
// the reference day, and read_other_file reuses both from the same Load, so it has to come second.
// In each case select_window marks the blocks, allocate_working_arrays makes room for them, and
// load_data copies them and releases the library's arrays. take_series then copies the result out
// before the Load is filled again.
constexpr float deg_to_rad = 0.01745329f;

std::string trimmed(std::string_view s) { return std::string(rt::trim_right(s)); }

void print_section_rule(std::string_view title) {
  print_equal_rule();
  rt::print(title);
  print_equal_rule();
}

// Reads the whole file and checks its header; nbloc from BLOCK_NUMBER.
void read_file(const Program& p, Load& ld, int unit, const std::string& path) {
  zsf::zsf_r_file(unit, trimmed(path));
  check_meta(p);
  ld.nbloc = zsf::manda_param.block_number;
  // Later steps read data_index(1) and data_index(nbloc) without a test of their own, so an empty
  // file has to stop here.
  if (ld.nbloc < 1)
    rt::abort_with({rt::list_line("*** " + trimmed(path) + ": the file holds no data block")}, p.aborted_text);
}

void print_block_lines(const Load& ld, std::string_view label) {
  const std::string l(label);
  rt::put("");
  rt::print(l + ": number of blocks =", ld.nbloc);
  rt::print(l + ": data_index(    1)=", zsf::data_index(1));
  rt::print(l + ": data_index(nbloc)=", zsf::data_index(ld.nbloc));
}

// "0" stands for the file's first or last index; two equal answers for the
// whole file.
void resolve_answers(Load& ld) {
  const std::string& first = zsf::data_index(1);
  const std::string& last = zsf::data_index(ld.nbloc);
  // Only the first character is tested, so any answer that begins with 0 takes the file's end.
  if (!ld.datiso1.empty() && ld.datiso1[0] == '0') ld.datiso1 = rt::fit(first, datiso_length);
  if (!ld.datiso2.empty() && ld.datiso2[0] == '0') ld.datiso2 = rt::fit(last, datiso_length);
  // The comparison comes after the replacement, so "0" together with the file's own first index
  // also counts as two equal answers.
  if (ld.datiso1 == ld.datiso2) {
    ld.datiso1 = rt::fit(first, datiso_length);
    ld.datiso2 = rt::fit(last, datiso_length);
  }
}

// Blocks whose index lies between the bounds, both ends included to the
// millisecond. A window that selects nothing is refused before anything is
// allocated for it.
void select_window(const Program& p, Load& ld, const std::string& path) {
  ld.nbloc2 = 0;
  ld.it1 = 1;
  ld.it2 = ld.nbloc;
  // Indexed by block number from 1; slot 0 is unused.
  ld.inside.assign(static_cast<std::size_t>(ld.nbloc) + 1, 0);
  for (int32_t i = 1; i <= ld.nbloc; ++i) {
    int32_t ic1 = 0, ic2 = 0;
    const std::string& index = zsf::data_index(i);
    timelib::compare_datiso(ld.datiso1, index, ic1);
    timelib::compare_datiso(ld.datiso2, index, ic2);
    if (ic1 == -1 || ic2 == 1) continue;
    // it1 and it2 are the first and last selected blocks, and blocks between them may lie outside
    // the window when the indices are not in order. If 2, 3 and 5 are selected, it1 = 2, it2 = 5
    // and nbloc2 = 3, and only the flags tell that 4 is left out.
    ld.nbloc2 += 1;
    if (ld.nbloc2 == 1) ld.it1 = i;
    ld.it2 = i;
    ld.inside[static_cast<std::size_t>(i)] = 1;
  }
  rt::print(p.window_label, ld.nbloc, ld.it1, ld.it2, ld.nbloc2);
  rt::put("");
  if (ld.nbloc2 == 0)
    rt::abort_with({rt::list_line("*** " + trimmed(path) + ": the time window selects no block of the file")},
                   p.aborted_text);
}

// Room for every selected block. load_data skips fill records, so nbvec may end below nbloc2 and
// the tail then stays unused.
void allocate_working_arrays(Load& ld) {
  ld.vectime.assign(3 * static_cast<std::size_t>(ld.nbloc2), 0.0f);
  ld.time.assign(static_cast<std::size_t>(ld.nbloc2), 0.0f);
  ld.nbvec = 0;
}

// Day of the year and day number of the first block, and the date title.
void set_reference_day(Load& ld) {
  int32_t iyear, imon, iday, ih, im, is, ims, imc;
  // The reference is the file's first block, not the first one in the window, so the hours of a
  // later window can start above 24. This has to run before load_data, which needs jd1 and
  // releases data_index.
  timelib::decode_datiso(zsf::data_index(1), iyear, imon, iday, ih, im, is, ims, imc);
  timelib::codoty(imon, iday, iyear, ld.idoty1);
  timelib::cojd50(iyear, imon, iday, ld.jd1);
  ld.titright = std::string(title_length, ' ');
  plenx::cdattit_(iyear, imon, iday, ld.titright);
  rt::print("titright=", ld.titright);
  // Year, month and day padded with zeros: 5 February 2020 gives 20200205.
  ld.first_date = rt::fmt::edit_i(iyear, 4, 4) + rt::fmt::edit_i(imon, 2, 2) + rt::fmt::edit_i(iday, 2, 2);
}

void print_loaded_count(const Program& p, const Load& ld) {
  rt::print(p.window_label, ld.nbloc, ld.it1, ld.it2, ld.nbloc2, "  nbvec=", ld.nbvec);
  if (ld.nbvec < ld.nbloc2) rt::print("There is removed fill values");
}

// For a fill value as large as -1.0E+31 the tolerance is far below the spacing of floats, so the
// test amounts to equality.
bool is_fill(float c, float filval) { return std::fabs(c - filval) < 1e-30f; }

// Hours since 00:00 of the reference day; days are counted by their day
// numbers, so a year end inside the data keeps the hours growing.
float hours_of(const std::string& index, int32_t jd1) {
  int32_t iyear, imon, iday, ih, im, is, ims, imc;
  timelib::decode_datiso(index, iyear, imon, iday, ih, im, is, ims, imc);
  int32_t idoty = 0, jd = 0;
  timelib::codoty(imon, iday, iyear, idoty);
  timelib::cojd50(iyear, imon, iday, jd);
  float decsec = 0.0f;
  // The day difference carries the hours past midnight: 01:30 on the day after the reference day
  // gives 25.5 hours.
  timelib::codecsec(jd - jd1, ih, im, is, ims, imc, decsec);
  return decsec / 3600.0f;
}

std::string sub_title_of(const std::string& rep) {
  // The fixed text takes 19 and 7 characters, which with the 4 of the coordinate system fill the
  // 30 exactly.
  return rt::fit("Px, Py, Pz (Re) in " + rt::fit(rep, 4) + " system", 30);
}

void convert_spherical(Load& ld) {
  rt::put("");
  rt::print("conversion spherical position to cartesian one");
  rt::print("first point r,lat,lon=", ld.vectime[0], ld.vectime[1], ld.vectime[2]);
  for (int32_t k = 0; k < ld.nbvec; ++k) {
    float* v = &ld.vectime[3 * static_cast<std::size_t>(k)];
    // The file's order is latitude, longitude, distance. All three are copied first because the
    // results go into the same slots. Latitude 0, longitude 90 and a distance of two Earth radii
    // give about (0, 2, 0).
    const float lat = v[0] * deg_to_rad, lon = v[1] * deg_to_rad, r = v[2];
    const float pr = r * std::cos(lat);
    v[0] = pr * std::cos(lon) / earth_radius_km;
    v[1] = pr * std::sin(lon) / earth_radius_km;
    v[2] = r * std::sin(lat) / earth_radius_km;
  }
  // The new label and units go to the library's header only; ld.label and ld.units keep the file's
  // texts.
  zsf::manda_param.data_label = rt::fit("Px ; Py ; Pz", zsf::par_len);
  zsf::manda_param.data_units = rt::fit("Re ; Re ; Re", zsf::par_len);
  zsf::optio_param.sub_title = rt::fit(sub_title_of(ld.rep), zsf::par_len);
}

void convert_km(Load& ld) {
  rt::put("");
  rt::print("conversion from km to Re, with Re=6378 km");
  for (std::size_t k = 0; k < 3 * static_cast<std::size_t>(ld.nbvec); ++k) ld.vectime[k] /= earth_radius_km;
  zsf::manda_param.data_units = rt::fit("Re ; Re ; Re", zsf::par_len);
  zsf::optio_param.sub_title = rt::fit(sub_title_of(ld.rep), zsf::par_len);
}

}  // namespace

void check_meta(const Program& p) { plot_common::check_overlay_meta(p.aborted_text); }

void read_first_file(const Program& p, Load& ld) {
  rt::put("");
  print_section_rule(p.read_title);
  read_file(p, ld, first_unit, ld.vt_file);
  print_block_lines(ld, p.block_label);
  rt::put("");
  rt::print(" select time period to extract");

  // The answers "0" must become real indices before check_datiso sees them.
  resolve_answers(ld);
  timelib::check_datiso(ld.datiso1);
  timelib::check_datiso(ld.datiso2);
  rt::put("");
  rt::print("datiso1 in the file:", zsf::data_index(1));
  rt::print("datiso2 in the file:", zsf::data_index(ld.nbloc));
  rt::put("");
  rt::print("datiso1 asked:", ld.datiso1);
  rt::print("datiso2 asked:", ld.datiso2);

  select_window(p, ld, ld.vt_file);
  allocate_working_arrays(ld);
  rt::put("");
  print_section_rule(p.load_title);
  rt::print("calcul du titre droit et de la date");
  // Must stay ahead of load_data, which counts its hours from this day.
  set_reference_day(ld);
  rt::print("chargement du temps et des vecteurs, avec reduction eventuelle des donnees");
  load_data(p, ld);
  // Checked again because load_data may have rewritten the label and units in the header.
  check_meta(p);
  print_loaded_count(p, ld);
}

// Neither the answers nor the reference day are worked out again: the window keeps the bounds
// settled with the first file, and the hours count from that file's first day, so the series share
// one time axis.
void read_other_file(const Program& p, Load& ld, int unit, int n) {
  const std::string path = ld.vt_file;
  read_file(p, ld, unit, path);
  print_block_lines(ld, "VT" + std::to_string(n));
  select_window(p, ld, path);
  allocate_working_arrays(ld);
  load_data(p, ld);
  check_meta(p);
  print_loaded_count(p, ld);
}

// Needs the window, the working arrays and jd1 to be set. On return the library's index and data
// arrays are released, so block times can no longer be read from them.
void load_data(const Program& p, Load& ld) {
  const std::string fill_text = trimmed(zsf::manda_param.data_fill_value);
  if (rt::read_free_text(fill_text, ld.filval) != rt::ReadStatus::ok)
    rt::io_failure("DATA_FILL_VALUE of " + trimmed(ld.vt_file) + " is not a number: \"" + fill_text + "\"");
  rt::print("load_data: it1,it2=", ld.it1, ld.it2);

  ld.nbvec = 0;
  for (int32_t i = ld.it1; i <= ld.it2; ++i) {
    if (!ld.inside[static_cast<std::size_t>(i)]) continue;
    const float c1 = zsf::r_data_vector(1, i), c2 = zsf::r_data_vector(2, i), c3 = zsf::r_data_vector(3, i);
    // One fill component drops the whole record. Time and position are stored at the same k, so
    // they stay aligned and without gaps.
    if (is_fill(c1, ld.filval) || is_fill(c2, ld.filval) || is_fill(c3, ld.filval)) continue;
    const std::size_t k = static_cast<std::size_t>(ld.nbvec);
    ld.time[k] = hours_of(zsf::data_index(i), ld.jd1);
    ld.vectime[3 * k] = c1;
    ld.vectime[3 * k + 1] = c2;
    ld.vectime[3 * k + 2] = c3;
    ld.nbvec += 1;
  }
  zsf::data_index.release();
  zsf::r_data_vector.release();
  // The page draws arrows from the record two before the last.
  if (ld.nbvec < 3)
    rt::abort_with(
        {rt::list_line("*** " + trimmed(ld.vt_file) + ": fewer than three records loaded in the time window (" +
                       std::to_string(ld.nbvec) + ")")},
        p.aborted_text);

  ld.label = rt::fit(zsf::manda_param.data_label, text_length);
  ld.units = rt::fit(zsf::manda_param.data_units, text_length);
  ld.rep = rt::fit(zsf::manda_param.data_coordinate_system, text_length);
  rt::put("");
  rt::print("label=", ld.label);
  rt::print("units=", ld.units);
  if (rt::same_text(ld.label, "Latitude ; Longitude ; Distance") && rt::same_text(ld.units, "degree ; degree ; km"))
    convert_spherical(ld);
  // Spherical data is not divided twice: convert_spherical leaves ld.units as read from the file,
  // which does not match this text.
  if (rt::same_text(ld.units, "km ; km ; km")) convert_km(ld);
}

// Copies only the filled part of the working arrays: with 10 blocks selected and 8 records kept,
// 24 of the 30 coordinates. The distances and dot indices are left for compute_distances and
// dot_indices to fill.
Series take_series(const Load& ld, std::string_view colour) {
  Series s;
  s.nbvec = ld.nbvec;
  const auto n = static_cast<std::ptrdiff_t>(ld.nbvec);
  s.vectime.assign(ld.vectime.begin(), ld.vectime.begin() + 3 * n);
  s.time.assign(ld.time.begin(), ld.time.begin() + n);
  s.colour = colour;
  return s;
}

}  // namespace orbit
