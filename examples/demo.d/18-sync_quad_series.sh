#!/bin/sh
# extract_window cuts four windows out of the simulated DC field of step 15,
# each starting three seconds after the one before, as if four spacecraft
# had recorded it; each window's header is joined with its data.tmp.
# sync_quad_series puts the four on the time base of the last to start and
# writes mag_c1_ali.zsf to mag_c4_ali.zsf (step 45 compares two of them:
# one field on one time base, so their difference is zero);
# inspect_file reads one back.
set -e
for k in 1 2 3 4; do
  s=$((3 * (k - 1)))
  printf '%s\n' VIV2_simulated_MAG_data.zsf "mag_c$k.hdr" \
    "2020-02-05T15:30:0$s.000000Z" "2020-02-05T16:00:0$s.000000Z" | "$BIN/extract_window" > "extract_c$k.log"
  cat "mag_c$k.hdr" data.tmp > "mag_c$k.zsf"
done
printf '%s\n' mag_c1.zsf mag_c2.zsf mag_c3.zsf mag_c4.zsf | "$BIN/sync_quad_series" > sync_quad_series.log
grep -e "satellite de reference" -e "nbp pris pour" -e "NORMAL TERMINATION" sync_quad_series.log
echo mag_c1_ali.zsf | "$BIN/inspect_file" > inspect_c1_ali.log
grep -e "data_index(fin)" -e "NORMAL TERMINATION" inspect_c1_ali.log
