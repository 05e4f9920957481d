// The texts of the header files, one table per block. The texts that carry
// the spacecraft digit, the mode word, the sampling or the resolutions are
// built from FileTexts; all others are the same in every file.
#include <array>
#include <string>

#include "programs/export_wave_meta/export_wave_meta.hpp"

namespace export_wave_meta {
namespace {

using P = cef::cef_parameter;

// Mantissas only: the users append "E-02", so 3.99990667 stands for 0.0399990667 s, close to 1/25
// s, and 0.22221704 for about 1/450 s. Each delta is half of its resolution, rounded to seven
// decimals, and has to be changed together with it.
struct Resolutions {
  const char* nbr;
  const char* nbr_delta;
  const char* hbr;
  const char* hbr_delta;
};

// Spacecraft 1 to 4; spacecraft 4 has the values of spacecraft 3.
constexpr std::array<Resolutions, 4> resolutions = {{
    {"3.99990667", "1.9999533", "0.22221704", "0.1111085"},
    {"3.99994222", "1.9999711", "0.22221901", "0.1111095"},
    {"3.99997333", "1.9999867", "0.22222074", "0.1111104"},
    {"3.99997333", "1.9999867", "0.22222074", "0.1111104"},
}};

// Gives for example "*C1_CQ_ZRV_DWF_NBR_CAVEATS": the pattern of dataset_id, but with CQ in place
// of CP.
std::string caveats_reference(const FileTexts& t) { return "*C" + t.sat_num + "_CQ_ZRV_DWF_" + t.header_name + "_CAVEATS"; }

// Each element becomes one entry of the metadata block, so a sentence runs on over several
// entries. For spacecraft 1 in NBR mode the first reads "This dataset contains 3.99990667E-02s
// resolution measurements".
std::vector<std::string> description(const FileTexts& t) {
  return {
      "This dataset contains " + t.resolution + "E-02s resolution measurements",
      "of the magnetic field Decommutated WaveForm (DWF)",
      "from the ZORVA-SC instrument in " + t.header_name + " mode on the",
      "Cluster C" + t.sat_num + " spacecraft. This product is given in the ZORVA",
      "Sensor WEC6 Reference Frame (ZSW6RF).",
  };
}

// With 14 entries this is the longest metadata block, so it is the first to reach the entry limit
// of the cef_meta record when lines are added. Only the first entry depends on the spacecraft and
// the mode.
std::vector<std::string> caveats(const FileTexts& t) {
  return {
      caveats_reference(t),
      "DATASET VERSION HISTORY",
      "Version 03 : All the headers have been updated (laboratory name",
      "and email). Introduction of a new header file (Dataset).",
      "For each data point time inside a one second data block,",
      "each sample has been interpolated to insure a continuous sampling rate.",
      "The phase has been re-calculated for each point inside each one second block.",
      "All versions:",
      "Use the TED software, provided by the Vostrel ZIZ group,",
      "with TCOR option used for a maximum UT time precision every second.",
      "S/C HK used to calculate the phase are not corrected by TCOR.",
      "The maximum error induced is 0.2 degree, including time around the leap second.",
      "Version 04 : Add data necessary for CWF data.",
      "Correction of the time interpolation and of the backward time problem.",
  };
}

// The tag lies at the centre of the interval, so both deltas are the same half interval, for
// example 1.9999533E-02 s for spacecraft 1 in NBR mode. The other time-dependent variables refer
// to this block by its id "Time"; renaming it means changing their depend_0 as well.
VariableBlock time_block(const FileTexts& t) {
  const std::string half = t.delta_resolution + "E-02";
  return {"Time",
          {{&P::catdesc, "Interval centred time tag"},
           {&P::delta_minus, half},
           {&P::delta_plus, half},
           {&P::fieldnam, "UT Time"},
           {&P::fillval, "9999-12-31T23:59:59.999999Z"},
           {&P::lablaxis, "UT"},
           {&P::parameter_type, "Support_Data"},
           {&P::si_conversion, "1.0>s"},
           {&P::significant_digits, "27"},
           {&P::sizes, "1"},
           {&P::units, "s"},
           {&P::value_type, "ISO_TIME"}}};
}

// The escaped quotes in label_1 and parameter_caveats belong to the value itself, whereas lablaxis
// is given without them. No si_conversion is listed, so that field keeps its cleared state.
VariableBlock status_block() {
  return {"Status",
          {{&P::catdesc, "ZORVA-SC Status"},
           {&P::depend_0, "Time"},
           {&P::fieldnam, "ZORVA-SC Status"},
           {&P::fillval, "ZZZZZZZZZZZ"},
           {&P::label_1, "\"Status\""},
           {&P::lablaxis, "Status"},
           {&P::parameter_caveats, "\"We can not certify the 9th character (EFW)\""},
           {&P::parameter_type, "Support_Data"},
           {&P::quality, "1"},
           {&P::significant_digits, "14"},
           {&P::sizes, "1"},
           {&P::units, "unitless"},
           {&P::value_type, "CHAR"}}};
}

// The text -500.00 marks a missing angle; it lies outside a full turn in either direction, so it
// cannot be mistaken for a measured one.
VariableBlock phase_block() {
  return {"Phase_Angle",
          {{&P::catdesc, "Phase Angle"},
           {&P::coordinate_system, "SC"},
           {&P::depend_0, "Time"},
           {&P::fieldnam, "Phase Angle"},
           {&P::fillval, "-500.00"},
           {&P::label_1, "\"Phase Angle\""},
           {&P::lablaxis, "Phase Angle"},
           {&P::parameter_caveats, "\"Phase derived from Sun Pulse measurement: can be interpolated, see STATUS\""},
           {&P::parameter_type, "Support_Data"},
           {&P::quality, "3"},
           {&P::si_conversion, "1>degree"},
           {&P::significant_digits, "6"},
           {&P::sizes, "1"},
           {&P::units, "degree"},
           {&P::value_type, "FLOAT"}}};
}

// The three labels and the three representations go with sizes "3", one for each component, and
// have to change together. The conversion is the voltage span divided by the count span of the
// range blocks: (5 - -5) V / 65535 = 1.52590218967E-4 V per count.
VariableBlock field_block(const FileTexts& t) {
  const std::string title = "Cluster C" + t.sat_num + ", " + t.header_name + " Magnetic Field Decommutated WaveForm";
  return {"B_vec_xyz_Instrument",
          {{&P::catdesc, title},
           {&P::coordinate_system, "Instrument"},
           {&P::depend_0, "Time"},
           {&P::entity, "Magnetic_Field"},
           {&P::fieldnam, title},
           {&P::fillval, "-999"},
           {&P::fluctuations, "Waveform"},
           {&P::label_1, "\"Bx\",\"By\",\"Bz\""},
           {&P::lablaxis, "Decommutated Magnetic Field Waveform"},
           {&P::parameter_type, "Data"},
           {&P::property, "Vector"},
           {&P::quality, "3"},
           {&P::representation_1, "\"x\",\"y\",\"z\""},
           {&P::si_conversion, "1.52590218967E-4>V"},
           {&P::significant_digits, "5"},
           {&P::sizes, "3"},
           {&P::tensor_order, "1"},
           {&P::units, "TM counts"},
           {&P::value_type, "INT"}}};
}

// The identity, element by element, row by row.
std::string misalignment_data() {
  // Kept as texts so that each element appears with exactly four decimals, whatever number
  // formatting would give.
  const std::array<std::string, 9> misalignment_matrix = {"1.0000", "0.0000", "0.0000", "0.0000", "1.0000",
                                                          "0.0000", "0.0000", "0.0000", "1.0000"};
  std::string data;
  // The separator is left out while the result is still empty, so the text starts "1.0000, 0.0000"
  // with no comma in front or at the end.
  for (const std::string& element : misalignment_matrix) data += (data.empty() ? "" : ", ") + element;
  return data;
}

// The nine values of misalignment_data fill sizes "3, 3", and tensor_order 2 goes with the two
// representations. The labels L*_C1 to L*_C3 are the same in the files of all spacecraft; only
// catdesc takes the digit, so a blanket change of "C1" in a header would damage them.
VariableBlock misalignment_block(const FileTexts& t) {
  return {"Misalignment_Matrix",
          {{&P::catdesc, "C" + t.sat_num +
                             " transformation from ZORVA real instrument frame to the theoric orthogonal frame "
                             "linked to the instrument."},
           {&P::coordinate_system, "Instrument"},
           {&P::data, misalignment_data()},
           {&P::entity, "Transformation"},
           {&P::fieldnam, "Misalignment_Matrix"},
           {&P::fillval, "1.E30"},
           {&P::frame, "Instrument"},
           {&P::label_1, "\"L*_C1\",\"L*_C2\",\"L*_C3\""},
           {&P::parameter_type, "Support_Data"},
           {&P::property, "Coordinate_rotation"},
           {&P::quality, "0"},
           {&P::representation_1, "\"x\",\"y\",\"z\""},
           {&P::representation_2, "\"x\",\"y\",\"z\""},
           {&P::si_conversion, "1>unitless"},
           {&P::significant_digits, "5"},
           {&P::sizes, "3, 3"},
           {&P::tensor_order, "2"},
           {&P::units, "unitless"},
           {&P::value_type, "FLOAT"}}};
}

// The name serves as both parameter id and fieldnam. There is no depend_0, because the single
// value stands in the header as data and not in the time records. It is passed as text, so "5.00"
// keeps its decimals.
VariableBlock volt_range_block(const std::string& name, const std::string& word, const std::string& data) {
  return {name,
          {{&P::catdesc, word + " Volt range"},
           {&P::data, data},
           {&P::fieldnam, name},
           {&P::fillval, "-99,99"},
           {&P::parameter_type, "Support_Data"},
           {&P::si_conversion, "1>V"},
           {&P::significant_digits, "3"},
           {&P::units, "V"},
           {&P::value_type, "FLOAT"}}};
}

// Fill value and digits are parameters because they follow from the value: 0 takes one digit and
// the fill -1, while 65535 takes five digits and the fill -99999. Both fills lie below the count
// range of 0 to 65535.
VariableBlock tm_range_block(const std::string& name, const std::string& word, const std::string& data,
                             const std::string& fillval, const std::string& digits) {
  return {name,
          {{&P::catdesc, word + " telemetry range in TM counts"},
           {&P::data, data},
           {&P::fieldnam, name},
           {&P::fillval, fillval},
           {&P::parameter_type, "Support_Data"},
           {&P::si_conversion, "1.52590218967E-4>V"},
           {&P::significant_digits, digits},
           {&P::units, "TM counts"},
           {&P::value_type, "INT"}}};
}

}  // namespace

// Expects sat from 1 to 4: the checked at() throws std::out_of_range otherwise, also for 0, where
// the index -1 turns into a huge unsigned number. Any choice but 0 gives the HBR texts; the
// static_assert in the header guards only the built-in setting, not a direct caller.
FileTexts file_texts(std::int32_t choice, int sat) {
  const Resolutions& r = resolutions.at(static_cast<std::size_t>(sat - 1));
  // The values are matched by position with the members of FileTexts, all of them strings, so a
  // swapped pair would still compile.
  if (choice == 0) return {std::to_string(sat), "NBR", "25", r.nbr, r.nbr_delta};
  return {std::to_string(sat), "HBR", "burst; 450", r.hbr, r.hbr_delta};
}

// Gives for example "C1_CP_ZRV_DWF_NBR". The same id fills the DATASET_ID block and is set on
// every variable, whose names in the file end in it, so both have to come from here.
std::string dataset_id(const FileTexts& t) { return "C" + t.sat_num + "_CP_ZRV_DWF_" + t.header_name; }

std::vector<MetaBlock> metadata_blocks(const FileTexts& t) {
  // The "@" does not reach the file: the entry is written as a bare number, such as ENTRY =
  // 0.22222074E-02 for spacecraft 4 in HBR mode. The three resolution blocks share this text,
  // since the sampling interval is given as constant.
  const std::string resolution = "@" + t.resolution + "E-02";
  return {
      {"DATASET_ID", "", {dataset_id(t)}},
      {"DATA_TYPE", "", {"CP"}},
      {"DATASET_TITLE", "", {"Magnetic Field Waveform - uncalibrated (" + t.sampling + " Hz sampling)"}},
      {"CONTACT_COORDINATES", "", {std::string(contact_pi), std::string(contact_deputy)}},
      {"DATASET_DESCRIPTION", "", description(t)},
      {"PROCESSING_LEVEL", "", {"Uncalibrated"}},
      {"TIME_RESOLUTION", "FLOAT", {resolution}},
      {"MIN_TIME_RESOLUTION", "FLOAT", {resolution}},
      {"MAX_TIME_RESOLUTION", "FLOAT", {resolution}},
      {"DATASET_CAVEATS", "", caveats(t)},
  };
}

// The order is part of the format: the columns of a data record follow the variables without data
// of their own, here Time, Status, Phase_Angle and the three field components. Moving one of these
// four blocks would make existing data files read wrongly; the last five hold their values in the
// header and take up no column.
std::vector<VariableBlock> variable_blocks(const FileTexts& t) {
  return {
      time_block(t),
      status_block(),
      phase_block(),
      field_block(t),
      misalignment_block(t),
      volt_range_block("Minimum_volt_range", "Minimum", "-5.00"),
      volt_range_block("Maximum_volt_range", "Maximum", "5.00"),
      tm_range_block("TM_range_min", "Minimum", "0", "-1", "1"),
      tm_range_block("TM_range_max", "Maximum", "65535", "-99999", "5"),
  };
}

}  // namespace export_wave_meta
