#include "programs/plot_orbit/tests/orbit_fixtures.hpp"
namespace {
TEST(Placeholder, Nothing) {}
}
