/*
 * Draws the levels of the current colour map as a one-row image, and supplies and applies
 * recommended limits for colour scales. Both bars take their cells from bar_codes, which reads the
 * shared colmap at the time of the call, so the wanted map must be installed first. The limits and
 * percentage that calseuil selects are meant as input to corrseuils, which fits computed limits to
 * them.
 */
#include "plenxlib/colour_bar.hpp"

#include <string>
#include <vector>

#include "plenxlib/image.hpp"
#include "plenxlib/image_detail.hpp"
#include "plenxlib/state.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/list_output.hpp"

namespace plenx {
namespace {

// One code per map level in the order the bar shows them.
std::vector<std::int32_t> bar_codes(std::int32_t isens) {
  // Keeps the count within 0..max_levels, so it can size the vector. With n = 22, a reversed bar
  // starts at level 22 (n + 1 - 1) and ends at level 1.
  const std::int32_t n = colmap.nbcolu < 0 ? 0 : (colmap.nbcolu > max_levels ? max_levels : colmap.nbcolu);
  std::vector<std::int32_t> codes(static_cast<std::size_t>(n));
  for (std::int32_t i = 1; i <= n; ++i)
    codes[static_cast<std::size_t>(i - 1)] = image_detail::map_level_code(isens < 1 ? i : n + 1 - i);
  return codes;
}

}  // namespace

void ppagcmah(float orix, float oriy, float sizx, float sizy, std::int32_t isens) {
  const std::vector<std::int32_t> codes = bar_codes(isens);
  // The image is n cells wide and one cell high, stretched over the whole rectangle.
  ppagima_(orix, oriy, -1, sizx, sizy, 0.0f, codes, static_cast<std::int32_t>(codes.size()), 1);
}

void ppagcmav(float orix, float oriy, float sizx, float sizy, std::int32_t isens) {
  const std::vector<std::int32_t> codes = bar_codes(isens);
  ppagima_(orix - sizx, oriy, -1, sizx, sizy, 90.0f, codes, static_cast<std::int32_t>(codes.size()),
           1);
}

namespace {

// The first characters of a text, blank-padded when it is shorter.
bool begins(std::string_view text, std::string_view word) {
  // Only the first word.size() characters count: "CLUSTER-2" matches "CLUSTER", while "CLUS" is
  // padded with blanks and does not.
  return rt::fit(text, word.size()) == word;
}

}  // namespace

void calseuil(std::string_view projet, std::string_view experi, std::string_view br, float& semin,
              float& semax, std::int32_t& ired) {
  // Defaults for combinations not listed below; each branch overrides only what differs.
  semin = -10.0f;
  semax = 3.0f;
  ired = 15;
  if (begins(projet, "CLUSTER")) {
    if (begins(experi, "ZORVA")) {
      if (begins(br, "HBR")) {
        semin = -9.7f;
        ired = 30;
      } else {
        semin = -6.45f;
      }
    } else if (begins(experi, "EFW")) {
      semin = -3.1f;
    } else if (begins(experi, "FGM")) {
      semin = -5.0f;
    }
  }
  if (begins(projet, "GEOS") || begins(projet, "DOVKER")) semin = -7.2f;
  rt::put("");
  rt::put("  Seuils recommandes suivant la manip:");
  rt::put("  pour la manip " + std::string(rt::trim_right(projet)) + "/" +
          std::string(rt::trim_right(experi)) + "/" + rt::fit(br, 3) +
          ": seuils min et    max = " + rt::fmt::edit_f(semin, 7, 2) + rt::fmt::edit_f(semax, 7, 2));
  rt::put("  et il faudrait forcer la mire sur le rouge de " + rt::fmt::edit_i(ired, 3) + " %");
}

// With limits -9.7 and 3 and ired 30, computed values -12 and 5 are first cut to -9.7 and 3; 30
// percent of the span 12.7 is 3.81, so the maximum ends at -0.81.
void corrseuils(float semin, float semax, std::int32_t ired, float& smi, float& sma) {
  if (smi < semin) smi = semin;
  if (sma > semax) sma = semax;
  sma = sma - static_cast<float>(ired) * (sma - smi) / 100.0f;
  // Needed again because a minimum above the maximum makes the span negative, and the step before
  // then raises sma.
  if (sma > semax) sma = semax;
  rt::put("");
  rt::print("Seuils min,  max cal. et corriges =", smi, sma);
}

}  // namespace plenx
