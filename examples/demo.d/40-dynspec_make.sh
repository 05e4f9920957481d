#!/bin/sh
# dynspec_make turns the calibrated waveform of the s300_unfold step into a
# spectrogram file: windows of 256 samples advancing by 128, trapezium
# weighting. Without that file it takes the real-valued VecTime sample.
set -e
in=s300_cal.zsf
[ -f "$in" ] || in=$EXAMPLES/sample_vectime_real.zsf
status=0
"$BIN/dynspec_make" > dynspec_make.log <<EOF2 || status=$?
$in
spectrogram.zsf
256
128
trapezium
EOF2
grep -e "Number of blocks" -e "NORMAL TERMINATION" -e "NO DATA" dynspec_make.log
exit $status
