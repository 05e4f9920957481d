#!/bin/sh
# The demo: runs the suite's programs on the sample data in examples/. Each
# step writes the full log of its program into demo-out/ and prints one line
# on what it made. BIN names the directory of the built programs.
set -e
here=$(cd "$(dirname "$0")" && pwd)
BIN=${BIN:-$here/../build/bin}
out=$(cd "$here/.." && pwd)/demo-out
rm -rf "$out"
mkdir -p "$out"
cd "$out"
echo "demo: results and full program logs in $out"
for step in "$here"/demo.d/*.sh; do
  [ -f "$step" ] || continue
  if ! BIN=$BIN EXAMPLES=$here sh "$step"; then
    echo "demo: step $(basename "$step" .sh) failed; its log is in $out"
    exit 1
  fi
done
echo "demo: done"
