// Second counters: days and a time of day to seconds and back, and the
// millisecond of the day.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "time/fields.hpp"
#include "time/timelib.hpp"

namespace timelib {
namespace {

using namespace detail;

constexpr double seconds_per_day = 86400.0;

// Whole seconds of the parts. Summed in 64 bits, so that long day counts give
// the right value instead of a wrapped 32-bit sum.
double whole_and_fraction(int32_t nbday, int32_t ih, int32_t im, int32_t is, int32_t ims, int32_t imc) {
  const std::int64_t whole = static_cast<std::int64_t>(nbday) * 86400 + static_cast<std::int64_t>(ih) * 3600 +
                             static_cast<std::int64_t>(im) * 60 + is;
  return static_cast<double>(whole) + ims / 1000.0 + imc / 1000000.0;
}

// The texts of one split routine's failures.
struct SplitTexts {
  std::string_view name;  // "CODECSECINV   " padded to 14
  std::string_view stop_text;
};

[[noreturn]] void split_failure(const SplitTexts& t, std::string_view part) {
  std::string line(t.name);
  line += " *** ABORTED ! ERROR ON ";
  line += part;
  line.resize(line.size() + (18 - part.size()), ' ');
  line += "***";
  rt::print(line);
  rt::stop_error(t.stop_text);
}

// A value the split cannot take: not a number, or a day count beyond 32 bits.
[[noreturn]] void split_out_of_range(const SplitTexts& t, double seconds) {
  rt::print("***/ SECONDS=", seconds);
  split_failure(t, "NBDAY");
}

// Steps 2 to 7 of the split, on seconds already raised to zero or more.
void split_positive(const SplitTexts& t, double seconds, int32_t& nbday, int32_t& ih, int32_t& im,
                    int32_t& is, int32_t& ims, int32_t& imc) {
  double rest = seconds;
  if (nbday == 0) {
    const double days = std::trunc(seconds / seconds_per_day);
    if (!(days <= static_cast<double>(INT32_MAX))) split_out_of_range(t, seconds);
    nbday = static_cast<int32_t>(days);
    rest = seconds - nbday * seconds_per_day;
  }
  // rest lies within [0, 86400] up to rounding: the conversions below are in range.
  ih = static_cast<int32_t>(std::trunc(rest / 3600.0));
  rest -= ih * 3600.0;
  if (ih < 0 || ih > 24) {
    rt::print("***/ NBDAY,IH=", nbday, ih);
    split_failure(t, "IH");
  }
  im = static_cast<int32_t>(std::trunc(rest / 60.0));
  rest -= im * 60.0;
  if (im < 0 || im > 59) {
    rt::print("***/ NBDAY,IH,IM=", nbday, ih, im);
    split_failure(t, "IM");
  }
  is = static_cast<int32_t>(std::trunc(rest));
  rest -= is;
  if (is < 0 || is > 59) {
    rt::print("***/ NBDAY,IH,IM,IS=", nbday, ih, im, is);
    split_failure(t, "IS");
  }
  ims = static_cast<int32_t>(std::trunc(1000.0 * rest));
  rest -= ims / 1000.0;
  if (ims < 0 || ims > 999) {
    rt::print("***/ IH,IM,IS,IMS=", ih, im, is, ims);
    split_failure(t, "IMS");
  }
  imc = static_cast<int32_t>(std::trunc(1000000.0 * rest));
  if (imc < 0 || imc > 999) {
    rt::print("***/ IMC=", imc);
    split_failure(t, "IMC");
  }
}

int binade_of(double x) {
  int exponent = 0;
  std::frexp(x, &exponent);
  return exponent;
}

// Step 1: raise a negative value by whole days, in the value's own precision:
// the same result as adding 86400 once per day, in a number of steps that
// does not grow with the value. Adding a day is exact while the value's
// spacing divides 86400; where it does not, it rounds, and once two additions
// in a row inside one binade have risen by the same amount, every later one
// inside that binade does too. Those are taken at once, stopping two days
// short of the binade's end, and the rest one by one.
template <class Real>
void raise_negative(const SplitTexts& t, Real& seconds, int32_t& nbday) {
  nbday = 0;
  // Not a number, or more days back than a 32-bit count holds.
  if (!(static_cast<double>(seconds) >= -seconds_per_day * 2147483648.0) || std::isinf(seconds))
    split_out_of_range(t, static_cast<double>(seconds));
  const Real day = 86400;
  std::int64_t days = 0;
  while (seconds < 0) {
    const Real raised = seconds + day;
    // A value so large that adding a day is lost in rounding would never end.
    if (raised == seconds || days == INT32_MIN) split_out_of_range(t, static_cast<double>(seconds));
    seconds = raised;
    --days;
    const Real next = seconds + day;
    const Real after = next + day;
    if (after < 0 && next - seconds == after - next && binade_of(seconds) == binade_of(after)) {
      const double step = static_cast<double>(next - seconds);
      const double binade_start = std::ldexp(1.0, binade_of(seconds) - 1);
      const double room = (-static_cast<double>(seconds) - binade_start) / step;
      const std::int64_t more = std::min(static_cast<std::int64_t>(room) - 2, days - INT32_MIN);
      if (more > 0) {
        // Exact: a multiple of the binade's spacing, and the value stays in it.
        seconds += static_cast<Real>(static_cast<double>(more) * step);
        days -= more;
      }
    }
  }
  nbday = static_cast<int32_t>(days);
}

const SplitTexts single_texts{"CODECSECINV   ", stop_codecsecinv};
const SplitTexts double_texts{"CODECSECDBLINV", stop_codecsecdblinv};

}  // namespace

void codecsec(int32_t nbday, int32_t ih, int32_t im, int32_t is, int32_t ims, int32_t imc, float& decsec) {
  decsec = static_cast<float>(whole_and_fraction(nbday, ih, im, is, ims, imc));
}

void codecsecdbl(int32_t nbday, int32_t ih, int32_t im, int32_t is, int32_t ims, int32_t imc, double& secdbl) {
  secdbl = whole_and_fraction(nbday, ih, im, is, ims, imc);
}

void codecsecinv(float& decsec, int32_t& nbday, int32_t& ih, int32_t& im, int32_t& is, int32_t& ims,
                 int32_t& imc) {
  raise_negative(single_texts, decsec, nbday);
  split_positive(single_texts, static_cast<double>(decsec), nbday, ih, im, is, ims, imc);
}

void codecsecinv(float&& decsec, int32_t& nbday, int32_t& ih, int32_t& im, int32_t& is, int32_t& ims,
                 int32_t& imc) {
  float seconds = decsec;
  codecsecinv(seconds, nbday, ih, im, is, ims, imc);
}

void codecsecdblinv(double& secdbl, int32_t& nbday, int32_t& ih, int32_t& im, int32_t& is, int32_t& ims,
                    int32_t& imc) {
  raise_negative(double_texts, secdbl, nbday);
  split_positive(double_texts, secdbl, nbday, ih, im, is, ims, imc);
}

void codecsecdblinv(double&& secdbl, int32_t& nbday, int32_t& ih, int32_t& im, int32_t& is, int32_t& ims,
                    int32_t& imc) {
  double seconds = secdbl;
  codecsecdblinv(seconds, nbday, ih, im, is, ims, imc);
}

void comilday(int32_t ih, int32_t im, int32_t is, int32_t ims, int32_t& milday) {
  const std::int64_t ms = static_cast<std::int64_t>(ih) * 3600000 + static_cast<std::int64_t>(im) * 60000 +
                          static_cast<std::int64_t>(is) * 1000 + ims;
  // The millisecond count is a 32-bit integer: refuse what would wrap.
  if (ms > INT32_MAX || ms < INT32_MIN) {
    rt::print("***/ IH,IM,IS,IMS=", ih, im, is, ims);
    rt::print("COMILDAY       *** ABORTED ! MILDAY OUT OF RANGE        ***");
    rt::stop_error(stop_comilday);
  }
  milday = static_cast<int32_t>(ms);
}

void comildayinv(int32_t milday, int32_t& ih, int32_t& im, int32_t& is, int32_t& ims) {
  ih = milday / 3600000;
  const int32_t r = milday - ih * 3600000;
  im = r / 60000;
  is = (r % 60000) / 1000;
  ims = (r % 60000) % 1000;
}

}  // namespace timelib
