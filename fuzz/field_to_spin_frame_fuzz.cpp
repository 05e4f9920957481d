// field_to_spin_frame on a fuzzed CEF file: the input up to a line "===="
// is the CEF file "in.cef", the rest its header include file "h.ceh" (which
// the file may name in an INCLUDE line). The file is concatenated, its
// header and records read, the records converted with a fixed spin axis and
// the output written, as the program does, in the scratch directory. A stop
// (a file refused, a record that cannot be read) is a normal outcome; a
// crash, a sanitizer report, a hang or a huge allocation is not.
//
// Inputs whose concatenated copy would pass 256 KB (each INCLUDE line inserts
// the include file once more) are skipped, as the header target skips larger
// headers.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.hpp"
#include "programs/field_to_spin_frame/field_to_spin_frame.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace {

constexpr std::string_view separator = "\n====\n";
constexpr std::size_t max_input = std::size_t{256} * 1024;

struct Parts {
  std::string_view cef, ceh;
};

Parts split(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = all.find(separator);
  if (cut == std::string_view::npos) return {all, {}};
  return {all.substr(0, cut), all.substr(cut + separator.size())};
}

// At most the size of the concatenated copy: the file with an include file
// (h.ceh or in.cef itself) inserted for each line that may be an INCLUDE line.
std::size_t copy_size(const Parts& p) {
  std::size_t includes = 0;
  for (std::size_t at = p.cef.find("INCLUDE"); at != std::string_view::npos; at = p.cef.find("INCLUDE", at + 1))
    ++includes;
  return p.cef.size() + includes * (std::max(p.cef.size(), p.ceh.size()) + 1);
}

// The files a run writes, removed after each input so that every run sees
// only the two files of its own input.
void remove_outputs() {
  for (const char* name : {"concatenated_in.cef", "in_sr2.cef", "concatenated_in_sr2.cef"}) std::remove(name);
}

void write(const std::string& name, std::string_view text) {
  fuzz::write_input(name, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The concatenated copy and the output land in the working directory.
  fuzz::set_up_in_scratch_dir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Parts parts = split(data, size);
  if (size > max_input || copy_size(parts) > max_input) return 0;
  write("in.cef", parts.cef);
  write("h.ceh", parts.ceh);
  field_to_spin_frame::Run run;
  run.cef_file_name = rt::fit("in.cef", field_to_spin_frame::path_length);
  run.input_path = "in.cef";
  run.rasn = 102.49f;
  run.dec = -63.95f;
  try {
    field_to_spin_frame::convert_file(run);
  } catch (const rt::Stop&) {
  }
  rt::units::close_all();
  remove_outputs();
  return 0;
}
