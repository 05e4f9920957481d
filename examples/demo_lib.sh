# Shell helpers of the demo steps (sourced, not run). A step runs each program
# with run_logged, then prints one line per file it made with report_zsf,
# report_ps or report_cef (or demo_line for anything else).

# One summary line: the program (or step) name in a column, then the text.
demo_line() {
  printf '%-19s %s\n' "$1" "$2"
}

# Runs "$BIN/PROGRAM" ARGS... with the step's standard input, its whole output
# (standard output and error) into LOG. When the program fails, prints the end
# of the log and returns the program's exit status, which stops the step.
run_logged() {
  local log="$1" program="$2" status=0
  shift 2
  "$BIN/$program" "$@" > "$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    demo_line "$program" "failed with exit status $status; the end of $log:"
    tail -n 5 "$log"
  fi
  return "$status"
}

# The size of a file in bytes.
file_size() {
  wc -c < "$1" | tr -d ' '
}

# The value of a ZSF header keyword ("PAR BLOCK_NUMBER ... : 400" gives 400).
zsf_value() {
  sed -n "s/^PAR $2 *([A-Z]*): *//p" "$1" | head -n 1
}

# One line on a ZSF file a step made: its size and block count.
# report_zsf PROGRAM FILE LOG
report_zsf() {
  demo_line "$1" "made $2: $(file_size "$2") bytes, $(zsf_value "$2" BLOCK_NUMBER) blocks; log $3"
}

# One line on a CEF file or CEF header include file (.ceh): its size and line count.
# report_cef PROGRAM FILE LOG
report_cef() {
  demo_line "$1" "made $2: $(file_size "$2") bytes, $(wc -l < "$2" | tr -d ' ') lines; log $3"
}

# The page count of a PostScript file: the last numeric "%%Pages:" comment
# (the header one may say "(atend)").
ps_pages() {
  sed -n 's/^%%Pages: *\([0-9][0-9]*\).*/\1/p' "$1" | tail -n 1
}

# Whether Ghostscript is there to render the plot pages as PNG files.
have_gs() {
  command -v gs > /dev/null 2>&1
}

# Renders a PostScript file as PNG with Ghostscript, when it is installed, and
# prints the names of the PNG files made: BASE.png for a one-page file,
# BASE-1.png, BASE-2.png, ... for more pages. BASE defaults to the PostScript
# file's name without directory and ".ps". Without Ghostscript it does nothing
# (demo.sh says so once). Text is anti-aliased: at this resolution without it
# the small minus signs of exponents ("10" with "-2") drop out. Lines are
# anti-aliased too on pages up to 1 MB; on larger ones (the long curves of a
# day of samples) that alone would take Ghostscript minutes, and at 80 dpi
# the page looks the same without it.
# render_png PS [BASE]
render_png() {
  have_gs || return 0
  local base="${2:-$(basename "$1" .ps)}" pages page=1 output lines=-dGraphicsAlphaBits=4
  pages=$(ps_pages "$1")
  output=$base.png
  [ "${pages:-1}" -le 1 ] || output=$base-%d.png
  [ "$(file_size "$1")" -le 1000000 ] || lines=-dGraphicsAlphaBits=1
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r80 -dTextAlphaBits=4 "$lines" \
    -sOutputFile="$output" "$1" \
    || { demo_line gs "could not render $1" >&2; return 1; }
  if [ "$output" = "$base.png" ]; then
    if [ -f "$output" ]; then echo "$output"; fi
    return 0
  fi
  while [ "$page" -le "$pages" ]; do
    echo "$base-$page.png"
    page=$((page + 1))
  done
}

# One line on a PostScript file a plotting step made: its size, its page count
# and the PNG files render_png makes of it (BASE as for render_png).
# report_ps PROGRAM PS LOG [BASE]
report_ps() {
  local pngs pages unit shown
  pngs=$(render_png "$2" "${4:-}") || return
  pages=$(ps_pages "$2")
  [ "$pages" = 1 ] && unit=page || unit=pages
  case $(echo "$pngs" | wc -w) in
    0) shown="" ;;
    1) shown=", $pngs" ;;
    *) shown=", $(echo "$pngs" | head -n 1) to $(echo "$pngs" | tail -n 1)" ;;
  esac
  demo_line "$1" "made $2: $(file_size "$2") bytes, ${pages:-?} $unit$shown; log $3"
}
