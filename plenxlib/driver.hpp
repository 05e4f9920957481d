// The PostScript driver: the only routines that write the plot file. Open
// with its header, prolog and setup; page change; sheet size; close with the
// trailers; comment records; bounding boxes; points and their number fields.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace plenx {

// The library version, as the file and the console show it.
constexpr float library_version = 9.7f;
constexpr std::string_view version_text = "9.7";
// Points per centimetre.
constexpr float points_per_cm = 28.346457f;

void sdr_dopegra(std::int32_t ifcps, std::string_view psfile);
void sdr_dpagnew(std::int32_t& nupa);
void sdr_dpagsiz(float spax, float spay, float smax, float smay);
void sdr_dclogra();
void sdr_wfilcom(std::string_view com);
void sdr_updbbox();
void sdr_tcmiups(float pox, float poy, float& opsx, float& opsy);
// Formats of a coordinate pair: "F4.2" to "F8.2" by magnitude; values beyond
// +-9999.9 are replaced by those limits (a NaN by 0).
void ucomfor_(float& xups, float& yups, std::string& fx, std::string& fy);

}  // namespace plenx
