#!/bin/sh
# extract_window cuts half an hour out of the simulated DC field of step 15:
# the header goes into out.zsf, the data section into data.tmp; joined with
# cat they make window.zsf, which inspect_file reads back.
set -e
printf '%s\n' VIV2_simulated_MAG_data.zsf out.zsf \
  2020-02-05T15:30:00.000000Z 2020-02-05T16:00:00.000000Z | "$BIN/extract_window" > extract_window.log
grep -e "file to be reduced" -e "new block" -e "NORMAL TERMINATION" extract_window.log
cat out.zsf data.tmp > window.zsf
echo window.zsf | "$BIN/inspect_file" > inspect_window.log
grep -e "data_index(fin)" -e "NORMAL TERMINATION" inspect_window.log
