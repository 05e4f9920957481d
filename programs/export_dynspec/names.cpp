// The names of the output: dataset id, logical file id, output path; and the
// file time span they are built from.
#include <string>

#include "programs/export_dynspec/export_dynspec.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/program_kit.hpp"
#include "zsf/zsf.hpp"

namespace export_dynspec {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// yyyy-mm-dd at the start of the text.
bool begins_with_date(std::string_view t) {
  // The length test comes first, as the indexes below reach up to 9. Only the form is checked:
  // 2001-99-99 would pass.
  if (t.size() < 10 || t[4] != '-' || t[7] != '-') return false;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (!is_digit(t[i])) return false;
  return true;
}

// A span bound: the ZSF value, or the block index when the value is unset.
std::string span_bound(std::string_view value, std::string_view keyword, std::string_view index,
                       std::string_view index_keyword) {
  // Trailing blanks go before the comparison, because a padded "undefined" would otherwise count
  // as a set value. A set value is returned without the date test.
  const std::string_view set = rt::trim_right(value);
  if (set != "undefined") return std::string(set);
  const std::string_view replacement = rt::trim_right(index);
  // An index such as "None" ends the run here, before any output is opened.
  if (!begins_with_date(replacement))
    rt::abort_with({" *** " + std::string(keyword) + " is undefined and " + std::string(index_keyword) +
                        " holds no date: \"" + std::string(replacement) + "\"; the CEF file needs a time span",
                    program_aborted_line},
                   aborted_text);
  return std::string(replacement);
}

}  // namespace

std::string file_name_piece(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Where char is signed, bytes from 0x80 up are negative and would count as control characters;
    // the unsigned copy keeps them unchanged.
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || u < 0x20 || u == 0x7f) c = '_';
  }
  return out;
}

void check_coordinate_system(const Run& run) {
  // The length is that of the trimmed text from read_zsf_header. Later code only asks whether it
  // is 4, so any other length has to be stopped here.
  const std::size_t n = run.coordinate_system.size();
  if (n != 3 && n != 4)
    rt::abort_with({" *** DATA_COORDINATE_SYSTEM \"" + run.coordinate_system + "\" has " + std::to_string(n) +
                        " characters; a dataset id needs 3 or 4",
                    program_aborted_line},
                   aborted_text);
}

void take_time_span(Run& run) {
  const auto& m = zsf::manda_param;
  const auto& o = zsf::optio_param;
  run.span_from = span_bound(o.time_span_from, "TIME_SPAN_FROM", m.block_first_index, "BLOCK_FIRST_INDEX");
  run.span_to = span_bound(o.time_span_to, "TIME_SPAN_TO", m.block_last_index, "BLOCK_LAST_INDEX");
}

void build_names(Run& run) {
  // One column holds one digit; observatory 12 becomes "*", which then appears in the file name.
  run.observatory_digit = rt::fmt::format_line("(i1)", zsf::manda_param.observatory_number);
  // Cut to three characters first, then cleaned: "A/Cxyz" becomes "A/C" and then "A_C".
  run.mode = file_name_piece(rt::fit(zsf::manda_param.experiment_mode, 3));
  run.dataset_id = "C" + run.observatory_digit + "_CP_ZRV_CS_" + run.mode;
  if (run.coordinate_system.size() == 4) run.dataset_id += "_" + file_name_piece(run.coordinate_system);
  // A mode shorter than three characters leaves trailing blanks, which would otherwise stand
  // before the "__" of the logical file id.
  run.dataset_id = std::string(rt::trim_right(run.dataset_id));
  // The fixed length of ten keeps the substr calls in range. "2001-02-01T..." gives "2001" + "02"
  // + "01" = "20010201".
  const std::string from = rt::fit(run.span_from, 10);
  const std::string day = file_name_piece(from.substr(0, 4) + from.substr(5, 2) + from.substr(8, 2));
  run.logical_file_id = run.dataset_id + "__" + day + "_V" + std::string(version_number);
  run.output_path = "./" + run.logical_file_id + ".cef";
  run.cef_file_name = std::string(rt::trim_right(zsf::fbasename(run.output_path)));
}

}  // namespace export_dynspec
