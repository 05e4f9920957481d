#!/bin/sh
# plot_quad_dynspec draws the spectrogram of the dynspec_make step as all
# four spacecraft C1 to C4 over the whole file: once alone, once with the
# positions and the four field files of examples/ (gyrofrequency in white,
# lower-hybrid frequency in red, positions under the time axis). With
# Ghostscript installed each page is also rendered as a PNG.
set -e
[ -f spectrogram.zsf ] || { echo "no spectrogram.zsf: the dynspec_make step did not run"; exit 0; }
plot() {
  tag=$1
  shift
  status=0
  {
    for k in 1 2 3 4; do echo spectrogram.zsf; done
    printf '0\n0\n0 0\n0 0\n0 0\n'
    printf '%s\n' "$@"
  } | "$BIN/plot_quad_dynspec" > "plot_quad_dynspec_$tag.log" 2>&1 || status=$?
  grep -e "Seuils min, max" -e "plot of positions" -e "Close PostScript file" -e "^ plot_quad_dynspec.exe" \
    "plot_quad_dynspec_$tag.log"
  [ "$status" -eq 0 ] || return "$status"
  # Both runs make the same page name: the first page is kept under its own.
  ps=$(sed -n 's/^ termine pour ce plot, psfile=//p' "plot_quad_dynspec_$tag.log")
  out=${ps%.ps}
  if [ "$tag" = alone ]; then
    out=${out}_alone
    mv "$ps" "$out.ps"
  fi
  if command -v gs >/dev/null 2>&1; then
    gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r60 -sOutputFile="$out.png" "$out.ps"
    echo "$out.ps $out.png"
  else
    echo "$out.ps (gs (ghostscript) not installed: no PNG)"
  fi
}
plot alone n
plot positions y "$EXAMPLES/quad_dynspec_positions.txt" "$EXAMPLES/quad_dynspec_field_c1.txt" \
  "$EXAMPLES/quad_dynspec_field_c2.txt" "$EXAMPLES/quad_dynspec_field_c3.txt" "$EXAMPLES/quad_dynspec_field_c4.txt"
exit 0
