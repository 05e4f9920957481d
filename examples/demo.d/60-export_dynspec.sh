#!/bin/sh
# The CEF header part of a spectrogram file. The chain starts from a GEOS
# waveform sample of 4096 lines (the generator of examples/s300_sample.zsf,
# made longer for windows of 1024 samples): s300_unfold calibrates it,
# dynspec_make turns it into spectra of 1024 samples advancing by 512, and
# export_dynspec writes the CEF header part. The CEF file's name is picked up
# as a calling shell does: the line after "cef name for calling shell :".
set -e
"$BIN/make_s300_sample" ulf_long.zsf 4096 > make_s300_sample.log
"$BIN/s300_unfold" > ulf_cal.log <<EOF2
ulf_long.zsf
ulf_cal.zsf
0.3
0.1
0.2, 0.
7
512
4
trapezium
EOF2
"$BIN/dynspec_make" > ulf_spec.log <<EOF2
ulf_cal.zsf
ulf_spec.zsf
1024
512
trapezium
EOF2
"$BIN/export_dynspec" > export_dynspec.log <<EOF2
ulf_spec.zsf
EOF2
name=$(awk 'found { print; exit } /cef name for calling shell :/ { found = 1 }' export_dynspec.log)
echo "CEF header part: $name"
grep -e "FILE_NAME" -e "INCLUDE=" "$name"
