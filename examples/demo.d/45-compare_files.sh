#!/bin/sh
# compare_files forms the difference of two files on one time base and
# prints its statistics (see compare_files.log): two aligned outputs of
# sync_quad_series when the demo has made them, else the sample calibrated
# at levels 5 and 4 (the difference is then the DC field).
set -e
. "$EXAMPLES/demo_lib.sh"
set --
for aligned in ./*_ali.zsf; do
  if [ -f "$aligned" ] && [ $# -lt 2 ]; then set -- "$@" "$aligned"; fi
done
if [ $# -lt 2 ]; then
  for level in 4 5; do
    run_logged "s300_level$level.log" s300_unfold <<EOF2
$EXAMPLES/s300_sample.zsf
s300_level$level.zsf
0.3
0.1
0.2, 0.
$level
512
4
trapezium
EOF2
    report_zsf s300_unfold "s300_level$level.zsf" "s300_level$level.log"
  done
  set -- s300_level5.zsf s300_level4.zsf
fi
printf '%s\n' "$1" "$2" | run_logged compare_files.log compare_files
report_zsf compare_files compare_files.zsf compare_files.log
