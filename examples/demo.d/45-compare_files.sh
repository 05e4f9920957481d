#!/bin/sh
# compare_files forms the difference of two files on one time base and
# prints its statistics: two aligned outputs of sync_quad_series when the
# demo has made them, else the sample calibrated at levels 5 and 4 (the
# difference is then the DC field).
set -e
set -- $(ls ./*_ali.zsf 2>/dev/null | head -n 2)
if [ $# -lt 2 ]; then
  for level in 4 5; do
    "$BIN/s300_unfold" > "s300_level$level.log" <<EOF2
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
  done
  set -- s300_level5.zsf s300_level4.zsf
fi
printf '%s\n' "$1" "$2" | "$BIN/compare_files" > compare_files.log
sed -n '/^ statistics :/,/^ _/p' compare_files.log | grep -v '^ _'
grep -e "NORMAL TERMINATION" compare_files.log
