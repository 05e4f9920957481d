#include <gtest/gtest.h>
TEST(PlotWaveforms, Placeholder) {}
