#!/bin/sh
# extract_window cuts four windows out of the simulated DC field of step 15,
# each starting three seconds after the one before, as if four spacecraft
# had recorded it; each window's header is joined with its data.tmp into
# mag_c1.zsf to mag_c4.zsf (logs extract_c1.log to extract_c4.log).
# sync_quad_series puts the four on the time base of the last to start and
# writes mag_c1_ali.zsf to mag_c4_ali.zsf (step 45 compares two of them:
# one field on one time base, so their difference is zero);
# inspect_file reads one back (log inspect_c1_ali.log).
set -e
. "$EXAMPLES/demo_lib.sh"
for k in 1 2 3 4; do
  s=$((3 * (k - 1)))
  printf '%s\n' VIV2_simulated_MAG_data.zsf "mag_c$k.hdr" \
    "2020-02-05T15:30:0$s.000000Z" "2020-02-05T16:00:0$s.000000Z" | run_logged "extract_c$k.log" extract_window
  cat "mag_c$k.hdr" data.tmp > "mag_c$k.zsf"
done
printf '%s\n' mag_c1.zsf mag_c2.zsf mag_c3.zsf mag_c4.zsf | run_logged sync_quad_series.log sync_quad_series
for k in 1 2 3 4; do
  report_zsf sync_quad_series "mag_c${k}_ali.zsf" sync_quad_series.log
done
echo mag_c1_ali.zsf | run_logged inspect_c1_ali.log inspect_file
