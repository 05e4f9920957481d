// The console's answers on any standard input: the first byte picks four
// questions (two bits each: a whole line, two integers, two single or two
// double precision reals), the rest is standard input. A refused answer
// stops the run (caught here); a real value taken is a finite number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.hpp"
#include "runtime/console.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace {

template <class F>
void ask_reals() {
  F a = 0, b = 0;
  rt::ask("two reals", a, b);
  if (!std::isfinite(a) || !std::isfinite(b)) std::abort();
}

void ask_one(unsigned kind) {
  switch (kind) {
    case 0: {
      if (rt::ask_line(rt::path_length, "a line").size() != rt::path_length) std::abort();
      break;
    }
    case 1: {
      std::int32_t a = 0, b = 0;
      rt::ask("two integers", a, b);
      break;
    }
    case 2: ask_reals<float>(); break;
    default: ask_reals<double>(); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    fuzz::set_up();
    return true;
  }();
  (void)ready;
  if (size < 2) return 0;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::FILE* in = fmemopen(text.data(), text.size(), "r");
  if (!in) return 0;
  rt::units::set_standard_input(in);
  try {
    for (unsigned k = 0; k < 4; ++k) ask_one((data[0] >> (2 * k)) & 3u);
  } catch (const rt::Stop&) {
  }
  rt::units::set_standard_input(nullptr);
  std::fclose(in);
  return 0;
}
