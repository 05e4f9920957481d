#!/bin/sh
# plot_mean_psd sums the spectra of the dynspec_make step over the whole file
# and draws them against a linear and a logarithmic frequency axis, once as
# the X, Y, Z components and once with X and Y turned into left- and
# right-hand circular components. The page is named after its input, so the
# second run reads a copy in psd_LR/. With Ghostscript installed each page is
# also rendered as a PNG.
set -e
[ -f spectrogram.zsf ] || { echo "no spectrogram.zsf from the dynspec_make step: nothing to plot"; exit 0; }
plot() {
  in=$1
  xy=$2
  status=0
  "$BIN/plot_mean_psd" > "plot_mean_psd_$xy.log" 2>&1 <<EOF2 || status=$?
$in
0
0
0 0
0 0
$xy
EOF2
  grep -e "^ N=" -e "Close PostScript file" -e "^ plot_mean_psd.exe" "plot_mean_psd_$xy.log"
  [ "$status" -eq 0 ] || return "$status"
  ps=$(dirname "$in")/$(basename "$in" .zsf)_ave_spe.ps
  if command -v gs >/dev/null 2>&1; then
    gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r60 -sOutputFile="spectrogram_ave_spe_$xy.png" "$ps"
    echo "spectrogram_ave_spe_$xy.png"
  else
    echo "gs (ghostscript) not installed: no PNG of $ps"
  fi
}
plot spectrogram.zsf XY
mkdir -p psd_LR
cp spectrogram.zsf psd_LR/spectrogram.zsf
plot psd_LR/spectrogram.zsf LR
exit 0
