#include "fuzz/fuzz_support.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {
namespace {

std::string& dir() {
  static std::string path;
  return path;
}

void remove_scratch() {
  std::error_code ignored;
  if (!dir().empty()) std::filesystem::remove_all(dir(), ignored);
}

}  // namespace

void set_up() {
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  std::string pattern = (std::filesystem::temp_directory_path() / "suite_fuzz_XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  dir() = pattern;
  std::atexit(remove_scratch);
}

const std::string& scratch_dir() { return dir(); }

std::string write_input(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::string path = dir() + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  return path;
}

}  // namespace fuzz
