#include "plenxlib/bmp_reader.hpp"

#include <array>
#include <cerrno>
#include <filesystem>
#include <string>

#include "plenxlib/line_attributes.hpp"
#include "plenxlib/messages.hpp"
#include "plenxlib/image_detail.hpp"
#include "plenxlib/state.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace plenx {
namespace {

constexpr std::int32_t end_of_file = 999;
constexpr std::int32_t header_bytes = 54;
constexpr std::int32_t size_fields_end = 26;  // width at 18, height at 22
constexpr std::int32_t max_read_errors = 100;

// Opens the picture on the unit for the life of the object.
class PictureUnit {
 public:
  PictureUnit(std::int32_t unit, const std::string& path) : unit_(unit) {
    rt::units::close(unit);
    errno = 0;
    if (!rt::units::open_read(unit, path)) {
      const std::string_view refused = rt::units::refusal_reason(errno);
      rt::io_failure("I/O failure: cannot open the BMP file " + path + " on unit " + std::to_string(unit) +
                     (refused.empty() ? "" : ": " + std::string(refused)));
    }
  }
  ~PictureUnit() { rt::units::close(unit_); }
  PictureUnit(const PictureUnit&) = delete;
  PictureUnit& operator=(const PictureUnit&) = delete;

 private:
  std::int32_t unit_;
};

struct PictureSize {
  std::int32_t nx = 0, ny = 0;
};

// One byte through roctfil_; the end of the file stops the run (after
// roctfil_'s own line) with a message naming the file and what was read.
std::int32_t next_byte(std::int32_t unit, std::string_view routine, const std::string& path,
                       std::string_view what) {
  std::int32_t io = 0;
  roctfil_(unit, io);
  if (io == end_of_file)
    uperror_(std::string(routine) + ": BMP file " + path + " ends before " + std::string(what));
  return io;
}

std::int32_t little_endian(const std::array<std::int32_t, 4>& b) {
  const std::uint32_t u = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                          static_cast<std::uint32_t>(b[2]) << 16 |
                          static_cast<std::uint32_t>(b[3]) << 24;
  return static_cast<std::int32_t>(u);
}

// Bytes 0 to 25: the width at offset 18 and the height at offset 22.
PictureSize read_size(std::int32_t unit, std::string_view routine, const std::string& path) {
  std::array<std::int32_t, 4> field{};
  PictureSize size;
  for (std::int32_t offset = 0; offset < size_fields_end; ++offset) {
    const std::int32_t byte = next_byte(unit, routine, path, "the end of its header");
    if (offset >= 18) field[static_cast<std::size_t>((offset - 18) % 4)] = byte;
    if (offset == 21) size.nx = little_endian(field);
    if (offset == 25) size.ny = little_endian(field);
  }
  return size;
}

std::int64_t row_bytes(std::int64_t nx) { return (3 * nx + 3) / 4 * 4; }

// A size of 0 or below: a picture stored top row first has a negative height.
void check_positive(std::string_view routine, const std::string& path, const PictureSize& s) {
  if (s.nx <= 0 || s.ny <= 0)
    uperror_(std::string(routine) + ": BMP file " + path + " has width " + std::to_string(s.nx) +
             " and height " + std::to_string(s.ny) + "; both must be above 0");
}

// More pixels announced than the file holds stops the run before the caller
// sizes anything (the padding of the last row is not needed). Both sizes are
// above 0 here and below 2^31, so the byte count fits 64 unsigned bits.
void check_file_holds(std::string_view routine, const std::string& path, const PictureSize& s) {
  const auto row = static_cast<std::uint64_t>(row_bytes(s.nx));
  const auto rows_before_last = static_cast<std::uint64_t>(s.ny) - 1;
  const std::uint64_t need = header_bytes + row * rows_before_last + 3 * static_cast<std::uint64_t>(s.nx);
  std::error_code ec;
  const std::uintmax_t have = std::filesystem::file_size(path, ec);
  if (!ec && have < need)
    uperror_(std::string(routine) + ": BMP file " + path + " holds " + std::to_string(have) +
             " bytes, too few for " + std::to_string(s.nx) + " x " + std::to_string(s.ny) +
             " pixels");
}

}  // namespace

void roctfil_(std::int32_t ifc, std::int32_t& io) {
  const int c = rt::units::read_byte(ifc);
  if (c >= 0) {
    io = c;
    return;
  }
  std::int32_t& errors = ibmp_comp.ibmp;
  if (errors < INT32_MAX) ++errors;
  if (c == -1) {
    rt::print(errors, "EOF encoutered, io set to 999");
    io = end_of_file;
    return;
  }
  rt::print(errors, "error fgetc, ier=", static_cast<std::int32_t>(errno));
  if (errors > max_read_errors) rt::stop_error("> 100 errors in roctfil_");
  io = end_of_file;
}

void rdimbmp_(std::int32_t ifc, std::string_view fichbmp, std::int32_t& nx, std::int32_t& ny) {
  const std::string path(rt::trim_right(fichbmp));
  PictureSize size;
  {
    PictureUnit picture(ifc, path);
    size = read_size(ifc, "rdimbmp_", path);
  }
  check_positive("rdimbmp_", path, size);
  check_file_holds("rdimbmp_", path, size);
  nx = size.nx;
  ny = size.ny;
}

void rimabmp_(std::int32_t ifc, std::string_view fichbmp, std::span<std::int32_t> imaico,
              std::int32_t nx, std::int32_t ny) {
  const std::string path(rt::trim_right(fichbmp));
  PictureUnit picture(ifc, path);
  const PictureSize size = read_size(ifc, "rimabmp_", path);
  if (size.nx != nx || size.ny != ny) {
    rt::put("");
    rt::put("error in rimabmp_");
    rt::put("no previous reading of dim. of bmp file");
    rt::put("rimabmp_ must be preceded by rdimbmp_");
    uperror_("rimabmp_: no previous rdimbmp_ call");
  }
  check_positive("rimabmp_", path, size);
  image_detail::matrix_count("rimabmp_", imaico.size(), nx, ny);
  for (std::int32_t offset = size_fields_end; offset < header_bytes; ++offset)
    next_byte(ifc, "rimabmp_", path, "the end of its header");
  const std::int64_t padding = row_bytes(nx) - 3 * std::int64_t{nx};
  std::size_t k = 0;
  for (std::int32_t iy = 1; iy <= ny; ++iy) {
    for (std::int32_t ix = 1; ix <= nx; ++ix) {
      std::int32_t ib = next_byte(ifc, "rimabmp_", path, "its last pixel row");
      std::int32_t ig = next_byte(ifc, "rimabmp_", path, "its last pixel row");
      std::int32_t ir = next_byte(ifc, "rimabmp_", path, "its last pixel row");
      crgbico_(ir, ig, ib, imaico[k++]);
    }
    // The padding of the last row is not needed: nothing follows it.
    if (iy < ny)
      for (std::int64_t p = 0; p < padding; ++p)
        next_byte(ifc, "rimabmp_", path, "its last pixel row");
  }
}

}  // namespace plenx
