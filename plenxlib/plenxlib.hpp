// The PostScript graphics library: one include for every topic.
#pragma once
#include "plenxlib/clock.hpp"
#include "plenxlib/colour_maps.hpp"
#include "plenxlib/driver.hpp"
#include "plenxlib/encoding.hpp"
#include "plenxlib/fonts.hpp"
#include "plenxlib/line_attributes.hpp"
#include "plenxlib/messages.hpp"
#include "plenxlib/output_file.hpp"
#include "plenxlib/page_setup.hpp"
#include "plenxlib/pen.hpp"
#include "plenxlib/state.hpp"
#include "plenxlib/text.hpp"
