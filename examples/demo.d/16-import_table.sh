#!/bin/sh
# import_table turns the sample flat table (comment lines, relative and
# absolute records) into sample_table.zsf; inspect_file reads it back (log
# inspect_table.log).
set -e
. "$EXAMPLES/demo_lib.sh"
cp "$EXAMPLES/sample_table.flat" .
echo sample_table.flat | run_logged import_table.log import_table
report_zsf import_table sample_table.zsf import_table.log
echo sample_table.zsf | run_logged inspect_table.log inspect_file
