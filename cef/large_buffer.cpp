// Storage for large tables: huge pages asked for where the system has them.
#include "cef/large_buffer.hpp"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace cef::detail {
namespace {

constexpr std::size_t huge_page = std::size_t{1} << 21;

bool is_large(std::size_t bytes) { return bytes >= huge_page; }

// The size rounded up to whole huge pages, as aligned allocation wants.
std::size_t huge_pages_of(std::size_t bytes) { return (bytes + huge_page - 1) / huge_page * huge_page; }

}  // namespace

void* allocate_large(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  if (!is_large(bytes)) {
    if (void* p = std::malloc(bytes)) return p;
    throw std::bad_alloc();
  }
  if (bytes > SIZE_MAX - huge_page) throw std::bad_alloc();
  const std::size_t whole = huge_pages_of(bytes);
  void* p = std::aligned_alloc(huge_page, whole);
  if (!p) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  // Only advice: without huge pages the storage works the same.
  (void)::madvise(p, whole, MADV_HUGEPAGE);
#endif
  return p;
}

void free_large(void* p, std::size_t) noexcept { std::free(p); }

}  // namespace cef::detail
