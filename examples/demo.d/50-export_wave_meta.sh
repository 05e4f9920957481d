#!/bin/sh
# export_wave_meta writes the CEF header include files of the ZORVA-SC
# waveform dataset of the four Cluster spacecraft into the working directory.
set -e
"$BIN/export_wave_meta"
ls C?_CH_ZRV_DWF_NBR.ceh
