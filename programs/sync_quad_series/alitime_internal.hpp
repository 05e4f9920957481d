// What the sources of lib_alitime share: the routines as their stops name
// them, the lines of a stop and the check that an array holds what a count
// says.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lib_alitime::detail {

// A routine that can stop the run: its name in the reason line and its stop
// text, whole, as the log shows it.
struct Routine {
  std::string_view name;
  std::string_view stop_text;
};

// clang-format off
inline constexpr Routine routine_alitime_data_4sat{
    "alitime_data_4sat", "lib_alitime/alitime_data_4sat   : *** ERROR !! Program aborted !"};
inline constexpr Routine routine_milday{
    "milday", "lib_alitime/milday              : *** ERROR !! Program aborted !"};
inline constexpr Routine routine_get_interpol_value{
    "get_interpol_value", "lib_alitime/get_interpol_value  : *** ERROR !! Program aborted !"};
inline constexpr Routine routine_interpo{
    "interpo", "lib_alitime/interpo             : *** ERROR !! Program aborted !"};
inline constexpr Routine routine_vec_xyz{
    "vec_xyz", "lib_alitime/vec_xyz             : *** ERROR !! Program aborted !"};
inline constexpr Routine routine_xyz_vec{
    "xyz_vec", "lib_alitime/xyz_vec             : *** ERROR !! Program aborted !"};
// clang-format on

// The lines of a stop: the reason, named by its routine, and the last line.
std::string reason_line(const Routine& routine, std::string_view reason);
inline constexpr std::string_view program_aborted_line = "     program aborted";

// Stops when `size` elements cannot hold `count` items of `per_item`
// elements each (a negative count included): no access beyond an array.
void require_size(const Routine& routine, std::string_view array, std::size_t size, std::int64_t count,
                  std::int64_t per_item = 1);

}  // namespace lib_alitime::detail
