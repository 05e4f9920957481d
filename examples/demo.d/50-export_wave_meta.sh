#!/bin/sh
# export_wave_meta writes the CEF header include files of the ZORVA-SC
# waveform dataset of the four Cluster spacecraft into the working directory.
set -e
. "$EXAMPLES/demo_lib.sh"
run_logged export_wave_meta.log export_wave_meta < /dev/null
for c in 1 2 3 4; do
  report_cef export_wave_meta "C${c}_CH_ZRV_DWF_NBR.ceh" export_wave_meta.log
done
