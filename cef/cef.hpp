// The CEF library: everything a program needs.
#pragma once
#include "cef/lib_rw_cef.hpp"
