#!/bin/sh
# The orbit plotters on the position samples: plot_orbit on spacecraft 1 in
# degrees and km (its plot lands beside its input, so the sample is copied
# here first), plot_pair_orbits on spacecraft 1 and 2, plot_quad_orbits on
# the four.
set -e
. "$EXAMPLES/demo_lib.sh"
cp "$EXAMPLES/orbit_c1_GSE_latlon.zsf" .
printf 'orbit_c1_GSE_latlon.zsf\n0\n0\n' | run_logged plot_orbit.log plot_orbit
report_ps plot_orbit orbit_c1_GSE_latlon.ps plot_orbit.log
printf '%s\n%s\n0\n0\n' "$EXAMPLES/orbit_c1_GSE.zsf" "$EXAMPLES/orbit_c2_GSE.zsf" \
  | run_logged plot_pair_orbits.log plot_pair_orbits
report_ps plot_pair_orbits CLU_AUX_CLU_AUX_20200205_3D.ps plot_pair_orbits.log
printf '%s\n%s\n%s\n%s\n0\n0\n' "$EXAMPLES/orbit_c1_GSE.zsf" "$EXAMPLES/orbit_c2_GSE.zsf" \
  "$EXAMPLES/orbit_c3_GSE.zsf" "$EXAMPLES/orbit_c4_GSE.zsf" | run_logged plot_quad_orbits.log plot_quad_orbits
report_ps plot_quad_orbits CLU_AUX_POS_GSE_20200205_3D_4sat.ps plot_quad_orbits.log
