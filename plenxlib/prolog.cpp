/*
 * Writes the opening text of a PostScript file through the shared output buffer, in the order an
 * interpreter needs it. The structured comments come first, then a history made of comments, then
 * the prolog that builds re-encoded fonts, and last the procedures that the drawing lines call.
 * write_header leaves the setup section open so that the sheet-size lines can follow, and
 * write_setup_end closes it.
 */
#include "plenxlib/prolog.hpp"

#include <string>

#include "plenxlib/encoding.hpp"
#include "plenxlib/ps_output.hpp"

namespace plenx::detail {
namespace {

// The version in four columns.
constexpr std::string_view version4 = " 9.7";

void lines(std::initializer_list<std::string_view> list) {
  for (std::string_view l : list) ps_line(l);
}

// "%!" must be the first text of the file, since it marks the file as PostScript. The bounding box
// and page count are announced as "(atend)" because they are not known until the pages are drawn.
// write_media has to append through the same buffer, or its lines would land out of place.
void write_comments(std::string_view date, void (*write_media)()) {
  ps_line("%!PS-Adobe-2.0");
  ps_line("%%Creator: PLENXLIB V 9.7, graphics library of the zorva suite");
  ps_line(std::string("%%CreationDate: ").append(date));
  ps_line("%%Title: Graphics produced by PlenxLib");
  ps_line("%%BoundingBox: (atend)");
  ps_line("%%Copyright: the zorva suite project");
  ps_line(std::string("%%Version: PLENXLIB V").append(version4));
  ps_line("%%For: zorva suite");
  write_media();
  ps_line("%%PageOrder: Ascend");
  ps_line("%%Pages: (atend)");
  ps_line("%%Owner: the zorva suite project");
  lines({"%%EndComments", "", "%%BeginDefaults", "%%PageOrientation: Portrait", "%%PageMedia: A4",
         "%%EndDefaults", ""});
}

// Each line here starts with a percent sign; without it an interpreter would run the text as code.
void write_history() {
  const std::string rule = "% " + std::string(57, '-');
  ps_line(rule);
  ps_line(std::string("% PostScript file created by PLENXLIB V").append(version4).append(" software"));
  ps_line("% Copyright the zorva suite project.");
  ps_line("% This file may be printed, copied and distributed freely.");
  lines({
      "%",
      "% PLENXLIB versions",
      "% ------------------",
      "%",
      "% V1.0  pages, pen moves and lines                       Jan. 1990",
      "% V2.0  figures in user coordinates, linear axes         Jun. 1991",
      "% V3.0  fonts with the extended character set            Mar. 1993",
      "% V4.0  logarithmic axes and number formats              Oct. 1994",
      "% V5.0  colours by name and by red, green, blue          May  1996",
      "% V6.0  texts optimised with MTS and MTRS, inclined      Nov. 1998",
      "%       texts, pen points snapped to device pixels",
      "% V7.0  colour maps and images                           Feb. 2001",
      "% V8.0  time axes, landscape pages                       Sep. 2004",
      "% V9.0  bitmap pictures, page frames                     Apr. 2009",
      "% V9.7  bounding boxes at the end of each page           Feb. 2020",
      "%",
  });
  ps_line(rule);
}

// Writes the names as PostScript literals: the slash makes the interpreter push a name on its
// stack instead of executing it. Each field is padded or cut to 16 columns, so five make an
// 80-column line and a name may have at most 15 characters.
void write_encoding_table() {
  const auto& names = carspe();
  std::string line;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string field = "/";
    field += names[i];
    field.resize(16, ' ');
    line += field;
    if (i % 5 == 4) {
      ps_line(line);
      line.clear();
    }
  }
}

// The order matters because the parts hand data over on the interpreter's stack. First NewCodes
// gets codes 0 to 127 from StandardEncoding; then the table pushes its names, and nothing may come
// between that would disturb them before astore collects them.
void write_prolog() {
  lines({" ", "%%BeginProlog", " ", "%%BeginResource: new fonts for extra ascii characters (128-255)",
         "%                serial Anselm_sdfont", "% resource of the zorva suite, PLENXLIB V 9.7", " ",
         "%NewCodes ", "/NewCodes 256 array def ", "NewCodes 0 ", "StandardEncoding ", "0 128 getinterval ",
         "putinterval ", " "});
  write_encoding_table();
  // getinterval gives a view into NewCodes, so astore fills codes 128 to 255 of the array itself.
  // CopyDictionary leaves out FID, which definefont must supply for the new font. Recode strips
  // the prefix to find the base font: (Anselm_Courier) loads Courier, swaps its Encoding and
  // registers the copy as Anselm_Courier. A name without the prefix, such as (Symbol), is just
  // dropped from the stack and keeps its own encoding. RecodeFont skips a font that FontDirectory
  // already holds.
  lines({" ",
         "NewCodes 128 128 getinterval astore pop ",
         " ",
         "%CopyDictionary ",
         "/CopyDictionary { ",
         "   dup maxlength dict ",
         "   /NF exch def ",
         "   {1 index /FID ne ",
         "       {NF 3 1 roll put} ",
         "       {pop pop} ",
         "    ifelse ",
         "    } forall ",
         "    NF ",
         "} def ",
         " ",
         "%recode a font with new encoding vector ",
         "/Recode { ",
         "    dup cvn /NewName exch def ",
         "    (Anselm_) anchorsearch ",
         "        {pop ",
         "        findfont CopyDictionary ",
         "        dup /Encoding NewCodes put ",
         "        NewName exch definefont ",
         "    } if ",
         "    pop ",
         "} def ",
         " ",
         "%RecodeFont - create newly recoded font ",
         "/RecodeFont { ",
         "    dup FontDirectory exch known ",
         "        {pop} ",
         "        {Recode} ",
         "    ifelse ",
         "} def ",
         " ",
         "%NewFont ready to use ",
         "  (Anselm_Courier) RecodeFont",
         "  (Anselm_Courier-Bold) RecodeFont",
         "% (Anselm_Courier-Oblique) RecodeFont",
         "% (Anselm_Courier-BoldOblique) RecodeFont",
         "  (Anselm_Times-Roman) RecodeFont",
         "  (Anselm_Times-Bold) RecodeFont",
         "  (Anselm_Times-Italic) RecodeFont",
         "  (Anselm_Times-BoldItalic) RecodeFont",
         "  (Anselm_Helvetica) RecodeFont",
         "  (Anselm_Helvetica-Bold) RecodeFont",
         "  (Anselm_Helvetica-Oblique) RecodeFont",
         "  (Anselm_Helvetica-BoldOblique) RecodeFont",
         "  (Symbol) RecodeFont",
         " ",
         "%%EndResource - 11 new ascii extended font ready to use ",
         " ",
         "%%EndProlog"});
}

// The procedures fix the operand order for the code that writes texts and points. MTRS needs, from
// the bottom of the stack, a closing angle, the text, an opening angle, x and y; with -30 at the
// bottom and 30 above the text, the last rotate turns the axes back. STP leaves x and y on the
// stack for the moveto or lineto behind it. It rounds in device space and adds a quarter pixel, so
// 10.6 becomes 11.25 before the way back to user units.
void write_setup_start() {
  ps_line("% " + std::string(47, '-'));
  lines({" ",
         "%%BeginSetup",
         " ",
         "% PSCM: conv. cm. en unite PS ",
         " /PSCM {gsave 28.3465 28.3465 scale grestore} def",
         " ",
         "% MTS: moveto and show ",
         "% optimisation pour ecriture de texte, nov. 1998",
         " /MTS {moveto show} bind def",
         " ",
         "% MTRS: moveto rotate and show ",
         "% ecriture de texte incline, nov. 1998",
         " /MTRS {moveto rotate show rotate} bind def",
         " ",
         "% STP=SnapToPixel fit vers le pixel le + proche ",
         " /STP {",
         "       transform",
         "       round .25 add",
         "       exch",
         "       round .25 add",
         "       exch",
         "       itransform",
         "     } bind def",
         " "});
}

}  // namespace

void write_header(std::string_view date, void (*write_media)()) {
  write_comments(date, write_media);
  write_history();
  write_prolog();
  write_setup_start();
}

void write_setup_end() {
  ps_line("%%EndSetup");
  ps_line("% " + std::string(47, '-'));
}

}  // namespace plenx::detail
