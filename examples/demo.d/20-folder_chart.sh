#!/bin/sh
# folder_chart draws the directory tree of this repository as it is now: the
# listing is made here, with folder_chart/make_dir_tree.sh.
set -e
. "$EXAMPLES/demo_lib.sh"
sh "$EXAMPLES/folder_chart/make_dir_tree.sh" "$EXAMPLES/.." > dir_tree.tmp
run_logged folder_chart.log folder_chart
demo_line folder_chart "drew the repository tree: $(sed -n 5p dir_tree.tmp) directories, $(sed -n 's/^Maximum number of levels *: *//p' folder_chart.log) levels; log folder_chart.log"
