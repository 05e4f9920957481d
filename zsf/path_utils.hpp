// Path helpers: split a path at its last "/". Both return 255 characters,
// blank-padded; trailing blanks of the path never count.
#pragma once
#include <string>
#include <string_view>

namespace zsf {

constexpr int path_len = 255;

// What follows the last "/" (the whole trimmed path when there is none;
// all blanks when the path ends with "/").
std::string fbasename(std::string_view path);
// What precedes the last "/", without it; all blanks when the path holds no
// "/" or only a leading one.
std::string fdirname(std::string_view path);

}  // namespace zsf
