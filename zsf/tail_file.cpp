// The closing lines of a ZSF file and the whole-file calls.
#include <string>
#include <string_view>

#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "zsf/internal.hpp"
#include "zsf/lib_rw_zsf.hpp"

namespace zsf {

void zsf_w_tail(int ifc) {
  rt::print("Writing normal tail file...");
  rt::units::write_line(ifc, "END INDEXED_DATA");
  rt::units::write_line(ifc, "END DATA");
  rt::units::write_line(ifc, "END KESTAN_FORMAT_FILE");
  // Pending lines go out first, so that the test below also sees an error that shows only when
  // they reach the file.
  rt::units::flush(ifc);
  if (rt::units::write_failed(ifc) && ifc != rt::units::stdout_unit) {
    // A file that could not be written whole is not left behind as if complete.
    const std::string path = rt::units::path_of(ifc);
    const bool removed = rt::units::close_delete(ifc);
    rt::io_failure("I/O failure: writing the ZSF file " + path + " failed" + (removed ? "; the file was removed" : ""));
  }
  rt::units::close(ifc);
  rt::print("Done ! closing unit file ", static_cast<std::int32_t>(ifc));
}

void zsf_r_tail(int ifc) {
  detail::print_rule72();
  rt::print("Reading normal tail file...");
  // The keys are looked for in the order zsf_w_tail writes them. get_pos gives 0 on success; a
  // missing key only brings a warning, and the unit is closed in either case.
  for (std::string_view key : {"END INDEXED_DATA", "END DATA", "END KESTAN_FORMAT_FILE"}) {
    rt::print("    Looking for ", key, "...");
    if (get_pos(key, ifc) == 0) {
      rt::print("    OK");
    } else {
      rt::print("* WARNING ! keyword ", key, " not found");
    }
  }
  rt::units::close(ifc);
  rt::print("Done ! closing unit file ", static_cast<std::int32_t>(ifc));
}

// Only the metadata call gets the file name; the later ones work through the unit, which
// zsf_r_tail closes at the end.
void zsf_r_file(int ifc, std::string_view file) {
  zsf_r_metadata(ifc, file);
  zsf_r_const_data(ifc);
  zsf_r_indexed_data(ifc);
  zsf_r_tail(ifc);
}

void zsf_w_file(int ifc, std::string_view file) {
  zsf_w_metadata(ifc, file);
  zsf_w_const_data(ifc);
  zsf_w_indexed_data(ifc);
  zsf_w_tail(ifc);
}

}  // namespace zsf
