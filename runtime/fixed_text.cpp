#include "runtime/fixed_text.hpp"

#include <algorithm>
#include <cstring>

namespace rt {

std::string fit(std::string_view s, std::size_t len) {
  std::string out;
  fit_into(out, s, len);
  return out;
}

void fit_into(std::string& dst, std::string_view s, std::size_t len) {
  if (dst.size() == len) {
    // Already of its length (the usual case of a field filled again and
    // again): no reallocation, so `s` may even be a part of `dst`.
    const std::size_t n = std::min(s.size(), len);
    if (n > 0) std::memmove(dst.data(), s.data(), n);
    std::memset(dst.data() + n, ' ', len - n);
    return;
  }
  if (s.size() >= len) {
    dst.assign(s.data(), len);
  } else {
    dst.assign(s.data(), s.size());
    dst.append(len - s.size(), ' ');
  }
}

std::size_t len_trim(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return n;
}

std::string_view trim_right(std::string_view s) { return s.substr(0, len_trim(s)); }

bool same_text(std::string_view a, std::string_view b) { return trim_right(a) == trim_right(b); }

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace rt
