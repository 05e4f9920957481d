/*
 * Tests the BMP reader on small pictures built in memory and written to a temporary directory.
 * bmp() puts a header in front of given pixel bytes, so that a case can make header and data
 * disagree. rdimbmp_ reads the size and rimabmp_ the pixels; refusals are run under capture, and
 * the tests look at their message, their status and whether the unit was closed again.
 */
#include "plenxlib/bmp_reader.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "plenxlib/state.hpp"
#include "runtime/testing/program_run.hpp"
#include "runtime/units.hpp"
#include "image_test_support.hpp"

namespace {

using rt::testing::capture;
using plenx::raster_test::fatal_with;

constexpr int unit = 12;

// Writes the lowest byte first, as BMP headers need. Going through unsigned makes negative values
// well defined: -2 becomes fe ff ff ff.
void put32(std::string& s, std::size_t at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (std::size_t i = 0; i < 4; ++i) s[at + i] = static_cast<char>((u >> (8 * i)) & 0xffu);
}

// A 54-byte header of an uncompressed 24-bit picture, then the bytes given.
std::string bmp(std::int32_t width, std::int32_t height, const std::string& pixels) {
  // The fields left at zero include the compression, where 0 means none. Those set are the file
  // size (at 2), the start of the pixels (10), the size of the second header (14), width (18),
  // height (22), planes (26) and bits per pixel (28).
  std::string s(54, '\0');
  s[0] = 'B';
  s[1] = 'M';
  put32(s, 2, static_cast<std::int32_t>(54 + pixels.size()));
  put32(s, 10, 54);
  put32(s, 14, 40);
  put32(s, 18, width);
  put32(s, 22, height);
  s[26] = 1;
  s[28] = 24;
  return s + pixels;
}

std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(static_cast<char>(v));
  return s;
}

// 3 x 2: each row 9 bytes of blue, green, red and 3 padding bytes.
const std::string rows_3x2 = bytes({0x00, 0x00, 0xff, 0x00, 0xff, 0x00, 0xff, 0x00, 0x00, 0, 0, 0,  //
                                    0x01, 0x02, 0x03, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0, 0, 0});

// Must match the library's text to the letter, spelling included. The 1 is the running count of
// such ends, so it holds only for the first one after a reset.
const std::string eof_line = "           1 EOF encoutered, io set to 999\n";

class BmpReader : public testing::Test {
 protected:
  void SetUp() override { plenx::reset_state(); }
  // Closes the unit even when a test stopped halfway, so the next one can open it.
  void TearDown() override { rt::units::close(unit); }
  std::string write(const std::string& name, const std::string& content) {
    dir_.write(name, content);
    return dir_.file(name).string();
  }
  rt::testing::TempDir dir_{"bmp_reader_test"};
};

TEST_F(BmpReader, PaddedRowsGiveTheCodesAsWritten) {
  const std::string path = write("p.bmp", bmp(3, 2, rows_3x2));
  std::int32_t nx = 0, ny = 0;
  // Blanks after the file name must not matter, as with names held in fixed-length text.
  plenx::rdimbmp_(unit, path + "   ", nx, ny);
  ASSERT_EQ(nx, 3);
  ASSERT_EQ(ny, 2);
  // Starting from -1 shows any element the reader fails to fill, since no colour code is negative.
  std::vector<std::int32_t> ima(6, -1);
  auto r = capture([&] { plenx::rimabmp_(unit, path, ima, nx, ny); });
  EXPECT_FALSE(r.stopped()) << r.out;
  EXPECT_EQ(r.out, "");
  // Bottom row first: red, green, blue; then (3,2,1), white, black.
  EXPECT_EQ(ima, (std::vector<std::int32_t>{0xff0000, 0x00ff00, 0x0000ff, 0x030201, 0xffffff, 0}));
  EXPECT_FALSE(rt::units::is_open(unit));
}

TEST_F(BmpReader, TheLastRowNeedsNoPadding) {
  // 21 bytes are the first row with its padding (12) and the 9 colour bytes of the second.
  const std::string path = write("p.bmp", bmp(3, 2, rows_3x2.substr(0, 21)));
  std::int32_t nx = 0, ny = 0;
  plenx::rdimbmp_(unit, path, nx, ny);
  std::vector<std::int32_t> ima(6);
  plenx::rimabmp_(unit, path, ima, nx, ny);
  // Element 4 is the middle pixel of the second row, at 1 * 3 + 1.
  EXPECT_EQ(ima[4], 0xffffff);
}

struct Refusal {
  const char* name;
  std::string content;
  bool read_pixels;     // rimabmp_ called directly with the header's size
  std::string message;  // after the file name
  bool eof_line;
};

