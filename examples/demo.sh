#!/bin/sh
# The demo: runs the suite's programs on the sample data in examples/. Each
# step (demo.d/NN-<name>.sh, in name order) writes the full log of every
# program it runs into demo-out/ and prints one line per file it made; the
# helpers are in demo_lib.sh. BIN names the directory of the built programs.
set -e
here=$(cd "$(dirname "$0")" && pwd)
BIN=${BIN:-$here/../build/bin}
out=$(cd "$here/.." && pwd)/demo-out
rm -rf "$out"
mkdir -p "$out"
cd "$out"
echo "demo: results and full program logs in $out"
. "$here/demo_lib.sh"
have_gs || echo "demo: gs (Ghostscript) is not installed, so the plot pages are not rendered as PNG"
for step in "$here"/demo.d/*.sh; do
  [ -f "$step" ] || continue
  if ! BIN=$BIN EXAMPLES=$here sh "$step"; then
    echo "demo: step $(basename "$step" .sh) failed; its log is in $out"
    exit 1
  fi
done
echo "demo: done"
