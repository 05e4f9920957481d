// The banner, the five questions and the echo of the answers.
#include <string>

#include "programs/dynspec_make/dynspec.hpp"
#include "runtime/console.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "runtime/program_kit.hpp"
#include "time/timelib.hpp"

namespace dynspec {

void print_banner() {
  rt::print_banner(72, {"Begin dynspec_make"});
  rt::put("");
  timelib::print_date_time("Start of program");
}

// Asks the file names, the kernel and shift sizes and the weighting; echoes
// each answer at once. The kernel size must be a power of two for the
// transform: another size is refused here.
void read_input(std::string& in_name, std::string& ou_name, int32_t& kern, int32_t& shift,
                std::string& weighting) {
  rt::print("nom du fichier de donnees N1 ?");
  rt::print("(path complet)");
  in_name = rt::ask_echoed_line(name_length, "input file name");

  rt::print("Name of ZSF output file ?");
  rt::print("(path complet)");
  ou_name = rt::ask_echoed_line(name_length, "output file name");

  rt::print("Kernel size ? (must ne M**N, ex : 512)");
  rt::ask_echoed("kernel size", kern);
  check_kernel_size(kern);

  rt::print("N_shift ? (ex: 4)");
  rt::ask_echoed("shift size", shift);

  rt::print("Name of Weighting function for calibration ? (trapezium or nothing)");
  weighting = rt::ask_echoed_line(apod_length, "weighting function");

  rt::print(" ");
  rt::print("resume des parametres d'entree:");
  rt::print("fichier N1 :");
  rt::print(rt::trim_right(in_name));
  rt::print("parametres d'entree:");
  rt::print("N_Kern, N_Shift =", kern, shift);
  rt::print(rt::trim_right(weighting));
}

void echo_parameters(const Run& run) {
  rt::put("");
  rt::print("Input  file : ", rt::trim_right(run.in_file_name));
  rt::print("Output file : ", rt::trim_right(run.ou_file_name));
  rt::print("Weighting function : ", rt::trim_right(run.apod));
}

}  // namespace dynspec
