// The shared layer of the plotters: dialogue rules, time window, VecTime
// loader, positions and spherical components, page texts and names, six-panel
// page, the overlay plotters' common steps, the header scan of a VecTime file,
// and the spectrogram plotters' header test, spin rule and frequency bins.
#pragma once
#include "programs/plot_common/answers.hpp"
#include "programs/plot_common/frequency_bin.hpp"
#include "programs/plot_common/overlay.hpp"
#include "programs/plot_common/page_name.hpp"
#include "programs/plot_common/page_texts.hpp"
#include "programs/plot_common/positions.hpp"
#include "programs/plot_common/records.hpp"
#include "programs/plot_common/six_panels.hpp"
#include "programs/plot_common/spectrogram_header.hpp"
#include "programs/plot_common/spin_rule.hpp"
#include "programs/plot_common/vt_header.hpp"
#include "programs/plot_common/window.hpp"
