// import_table on any bytes: the input is written to the table file
// "table.flat" in the scratch directory and imported by the program's own
// import_file (comment lines, header, heading, records, the ZSF file
// "table.zsf" written beside it). A stop (the table refused) is a normal
// outcome; a crash, a sanitizer report, a hang or a huge allocation is not.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_support.hpp"
#include "programs/import_table/import_table.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The output lands beside the table, in the working directory: a relative
  // name keeps it there (the output name is the answer up to its first ".").
  fuzz::set_up_in_scratch_dir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::write_input("table.flat", data, size);
  {
    import_table::Run run;
    run.flat_name = rt::fit("table.flat", import_table::name_length);
    try {
      import_table::import_file(run);
    } catch (const rt::Stop& stop) {
      // As rt::run_program ends a run.
      if (stop.kind != rt::StopKind::normal) rt::units::discard_open_outputs();
    }
    rt::units::close_all();
  }
  std::remove("table.zsf");
  return 0;
}
