// The index extension of an aligned input: at each grid time, the status
// word and phase of the input's sample nearest in time.
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "programs/sync_quad_series/lib_alitime.hpp"
#include "programs/sync_quad_series/sync_quad_series.hpp"
#include "zsf/zsf.hpp"

namespace sync_quad_series {
namespace {

std::vector<std::int32_t> milliseconds(const zsf::data_array<std::string>& texts, std::int32_t count) {
  std::vector<std::int32_t> mils(static_cast<std::size_t>(count));
  for (std::size_t j = 0; j < mils.size(); ++j) mils[j] = lib_alitime::milday_of(texts(static_cast<std::int64_t>(j) + 1));
  return mils;
}

// The sample (1-based) nearest to the grid time: the nearer end of its
// bracket, the earlier one on a tie; the last sample when no bracket closes.
std::int64_t nearest(lib_alitime::BracketSearch& search, const std::vector<std::int32_t>& mils, std::int32_t mti) {
  const std::int64_t j2 = search.first_at_or_after(mti);
  if (j2 == 0) return static_cast<std::int64_t>(mils.size());
  const std::int64_t j1 = j2 - 1;
  const std::int64_t before = std::llabs(std::int64_t{mti} - mils[static_cast<std::size_t>(j1 - 1)]);
  const std::int64_t after = std::llabs(std::int64_t{mils[static_cast<std::size_t>(j2 - 1)]} - mti);
  return before <= after ? j1 : j2;
}

}  // namespace

void extension_on_grid(Run& run, std::size_t k) {
  Input& in = run.in[k];
  const Input& ref = run.in[static_cast<std::size_t>(run.iref - 1)];
  const std::vector<std::int32_t> grid = milliseconds(ref.datiso, run.nbpint);
  const std::vector<std::int32_t> mils = milliseconds(in.datiso, in.nbloc);
  lib_alitime::BracketSearch search(mils);
  zsf::data_array<std::string> status;
  zsf::data_array<float> phase;
  if (!status.allocate(run.nbpint) || !phase.allocate(run.nbpint)) throw std::bad_alloc();
  for (std::int64_t i = 1; i <= run.nbpint; ++i) {
    const std::int64_t j = nearest(search, mils, grid[static_cast<std::size_t>(i - 1)]);
    status(i) = std::as_const(in.status)(j);
    phase(i) = in.phase(j);
  }
  std::swap(in.status, status);
  std::swap(in.phase, phase);
}

}  // namespace sync_quad_series
