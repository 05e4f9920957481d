// The ZSF data file library: everything a program needs.
#pragma once
#include "zsf/data_def.hpp"
#include "zsf/lib_rw_zsf.hpp"
#include "zsf/param_def.hpp"
#include "zsf/path_utils.hpp"
#include "zsf/reset_state.hpp"
#include "zsf/string_functions.hpp"
