# Shell helpers of the demo steps (sourced, not run).

# The value of a ZSF header keyword ("PAR BLOCK_NUMBER ... : 400" gives 400).
zsf_value() {
  sed -n "s/^PAR $2 *([A-Z]*): *//p" "$1" | head -n 1
}

# One line on a ZSF file a step made: its size and block count.
report_zsf() {
  printf '%-15s made %s: %s bytes, %s blocks; log %s\n' "$1" "$2" "$(wc -c < "$2" | tr -d ' ')" \
    "$(zsf_value "$2" BLOCK_NUMBER)" "$3"
}
