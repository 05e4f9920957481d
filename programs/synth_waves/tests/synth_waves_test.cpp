#include <gtest/gtest.h>
TEST(SynthWaves, Placeholder) {}
