#!/bin/sh
# inspect_file reads the real-valued VecTime sample and reports what it finds.
set -e
. "$EXAMPLES/demo_lib.sh"
echo "$EXAMPLES/sample_vectime_real.zsf" | "$BIN/inspect_file" > inspect_file.log 2>&1
printf '%-15s read sample_vectime_real.zsf: %s blocks from %s; log %s\n' inspect_file \
  "$(zsf_value "$EXAMPLES/sample_vectime_real.zsf" BLOCK_NUMBER)" \
  "$(zsf_value "$EXAMPLES/sample_vectime_real.zsf" BLOCK_FIRST_INDEX)" inspect_file.log
