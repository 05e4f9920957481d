#!/bin/sh
# plot_pair_waveforms overlays the field samples of spacecraft 1 and 2, and
# plot_quad_waveforms those of all four, over their whole common span; the
# samples come from the sample generator. With Ghostscript installed each
# page is also rendered as a PNG.
set -e
"$BIN/make_zsf_samples" > make_zsf_samples.log 2>&1
plot() {
  program=$1
  ps=$2
  shift 2
  status=0
  printf '%s\n' "$@" | "$BIN/$program" > "$program.log" 2>&1 || status=$?
  grep -e "nbvec=" -e "Close PostScript file" -e "NORMAL TERMINATION" -e "ERROR" "$program.log" | grep -v "^STOP"
  [ "$status" -eq 0 ] || return "$status"
  if command -v gs >/dev/null 2>&1; then
    png=$(basename "$ps" .ps).png
    gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r60 -sOutputFile="$png" "$ps"
    echo "$png"
  else
    echo "gs (ghostscript) not installed: no PNG of $ps"
  fi
}
plot plot_pair_waveforms CLU_FGM_CLU_FGM_20200205.ps sample_fgm_sc1.zsf sample_fgm_sc2.zsf 0 0
plot plot_quad_waveforms CLU_FGM_NOR_GSE_20200205_4sat.ps sample_fgm_sc1.zsf sample_fgm_sc2.zsf \
  sample_fgm_sc3.zsf sample_fgm_sc4.zsf 0 0
exit 0
