#!/bin/sh
# plot_wave_ellipse draws the sample polarisation result file (a wave rising
# from 2 to 8 Hz over a weak background, see make_ellipso_sample) as six
# colour panels over its four hours; cells whose power lies below 10^-4 are
# white in the five angle panels. The page is written beside its input, so
# the sample is copied here first; with Ghostscript installed the page is
# also rendered as a PNG.
set -e
cp "$EXAMPLES/ellipso_sample.resu" .
status=0
"$BIN/plot_wave_ellipse" > plot_wave_ellipse.log 2>&1 <<EOF2 || status=$?
ellipso_sample.resu
2001-02-15T10:00:00Z 2001-02-15T13:57:36Z
-4
0 0
-7 -1
EOF2
grep -e "nbseq, it1,it2,nbseqs=" -e "Close PostScript file" -e "^ plot_wave_ellipse.exe" plot_wave_ellipse.log
[ "$status" -eq 0 ] || exit "$status"
if command -v gs >/dev/null 2>&1; then
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r60 -sOutputFile=ellipso_sample.png ellipso_sample.ps
  echo ellipso_sample.png
else
  echo "gs (ghostscript) not installed: no PNG of ellipso_sample.ps"
fi
exit 0
