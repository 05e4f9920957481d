// What the sources of lib_alitime share: the library's stop and the check
// that an array holds what a count says.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lib_alitime::detail {

// Prints the reason and stops the run with the routine's error text.
[[noreturn]] void library_stop(std::string_view routine, std::string_view reason);

// Stops when `size` elements cannot hold `count` items of `per_item`
// elements each (a negative count included): no access beyond an array.
void require_size(std::string_view routine, std::string_view array, std::size_t size, std::int64_t count,
                  std::int64_t per_item = 1);

}  // namespace lib_alitime::detail
