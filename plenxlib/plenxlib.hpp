// The PostScript graphics library: one include for every topic.
#pragma once
#include "plenxlib/state.hpp"
