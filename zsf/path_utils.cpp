/*
 * The directory is found by cutting the base name and its slash off the trimmed path.
 */
#include "zsf/path_utils.hpp"

#include "runtime/fixed_text.hpp"

namespace zsf {

std::string fbasename(std::string_view path) {
  const std::string_view p = rt::trim_right(path);
  const std::size_t slash = p.rfind('/');
  const std::string_view base = slash == std::string_view::npos ? p : p.substr(slash + 1);
  return rt::fit(base, path_len);
}

std::string fdirname(std::string_view path) {
  const std::size_t n = rt::len_trim(path);
  const std::size_t b = rt::len_trim(fbasename(path));
  // "/a/b.txt" has n = 8 and b = 5, so k = 2 gives "/a". Without a slash the test keeps the
  // unsigned subtraction from wrapping.
  const std::size_t k = n >= b + 1 ? n - b - 1 : 0;
  return rt::fit(path.substr(0, k), path_len);
}

}  // namespace zsf
