#!/bin/sh
# s300_unfold calibrates the sample GEOS/S300 telemetry file (integer counts)
# to level 7: field in nT in the despun SRV frame, DC field apart. The
# calibrated file s300_cal.zsf is the input of the dynspec_make step.
set -e
. "$EXAMPLES/demo_lib.sh"
run_logged s300_unfold.log s300_unfold <<EOF2
$EXAMPLES/s300_sample.zsf
s300_cal.zsf
0.3
0.1
0.2, 0.
7
512
4
trapezium
EOF2
report_zsf s300_unfold s300_cal.zsf s300_unfold.log
