#!/bin/sh
# extract_window cuts half an hour out of the simulated DC field of step 15:
# the header goes into out.zsf, the data section into data.tmp; joined with
# cat they make window.zsf, which inspect_file reads back (log
# inspect_window.log).
set -e
. "$EXAMPLES/demo_lib.sh"
printf '%s\n' VIV2_simulated_MAG_data.zsf out.zsf \
  2020-02-05T15:30:00.000000Z 2020-02-05T16:00:00.000000Z | run_logged extract_window.log extract_window
cat out.zsf data.tmp > window.zsf
report_zsf extract_window window.zsf extract_window.log
echo window.zsf | run_logged inspect_window.log inspect_file
