// Standard description texts chosen from the mandatory parameters, the
// history line and the package version text.
#include <initializer_list>
#include <string>
#include <string_view>

#include "runtime/fixed_text.hpp"
#include "zsf/internal.hpp"
#include "zsf/lib_rw_zsf.hpp"

namespace zsf {
namespace {

// Fills the block from its first slot and sets count to the number of lines given. Slots past the
// new count keep their former text, so count alone tells how much of the block is current. The
// list must not have more lines than the block has slots.
void set_text(text_block& block, std::int32_t& count, std::initializer_list<std::string_view> lines) {
  std::size_t k = 0;
  for (std::string_view l : lines) block[k++] = rt::fit(l, txt_len);
  count = static_cast<std::int32_t>(lines.size());
}

// Characters 3 and 4 of the text once its leading blanks are moved to its end.
std::string width_digits(std::string_view format) {
  // Fitting to par_len first gives even a short or empty format the characters that substr takes
  // below.
  std::string text = rt::fit(format, par_len);
  const std::size_t lead = text.find_first_not_of(' ');
  // Moving the blanks instead of dropping them keeps the length: "  (a12,1x,f8.3)" becomes
  // "(a12,1x,f8.3)  ", whose characters 3 and 4 are "12". An all-blank format has no first
  // non-blank character, stays as it is and gives two blanks.
  if (lead != std::string::npos && lead > 0) text = text.substr(lead) + std::string(lead, ' ');
  return text.substr(2, 2);
}

}  // namespace

// The result depends on INDEX_LABEL and INDEX_UNITS, so both must be set in manda_param before
// this call.
void zsf_set_default_index_description() {
  optional_param& o = optio_param;
  set_text(o.index_description, o.in_de, {"None"});
  // Both values must match. The second set_text starts again at the first slot, so "None" is
  // overwritten and the count goes from 1 to 2.
  if (detail::is(manda_param.index_label, "Time") && detail::is(manda_param.index_units, "ISO_TIME"))
    set_text(o.index_description, o.in_de,
             {"Time is given in ISO format, accepting any digits for second field as",
              "\"2001-02-18T19:16:17.550934Z\"; \"T\" and \"Z\" separators are required."});
}

// These four lines are the same for every header, so this call needs nothing from manda_param.
void zsf_set_default_block_description() {
  optional_param& o = optio_param;
  set_text(o.block_description, o.bl_de,
           {"A data block is composed of the index, the index extension and the data.",
            "A block can be entirely read or written by a single operation, by using",
            "a format composed with the concatenation of the INDEX_FORMAT, the",
            "INDEX_EXTENSION_FORMAT, and the DATA_FORMAT."});
}

// Chooses the text by FILE_CLASS, which must be set beforehand. A class other than the three
// tested below keeps the single line "None".
void zsf_set_default_data_description() {
  optional_param& o = optio_param;
  const std::string& cls = manda_param.file_class;
  set_text(o.data_description, o.da_de, {"None"});
  if (detail::is(cls, "WaveForm")) {
    set_text(o.data_description, o.da_de,
             {"Class of this file is \"WaveForm\", indexed by time. WaveForm class is also",
              "called MatTime. This is a temporal series of data blocks. Each block begins",
              "with the INDEX value (for example ISO epoch) and INDEX_EXTENSION values.",
              "The rest of the block is a series of data values, over several lines,",
              "according to the DATA_FORMAT value. The number of values per line is the",
              "first  dimension of the matrix, the number of lines is  the second dimension",
              "of the matrix. In case of WaveForm class rather than MatTime, each line of",
              "the  matrix is a  time-dependant vector. Sample rate, given in CONSTANT_DATA,",
              "allows time  interpolation inside a block. Time resolution, given in",
              "OPTIONAL_PARAMETERS, can also be used, and must be consistant with sample rate."});
  } else if (detail::is(cls, "VecTime")) {
    // The matched class replaces "None" and its count of 1, here with seven lines.
    set_text(o.data_description, o.da_de,
             {"Class of this file is \"VecTime\", meaning a data vector dependant of the time.",
              "DATA_FORM and INDEX_FORM must be \"Vector\" and \"Scalar\". This is a temporal",
              "series of data blocks. Each block begins with the INDEX value giving the",
              "time (for example in ISO epoch) and INDEX_EXTENSION values. The rest of the",
              "block is a series of values, corresponding  to the vector components,",
              "and according to the DATA_FORMAT value.  Sample rate, which can be found in",
              "CONSTANT_DATA, must be consistant with the value of time_resolution."});
  } else if (detail::is(cls, "Spectrogram")) {
    set_text(o.data_description, o.da_de,
             {"Class of this file is \"Spectrogram\", indexed by time. Spectrogram class is also",
              "called MatTime. This is a temporal series of data blocks. Each block begins",
              "with the INDEX value (for example ISO epoch) and INDEX_EXTENSION values.",
              "The rest of the block is a series of data values, over several lines,",
              "according to the DATA_FORMAT value. The number of values per line is the first",
              "dimension of the matrix, the number of lines is  the second dimension of the",
              "matrix. In case of Spectrogram class rather than MatTime, each line of",
              "the  matrix is a frequency-dependant vector. Sample rate given in CONSTANT_DATA,",
              "correspond to the initial WaveForm or Vectime data, whereas the time_resolution",
              "given in the OPTIONAL_PARAMETERS correspond to the time period between two",
              "spectra. Frequency resolution between two rays is given OPTIONAL_PARAMETERS,",
              "and start from zero. Spectra can be overlapped."});
  }
}

// Sets five general lines, then adds three more for one mission and experiment pair. The width
// quoted in the added text comes from the current INDEX_EXTENSION_FORMAT.
void zsf_set_default_index_extension_descrip() {
  optional_param& o = optio_param;
  set_text(o.index_extension_descrip, o.ie_de,
           {"The extension of the index field is used to add some auxiliary data",
            "varying with the same rate as the index itself.",
            "The index extension field must contain only a limited series of scalar",
            "data; label, type and units can be different, but in accordance with the",
            "given format."});
  if (detail::is(manda_param.mission_name, "CLUSTER") && detail::is(manda_param.experiment_name, "ZORVA-SC")) {
    // The status width is taken from fixed positions, which suits a format that starts like
    // "(a12": one parenthesis, one letter, then two digits.
    const std::string line6 = "Here, extended index contains a status word of " +
                              width_digits(manda_param.index_extension_format) + " characters, and the";
    o.index_extension_descrip[5] = rt::fit(line6, txt_len);
    o.index_extension_descrip[6] = rt::fit("spin phase. Note that S/C HK used to calculate the phase are not", txt_len);
    o.index_extension_descrip[7] = rt::fit("corrected by TCOR, so the maximum error induced is 0.2 degrees.", txt_len);
    // The count was left at 5 by set_text, so it has to be raised for the three added lines to
    // belong to the text.
    o.ie_de = 8;
  }
}

// The text is fitted to 64 characters, so zsf_update_history trims it before joining it to a line.
std::string give_zev_version() { return rt::fit("ZEV_V5.1, February 2021", 64); }

// A HISTORY text already holding its 50 lines gives way at its oldest end:
// the lines move up by one and the new line becomes line 50, so the latest
// processing steps are always recorded and no 51st line is ever stored.
void zsf_update_history(std::string_view credate, std::string_view com) {
  optional_param& o = optio_param;
  // The stored count is brought into 0 to txt_lin before it serves as an index, so a negative or
  // too large value cannot reach outside the history.
  std::int32_t n = o.bl_hi < 0 ? 0 : (o.bl_hi > txt_lin ? txt_lin : o.bl_hi);
  if (n >= 1) {
    std::string& last = o.history[static_cast<std::size_t>(n - 1)];
    const std::size_t t = rt::len_trim(last);
    // A brace ending the last line would stand in the middle of the text once another line follows
    // it, so it is blanked. This comes before the shift below, while n - 1 is still the slot of
    // the last line.
    if (t > 0 && last[t - 1] == '}') last[t - 1] = ' ';
  }
  if (n == txt_lin) {
    for (std::size_t k = 0; k + 1 < static_cast<std::size_t>(txt_lin); ++k) o.history[k] = o.history[k + 1];
    --n;
  }
  // The date takes a fixed 24 characters, so the " : " after it starts in the same column on each
  // line added here.
  const std::string date = rt::fit(credate, 24);
  const std::string text = date + " : " + std::string(rt::trim_right(com)) + " - " +
                           std::string(rt::trim_right(give_zev_version()));
  o.history[static_cast<std::size_t>(n)] = rt::fit(text, txt_len);
  o.bl_hi = n + 1;
}

}  // namespace zsf
