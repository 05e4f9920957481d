// Argument checks shared by the signal library routines: a failed check
// explains itself on standard output and stops the run with an error.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sig::detail {

// Prints " *** <routine>: <why>" and stops with the library's stop text.
[[noreturn]] void fail(std::string_view routine, std::string_view why);

// Stops unless an array of `have` elements holds `need` elements.
void require_count(std::string_view routine, std::string_view array,
                   std::size_t have, std::int64_t need);

// Stops unless n = 2^m (m from 0 to 30) and both tables hold m entries.
void require_fft_size(std::string_view routine, std::int32_t n, std::int32_t m,
                      std::size_t dss_size, std::size_t dcs_size);

// Truncation toward zero of v, stopping when v is not a finite value that
// fits a 32-bit integer.
std::int32_t trunc_to_int32(std::string_view routine, std::string_view what, double v);

}  // namespace sig::detail
