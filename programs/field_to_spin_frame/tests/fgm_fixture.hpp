// Small CEF files of the FGM 5 vectors/s dataset, written by hand in the
// layout the converter reads: a seven-line preamble, metadata blocks, the
// variables time_tags, half_interval, B_vec_xyz_gse, B_mag, sc_pos_xyz_gse,
// range and tm, and records of their eleven values.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace field_to_spin_frame_test {

struct FgmFile {
  std::string dataset = "C1_CP_FGM_5VPS";
  bool include = true;  // the variables in a .ceh file named by an INCLUDE line
  std::string ceh_name = "C1_CH_FGM_5VPS.ceh";
  std::string include_line;  // when not empty: the INCLUDE line as written
  std::vector<std::string> records;
  std::string b_sizes = "3";  // SIZES of B_vec_xyz_gse
  std::string b_name = "B_vec_xyz_gse";
  std::vector<std::string> extra_b_lines;  // more attribute lines of B_vec_xyz_gse
  bool end_of_file_line = true;            // with INCLUDE: the closing END_OF_FILE line
};

// One record: the time tag, then the half interval, the three given field
// components, B_mag, the position, range and tm.
std::string fgm_record(const std::string& time, const std::string& bx, const std::string& by, const std::string& bz);

// The variable blocks, one line per element.
std::vector<std::string> fgm_variables(const FgmFile& f);
// The whole main file; with include, its .ceh file is fgm_variables().
std::vector<std::string> fgm_main(const FgmFile& f);

// Writes the main file (and the .ceh file with include) into `dir`.
void write_fgm(const std::string& dir, const std::string& name, const FgmFile& f);

}  // namespace field_to_spin_frame_test
