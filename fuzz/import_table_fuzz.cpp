// The table reader of import_table on any bytes: the input is written to a
// table file and read as the program reads it (comment lines, header,
// heading, records). A stop (the table refused) is a normal outcome; a
// crash, a sanitizer report, a hang or a huge allocation is not.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.hpp"
#include "programs/import_table/import_table.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::set_up();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::write_input("table.flat", data, size);
  import_table::Run run;
  run.flat_name = rt::fit(path, import_table::name_length);
  try {
    import_table::set_common_param();
    run.out_path = import_table::output_path(run.flat_name);
    import_table::read_table(run);
    import_table::fill_data_arrays(run);
    import_table::complete_header(run);
  } catch (const rt::Stop&) {
  }
  rt::units::close_all();
  return 0;
}
