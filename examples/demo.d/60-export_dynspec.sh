#!/bin/sh
# The CEF header part of a spectrogram file: dynspec_make turns the simulated
# ULF wave of the synth_waves step into spectra of 1024 samples advancing by
# 512, and export_dynspec writes the CEF header part for them. The CEF file's
# name is picked up as a calling shell does: the line after
# "cef name for calling shell :".
set -e
. "$EXAMPLES/demo_lib.sh"
run_logged ulf_spectra.log dynspec_make <<EOF2
VIV2_simulated_ULF_data.zsf
ulf_spectra.zsf
1024
512
trapezium
EOF2
report_zsf dynspec_make ulf_spectra.zsf ulf_spectra.log
echo ulf_spectra.zsf | run_logged export_dynspec.log export_dynspec
name=$(awk 'found { print; exit } /cef name for calling shell :/ { found = 1 }' export_dynspec.log)
report_cef export_dynspec "$name" export_dynspec.log
