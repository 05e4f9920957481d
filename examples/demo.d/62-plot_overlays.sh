#!/bin/sh
# plot_pair_waveforms overlays the field samples of spacecraft 1 and 2, and
# plot_quad_waveforms those of all four, over their whole common span; the
# samples come from the sample generator.
set -e
. "$EXAMPLES/demo_lib.sh"
run_logged make_zsf_samples.log make_zsf_samples
demo_line make_zsf_samples "made sample_fgm_sc1.zsf to sample_fgm_sc4.zsf: $(zsf_value sample_fgm_sc1.zsf BLOCK_NUMBER) blocks each; log make_zsf_samples.log"
printf '%s\n' sample_fgm_sc1.zsf sample_fgm_sc2.zsf 0 0 | run_logged plot_pair_waveforms.log plot_pair_waveforms
report_ps plot_pair_waveforms CLU_FGM_CLU_FGM_20200205.ps plot_pair_waveforms.log
printf '%s\n' sample_fgm_sc1.zsf sample_fgm_sc2.zsf sample_fgm_sc3.zsf sample_fgm_sc4.zsf 0 0 \
  | run_logged plot_quad_waveforms.log plot_quad_waveforms
report_ps plot_quad_waveforms CLU_FGM_NOR_GSE_20200205_4sat.ps plot_quad_waveforms.log
