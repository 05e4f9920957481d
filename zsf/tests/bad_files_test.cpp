// Bad files: each message and stop text of the readers, reached with a small
// hand-made file derived from a good one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "test_support.hpp"
#include "zsf/zsf.hpp"

namespace {

using rt::fit;
using namespace zsf;
using namespace zsf_test;

// Shared by the cases that fail in the data section; those that fail earlier, on a header or
// constant keyword, expect the stop text of the get_param routine that read it.
constexpr std::string_view stop_indexed = "lib_rw_zsf.o/zsf_R_indexed_data : *** ERROR !! Program aborted !";

// A small VecTime file (5 blocks, TM units so the range constants are read).
std::string good_file_text() {
  // Built on the first call only; later calls return a copy, so each case may edit its text
  // freely. That first call also leaves the library's global header, constants and arrays filled
  // with this file's values.
  static const std::string text = [] {
    const rt::testing::FixedClockScope clock(stamp_time);
    zsf_set_default_init();
    mandatory_param& m = manda_param;
    m.file_class = fit("VecTime", par_len);
    m.mission_name = fit("GEOS", par_len);
    m.index_format = fit("(a27)", par_len);
    m.data_type = fit("INT", par_len);
    m.data_units = fit("TM_counts", par_len);
    m.data_format = fit("(3i6)", par_len);
    m.data_form = fit("Vector", par_len);
    m.data_dimension = {3, 1};
    m.block_number = 5;
    const_data.tm_range_min = 0;
    const_data.tm_range_max = 4095;
    const_data.volt_range_min = -5.0f;
    const_data.volt_range_max = 5.0f;
    data_index.allocate(5);
    i_data_vector.allocate(3, 5);
    for (int i = 1; i <= 5; ++i) {
      // The index is made by appending one digit, which keeps the 27 characters of (a27) only for
      // block numbers up to 9.
      data_index(i) = "2020-02-05T15:00:0" + std::to_string(i) + ".000000Z";
      // Each value names its component and block: block 2 holds 102, 202, 302, which (3i6) writes
      // as "   102   202   302". The cases search for such texts to hit one chosen data line.
      for (int c = 1; c <= 3; ++c) i_data_vector(c, i) = 100 * c + i;
    }
    // The reader compares these two header texts with the first and last index of the data, so
    // they are taken from the array; the two mismatch cases break exactly this.
    m.block_first_index = fit(data_index(1), par_len);
    m.block_last_index = fit(data_index(5), par_len);
    const std::string path = temp_path("good.zsf");
    // The writer's console lines are caught here and dropped, so that they do not mix with the
    // output of the test.
    rt::testing::printed_by([&] { zsf_w_file(1, path); });
    return rt::testing::read_file(path);
  }();
  return text;
}

// Changes the first match only, so the text searched for must be long enough to miss earlier
// lines. A text that is not found fails the test and comes back unchanged.
std::string replace_once(std::string text, std::string_view from, std::string_view to) {
  const std::size_t p = text.find(from);
  EXPECT_NE(p, std::string::npos) << from;
  if (p != std::string::npos) text.replace(p, from.size(), to);
  return text;
}

// The newline in front belongs to the match, so only a line that begins with the text is found,
// and never the first line of the file. Erasing from that newline up to the next one joins the
// neighbours cleanly: "a\nPAR X\nb" becomes "a\nb".
std::string drop_line_starting(std::string text, std::string_view start) {
  const std::size_t p = text.find("\n" + std::string(start));
  EXPECT_NE(p, std::string::npos) << start;
  const std::size_t e = text.find('\n', p + 1);
  text.erase(p, e - p);
  return text;
}

// The marker itself stays in the text. Callers end it with a newline where the last line kept has
// to be complete.
std::string cut_after(std::string text, std::string_view marker) {
  const std::size_t p = text.find(marker);
  EXPECT_NE(p, std::string::npos) << marker;
  return text.substr(0, p + marker.size());
}

// One fault: how to derive the file from the good text, and what the reader must then do. The
// function takes its text by value and returns the spoilt copy.
struct bad_case {
  const char* name;
  std::function<std::string(std::string)> make;
  rt::StopKind kind;
  std::string_view stop_text;        // empty: not checked (io failure reports)
  std::vector<std::string> lines;    // console lines expected, in this order
};

// Each case makes one fault in an otherwise good file, so that the reader gets as far as the check
// under test.
std::vector<bad_case> cases() {
  using K = rt::StopKind;
  // The search texts carry the exact blanks of the written layout, so a change of column widths
  // shows up as a failed search in replace_once. The bare "(INT): 5" relies on BLOCK_NUMBER being
  // the first header line with that text.
  return {
      {"missing_keyword_without_data_marker",
       [](std::string t) { return cut_after(drop_line_starting(t, "PAR DATA_LABEL"), "START CONSTANT_DATA\n"); },
       K::error, "lib_rw_zsf.o/get_paramC         : *** ERROR !! Program aborted !",
       {" *** Keyword DATA_LABEL not found", " *** Keyword  START INDEXED_DATA not found", " *** ZSF file not correct",
        " *** eof reached on ZSF file", "     Program aborted !!!"}},
      {"keyword_line_without_colon",
       [](std::string t) { return replace_once(t, "PAR MISSION_NAME              (STR): GEOS", "PAR MISSION_NAME  GEOS"); },
       K::error, "lib_rw_zsf.o/get_paramC         : *** ERROR !! Program aborted !",
       {" *** ZSF PARAMETER not found, program aborted", " *** MISSION_NAME cannot be found", "       Program aborted !!!"}},
      {"integer_of_wrong_kind",
       [](std::string t) { return replace_once(t, "(INT): 5", "(INT): five"); }, K::io_failure, "", {}},
      {"one_digit_field_of_asterisks",
       [](std::string t) { return replace_once(t, "OBSERVATORY_NUMBER        (INT): 0", "OBSERVATORY_NUMBER        (INT): *"); },
       K::error, "lib_rw_zsf.o/get_paramI         : *** ERROR !! Program aborted !",
       {" *** Keyword OBSERVATORY_NUMBER holds no number: *"}},
      {"second_dimension_of_asterisks",
       [](std::string t) {
         // A matrix has two dimensions, so the form is changed first; the 3 is still a good number
         // and only the second field is unreadable.
         t = replace_once(t, "(STR): Vector", "(STR): Matrix");
         return replace_once(t, "DATA_DIMENSION            (INT): 3", "DATA_DIMENSION            (INT):     3 *****");
       },
       K::error, "lib_rw_zsf.o/get_paramI2        : *** ERROR !! Program aborted !",
       {" *** Keyword DATA_DIMENSION holds no number:     3 *****"}},
      {"constant_integer_of_asterisks",
       [](std::string t) { return replace_once(t, ":  4095", ": *****"); },
       K::error, "lib_rw_zsf.o/get_paramI         : *** ERROR !! Program aborted !",
       {" *** Keyword TM_RANGE_MAX holds no number: *****"}},
      {"constant_real_of_asterisks",
       [](std::string t) { return replace_once(t, ":  -5.00", ": ******"); },
       K::error, "lib_rw_zsf.o/get_paramR         : *** ERROR !! Program aborted !",
       {" *** Keyword VOLT_RANGE_MIN holds no number: ******"}},
      {"text_block_open_to_end_of_file",
       [](std::string t) { return replace_once(t, "HISTORY                   (TXT): {\nNone}", "HISTORY                   (TXT): {\nNone"); },
       K::error, "lib_rw_zsf.o/get_paramT         : *** ERROR !! Program aborted !",
       {" *** Keyword HISTORY not found", " *** eof reached on ZSF file"}},
      {"end_of_file_inside_data",
       [](std::string t) { return cut_after(t, "2020-02-05T15:00:04.000000Z   104   204   304\n"); },
       K::error, stop_indexed,
       {"", " *** error ZSF_R_indexed_data", "           EOF encountered at # bloc            5",
        "           last 4 index are:", rt::list_line("          ", 1, "2020-02-05T15:00:01.000000Z"),
        rt::list_line("          ", 4, "2020-02-05T15:00:04.000000Z"), " *** error ZSF_R_indexed_data",
        "     program aborted !!!"}},
      {"end_of_file_at_first_block",
       [](std::string t) { return cut_after(t, "START INDEXED_DATA\n") + "\n\n"; },
       K::error, stop_indexed,
       {"     blank line founf after START INDEXED_DATA, ignored", "           EOF encountered at # bloc            1",
        "           last 4 index are:", " *** error ZSF_R_indexed_data"}},
      {"first_index_mismatch",
       [](std::string t) {
         // Both texts name the same moment, but one has three decimals and the other six. The case
         // shows that the indexes are compared as text, not as times.
         return replace_once(t, "BLOCK_FIRST_INDEX         (STR): 2020-02-05T15:00:01.000000Z",
                             "BLOCK_FIRST_INDEX         (STR): 2020-02-05T15:00:01.000Z");
       },
       K::error, stop_indexed,
       {" *** error ZSF_R_indexed_data", "     BLOCK_FIRST_INDEX=2020-02-05T15:00:01.000Z",
        "     data_index(1)    =2020-02-05T15:00:01.000000Z", "", "     these two values should be identical !!!",
        "     Check INDEX_FORMAT and DATA_FORMAT in zsf file"}},
      {"last_index_mismatch",
       [](std::string t) {
         // Only the header changes. Block 5 still carries second 05 while the header now claims
         // 09, and the reader can notice this only once the last block is read.
         return replace_once(t, "BLOCK_LAST_INDEX          (STR): 2020-02-05T15:00:05.000000Z",
                             "BLOCK_LAST_INDEX          (STR): 2020-02-05T15:00:09.000000Z");
       },
       K::error, stop_indexed,
       {"     BLOCK_LAST_INDEX =2020-02-05T15:00:09.000000Z", "     data_index(fin)  =2020-02-05T15:00:05.000000Z",
        "     Check INDEX_FORMAT & DATA_FORMAT in zsf file"}},
      {"data_value_of_wrong_kind",
       [](std::string t) { return replace_once(t, "   103   203", "   103   2x3"); },
       K::error, stop_indexed,
       {" *** error ZSF_R_indexed_data", "     error reading file at block #            3", "     FILE_CLASS= VecTime",
        "     DATA_TYPE = INT", "     data_format=(3i6)"}},
      {"fewer_values_than_dimension",
       [](std::string t) { return replace_once(t, "   102   202   302", "   102   202"); },
       K::error, stop_indexed, {"     error reading file at block #            2"}},
      {"closing_lines_missing_to_end_of_file",
       [](std::string t) { return cut_after(t, "2020-02-05T15:00:05.000000Z   105   205   305\n"); },
       K::error, "lib_rw_zsf.o/get_pos            : *** ERROR !! Program aborted !",
       {"     Looking for END INDEXED_DATA...", " *** Keyword END INDEXED_DATA not found",
        " *** eof reached on ZSF file"}},
      {"no_block_to_read",
       [](std::string t) { return replace_once(t, "(INT): 5", "(INT): 0"); },
       K::error, stop_indexed, {"     no block to read: BLOCK_NUMBER must be at least 1"}},
      {"more_blocks_than_the_file_can_hold",
       [](std::string t) { return replace_once(t, "(INT): 5", "(INT): 999999999"); },
       K::error, stop_indexed, {"     the file is too short to hold that many blocks and values"}},
      {"class_image",
       [](std::string t) { return replace_once(t, "(STR): VecTime", "(STR): Image"); },
       K::error, stop_indexed, {"     no data array exists for this class"}},
      {"extension_past_the_line",
       [](std::string t) {
         // An index of 27 characters and an extension of 240 make 267, more than the 255 a line
         // can hold, even before any data value.
         return replace_once(t, "INDEX_EXTENSION_LENGTH    (INT): 0", "INDEX_EXTENSION_LENGTH    (INT): 240");
       },
       K::error, stop_indexed, {"     the index extension does not fit in a line of 255 characters"}},
      {"extension_length_of_the_largest_int",
       [](std::string t) {
         // Adding anything to this length overflows a 32-bit integer. The case expects the
         // ordinary "does not fit" message, so the reader's check must not wrap round to a small
         // sum that seems to fit.
         return replace_once(t, "INDEX_EXTENSION_LENGTH    (INT): 0", "INDEX_EXTENSION_LENGTH    (INT): 2147483647");
       },
       K::error, stop_indexed,
       {"     INDEX_EXTENSION_LENGTH=  2147483647", "     the index extension does not fit in a line of 255 characters"}},
      {"extension_of_wrong_kind",
       [](std::string t) {
         // Length and format have to agree for the fault to lie in the content: a1, 1x and f3.1
         // take 1 + 1 + 3 = 5 characters.
         t = replace_once(t, "INDEX_EXTENSION_LENGTH    (INT): 0", "INDEX_EXTENSION_LENGTH    (INT): 5");
         t = replace_once(t, "INDEX_EXTENSION_LABEL     (STR): undefined", "INDEX_EXTENSION_LABEL     (STR): Phase");
         t = replace_once(t, "INDEX_EXTENSION_FORMAT    (STR): undefined", "INDEX_EXTENSION_FORMAT    (STR): (a1,1x,f3.1)");
         // In "A,abc" the a1 takes "A", the 1x skips the comma and f3.1 meets "abc", which is no
         // number. The "   101" in the search text leads past the same index in the header to the
         // data line of block 1.
         return replace_once(t, "01.000000Z   101", "01.000000Z,A,abc,   101");
       },
       K::error, stop_indexed,
       {"     error reading file at block #            1", "     ind_e_label=Phase", "     error in reading ind_ext:",
        "     work_fmt   =(a1,1x,f3.1)"}},
      {"extension_format_whose_counts_multiply_without_end",
       [](std::string t) {
         t = replace_once(t, "INDEX_EXTENSION_LENGTH    (INT): 0", "INDEX_EXTENSION_LENGTH    (INT): 3");
         // The nested counts ask for 1000000 x 1000000 x 1000000 = 10^18 skips before a3 is
         // reached. The test ends in reasonable time only if the reader gives up on the format
         // instead of carrying the skips out.
         t = replace_once(t, "INDEX_EXTENSION_FORMAT    (STR): undefined",
                          "INDEX_EXTENSION_FORMAT    (STR): (1000000(1000000(1000000(1x))),a3)");
         // The three characters "abc" would suit the a3, so the format alone is to blame for the
         // error.
         return replace_once(t, "01.000000Z   101", "01.000000Z,abc,   101");
       },
       K::error, stop_indexed,
       {"     error reading file at block #            1", "     error in reading ind_ext:",
        "     work_fmt   =(1000000(1000000(1000000(1x))),a3)"}},
  };
}

// True when the expected lines occur in this order, with any other lines between them. For output
// a, x, b the list a, b passes and b, a does not; an empty list passes on any output.
bool contains_in_order(const std::vector<std::string>& out, const std::vector<std::string>& expected) {
  std::size_t at = 0;
  for (const std::string& want : expected) {
    while (at < out.size() && out[at] != want) ++at;
    if (at == out.size()) return false;
    // Stepping past the match means that a text listed twice needs two lines of output, as in
    // end_of_file_inside_data, where the error heading is expected both before and after the index
    // list.
    ++at;
  }
  return true;
}

TEST(ZsfBadFiles, EachFaultStopsWithItsMessagesAndStopText) {
  for (const bad_case& c : cases()) {
    SCOPED_TRACE(c.name);
    // Each case has a file of its own, named after it, so a failing one can be looked at
    // afterwards without being overwritten by the next.
    const std::string path = temp_path(std::string(c.name) + ".zsf");
    rt::testing::write_file(path, c.make(good_file_text()));
    const rt::testing::Outcome r = rt::testing::capture([&] { zsf_r_file(1, path); });
    // The stop is dereferenced below, so a reader that ran through must end the test here. The
    // cases after it are then not run.
    ASSERT_TRUE(r.stopped());
    EXPECT_EQ(c.kind, r.stop->kind) << r.stop_text();
    // Only integer_of_wrong_kind leaves the text empty; for it the kind of stop is the whole
    // check.
    if (!c.stop_text.empty()) {
      EXPECT_EQ(c.stop_text, r.stop_text());
    }
    EXPECT_TRUE(contains_in_order(rt::testing::lines_of(r.out), c.lines)) << r.out;
  }
}

TEST(ZsfBadFiles, MissingFileStopsWithoutCreatingIt) {
  const std::string path = temp_path("does_not_exist.zsf");
  const rt::testing::Outcome r = rt::testing::capture([&] { zsf_r_file(1, path); });
  EXPECT_EQ("lib_rw_zsf.o/zsf_R_metadata     : *** ERROR !! Program aborted !", r.stop_text());
  EXPECT_TRUE(contains_in_order(rt::testing::lines_of(r.out),
                                {" *** unable to open file : " + path, "     in subroutine zsf_R_metadata, on unit            1",
                                 "     program aborted !!!"}));
  // Guards against an open mode that makes a new file when none is there, which would leave an
  // empty file behind a mistyped name.
  EXPECT_FALSE(std::filesystem::exists(path));
}

// A device, a socket or a FIFO named as the file is refused before anything
// is read (a device such as /dev/zero would never end; the reader rewinds,
// which a FIFO cannot), with the reason on the console.
TEST(ZsfBadFiles, InputThatIsNotARegularFileIsRefused) {
  const rt::testing::TempDir dir("zsf_not_regular");
  const std::string socket_path = dir.file("socket.zsf").string();
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_LE(0, sock);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly smaller, because the path needs a terminating zero: copy writes none, and the one in
  // place comes from the zeroed address.
  ASSERT_LT(socket_path.size(), sizeof(address.sun_path));
  socket_path.copy(address.sun_path, socket_path.size());
  // Binding is what creates the socket's entry in the file system; nothing has to listen on it for
  // the reader to meet it.
  ASSERT_EQ(0, bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof(address)));
  // No one opens this FIFO for writing, so a plain blocking open for reading would wait without
  // end. The reader has to find out what it is without such an open.
  const std::string fifo = rt::testing::make_fifo(dir, "fifo.zsf");
  ASSERT_FALSE(fifo.empty());
  const std::string fed = rt::testing::make_fifo(dir, "fed.zsf");
  ASSERT_FALSE(fed.empty());
  // Opening for both reading and writing does not wait for a partner on Linux, where a write-only
  // open would block. The descriptor stays open through the loop so that the text remains in the
  // FIFO.
  const int writer = ::open(fed.c_str(), O_RDWR | O_CLOEXEC);  // a writer holding a whole file
  ASSERT_LE(0, writer);
  const std::string text = good_file_text();
  // Nothing reads from the FIFO yet, so the whole text must fit into the pipe's buffer, or this
  // write would block.
  ASSERT_EQ(static_cast<ssize_t>(text.size()), ::write(writer, text.data(), text.size()));
  struct Case {
    std::string path;
    std::string reason;
  };
  std::vector<Case> cases = {{socket_path, " a socket, not a regular file"},
                             {fifo, " a FIFO or a pipe, which cannot be read twice"},
                             {fed, " a FIFO or a pipe, which cannot be read twice"},
                             {"/dev/null", " a device, not a regular file"}};
  const std::string device = rt::testing::make_char_device(dir, "zero.zsf", 5);  // needs root
  // Without the rights to make a device the case is left out; /dev/null still covers the same
  // reason text.
  if (!device.empty()) cases.push_back({device, " a device, not a regular file"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const rt::testing::Outcome r = rt::testing::capture([&] { zsf_r_file(1, c.path); });
    EXPECT_EQ("lib_rw_zsf.o/zsf_R_metadata     : *** ERROR !! Program aborted !", r.stop_text());
    EXPECT_TRUE(contains_in_order(rt::testing::lines_of(r.out),
                                  {" *** unable to open file : " + c.path, c.reason, "     program aborted !!!"}))
        << r.out;
    // A refused file must leave unit 1 closed, since the next case opens its own path on the same
    // unit.
    EXPECT_FALSE(rt::units::is_open(1));
  }
  ::close(writer);
  ::close(sock);
}

// Faults that are not fatal: an absent keyword, a renamed file, a missing
// closing line before another data marker.
TEST(ZsfBadFiles, AbsentKeywordAndRenamedFileOnlyWarn) {
  std::string text = drop_line_starting(good_file_text(), "PAR DATA_LABEL");
  text = drop_line_starting(text, "PAR DATA_DIMENSION");
  text = replace_once(text, "(INT): 0\nPAR EXPERIMENT_NAME", "(INT): 0\nPAR EXPERIMENT_NAME");
  // The header inside the text still gives good.zsf as the file name, and this difference is what
  // brings the last warning.
  const std::string path = temp_path("renamed.zsf");
  rt::testing::write_file(path, text);
  // Zeros replace the dimensions left by earlier reads or writes, so the unset values found below
  // can only come from this read.
  manda_param.data_dimension = {0, 0};
  const rt::testing::Outcome r = rt::testing::capture([&] {
    zsf_r_metadata(1, path);
    // Reading the metadata alone leaves the unit open for the sections that follow, so the test
    // closes it.
    rt::units::close(1);
  });
  EXPECT_FALSE(r.stopped()) << r.stop_text();
  EXPECT_EQ(fit("undefined", par_len), manda_param.data_label);
  EXPECT_EQ(unset_int, manda_param.data_dimension[0]);
  EXPECT_EQ(unset_int, manda_param.data_dimension[1]);
  // The DATA_DIMENSION note is listed twice, so two separate notes have to appear. The renaming
  // warning must come after all the keyword notes.
  EXPECT_TRUE(contains_in_order(rt::testing::lines_of(r.out),
                                {" *   Keyword DATA_LABEL not found", "     Value set to undefined",
                                 "     file rewinded for next use", " *   Keyword DATA_DIMENSION not found",
                                 "     Value set to 999999999", " *   Keyword DATA_DIMENSION not found",
                                 "     Value set to 999999999", " *  WARNING !!!,      open file is renamed.zsf",
                                 "    while manda_param%file_name is good.zsf"}))
      << r.out;
}

}  // namespace
