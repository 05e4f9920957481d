// The dialogue rules every plotter shares: the file-name suffix test, the
// output name made from the input path, and the window answers ("0" for the
// file's first or last index, two equal answers for the whole file).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace plot_common {

// The last three characters of the path without its trailing blanks (all of
// them when it is shorter).
std::string path_suffix(std::string_view path);
// True when the path, trailing blanks left out, ends in "zsf" (lower case;
// the character before is not examined). A path shorter than three fails.
bool has_zsf_suffix(std::string_view path);

// The path without trailing blanks and without its last four characters
// (nothing left when it is shorter): "data/run.zsf" gives "data/run".
std::string path_less_suffix(std::string_view path);

// The answer rules, in this order: a first answer beginning with "0" becomes
// `first`, a second answer beginning with "0" becomes `last`, then two
// identical answers become `first` and `last`. Both answers are 27-character
// texts and stay so.
void apply_answer_rules(std::string& datiso1, std::string& datiso2, std::string_view first,
                        std::string_view last);

// Prints, after an empty line, the file's first and last index ("datiso1 in
// the file:" both times, as the plotters have always printed it) and, after
// another empty line, the two asked times.
void print_window_times(std::string_view first, std::string_view last, std::string_view datiso1,
                        std::string_view datiso2);

// The window answers settled against blocks 1 to nbloc of the current ZSF
// file: the answer rules, both times checked (an invalid one stops the run),
// then print_window_times.
void settle_answers(std::string& datiso1, std::string& datiso2, std::int32_t nbloc);

}  // namespace plot_common
