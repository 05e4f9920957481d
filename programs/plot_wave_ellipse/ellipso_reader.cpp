// The polarisation result file: its header (rheaellipso) and its six data
// blocks (rdatellipso), read line by line from result_unit.
#include <algorithm>
#include <string>

#include "programs/plot_wave_ellipse/plot_wave_ellipse.hpp"
#include "runtime/runtime.hpp"

namespace plot_wave_ellipse {
namespace {

constexpr std::size_t work_length = 78;   // header separator, labels, closing line
constexpr std::size_t block_work = 79;    // block separator and labels
constexpr std::size_t long_field = 120;
// Must equal the sum of the widths in the time_fields layout, 3 + 3 + 3 + 4 = 13.
constexpr std::size_t time_fields_length = 13;

std::string file_path() { return rt::units::path_of(result_unit); }

// The report of an input failure: what went wrong where in the file.
std::string input_failure_report(std::string_view what, std::string_view cause) {
  return "plot_wave_ellipse: " + std::string(cause) + " in " + std::string(what) + " of the result file " + file_path();
}

// A text line into a field of `len` characters; the end of the file is an
// input failure.
std::string text_line(std::size_t len, std::string_view what) {
  std::string s;
  // The length cuts or pads the line, so every text field read here has a fixed width; echo_header
  // trims the long ones where trailing blanks would show.
  if (!rt::units::read_line(result_unit, s, len)) rt::io_failure(input_failure_report(what, "end of file"));
  return s;
}

// A label line, read and discarded.
void label_line(std::size_t len, std::string_view what) { text_line(len, what); }

// Free-form values starting on the next line.
template <class... T>
void values(std::string_view what, T&... targets) {
  // Each target is wrapped with its own type, so one call can mix integers and floats, as the
  // asked date or the filter do with their several values. The order of the arguments is the order
  // of the values in the file.
  const rt::FreeTarget list[] = {rt::free_target(targets)...};
  switch (rt::read_free_unit(result_unit, std::span<const rt::FreeTarget>(list, sizeof...(T)))) {
    case rt::ReadStatus::ok:
      return;
    case rt::ReadStatus::end:
      rt::io_failure(input_failure_report(what, "end of file"));
    case rt::ReadStatus::error:
      rt::io_failure(input_failure_report(what, "unreadable value"));
  }
}

// Hours, minutes, seconds and milliseconds in columns 1-3, 4-6, 7-9, 10-13.
void time_fields(EllipsoHeader& h) {
  const std::string line = text_line(time_fields_length, "the asked time line");
  // Parsed once and kept for later calls. The columns are fixed, so the fields need no separator
  // between them: " 12 34 56 789" gives 12 h, 34 min, 56 s and 789 ms.
  static const rt::fmt::Format layout = rt::fmt::Format::parse("(i3,i3,i3,i4)");
  const rt::FreeTarget list[] = {rt::free_target(h.ih), rt::free_target(h.im), rt::free_target(h.is),
                                 rt::free_target(h.ims)};
  if (rt::fmt::read(line, layout, list) != rt::ReadStatus::ok)
    rt::io_failure(input_failure_report("the asked time line", "unreadable value"));
}

// The calls follow the layout of the file line by line, one label and then its value. Nothing
// checks what a label says, so a call added, dropped or moved shifts every later read by a line;
// the `what` texts serve only the failure reports.
void read_parameters(EllipsoHeader& h) {
  const auto label = [](std::string_view what) { label_line(work_length, what); };
  label("the label of the data set number");
  values("the data set number", h.idset);
  label("the label of the full title");
  h.fultit = text_line(long_field, "the full title");
  label("the label of the project");
  h.projet = text_line(long_field, "the project");
  label("the label of the experiment");
  h.experi = text_line(long_field, "the experiment");
  label("the label of the spacecraft identifier");
  h.sid = text_line(5, "the spacecraft identifier");
  label("the label of the spacecraft number");
  values("the spacecraft number", h.isat);
  label("the label of the field nature");
  h.fnat = text_line(long_field, "the field nature");
  label("the label of the calibration step");
  h.titpan = text_line(long_field, "the calibration step");
  label("the label of nbp");
  values("nbp", h.nbp);
  label("the label of the cut-off");
  values("the cut-off", h.fc);
  label("the label of the filter");
  values("the filter", h.f1, h.f2);
  label("the label of nbseq");
  values("nbseq", h.nbseq);
  label("the label of the bit rate");
  h.bitr = text_line(3, "the bit rate");
  label("the label of the sampling frequency");
  values("the sampling frequency", h.fe);
  label("the label of the spin period");
  values("the spin period", h.ts);
  label("the label of the spin axis");
  values("the spin axis", h.srasc, h.sdec);
  label("the label of the asked date");
  values("the asked date", h.jul00, h.ijoud, h.imoid, h.iand);
  label("the label of the asked time");
  time_fields(h);
}

// Runs once the whole header has been read, so a header that breaks off leaves no partial echo.
// The separator, first and closing lines are passed in because EllipsoHeader does not keep them.
void echo_header(const EllipsoHeader& h, const std::string& separator, const std::string& first,
                 const std::string& closing) {
  using rt::print;
  using rt::trim_right;
  print(separator);
  print(first);
  print("Kestan data set Number : ", h.idset);
  print("Full Title: ", trim_right(h.fultit));
  print("Project   : ", trim_right(h.projet));
  print("Experiment: ", trim_right(h.experi));
  print("S/C ID: ", h.sid);
  print("S/C # : ", h.isat);
  print("Field Nat : ", trim_right(h.fnat));
  print("Step of calibration of input data:", h.titpan);
  print("nbp  :", h.nbp);
  print("cut-off : ", h.fc);
  print("filter  : ", h.f1, h.f2);
  print("nbseq   : ", h.nbseq);
  print("Bitrate : ", h.bitr);
  print("Samp. f.: ", h.fe);
  print("Spin  T.: ", h.ts);
  print("sra,sdec: ", h.srasc, h.sdec);
  print("asked date :          ", h.ijoud, h.imoid, h.iand, h.jul00);
  print("asked time/duration : ", h.ih, h.im, h.is, h.ims);
  print(closing);
  print(separator);
}

// Reads the next line into `s` (cut or padded to `len`); false at the end.
bool optional_line(std::string& s, std::size_t len) { return rt::units::read_line(result_unit, s, len); }

// Room for row j of the block's matrix and of datiso, made as the rows come.
void grow_to_row(EllipsoData& d, Matrix& m, std::int32_t j, std::int32_t nf) {
  // datiso is shared by the six blocks: the first block makes it grow and the later ones find the
  // rows there. The matrix belongs to one block and grows for each. Taking the larger of nrow and
  // j means a matrix that already has more rows is not cut.
  const auto rows = static_cast<std::size_t>(j);
  if (d.datiso.size() < rows) d.datiso.resize(rows, std::string(iso_length, ' '));
  if (m.nrow < j || m.ncol != nf) m.resize(std::max(m.nrow, j), nf);
}

// One block after its first title: the rest of its head, the console line,
// then its time steps.
void read_block(EllipsoData& d, int b, std::int32_t nbseq, std::int32_t nbfre) {
  // Blocks are numbered from 1 in messages and from 0 in the arrays, so block 1 fills index 0.
  const std::size_t ib = static_cast<std::size_t>(b - 1);
  const std::string name = "block " + std::to_string(b);
  label_line(block_work, "the second label of " + name);
  d.tspeb[ib] = text_line(block_title_length, "the second title of " + name);
  label_line(block_work, "the third label of " + name);
  values("the time and frequency steps of " + name, d.dt[ib], d.df[ib]);
  label_line(block_work, "the fourth label of " + name);
  std::int32_t nt = 0, nf = 0;
  values("the counts of " + name, nt, nf);
  label_line(block_work, "the fifth label of " + name);
  // Printed before the counts are compared, so the console shows the titles, steps and counts of a
  // block that is then refused.
  rt::print(std::string(rt::trim_right(d.tspea[ib])) + " " + std::string(rt::trim_right(d.tspeb[ib])) + " ",
            d.dt[ib], d.df[ib], nt, nf);
  // Both counts must match the header before any row is stored, because the matrices have nbfre
  // columns and the rest of the run indexes records and frequencies by the header's counts.
  if (nt != nbseq || nf != nbfre)
    rt::abort_with({rt::list_line("*** " + name + " holds nt=" + std::to_string(nt) + " time steps and nf=" +
                                  std::to_string(nf) + " frequencies; the header announces nbseq=" +
                                  std::to_string(nbseq) + " and nbp/2=" + std::to_string(nbfre))},
                   aborted_text);
  Matrix& m = d.speb[ib];
  for (std::int32_t j = 1; j <= nt; ++j) {
    grow_to_row(d, m, j, nf);
    // Each block writes its time line over that of the block before, so datiso ends up with the
    // times of the last block that reached row j.
    d.datiso[static_cast<std::size_t>(j - 1)] = text_line(iso_length, "a time line of " + name);
    // One value is read per call, each call starting on a new line, so a time step takes nf lines
    // after its time line.
    for (std::int32_t k = 1; k <= nf; ++k) values("a value line of " + name, m.at(j, k));
  }
}

}  // namespace

void Matrix::resize(std::int32_t rows, std::int32_t cols) {
  // The place of a row in v depends on ncol, so values stored under another column count would
  // land in the wrong rows; they are dropped and the resize below refills with zeros. With the
  // same columns, going from 2 x 3 to 4 x 3 keeps the first 6 values and appends 6 zeros. Negative
  // sizes count as 0, which keeps the casts to size_t from wrapping.
  if (std::max(cols, 0) != ncol) v.clear();
  nrow = std::max(rows, 0);
  ncol = std::max(cols, 0);
  v.resize(static_cast<std::size_t>(nrow) * static_cast<std::size_t>(ncol), 0.0f);
}

void rheaellipso(EllipsoHeader& h) {
  const std::string first = text_line(work_length, "the first line");
  // Checked before anything else is read, so a file of another kind stops with its own message and
  // not with an unreadable value further on.
  if (!rt::same_text(first, "START OF FILE HEADER")) {
    rt::abort_with({rt::list_line("***/ FIRST LINE OF FILE:"), rt::list_line(first), rt::list_line(" *** rheatremor"),
                    rt::list_line(" File is not a tremor.resu file")},
                   not_tremor_text);
  }
  // The number of comment lines is free; the loop ends only at END COMMENTS. A file without that
  // line runs to its end and stops as an input failure in text_line.
  for (;;) {
    const std::string comment = text_line(work_length, "the comments");
    if (rt::same_text(comment, "END COMMENTS")) break;
  }
  const std::string separator = text_line(work_length, "the separator line");
  read_parameters(h);
  const std::string closing = text_line(work_length, "the closing line");
  echo_header(h, separator, first, closing);
}

// The order of the tests matters: nbp and nbseq are known not to be negative by the time they are
// cast to unsigned for the product.
std::string header_problem(const EllipsoHeader& h, std::uintmax_t file_bytes) {
  if (h.nbp < 2) return "*** nbp=" + std::to_string(h.nbp) + ": at least 2 points are needed";
  if (h.nbseq < 0) return "*** nbseq=" + std::to_string(h.nbseq) + ": the number of sequences cannot be negative";
  // Written as a negation so that a value that is not a number is refused too.
  if (!(h.fe > 0.0f)) return "*** the sampling frequency must be above 0";
  const std::uintmax_t values = static_cast<std::uintmax_t>(h.nbseq) * static_cast<std::uintmax_t>(h.nbp / 2);
  // The added 1 allows for a last line without its line end. For a file of 10,000,000 bytes the
  // room is 5,000,001 values; nbseq = 20000 with nbp = 1024 announces 20000 x 512 = 10,240,000 and
  // is refused.
  const std::uintmax_t room = std::max<std::uintmax_t>(file_bytes / 2 + 1, std::uintmax_t{1} << 20);
  if (values > room)
    return "*** nbseq x nbp/2 = " + std::to_string(values) + " values per block: more than the file holds";
  return "";
}

void start_data(EllipsoData& d, std::int32_t nbfre) {
  for (Matrix& m : d.speb) {
    m.resize(0, nbfre);
    // Resizing to no rows keeps the capacity of the vector; this asks for the memory back as well.
    m.v.shrink_to_fit();
  }
  d.datiso.clear();
  d.datiso.shrink_to_fit();
  for (auto& t : d.tspea) t.assign(block_title_length, ' ');
  for (auto& t : d.tspeb) t.assign(block_title_length, ' ');
  d.dt.fill(0.0f);
  d.df.fill(0.0f);
}

// Gives blocks that were never reached the same shape as the others, so that code walking all
// records can index any of the six matrices.
void allocate_data(EllipsoData& d, std::int32_t nbseq, std::int32_t nbfre) {
  for (Matrix& m : d.speb) m.resize(nbseq, nbfre);
  d.datiso.resize(static_cast<std::size_t>(std::max(nbseq, 0)), std::string(iso_length, ' '));
  for (auto& t : d.tspea) t.resize(block_title_length, ' ');
  for (auto& t : d.tspeb) t.resize(block_title_length, ' ');
}

void rdatellipso(EllipsoData& d, std::int32_t nbseq, std::int32_t nbfre) {
  for (int b = 1; b <= nblocks; ++b) {
    std::string separator, label, title;
    // The three reads stop at the first that fails, and the title reaches tspea only when all
    // three succeeded. Blocks already read stay as they are. Past this point read_block treats an
    // end of file as a failure, so a block is either absent or complete.
    if (!optional_line(separator, block_work) || !optional_line(label, block_work) ||
        !optional_line(title, block_title_length))
      return;
    // Stored before read_block is called, which prints it on the console line.
    d.tspea[static_cast<std::size_t>(b - 1)] = title;
    read_block(d, b, nbseq, nbfre);
  }
}

}  // namespace plot_wave_ellipse
