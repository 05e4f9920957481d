// Writers of texts and numbers built on the page text routine: a text at a
// figure point, a number, a text followed by a number, on the page or at a
// figure point. Formats are one-item format texts such as "(f6.2)".
#pragma once
#include <cstdint>
#include <string_view>

namespace plenx {

void pfigcha_(float orix, float oriy, int32_t ipos, float sizx, float sizy, float angle,
              std::string_view chast);
void ppagval_(float orix, float oriy, int32_t ipos, float sizx, float sizy, float angle, float value,
              std::string_view format);
void ppagtav_(float orix, float oriy, int32_t ipos, float sizx, float sizy, float angle,
              std::string_view tex, float val, std::string_view format);
void pfigval_(float orix, float oriy, int32_t ipos, float sizx, float sizy, float angle, float value,
              std::string_view format);
// Point and sizes in figure units; the sizes become cm through the scales.
void pfigtav_(float orix, float oriy, int32_t ipos, float sizx, float sizy, float angle,
              std::string_view tex, float val, std::string_view format);

}  // namespace plenx
