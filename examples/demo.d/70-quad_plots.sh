#!/bin/sh
# plot_quad_gradients and plot_formation read fixed file names in the working
# directory: the step copies the sample result files there (made by
# make_quad_samples: four spacecraft on a tetrahedron in a field of constant
# gradient), draws the whole gradient file on its two pages and the
# formation on its page.
set -e
. "$EXAMPLES/demo_lib.sh"
cp "$EXAMPLES/solve_quad_gradients.resu" "$EXAMPLES/get_data_FORMEXA.resu" .
printf '0\n0\n' | run_logged plot_quad_gradients.log plot_quad_gradients
report_ps plot_quad_gradients quad_field_orbits.ps plot_quad_gradients.log
report_ps plot_quad_gradients plot_quad_gradients.ps plot_quad_gradients.log
run_logged plot_formation.log plot_formation < /dev/null
report_ps plot_formation FORMEXA.ps plot_formation.log
