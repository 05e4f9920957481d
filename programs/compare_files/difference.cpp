// The difference first file minus second file, formed in place in the
// shared vector array, and its five statistics per component. Sums run in
// single precision in block order.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "programs/compare_files/compare_files.hpp"
#include "runtime/runtime.hpp"
#include "zsf/zsf.hpp"

namespace compare_files {
namespace {

// Overwrites the first file's vectors with the difference. Components and blocks count from 1;
// components beyond mindim are left as they were read.
void subtract_integers(const Run& run, std::int64_t n) {
  for (std::int64_t k = 1; k <= n; ++k) {
    for (std::int64_t i = 1; i <= run.mindim; ++i) {
      // Widened before subtracting, since the 32-bit difference could overflow: 2000000000 minus
      // -2000000000 is 4000000000, which the next test then refuses.
      const std::int64_t d =
          static_cast<std::int64_t>(zsf::i_data_vector(i, k)) - static_cast<std::int64_t>(zsf::i_data_vector2(i, k));
      if (d < std::numeric_limits<std::int32_t>::min() || d > std::numeric_limits<std::int32_t>::max())
        rt::abort_with({rt::list_line("*** error, the difference of component " + std::to_string(i) + " of block " +
                                      std::to_string(k) + " does not fit in a 32-bit integer: " + std::to_string(d)),
                        rt::list_line("    no file written")},
                       aborted_text);
      zsf::i_data_vector(i, k) = static_cast<std::int32_t>(d);
    }
  }
}

// No range check as for integers: an overflow becomes an infinity and a not-a-number stays in the
// result.
void subtract_reals(const Run& run, std::int64_t n) {
  for (std::int64_t k = 1; k <= n; ++k)
    for (std::int64_t i = 1; i <= run.mindim; ++i) zsf::r_data_vector(i, k) -= zsf::r_data_vector2(i, k);
}

// Average, sigma and average of the absolute values of one component.
template <class Value>
void moments(Statistics& s, std::size_t c, std::int64_t n, const Value& value) {
  // With no blocks the quotients below are 0/0, not-a-number.
  const auto count = static_cast<float>(n);
  float sum = 0.0f, sum_abs = 0.0f;
  for (std::int64_t k = 1; k <= n; ++k) {
    sum += value(k);
    sum_abs += std::fabs(value(k));
  }
  s.moy[c] = sum / count;
  // A second pass, because the average must be known first. Differences 1 and 3 have average 2,
  // squares summing to 2, and sigma sqrt(2/2) = 1: the divisor is the count, not the count less
  // one.
  float squares = 0.0f;
  for (std::int64_t k = 1; k <= n; ++k) squares += (value(k) - s.moy[c]) * (value(k) - s.moy[c]);
  s.sig[c] = std::sqrt(squares / count);
  s.moa[c] = sum_abs / count;
}

void integer_statistics(Run& run, std::int64_t n) {
  for (std::int32_t i = 1; i <= run.mindim; ++i) {
    const auto c = static_cast<std::size_t>(i - 1);
    moments(run.stats, c, n, [&](std::int64_t k) { return static_cast<float>(zsf::i_data_vector(i, k)); });
    // The extremes stay in integers until the end, so rounding to float happens once. With no
    // blocks these starting values are what gets stored.
    std::int32_t lo = std::numeric_limits<std::int32_t>::max(), hi = std::numeric_limits<std::int32_t>::min();
    for (std::int64_t k = 1; k <= n; ++k) {
      lo = std::min(lo, zsf::i_data_vector(i, k));
      hi = std::max(hi, zsf::i_data_vector(i, k));
    }
    run.stats.vmi[c] = static_cast<float>(lo);
    run.stats.vma[c] = static_cast<float>(hi);
  }
}

// The moments do not skip not-a-number: one such value spoils the average, sigma and absolute
// average of its component, while minimum and maximum ignore it.
void real_statistics(Run& run, std::int64_t n) {
  for (std::int32_t i = 1; i <= run.mindim; ++i) {
    const auto c = static_cast<std::size_t>(i - 1);
    moments(run.stats, c, n, [&](std::int64_t k) { return zsf::r_data_vector(i, k); });
    // Values that are not a number are passed over; a component of such
    // values alone keeps not-a-number.
    float lo = std::numeric_limits<float>::quiet_NaN(), hi = lo;
    for (std::int64_t k = 1; k <= n; ++k) {
      const float d = zsf::r_data_vector(i, k);
      if (std::isnan(d)) continue;
      // A not-a-number limit means no value has been taken yet, so the first usable one sets both
      // limits.
      if (std::isnan(lo) || d < lo) lo = d;
      if (std::isnan(hi) || d > hi) hi = d;
    }
    run.stats.vmi[c] = lo;
    run.stats.vma[c] = hi;
  }
}

}  // namespace

// Needs the first file's data in the shared array and the second's in the twin array.
void compute_difference(Run& run) {
  zsf::mandatory_param& m = zsf::manda_param;
  rt::print(std::string(72, '-'));
  rt::print("calcul du ZSF contenant la difference entre les deux fichiers");
  rt::print("Number of block=", m.block_number);
  rt::print("please wait...");
  // Makes the header agree with the number of components actually subtracted.
  m.data_dimension[0] = run.mindim;
  // A negative count would turn into a huge size; as 0 it gives empty statistics.
  const auto dim = static_cast<std::size_t>(std::max(run.mindim, 0));
  run.stats = Statistics{std::vector<float>(dim), std::vector<float>(dim), std::vector<float>(dim),
                         std::vector<float>(dim), std::vector<float>(dim)};
  const std::int64_t n = m.block_number;
  const std::string_view type = rt::trim_right(m.data_type);
  if (type == "INT") {
    // Subtraction must come first: the statistics read the difference back from the same array.
    subtract_integers(run, n);
    integer_statistics(run, n);
  } else if (type == "FLT") {
    subtract_reals(run, n);
    real_statistics(run, n);
  } else {
    rt::abort_with({rt::list_line("*** error, DATA_TYPE " + std::string(type) +
                                  " is neither INT nor FLT: no difference can be formed"),
                    rt::list_line("    no file written")},
                   aborted_text);
  }
  rt::print("done !");
}

}  // namespace compare_files
