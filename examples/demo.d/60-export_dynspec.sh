#!/bin/sh
# The CEF header part of a spectrogram file: dynspec_make turns the simulated
# ULF wave of the synth_waves step into spectra of 1024 samples advancing by
# 512, and export_dynspec writes the CEF header part for them. The CEF file's
# name is picked up as a calling shell does: the line after
# "cef name for calling shell :".
set -e
"$BIN/dynspec_make" > ulf_spectra.log <<EOF2
VIV2_simulated_ULF_data.zsf
ulf_spectra.zsf
1024
512
trapezium
EOF2
grep -e "Number of blocks effectively written" ulf_spectra.log
"$BIN/export_dynspec" > export_dynspec.log <<EOF2
ulf_spectra.zsf
EOF2
name=$(awk 'found { print; exit } /cef name for calling shell :/ { found = 1 }' export_dynspec.log)
echo "CEF header part: $name"
grep -e "FILE_NAME" -e "INCLUDE=" -e "/20" "$name"
