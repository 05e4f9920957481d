#!/bin/sh
# import_table turns the sample flat table (comment lines, relative and
# absolute records) into sample_table.zsf; inspect_file reads it back.
set -e
cp "$EXAMPLES/sample_table.flat" .
echo sample_table.flat | "$BIN/import_table" > import_table.log
grep -e "nbcomp, nbp=" -e "start date =" -e "NORMAL TERMINATION" import_table.log
echo sample_table.zsf | "$BIN/inspect_file" > inspect_table.log
grep -e "data_index(fin)" -e "NORMAL TERMINATION" inspect_table.log
