# inspect_file reads the real-valued VecTime sample and reports what it finds.
echo "$EXAMPLES/sample_vectime_real.zsf" | "$BIN/inspect_file"
