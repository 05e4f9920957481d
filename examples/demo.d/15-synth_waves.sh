#!/bin/sh
# synth_waves writes its three simulated files (ULF wave, DC field, orbit
# positions) into the demo's directory, where later steps find them;
# inspect_file then reads the positions back.
set -e
for kind in ULF MAG POS; do
  echo "$kind" | "$BIN/synth_waves" > "synth_waves_$kind.log"
  grep -e "nbp=" -e "revolution time" -e "NORMAL TERMINATION" "synth_waves_$kind.log"
done
echo VIV2_simulated_POS_data.zsf | "$BIN/inspect_file" > inspect_POS.log
grep -e "data_index(fin)" -e "NORMAL TERMINATION" inspect_POS.log
