// The ISO date routines on any pair of texts and a number of seconds: decode,
// check, compare, clean, add seconds and difference. A stop (a refused date)
// is a normal outcome.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/stop.hpp"
#include "time/timelib.hpp"

namespace {

template <class F>
void guarded(F&& f) {
  try {
    f();
  } catch (const rt::Stop&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  return 0;
}

// Input: 8 bytes of a double, then the two date texts separated by a newline.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  double seconds = 0.0;
  if (size >= sizeof seconds) {
    std::memcpy(&seconds, data, sizeof seconds);
    data += sizeof seconds;
    size -= sizeof seconds;
  }
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t end = input.find('\n');
  const std::string_view first = input.substr(0, end);
  const std::string_view second = end == std::string_view::npos ? first : input.substr(end + 1);

  std::int32_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0, mc = 0, icomp = 0;
  std::string out(27, ' ');
  std::string pattern(27, ' ');
  double difference = 0.0;
  guarded([&] { timelib::decode_datiso(first, y, mo, d, h, mi, s, ms, mc); });
  guarded([&] { timelib::check_datiso(first); });
  guarded([&] { timelib::clean_datiso(first, pattern); });
  guarded([&] { timelib::compare_datiso(first, second, icomp); });
  guarded([&] { timelib::addsecdbl_datiso(first, seconds, out); });
  guarded([&] { timelib::addsec_datiso(first, static_cast<float>(seconds), out); });
  guarded([&] { timelib::diff_datiso(first, second, difference); });
  // The second text read after the first with the memo of its minute gives
  // what it gives alone.
  timelib::IsoMinuteMemo memo;
  std::array<std::int32_t, 8> fields{}, alone{};
  timelib::decode_datiso_plain(first, fields, memo);
  const bool taken = timelib::decode_datiso_plain(second, fields, memo);
  if (taken != timelib::decode_datiso_plain(second, alone) || (taken && fields != alone)) std::abort();
  // Once more: what the memo kept of its seconds gives the same.
  if (timelib::decode_datiso_plain(second, fields, memo) != taken || (taken && fields != alone)) std::abort();
  return 0;
}
