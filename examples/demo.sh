#!/bin/sh
# The demo: runs the suite's programs on the sample data in examples/.
# BIN names the directory of the built programs; output goes to demo-out/.
set -e
here=$(cd "$(dirname "$0")" && pwd)
BIN=${BIN:-$here/../build/bin}
out=$(cd "$here/.." && pwd)/demo-out
rm -rf "$out"
mkdir -p "$out"
cd "$out"
echo "demo: working in $out"
for step in "$here"/demo.d/*.sh; do
  [ -f "$step" ] || continue
  echo "== $(basename "$step" .sh)"
  BIN=$BIN EXAMPLES=$here sh "$step"
done
echo "demo: done"
