// The shared layer of the plotters: dialogue rules, time window, VecTime
// loader, positions and spherical components, page texts, six-panel page,
// the overlay plotters' common steps and the header scan of a VecTime file.
#pragma once
#include "programs/plot_common/answers.hpp"
#include "programs/plot_common/overlay.hpp"
#include "programs/plot_common/page_name.hpp"
#include "programs/plot_common/page_texts.hpp"
#include "programs/plot_common/positions.hpp"
#include "programs/plot_common/records.hpp"
#include "programs/plot_common/six_panels.hpp"
#include "programs/plot_common/vt_header.hpp"
#include "programs/plot_common/window.hpp"
