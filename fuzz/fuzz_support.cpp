/*
 * Makes one scratch directory per process and rewrites the input files in it. Set-up must come
 * first: it stores the absolute path that the writer and the exit handler share.
 */
#include "fuzz/fuzz_support.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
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
  // Registered after dir() has built its static string, so the handler runs before that string is
  // destroyed.
  std::atexit(remove_scratch);
}

void set_up_in_scratch_dir() {
  set_up();
  if (chdir(dir().c_str()) != 0) std::abort();
}

const std::string& scratch_dir() { return dir(); }

std::string write_input(const std::string& name, const std::uint8_t* data, std::size_t size) {
  // The file of a name stays open: each input replaces its contents.
  static std::map<std::string, int> open_files;
  const std::string path = dir() + "/" + name;
  auto it = open_files.find(name);
  // The descriptor follows the file, not its name: once a target deletes it, later inputs no
  // longer appear there.
  if (it == open_files.end()) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) std::abort();
    it = open_files.emplace(name, fd).first;
  }
  // Without this, a 4-byte input after a 10-byte one would keep 6 old bytes.
  if (ftruncate(it->second, 0) != 0) std::abort();
  if (size > 0 && pwrite(it->second, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  return path;
}

}  // namespace fuzz
