// The format engine on any text: the first line is a format text, parsed and
// used to write a few items of every kind; the second line is read back
// through it into fixed fields.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/format.hpp"
#include "runtime/free_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t end = input.find('\n');
  const std::string_view text = input.substr(0, end);
  const std::string_view line = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);

  const rt::fmt::Format format = rt::fmt::Format::parse(text);
  const rt::fmt::Item items[] = {rt::fmt::item(std::int32_t{-12345}), rt::fmt::item(3.25f),
                                 rt::fmt::item(-1.0e300), rt::fmt::item("2001-02-03T04:05:06.007008Z"),
                                 rt::fmt::item(std::int64_t{1} << 40), rt::fmt::item(0.0)};
  std::string out;
  rt::fmt::write(out, format, items);

  std::int32_t i = 0;
  float f = 0;
  double d = 0;
  std::string t;
  const std::array<rt::FreeTarget, 4> targets = {rt::free_target(rt::TextField{t, 27}), rt::free_target(i),
                                                 rt::free_target(f), rt::free_target(d)};
  rt::fmt::read(line, format, targets);
  return 0;
}
