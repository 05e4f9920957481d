// What the file-reading fuzz targets share: console output silenced, one
// private scratch directory per process, the input written to a file there.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Sends standard output to /dev/null (the readers log every step) and makes
// the scratch directory; removed at exit.
void set_up();
// set_up(), then the scratch directory made the working directory, for the
// targets whose programs write files of fixed names there.
void set_up_in_scratch_dir();
// The scratch directory, without a final "/".
const std::string& scratch_dir();
// Writes the bytes to `name` in the scratch directory and returns its path.
std::string write_input(const std::string& name, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
