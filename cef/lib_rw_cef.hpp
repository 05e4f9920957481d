// The CEF exchange-format library: records, keyword searches, header readers,
// include concatenation and data records, and header writers. Every routine
// works on a file the caller has opened on its unit (runtime/units.hpp),
// except the include concatenation, which opens its own; console lines go to
// standard output and fatal conditions stop the run (rt::stop_error, exit 1).
#pragma once
#include "cef/data_part.hpp"
#include "cef/header_readers.hpp"
#include "cef/header_writers.hpp"
#include "cef/keyword_search.hpp"
#include "cef/type_def_cef.hpp"
