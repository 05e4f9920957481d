// The five questions: result file, window dates, threshold, band, power
// limits.
#include "programs/plot_wave_ellipse/plot_wave_ellipse.hpp"
#include "runtime/runtime.hpp"

namespace plot_wave_ellipse {
namespace {

constexpr std::size_t answer_room = 4096;  // an answer line read whole before its item is taken
constexpr std::size_t line_length = 80;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// The answer is scanned from its first non-blank character. `found` turns false only for an empty
// or blank answer, which makes ask_questions ask again; a leading comma counts as found and ends
// the questioning with a blank name.
std::string file_name_item(std::string_view answer, bool& found) {
  std::size_t p = 0;
  while (p < answer.size() && is_blank(answer[p])) ++p;
  found = p < answer.size();
  if (!found) return "";
  const char c = answer[p];
  if (c == ',' || c == ';') return "";
  std::string name;
  if (c == '\'' || c == '"') {
    // A doubled quote stands for one quote and a single one closes the name, so 'it''s' gives
    // it's. Without a closing quote the rest of the answer is taken, blanks included.
    for (++p; p < answer.size(); ++p) {
      if (answer[p] != c) {
        name.push_back(answer[p]);
      } else if (p + 1 < answer.size() && answer[p + 1] == c) {
        name.push_back(c);
        ++p;
      } else {
        break;
      }
    }
    return name;
  }
  while (p < answer.size() && !is_blank(answer[p]) && answer[p] != ',' && answer[p] != ';') name.push_back(answer[p++]);
  return name;
}

void split_dates(std::string_view line, std::string& datiso1, std::string& datiso2) {
  const std::string text = rt::fit(line, line_length);
  const std::size_t z1 = text.find('Z');
  // With the first Z at index 23, i1 is 24: datiso1 takes indices 0 to 23, index 24 is skipped as
  // the separator and the second date starts at index 25. Without a Z both dates come out blank.
  const std::size_t i1 = z1 == std::string::npos ? 0 : z1 + 1;  // position from 1, 0 when none
  datiso1 = rt::fit(std::string_view(text).substr(0, i1), iso_length);
  const std::size_t start = i1 + 1;  // position i1 + 2 from 1
  std::string second;
  if (start < text.size()) {
    const std::size_t z2 = text.find('Z', start);
    if (z2 != std::string::npos) second = text.substr(start, z2 - start + 1);
  }
  datiso2 = rt::fit(second, iso_length);
}

void ask_questions(Run& run) {
  rt::print("Ellipso file ? (ex: ellipso.resu)");
  bool found = false;
  std::string name;
  while (!found) name = file_name_item(rt::ask_line(answer_room, "the result file name"), found);
  run.datafile = rt::fit(name, rt::path_length);
  rt::print(run.datafile);
  rt::print("datiso1, datiso2 ?");
  run.line = rt::ask_line(line_length, "the window dates");
  split_dates(run.line, run.datiso1, run.datiso2);
  rt::print(run.datiso1);
  rt::print(run.datiso2);
  rt::print("Seuil ? (ex: -4)");
  rt::ask_echoed("the threshold", run.seuil_visu);
  rt::print("F1, F2 ? (ex: 1. 10.)");
  rt::ask_echoed("the band", run.f1, run.f2);
  // Copies taken before the band is adjusted, so that information_line can still print what was
  // typed.
  run.f1_typed = run.f1;
  run.f2_typed = run.f2;
  rt::print("Pmin, Pmax for power spectrogramme (ex: -7. 1.)");
  rt::ask_echoed("the power limits", run.puimin, run.puimax);
  rt::print(std::string(72, '-') + " ");
}

}  // namespace plot_wave_ellipse
