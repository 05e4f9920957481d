// The GEOS index extension of a data line: counters, Euler angles, sensor
// rotation code and spin phase.
#include <string>

#include "programs/s300_unfold/s300_unfold.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/stop.hpp"

namespace s300 {

GeosExtension read_geos_extension(std::string_view ext) {
  static const rt::fmt::Format format = rt::fmt::Format::parse("(i1,1x,i9,f10.7,3f7.2,1x,a1,i2,1x,f7.2)");
  GeosExtension e;
  const rt::FreeTarget targets[] = {
      rt::free_target(e.flag), rt::free_target(e.counter), rt::free_target(e.fraction),
      rt::free_target(e.eul1), rt::free_target(e.eul2),    rt::free_target(e.eul3),
      rt::free_target(rt::TextField{e.sensrot, 1}), rt::free_target(e.code),
      rt::free_target(e.spin_phase)};
  if (rt::fmt::read(ext, format, targets) != rt::ReadStatus::ok)
    rt::io_failure("s300_unfold: cannot read the index extension \"" + std::string(rt::trim_right(ext)) +
                   "\" with (i1,1x,i9,f10.7,3f7.2,1x,a1,i2,1x,f7.2)");
  return e;
}

}  // namespace s300
