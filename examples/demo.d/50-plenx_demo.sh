#!/bin/sh
# The graphics demo draws its pages into plenx_demo.ps; with Ghostscript
# installed each page is also rendered as plenx_demo-<page>.png.
set -e
"$BIN/plenx_demo" > plenx_demo.log
grep -e "Opening PostScript file" -e "nb pages" plenx_demo.log
if command -v gs >/dev/null 2>&1; then
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r100 -o plenx_demo-%d.png plenx_demo.ps
  ls plenx_demo-*.png
else
  echo "gs (ghostscript) not installed: no PNG rendering"
fi
