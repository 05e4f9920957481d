#!/bin/sh
# plot_waveforms draws the calibrated waveform of the s300_unfold step (and,
# when the synth_waves step made it, the simulated ULF wave) as six stacked
# panels over the whole file.
set -e
. "$EXAMPLES/demo_lib.sh"
plot() {
  name=$(basename "$1" .zsf)
  printf '%s\n0\n0\n' "$1" | run_logged "plot_waveforms_$name.log" plot_waveforms
  report_ps plot_waveforms "$name.ps" "plot_waveforms_$name.log"
}
plot s300_cal.zsf
if [ -f VIV2_simulated_ULF_data.zsf ]; then
  plot VIV2_simulated_ULF_data.zsf
fi
