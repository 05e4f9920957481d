// The formats converted for writing, the history line, the result file and
// the statistics.
#include <string>

#include "programs/compare_files/compare_files.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace compare_files {
namespace {

void print_formats(std::string_view title) {
  const zsf::mandatory_param& m = zsf::manda_param;
  rt::put("");
  rt::print(title);
  rt::print("manda_param%INDEX_FORMAT=", rt::trim_right(m.index_format));
  rt::print("manda_param%INDEX_EXTENSION_FORMAT=", rt::trim_right(m.index_extension_format));
  rt::print("manda_param%DATA_FORMAT=", rt::trim_right(m.data_format));
}

// The format through a 120-character copy, so that the conversion reads
// and writes two different texts.
void convert(std::string& format) {
  // The second argument is the header text itself, overwritten by the conversion, so the input
  // must not refer to it.
  const std::string work = rt::fit(format, zsf::par_len);
  zsf::zsf_format_r_to_w(work, format);
}

}  // namespace

// Changes the three formats in the shared header itself, so a second call would convert formats
// already converted. They are printed before and after to show both forms in the log.
void convert_formats() {
  zsf::mandatory_param& m = zsf::manda_param;
  print_formats("Current data formats:");
  convert(m.index_format);
  convert(m.index_extension_format);
  convert(m.data_format);
  print_formats("New formats for writing data:");
}

void write_result() {
  std::string credate(zsf::par_len, ' ');
  timelib::gdatiso(credate);
  // The history is updated before the file is written; a line added afterwards would miss the
  // file.
  zsf::zsf_update_history(credate, "ZEV_compare_files");
  rt::put("");
  rt::print("creation du zsf de la difference");
  rt::print("please wait...");
  timelib::print_date_time("Creating compare_files.zsf file");
  zsf::zsf_w_file(result_unit, result_file);
  rt::print("done !");
}

// One row per component, in component order. The five vectors must have equal lengths, as
// compute_difference makes them; before that call they are empty and only the headings appear.
void print_statistics(const Run& run) {
  const Statistics& s = run.stats;
  rt::put("");
  rt::print("statistics :");
  rt::print("average, sigma, aver.||, min_val,  max_val, for nb. components=", run.mindim);
  for (std::size_t c = 0; c < s.moy.size(); ++c) rt::print(s.moy[c], s.sig[c], s.moa[c], s.vmi[c], s.vma[c]);
}

}  // namespace compare_files
