#!/bin/sh
# folder_chart draws the directory tree of this repository as it is now: the
# listing is made here, with folder_chart/make_dir_tree.sh.
set -e
sh "$EXAMPLES/folder_chart/make_dir_tree.sh" "$EXAMPLES/.." > dir_tree.tmp
"$BIN/folder_chart" > folder_chart.log 2>&1
printf '%-15s drew the repository tree: %s directories, %s levels; log %s\n' folder_chart \
  "$(sed -n 5p dir_tree.tmp)" "$(sed -n 's/^Maximum number of levels *: *//p' folder_chart.log)" folder_chart.log
