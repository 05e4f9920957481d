// The library's information banner: title, version, history and notes.
#include <string>
#include <vector>

#include "kavumlib/kavumlib.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/list_output.hpp"

namespace kavum {
namespace {

// Builds the library's banner from fixed text blocks and writes it out line by line.
// print_kavum_info sets the order: the title with version number and date, the origin, the
// history, a rights notice, the references and the notes, split by separators and closed by the
// frame it opened with. The version number and date are fetched at run time, whereas the block
// texts are literals kept here, so a new release means updating both.
const std::string blank = " ";
// This is the same width that history() fits its lines to; change the two together.
const std::string frame(53, '*');
// The rule fills columns 16 to 34.
const std::string separator = std::string(15, ' ') + std::string(19, '_');

std::vector<std::string> origin_block() {
  return {" This library was first developed with the support of",
          blank,
          " the sponsoring space agency of the mission",
          blank,
          " within the preparatory study of the wave",
          " experiments on board the magnetospheric",
          " spacecraft of the mission",
          blank,
          " by the library's author and team, November 1992"};
}

std::vector<std::string> history() {
  const std::vector<std::string> lines = {
      " version 1.0, November 1992",
      " version 1.1, July     1993",
      " version 1.2, January  1995",
      " version 1.3, July     2000 (Jul. day 2000/sun dir)",
      " version 1.4, June     2001 (for automatic docum.)",
      " version 1.5, December 2001 (add cp_sunrise_sunset",
      " version 1.6, Juin     2002 (upgrade IGRF -> 2005)",
      " version 1.7, December 2002 (for the data centre)",
      " version 1.8, November 2003 (add t_sr2_to_sr)",
      " version 1.9, March    2004 (same names as C version)",
      " version 2.0, November 2006 (Update  IGRF -> 2010)",
      " version 2.1, November 2006 (Update  IGRF -> 2015)",
      " version 2.2, December 2011 (cp_sunrise_sunset polar)",
      " version 3.0, May      2017 (IGRF->table geomag. pole",
      "                     -> 2020 +some other coord. sys.)",
      " version 3.1, January  2019 (compatibility with V2.2)",
      " version 3.2, February 2020 (add trans. Euler angles)"};
  // Fitting brings the entries to one width: the version 1.0 line has 27 characters and gains 26
  // blanks. The 2.2, 3.0 and 3.2 lines already use all 53, so longer text would be cut and has to
  // continue in a further entry, as version 3.0 does.
  std::vector<std::string> padded;
  for (const std::string& l : lines) padded.push_back(rt::fit(l, 53));
  return padded;
}

std::vector<std::string> references_block() {
  return {" Reference documents:",
          blank,
          " Coordinates Transformation Library KAVUMLIB:",
          " user's guide and reference of the routines",
          " document KAV-UG-0001",
          " by the library's author, February 2020",
          blank,
          " The library is available from the mission data centre",
          blank,
          " Geophysical coordinate systems and the",
          " transformations between them",
          " by the library's author, version 3.2, February 2020",
          " technical report KAV-TR-0002"};
}

// Unlike the history, these lines are not fitted to a width, so the blanks at the end of some
// literals are handed on as written.
std::vector<std::string> notes() {
  return {" The present version 3.0 contains new transformations",
          " (TPN, MVA), and the cp_sunrise_sunset sub. allowing ",
          " computation of sunrise and sunset anywhere on Earth,",
          " including polar zones.          ",
          blank,
          " The determination of the dipole axis direction",
          " has been replaced by a table available from years",
          " 1900 to 2020, in order to have an easy way to code ",
          " maintenance in the coming years.",
          blank,
          " Operations on matrix (somme, product, inversion, ",
          " computation of eigen vectors, diagonalization...)",
          " required for Minimum Variance Analysis coordinates",
          " have been added with prefix \"mat_\".",
          blank,
          " The previous and temporary V3.1 is the same as 3.0 ",
          " but is compatible with V2.2 version concerning ",
          " subroutine name (ex: tmaggsm -> t_mag_to_gsm) ",
          blank,
          " The present V3.2 version contains transformations ",
          " with Euler angles and their interpolation. ",
          blank,
          " The library also exists in other programming",
          " languages, with the same routine names."};
}

// Makes one rt::put call per element, so a spacer line has to be an element of its own, which is
// what blank is for.
void put_all(const std::vector<std::string>& lines) {
  for (const std::string& l : lines) rt::put(l);
}

}  // namespace

void print_kavum_info() {
  float vernum = 0;
  // May start empty because g_kavum_version_number sets 14 characters itself, unlike the routines
  // that fill a text to its current size.
  std::string verdat;
  g_kavum_version_number(vernum, verdat);
  // Must follow the version call, since the heading is put together from both of its results.
  put_all({blank, frame, blank, "    Coordinates Transformation Library  KAVUMLIB", blank,
           "        Revised Version " + rt::fmt::edit_f(vernum, 4, 1) + " - " + rt::fit(verdat, 14),
           blank, separator, blank});
  put_all(origin_block());
  put_all({separator, blank});
  put_all(history());
  // The history block ends without a separator, so this call supplies the spacing, the rights
  // notice and the separator that comes before the references.
  put_all({blank, blank, " The rights to this library are held by its author",
           " and by the bodies that supported its development.", separator, blank});
  put_all(references_block());
  put_all({separator, blank});
  put_all(notes());
  put_all({blank, frame, blank});
}

void plibinf() { print_kavum_info(); }

}  // namespace kavum
