// The table reader of import_table on any bytes: the input is written to a
// table file and read as the program reads it (comment lines, header,
// heading, records). A stop (the table refused) is a normal outcome; a
// crash, a sanitizer report, a hang or a huge allocation is not. The same
// bytes are read again through a pipe, as a shell's process substitution
// gives them: the records read and the kind of stop must be the same.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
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

Outcome read_from(const std::string& path) {
  Outcome o;
  o.run.flat_name = rt::fit(path, import_table::name_length);
  try {
    import_table::set_common_param();
    o.run.out_path = import_table::output_path(o.run.flat_name);
    import_table::read_table(o.run);
    import_table::fill_data_arrays(o.run);
    import_table::complete_header(o.run);
  } catch (const rt::Stop& s) {
    o.stop = s.kind;
  }
  rt::units::close_all();
  return o;
}

// The bytes through a pipe whose writer is gone, when the pipe holds them
// all; false (nothing read) otherwise.
bool read_through_pipe(const std::uint8_t* data, std::size_t size, Outcome& o) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) std::abort();
  const int room = fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);
  const bool fits = room > 0 && size <= static_cast<std::size_t>(room);
  if (fits && size > 0 && write(ends[1], data, size) != static_cast<ssize_t>(size)) std::abort();
  close(ends[1]);
  if (fits) o = read_from("/dev/fd/" + std::to_string(ends[0]));
  close(ends[0]);
  return fits;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::set_up();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Outcome file = read_from(fuzz::write_input("table.flat", data, size));
  Outcome piped;
  if (!read_through_pipe(data, size, piped)) return 0;
  const std::size_t bytes = file.run.vectors.size() * sizeof(file.run.vectors[0]);
  if (file.stop != piped.stop || file.run.indexes != piped.run.indexes ||
      file.run.vectors.size() != piped.run.vectors.size() ||
      (bytes > 0 && std::memcmp(file.run.vectors.data(), piped.run.vectors.data(), bytes) != 0))
    std::abort();
  return 0;
}
