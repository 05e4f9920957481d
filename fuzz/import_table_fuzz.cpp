// import_table on any bytes: the input is written to the table file
// "table.flat" in the scratch directory and imported by the program's own
// import_file (comment lines, header, heading, records, the ZSF file
// "table.zsf" written beside it). A stop (the table refused) is a normal
// outcome; a crash, a sanitizer report, a hang or a huge allocation is not.
// The same bytes are imported again through a pipe, as a shell's process
// substitution gives them: the records read and the kind of stop must be
// the same.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "fuzz/fuzz_support.hpp"
#include "programs/import_table/import_table.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace {

struct Outcome {
  import_table::Run run;
  std::optional<rt::StopKind> stop;
};

// One import of the table `name` (in the scratch directory), ended as
// rt::run_program ends a run; its output is removed.
Outcome import(const std::string& name, const std::string& output) {
  Outcome o;
  o.run.flat_name = rt::fit(name, import_table::name_length);
  try {
    import_table::import_file(o.run);
  } catch (const rt::Stop& stop) {
    o.stop = stop.kind;
    if (stop.kind != rt::StopKind::normal) rt::units::discard_open_outputs();
  }
  rt::units::close_all();
  std::remove(output.c_str());
  return o;
}

// The bytes through a pipe whose writer is gone, named "piped.flat" by a
// link, when the pipe holds them all; false (nothing read) otherwise.
bool import_through_pipe(const std::uint8_t* data, std::size_t size, Outcome& o) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) std::abort();
  const int room = fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);
  const bool fits = room > 0 && size <= static_cast<std::size_t>(room);
  if (fits && size > 0 && write(ends[1], data, size) != static_cast<ssize_t>(size)) std::abort();
  close(ends[1]);
  if (fits) {
    std::remove("piped.flat");
    if (symlink(("/dev/fd/" + std::to_string(ends[0])).c_str(), "piped.flat") != 0) std::abort();
    o = import("piped.flat", "piped.zsf");
    std::remove("piped.flat");
  }
  close(ends[0]);
  return fits;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The output lands beside the table, in the working directory: a relative
  // name keeps it there (the output name is the answer up to its first ".").
  fuzz::set_up_in_scratch_dir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::write_input("table.flat", data, size);
  const Outcome file = import("table.flat", "table.zsf");
  Outcome piped;
  if (!import_through_pipe(data, size, piped)) return 0;
  const std::size_t bytes = file.run.vectors.size() * sizeof(file.run.vectors[0]);
  if (file.stop != piped.stop || file.run.indexes != piped.run.indexes ||
      file.run.vectors.size() != piped.run.vectors.size() ||
      (bytes > 0 && std::memcmp(file.run.vectors.data(), piped.run.vectors.data(), bytes) != 0))
    std::abort();
  return 0;
}
