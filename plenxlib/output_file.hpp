// The life cycle of the PostScript file at the library level: open (with the
// page and figure defaults), page change, close with the run report.
#pragma once
#include <cstdint>
#include <string_view>

namespace plenx {

void dopegra_(std::int32_t ifc, std::string_view psfile);
void dpagnew_();
void dclogra_();

}  // namespace plenx
