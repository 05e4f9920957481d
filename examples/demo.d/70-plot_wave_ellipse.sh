#!/bin/sh
# plot_wave_ellipse draws the sample polarisation result file (a wave rising
# from 2 to 8 Hz over a weak background, see make_ellipso_sample) as six
# colour panels over its four hours; cells whose power lies below 10^-4 are
# white in the five angle panels. The page is written beside its input, so
# the sample is copied here first.
set -e
. "$EXAMPLES/demo_lib.sh"
cp "$EXAMPLES/ellipso_sample.resu" .
run_logged plot_wave_ellipse.log plot_wave_ellipse <<EOF2
ellipso_sample.resu
2001-02-15T10:00:00Z 2001-02-15T13:57:36Z
-4
0 0
-7 -1
EOF2
report_ps plot_wave_ellipse ellipso_sample.ps plot_wave_ellipse.log
