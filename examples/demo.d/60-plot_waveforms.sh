#!/bin/sh
# plot_waveforms draws the calibrated waveform of the s300_unfold step (and,
# when the synth_waves step made it, the simulated ULF wave) as six stacked
# panels over the whole file; with Ghostscript installed each page is also
# rendered as a PNG.
set -e
plot() {
  in=$1
  name=$(basename "$in" .zsf)
  status=0
  "$BIN/plot_waveforms" > "plot_waveforms_$name.log" 2>&1 <<EOF2 || status=$?
$in
0
0
EOF2
  grep -e "nbvec=" -e "Close PostScript file" -e "^ plot_waveforms.exe" "plot_waveforms_$name.log"
  [ "$status" -eq 0 ] || return "$status"
  if command -v gs >/dev/null 2>&1; then
    gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r60 -sOutputFile="$name.png" "$name.ps"
    echo "$name.png"
  else
    echo "gs (ghostscript) not installed: no PNG of $name.ps"
  fi
}
plot s300_cal.zsf
[ -f VIV2_simulated_ULF_data.zsf ] && plot VIV2_simulated_ULF_data.zsf
exit 0
