// The short decimal reader and the straight read of plain values on any
// text, checked against the readers they stand in for: a number read must
// have the bits std::from_chars gives for the same text, a prefix must end
// where the number read whole ends, and a line of plain values must give
// what the free-form read gives. A mismatch stops the run.
#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <system_error>

#include "runtime/free_input.hpp"
#include "runtime/plain_values.hpp"
#include "runtime/short_decimal.hpp"

namespace {

void require(bool ok) {
  if (!ok) __builtin_trap();
}

template <class F>
void check_whole(std::string_view text) {
  F fast{};
  if (!rt::read_short_decimal(text, fast)) return;
  F reference{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), reference);
  require(ec == std::errc() && end == text.data() + text.size());
  using Bits = std::conditional_t<sizeof(F) == 4, std::uint32_t, std::uint64_t>;
  require(std::bit_cast<Bits>(fast) == std::bit_cast<Bits>(reference));
}

void check_prefix(std::string_view text) {
  float value = 0.0f;
  const char* const end = rt::read_short_decimal_prefix(text.data(), text.data() + text.size(), value);
  if (end == nullptr) return;
  require(end > text.data() && end <= text.data() + text.size());
  float whole = 0.0f;
  require(rt::read_short_decimal(text.substr(0, static_cast<std::size_t>(end - text.data())), whole));
  require(std::bit_cast<std::uint32_t>(whole) == std::bit_cast<std::uint32_t>(value));
}

void check_plain_values(std::string_view text) {
  std::array<float, 3> straight{};
  if (!rt::read_plain_values(text, std::span<float>(straight))) return;
  std::array<float, 3> free_form{};
  const std::array<rt::FreeTarget, 3> targets = {rt::free_target(free_form[0]), rt::free_target(free_form[1]),
                                                 rt::free_target(free_form[2])};
  require(rt::read_free(text, targets) == rt::ReadStatus::ok);
  for (std::size_t k = 0; k < 3; ++k)
    require(std::bit_cast<std::uint32_t>(straight[k]) == std::bit_cast<std::uint32_t>(free_form[k]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The text ends where the fuzzer's buffer ends: a read past it is caught.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_whole<float>(text);
  check_whole<double>(text);
  check_prefix(text);
  check_plain_values(text);
  return 0;
}
