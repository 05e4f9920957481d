#!/bin/sh
# folder_chart draws the directory tree of the suite's own source tree from
# the sample listing (made with folder_chart/make_dir_tree.sh).
set -e
cp "$EXAMPLES/folder_chart/suite_dir_tree.txt" dir_tree.tmp
"$BIN/folder_chart"
