#!/bin/sh
# dynspec_make turns the calibrated waveform of the s300_unfold step into a
# spectrogram file: windows of 256 samples advancing by 128, trapezium
# weighting.
set -e
. "$EXAMPLES/demo_lib.sh"
run_logged dynspec_make.log dynspec_make <<EOF2
s300_cal.zsf
spectrogram.zsf
256
128
trapezium
EOF2
report_zsf dynspec_make spectrogram.zsf dynspec_make.log
