// Sorting of three parallel arrays by the first.
#pragma once
#include <cstdint>
#include <span>

namespace plenx {

// Sorts ar0(n1..n2) (1-based) in ascending (isens 1) or descending (isens -1)
// order, moving the elements of ar1 and ar2 with their keys. n1 below 1 is
// set to 1, in the caller's variable too. Elements outside n1..n2 stay.
// An isens other than 1 and -1, or n2 beyond n or beyond an array, stops
// the run.
void csor3ra_(std::span<float> ar0, std::span<float> ar1, std::span<float> ar2, std::int32_t n,
              std::int32_t& n1, std::int32_t n2, std::int32_t isens);

}  // namespace plenx
