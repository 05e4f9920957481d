// Path helpers, text helpers, description setters, history and version.
#include <gtest/gtest.h>

#include "runtime/fixed_text.hpp"
#include "runtime/stop.hpp"
#include "zsf/zsf.hpp"

namespace {

using rt::fit;
using namespace zsf;

// Both helpers split at the last slash and return text padded to 255 characters, which is why the
// expected values go through fit. For "a//b" the last slash leaves "a/" as directory, and
// "dir/sub/" has an empty base name. A leading blank belongs to the name, while trailing blanks
// vanish in the padding.
TEST(ZsfPathHelpers, BaseAndDirectoryNames) {
  struct path_case {
    const char* path;
    const char* base;
    const char* dir;
  };
  const path_case cases[] = {
      {"dir/sub/file.zsf", "file.zsf", "dir/sub"}, {"file.zsf", "file.zsf", ""},
      {"/file.zsf", "file.zsf", ""},               {"dir/sub/", "", "dir/sub"},
      {"a//b", "b", "a/"},                         {" file.zsf   ", " file.zsf", ""},
      {"   ", "", ""},
  };
  for (const path_case& c : cases) {
    EXPECT_EQ(fit(c.base, 255), fbasename(c.path)) << c.path;
    EXPECT_EQ(fit(c.dir, 255), fdirname(c.path)) << c.path;
  }
}

TEST(ZsfStringFunctions, Table) {
  EXPECT_EQ("abc-xyz ", lower("AbC-XyZ "));
  EXPECT_EQ("ABC-XYZ ", upper("AbC-xyz "));
  EXPECT_EQ("h-llo", translate("hello", {"e", "-"}));
  // Matches may overlap: "aa" is found at the first and at the second character of "aaa".
  EXPECT_EQ(2, tally("aaa", "aa"));
  EXPECT_EQ(0, tally("a", "abc"));
  // A blank pattern gives the text length plus one, 3 + 1 = 4, as an empty pattern would.
  EXPECT_EQ(4, tally("abc", "   "));
  // Only characters of the second argument are kept; the result is filled with blanks to the
  // input's length.
  EXPECT_EQ("ac ", spack("abc", "ac"));
  // The replaced text is searched again: "abb" becomes "ab", which matches once more and becomes
  // "a". The result is 100 characters wider than the input, 3 + 100 = 103.
  EXPECT_EQ(fit("a", 103), replace_text("abb", "ab", "a"));
  EXPECT_EQ(fit("aa", 103), replace_text("aab", "ab", "a"));
  EXPECT_EQ(" a b", reduce_blanks("  a   b   "));
  EXPECT_EQ("", reduce_blanks("    "));
  EXPECT_EQ(3, count_items("a b c"));
  EXPECT_EQ(2, count_items("a,b"));
  EXPECT_EQ(2, count_items("a, b"));
  // A blank before the comma makes one item more, whereas the blank after the comma in the case
  // above does not.
  EXPECT_EQ(3, count_items("a ,b"));
  EXPECT_EQ(0, count_items("    "));
  EXPECT_EQ(5, clen("ab   "));
  // The explicit length 4 keeps the null character and the blank behind it in the string, so the
  // test shows that clen stops at the null.
  EXPECT_EQ(2, clen(std::string("ab\0 ", 4)));
  EXPECT_EQ(2, clen_trim("ab   "));
  EXPECT_EQ("ab", ctrim("ab   "));
  EXPECT_EQ("xyz", copy_a2s(copy_s2a("xyz")));
}

TEST(ZsfDescriptions, SettersFollowTheMandatoryFields) {
  zsf_set_default_init();
  manda_param.file_class = fit("Image", par_len);
  // Marks the second line, to show that the one-line default for other classes writes the first
  // line only.
  optio_param.data_description[1] = fit("kept", txt_len);
  zsf_set_default_data_description();
  EXPECT_EQ(1, optio_param.da_de);
  EXPECT_EQ(fit("None", txt_len), optio_param.data_description[0]);
  EXPECT_EQ(fit("kept", txt_len), optio_param.data_description[1]);
  manda_param.file_class = fit("Spectrogram", par_len);
  zsf_set_default_data_description();
  EXPECT_EQ(12, optio_param.da_de);
  EXPECT_EQ("the  matrix is a frequency-dependant vector. Sample rate given in CONSTANT_DATA,",
            optio_param.data_description[7]);

  zsf_set_default_index_description();
  EXPECT_EQ(1, optio_param.in_de);
  manda_param.index_label = fit("Time", par_len);
  manda_param.index_units = fit("ISO_TIME", par_len);
  zsf_set_default_index_description();
  EXPECT_EQ(2, optio_param.in_de);

  zsf_set_default_index_extension_descrip();
  EXPECT_EQ(5, optio_param.ie_de);
  manda_param.mission_name = fit("CLUSTER", par_len);
  manda_param.experiment_name = fit("ZORVA-SC", par_len);
  manda_param.index_extension_format = fit("  (a12,1x,f7.2)", par_len);
  zsf_set_default_index_extension_descrip();
  EXPECT_EQ(8, optio_param.ie_de);
  EXPECT_EQ(fit("Here, extended index contains a status word of 12 characters, and the", txt_len),
            optio_param.index_extension_descrip[5]);
  // The two characters after the "a" appear in the text: "12" for a12 above, and "8," with its
  // comma for a8.
  manda_param.index_extension_format = fit("(a8,1x,f7.2)", par_len);
  zsf_set_default_index_extension_descrip();
  EXPECT_EQ(fit("Here, extended index contains a status word of 8, characters, and the", txt_len),
            optio_param.index_extension_descrip[5]);
}

TEST(ZsfHistory, LinesAppendedAndBraceMoved) {
  zsf_set_default_init();
  EXPECT_EQ(fit("ZEV_V5.1, February 2021", 64), give_zev_version());
  optio_param.history[0] = fit("None.}", txt_len);  // as read from a file
  // The closing brace is taken off the former last line, and the new line is stored without one.
  // Blanks behind the date are dropped before the parts are joined.
  zsf_update_history("2021-03-04T05:06:07.089Z   ", "ZEV_s300_unfold");
  EXPECT_EQ(2, optio_param.bl_hi);
  EXPECT_EQ(fit("None.", txt_len), optio_param.history[0]);
  EXPECT_EQ(fit("2021-03-04T05:06:07.089Z : ZEV_s300_unfold - ZEV_V5.1, February 2021", txt_len),
            optio_param.history[1]);

  optio_param.bl_hi = 0;
  optio_param.history[1] = fit("untouched", txt_len);
  // The date (24), " : " (3), the 40 letters and " - " (3) fill 70 characters, so 10 remain of the
  // 80 and the version is cut after "ZEV_V5.1, ".
  zsf_update_history("2021-03-04T05:06:07.089Z", std::string(40, 'c'));
  EXPECT_EQ(1, optio_param.bl_hi);
  EXPECT_EQ("2021-03-04T05:06:07.089Z : " + std::string(40, 'c') + " - ZEV_V5.1, ", optio_param.history[0]);
  EXPECT_EQ(fit("untouched", txt_len), optio_param.history[1]);
}

// A full HISTORY gives way at its oldest line: never a 51st line.
TEST(ZsfHistory, FullHistoryDropsTheOldestLine) {
  zsf_set_default_init();
  for (int i = 1; i <= txt_lin; ++i) optio_param.history[static_cast<std::size_t>(i - 1)] = fit("step " + std::to_string(i), txt_len);
  optio_param.history[txt_lin - 1] = fit("step 50}", txt_len);
  // The lines were filled directly, so the count has to be set by hand before the update can see a
  // full history.
  optio_param.bl_hi = txt_lin;
  zsf_update_history("2021-03-04T05:06:07.089Z", "ZEV_newest");
  EXPECT_EQ(txt_lin, optio_param.bl_hi);
  EXPECT_EQ(fit("step 2", txt_len), optio_param.history[0]);
  EXPECT_EQ(fit("step 50", txt_len), optio_param.history[48]);
  EXPECT_EQ(fit("2021-03-04T05:06:07.089Z : ZEV_newest - ZEV_V5.1, February 2021", txt_len),
            optio_param.history[49]);
}

TEST(ZsfDataArrays, ShapesAndGuardedIndices) {
  data_array<float> a;
  EXPECT_FALSE(a.allocated());
  ASSERT_TRUE(a.allocate(3, 4));
  a(2, 3) = 7.0f;
  // Indices start at 1 and the last one selects the block, so element (2, 3) is at offset 1 of
  // block 3.
  EXPECT_EQ(7.0f, a.block(3)[1]);
  EXPECT_EQ(12u, a.size());
  // Each index is checked against its own dimension: (4, 1) would still fall inside the 12 stored
  // elements.
  EXPECT_THROW(a(4, 1), rt::Stop);
  EXPECT_THROW(a(1, 5), rt::Stop);
  // A refused shape also gives up the earlier allocation, so the old 3 by 4 contents are gone
  // afterwards.
  EXPECT_FALSE(a.allocate(-1, 2));
  EXPECT_FALSE(a.allocated());
  data_array<std::int32_t> m;
  ASSERT_TRUE(m.allocate(2, 3, 1));
  EXPECT_EQ(6u, m.block(1).size());
}

}  // namespace