TEST_F(BmpReader, RefusedPictures) {
  // The size limits follow from the layout: 3 x 2 needs 54 + 12 + 9 = 75 bytes, so the 74-byte
  // file is one byte short. The largest sizes have a product far beyond 32 bits, which must still
  // end in the refusal and not wrap round to a small number.
  const Refusal cases[] = {
      {"header cut short", bmp(3, 2, "").substr(0, 20), false, " ends before the end of its header",
       true},
      {"negative height (top-down)", bmp(3, -2, rows_3x2), false,
       " has width 3 and height -2; both must be above 0", false},
      {"zero width", bmp(0, 2, rows_3x2), false, " has width 0 and height 2; both must be above 0",
       false},
      {"more than the file holds", bmp(100000, 100000, rows_3x2), false,
       " holds 78 bytes, too few for 100000 x 100000 pixels", false},
      {"the largest sizes", bmp(2147483647, 2147483647, rows_3x2), false,
       " holds 78 bytes, too few for 2147483647 x 2147483647 pixels", false},
      {"truncated, size check", bmp(3, 2, rows_3x2.substr(0, 20)), false,
       " holds 74 bytes, too few for 3 x 2 pixels", false},
      {"truncated, pixel read", bmp(3, 2, rows_3x2.substr(0, 20)), true,
       " ends before its last pixel row", true},
  };
  for (const Refusal& c : cases) {
    // The reset puts the end-of-file count back to 0, so every case can expect the line numbered
    // 1.
    plenx::reset_state();
    const std::string path = write("r.bmp", c.content);
    const std::string routine = c.read_pixels ? "rimabmp_" : "rdimbmp_";
    auto r = capture([&] {
      std::vector<std::int32_t> ima(6);
      // These sizes equal the header's, which lets rimabmp_ go on to the pixels although rdimbmp_
      // was not called.
      std::int32_t nx = 3, ny = 2;
      if (c.read_pixels) plenx::rimabmp_(unit, path, ima, nx, ny);
      else plenx::rdimbmp_(unit, path, nx, ny);
    });
    EXPECT_TRUE(fatal_with(r, routine + ": BMP file " + path + c.message)) << c.name << "\n" << r.out;
    // Compares two truths: the line must open the output in the cases that expect it, and must not
    // in the others.
    EXPECT_EQ(r.out.find(eof_line) == 0, c.eof_line) << c.name << "\n" << r.out;
    EXPECT_FALSE(rt::units::is_open(unit)) << c.name;
  }
}

TEST_F(BmpReader, PixelsWithoutTheSizeReadFirstAreRefused) {
  const std::string path = write("p.bmp", bmp(3, 2, rows_3x2));
  std::vector<std::int32_t> ima(8);
  // The width of 4 differs from the 3 in the header, and that is what brings the refusal.
  auto r = capture([&] { plenx::rimabmp_(unit, path, ima, 4, 2); });
  EXPECT_TRUE(fatal_with(r, "rimabmp_: no previous rdimbmp_ call"));
  EXPECT_TRUE(r.out.starts_with("\nerror in rimabmp_\nno previous reading of dim. of bmp file\n"
                                "rimabmp_ must be preceded by rdimbmp_\n"))
      << r.out;
}

TEST_F(BmpReader, AnImageArrayTooSmallIsRefused) {
  const std::string path = write("p.bmp", bmp(3, 2, rows_3x2));
  // One element fewer than the 3 * 2 pixels.
  std::vector<std::int32_t> ima(5);
  auto r = capture([&] { plenx::rimabmp_(unit, path, ima, 3, 2); });
  EXPECT_TRUE(r.stopped() && r.status() == 1);
  EXPECT_NE(r.out.find("rimabmp_: array smaller than nx*ny (5 < 6)"), std::string::npos) << r.out;
}

TEST_F(BmpReader, AMissingFileIsAnInputFailureAndCreatesNothing) {
  const std::string path = dir_.file("none.bmp").string();
  std::int32_t nx = 0, ny = 0;
  auto r = capture([&] { plenx::rdimbmp_(unit, path, nx, ny); });
  EXPECT_TRUE(r.stopped());
  // Status 2 marks a failure of the input, as against 1 for the array that is too small.
  EXPECT_EQ(r.status(), 2);
  EXPECT_FALSE(dir_.exists("none.bmp"));
}

TEST_F(BmpReader, EndOfFileLinesCountForTheWholeRun) {
  const std::string path = write("one.bmp", "B");
  // There is no reset between the two runs, so the count in the message and in ibmp_comp goes from
  // 1 to 2.
  for (int run = 1; run <= 2; ++run) {
    auto r = capture([&] {
      std::int32_t nx = 0, ny = 0;
      plenx::rdimbmp_(unit, path, nx, ny);
    });
    EXPECT_EQ(r.out.find("           " + std::to_string(run) + " EOF encoutered, io set to 999\n"), 0u)
        << r.out;
    EXPECT_EQ(plenx::ibmp_comp.ibmp, run);
  }
}

TEST_F(BmpReader, AByteFromAUnitNotOpenIsAnInputFailure) {
  std::int32_t io = 0;
  // No file was opened on the unit, so the read itself has to stop with the input status.
  auto r = capture([&] { plenx::roctfil_(unit, io); });
  EXPECT_TRUE(r.stopped());
  EXPECT_EQ(r.status(), 2);
}

}  // namespace
