// The standard-input dialogue: ten answers, each echoed, then a summary.
#include <string>

#include "programs/s300_unfold/s300_unfold.hpp"
#include "runtime/console.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "runtime/program_kit.hpp"

namespace s300 {

namespace {

// Characters taken for the weighting function name.
constexpr std::size_t apod_length = 32;
// The largest kernel size accepted (2**24 samples).
constexpr int32_t largest_kernel = 1 << 24;

}  // namespace

// Every parameter is an output, filled in the order of the questions, so scripted input must keep
// that order. The filter limits f1 and f2 share one question. Just the kernel size is checked
// here; the processing level is checked later, in set_level_changes.
void read_input(std::string& in_file_name, std::string& ou_file_name, float& fdet, float& fc,
                float& f1, float& f2, int32_t& cal_step, int32_t& n_kern, int32_t& n_shift,
                std::string& apod) {
  rt::print("nom du fichier de donnees N1 ?");
  rt::print("(path complet)");
  in_file_name = rt::ask_echoed_line(rt::path_length, "the input file name");

  rt::print("Name of ZSF output file ?");
  rt::print("(path complet)");
  ou_file_name = rt::ask_echoed_line(rt::path_length, "the output file name");

  rt::print("frequence de detrend pour le despinage special ? [0.3]");
  rt::ask_echoed("the detrend frequency", fdet);

  rt::print("frequence de coupure pour la calibration ? [0.1]");
  rt::ask_echoed("the cut-off frequency", fc);

  rt::print("fmin, fmax pour filtrage en repere fixe [0.2, 0.]");
  rt::print("(0. pour f2 deviendra fmax selon le bit rate)");
  rt::ask_echoed("fmin and fmax", f1, f2);

  rt::print("niveaux de traitements  pour le .resu ? [1-6]");
  // Any integer is accepted at this point; modify_metadata ends the run for a level outside 1 to
  // 7.
  rt::ask_echoed("the processing level", cal_step);

  rt::print("Kernel size ? (must ne M**N, ex : 512)");
  rt::ask_echoed("the kernel size", n_kern);
  // A kernel size the transforms cannot take is refused at its question.
  if (!rt::is_power_of_two(n_kern))
    rt::abort_with({"",
                    "*** error in s300_unfold: Kernel size " + std::to_string(n_kern) +
                        " is not a power of two (2, 4, 8, ... 512, ...)",
                    "    Program aborted ! ", ""},
                   aborted_text);
  // Comes after the power-of-two test, so 16777217 is reported as no power of two, while 33554432,
  // the next power above the limit 16777216, is reported here as too large.
  if (n_kern > largest_kernel)
    rt::abort_with({"",
                    "*** error in s300_unfold: Kernel size " + std::to_string(n_kern) +
                        " is above the largest kernel size " + std::to_string(largest_kernel),
                    "    Program aborted ! ", ""},
                   aborted_text);

  rt::print("N_shift ? (ex: 4)");
  rt::ask_echoed("the shift size", n_shift);

  rt::print("Name of Weighting function for calibration ? (trapezium or gaussian)");
  // The name is stored as typed and not compared with the two choices in the prompt.
  apod = rt::ask_echoed_line(apod_length, "the weighting function name");

  rt::print(" ");
  rt::print("resume des parametres d'entree:");
  rt::print("fichier VTL1 :");
  // Trailing blanks are cut for the display alone; the variables keep the text as it was read.
  rt::print(rt::trim_right(in_file_name));
  rt::print("fichier VIV2 :");
  rt::print(rt::trim_right(ou_file_name));
  rt::print("parametres d'entree:");
  rt::print("Fc, F1,F2=", fc, f1, f2);
  rt::print("Cal step=", cal_step);
  rt::print("N_Kern, N_Shift =", n_kern, n_shift);
  rt::print(rt::trim_right(apod));
}

}  // namespace s300
