// The second file's class, then the checks that the two files' data can be
// compared, on the saved headers.
#include <algorithm>
#include <string>

#include "programs/compare_files/compare_files.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace compare_files {
namespace {

[[noreturn]] void unpossible(std::string_view what, std::int32_t one, std::int32_t two) {
  rt::print(std::string(what) + " file1 =", one);
  rt::print(std::string(what) + " file2 =", two);
  abort_run({"*** comparison unpossible !"});
}

}  // namespace

void check_second_class() {
  if (!rt::same_text(zsf::manda_param.file_class, "VecTime"))
    abort_run({" *** currently, only ZSF VecTime can be compared... Sorry"});
}

void check_compatibility(Run& run) {
  const zsf::mandatory_param& m1 = run.saved.manda_param1;
  const zsf::mandatory_param& m2 = run.saved.manda_param2;
  rt::print(std::string(72, '-'));
  timelib::print_date_time("Indexed data comparison");
  run.mindim = m1.data_dimension[0];
  if (m1.data_dimension[0] != m2.data_dimension[0]) {
    rt::print("DATA_DIMENSION(1) file1 =", m1.data_dimension[0]);
    rt::print("DATA_DIMENSION(1) file2 =", m2.data_dimension[0]);
    run.mindim = std::min(m1.data_dimension[0], m2.data_dimension[0]);
    rt::print("*** comparison will be done ONLY on first ", run.mindim, " components !");
  }
  if (m1.data_dimension[1] != m2.data_dimension[1])
    unpossible("DATA_DIMENSION(2)", m1.data_dimension[1], m2.data_dimension[1]);
  if (m1.block_number != m2.block_number) unpossible("BLOCK_NUMBER", m1.block_number, m2.block_number);
  if (m1.data_type != m2.data_type) {
    rt::print("DATA_TYPE file1 =", m1.data_type);
    abort_run({"DATA_TYPE file2 =" + m2.data_type});
  }
}

}  // namespace compare_files
