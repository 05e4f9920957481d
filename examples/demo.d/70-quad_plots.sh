#!/bin/sh
# plot_quad_gradients and plot_formation read fixed file names in the working
# directory: the step copies the sample result files there (made by
# make_quad_samples: four spacecraft on a tetrahedron in a field of constant
# gradient), draws the whole gradient file on its two pages and the
# formation on its page, and renders each page as a PNG when Ghostscript is
# installed.
set -e
cp "$EXAMPLES/solve_quad_gradients.resu" "$EXAMPLES/get_data_FORMEXA.resu" .
png() {
  if command -v gs >/dev/null 2>&1; then
    gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r60 -sOutputFile="$1.png" "$1.ps"
    echo "$1.png"
  else
    echo "gs (ghostscript) not installed: no PNG of $1.ps"
  fi
}
status=0
"$BIN/plot_quad_gradients" > plot_quad_gradients.log 2>&1 <<EOF2 || status=$?
0
0
EOF2
grep -e "i1,i2,nbp,nbp_r=" -e "Close PostScript file" -e "^ plot_quad_gradients.exe" plot_quad_gradients.log
[ "$status" -eq 0 ] || exit "$status"
png quad_field_orbits
png plot_quad_gradients
"$BIN/plot_formation" > plot_formation.log 2>&1 < /dev/null || status=$?
grep -e "nrec=" -e "Close PostScript file" -e "^ plot_formation.exe" plot_formation.log
[ "$status" -eq 0 ] || exit "$status"
png FORMEXA
exit 0
