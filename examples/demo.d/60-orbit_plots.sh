#!/bin/sh
# The orbit plotters on the position samples: plot_orbit on spacecraft 1 in
# degrees and km (its plot lands beside its input, so the sample is copied
# here first), plot_pair_orbits on spacecraft 1 and 2, plot_quad_orbits on
# the four. With Ghostscript installed each page is rendered as a PNG.
set -e
cp "$EXAMPLES/orbit_c1_GSE_latlon.zsf" .
printf 'orbit_c1_GSE_latlon.zsf\n0\n0\n' | "$BIN/plot_orbit" > plot_orbit.log 2>&1
printf '%s\n%s\n0\n0\n' "$EXAMPLES/orbit_c1_GSE.zsf" "$EXAMPLES/orbit_c2_GSE.zsf" \
  | "$BIN/plot_pair_orbits" > plot_pair_orbits.log 2>&1
printf '%s\n%s\n%s\n%s\n0\n0\n' "$EXAMPLES/orbit_c1_GSE.zsf" "$EXAMPLES/orbit_c2_GSE.zsf" \
  "$EXAMPLES/orbit_c3_GSE.zsf" "$EXAMPLES/orbit_c4_GSE.zsf" | "$BIN/plot_quad_orbits" > plot_quad_orbits.log 2>&1
for log in plot_orbit.log plot_pair_orbits.log plot_quad_orbits.log; do
  grep -e "Opening PostScript file" -e "^ plot_.*NORMAL TERMINATION" "$log"
done
if command -v gs >/dev/null 2>&1; then
  for ps in orbit_c1_GSE_latlon.ps CLU_AUX_CLU_AUX_20200205_3D.ps CLU_AUX_POS_GSE_20200205_3D_4sat.ps; do
    gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r100 -o "${ps%.ps}.png" "$ps"
    echo "rendered ${ps%.ps}.png"
  done
else
  echo "gs (ghostscript) not installed: no PNG rendering"
fi
