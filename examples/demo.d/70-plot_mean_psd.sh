#!/bin/sh
# plot_mean_psd sums the spectra of the dynspec_make step over the whole file
# and draws them against a linear and a logarithmic frequency axis, once as
# the X, Y, Z components and once with X and Y turned into left- and
# right-hand circular components. The page is named after its input, so the
# second run reads a copy in psd_LR/; the PNGs are spectrogram_ave_spe_XY.png
# and spectrogram_ave_spe_LR.png.
set -e
. "$EXAMPLES/demo_lib.sh"
[ -f spectrogram.zsf ] || { demo_line plot_mean_psd "no spectrogram.zsf from the dynspec_make step: nothing to plot"; exit 0; }
plot() {
  printf '%s\n0\n0\n0 0\n0 0\n%s\n' "$1" "$2" | run_logged "plot_mean_psd_$2.log" plot_mean_psd
  ps=$(basename "$1" .zsf)_ave_spe.ps
  case $1 in */*) ps=$(dirname "$1")/$ps ;; esac
  report_ps plot_mean_psd "$ps" "plot_mean_psd_$2.log" "spectrogram_ave_spe_$2"
}
plot spectrogram.zsf XY
mkdir -p psd_LR
cp spectrogram.zsf psd_LR/spectrogram.zsf
plot psd_LR/spectrogram.zsf LR
