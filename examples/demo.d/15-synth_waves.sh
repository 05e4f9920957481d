#!/bin/sh
# synth_waves writes its three simulated files (ULF wave, DC field, orbit
# positions) into the demo's directory, where later steps find them;
# inspect_file then reads the positions back (log inspect_POS.log).
set -e
. "$EXAMPLES/demo_lib.sh"
for kind in ULF MAG POS; do
  echo "$kind" | run_logged "synth_waves_$kind.log" synth_waves
  report_zsf synth_waves "VIV2_simulated_${kind}_data.zsf" "synth_waves_$kind.log"
done
echo VIV2_simulated_POS_data.zsf | run_logged inspect_POS.log inspect_file
