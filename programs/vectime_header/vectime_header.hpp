// The header of a written VecTime file of 3-component vectors: the parameter
// template the writing programs share, and the small setters they fill the
// rest with.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "zsf/zsf.hpp"

namespace vectime_header {

// A parameter text: `text` cut or blank-padded to the parameter length.
std::string par(std::string_view text);

// A description text of one line.
void set_single_line(zsf::text_block& text, std::int32_t& count, std::string_view line);

// The four standard description texts, from the mandatory parameters.
void set_descriptions();

// Resets the ZSF records and sets the template: creation date (now), class,
// format version, the ISO_TIME index without extension, FLT data in
// (3e15.6) as an xyz Cartesian 3x3 vector with fill value 1.e30, and the
// discipline and PI name. Returns the creation date (27 characters).
std::string set_vector_template();

}  // namespace vectime_header
