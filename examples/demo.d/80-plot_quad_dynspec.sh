#!/bin/sh
# plot_quad_dynspec draws the spectrogram of the dynspec_make step as all
# four spacecraft C1 to C4 over the whole file: once alone, once with the
# positions and the four field files of examples/ (gyrofrequency in white,
# lower-hybrid frequency in red, positions under the time axis). Both runs
# name the page from the file's header; the first page is kept as
# <page>_alone.ps.
set -e
. "$EXAMPLES/demo_lib.sh"
[ -f spectrogram.zsf ] || { demo_line plot_quad_dynspec "no spectrogram.zsf from the dynspec_make step: nothing to plot"; exit 0; }
plot() {
  log=plot_quad_dynspec_$1.log
  shift
  {
    for k in 1 2 3 4; do echo spectrogram.zsf; done
    printf '0\n0\n0 0\n0 0\n0 0\n'
    printf '%s\n' "$@"
  } | run_logged "$log" plot_quad_dynspec
}
# The page named in the run's log.
page_of() {
  sed -n 's/^ termine pour ce plot, psfile=//p' "$1"
}
plot alone n
ps=$(page_of plot_quad_dynspec_alone.log)
mv "$ps" "${ps%.ps}_alone.ps"
report_ps plot_quad_dynspec "${ps%.ps}_alone.ps" plot_quad_dynspec_alone.log
plot positions y "$EXAMPLES/quad_dynspec_positions.txt" "$EXAMPLES/quad_dynspec_field_c1.txt" \
  "$EXAMPLES/quad_dynspec_field_c2.txt" "$EXAMPLES/quad_dynspec_field_c3.txt" "$EXAMPLES/quad_dynspec_field_c4.txt"
ps=$(page_of plot_quad_dynspec_positions.log)
report_ps plot_quad_dynspec "$ps" plot_quad_dynspec_positions.log
