#!/bin/sh
# inspect_file reads the real-valued VecTime sample and reports what it finds.
set -e
. "$EXAMPLES/demo_lib.sh"
sample=$EXAMPLES/sample_vectime_real.zsf
echo "$sample" | run_logged inspect_file.log inspect_file
demo_line inspect_file "read sample_vectime_real.zsf: $(zsf_value "$sample" BLOCK_NUMBER) blocks from $(zsf_value "$sample" BLOCK_FIRST_INDEX); log inspect_file.log"
