#!/bin/sh
# Runs every fuzz target of a fuzz build for a given time each.
#   fuzz/run.sh <dir of the built targets> [seconds per target, default 60] [workers per target, default 1]
# Each target starts from its checked-in seeds (corpus/<target>/), uses its
# dictionary (<target>.dict) when there is one, and grows a working corpus
# under <dir>/work/<target>/. The run fails when a target finds a crash, a
# sanitizer report, an input taking over 10 s or one using over 1 GB; the
# input that did it is kept in <dir>/findings/.
set -u
# Absolute: a target may change its working directory.
bin=$(cd "$1" && pwd)
seconds=${2:-60}
workers=${3:-1}
here=$(cd "$(dirname "$0")" && pwd)
failed=0
found=0
mkdir -p "$bin/findings"
# Targets that read files write each input to a temporary file: in memory
# (/dev/shm) that costs far less than on disk. The directory is the run's own.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  shm=$(mktemp -d /dev/shm/suite_fuzz.XXXXXX)
  trap 'rm -rf "$shm"' EXIT
  export TMPDIR="$shm"
fi
for target in "$bin"/*_fuzz; do
  [ -x "$target" ] || continue
  found=1
  name=$(basename "$target")
  work="$bin/work/$name"
  mkdir -p "$work"
  set -- -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=1024 \
    -artifact_prefix="$bin/findings/$name-" -print_final_stats=1
  [ -f "$here/$name.dict" ] && set -- "$@" -dict="$here/$name.dict"
  if [ "$workers" -gt 1 ]; then
    set -- "$@" -fork="$workers" -ignore_crashes=0 -ignore_timeouts=0 -ignore_ooms=0
  fi
  seeds=""
  [ -d "$here/corpus/$name" ] && seeds="$here/corpus/$name"
  echo "== $name: $seconds s"
  if "$target" "$@" "$work" $seeds >"$bin/$name.log" 2>&1; then
    grep -E "^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)" "$bin/$name.log" | tr '\n' ' '
    echo
  else
    failed=1
    echo "$name FAILED; the log follows (also in $bin/$name.log)"
    tail -n 60 "$bin/$name.log"
  fi
done
if [ "$found" -eq 0 ]; then
  echo "no fuzz target in $bin"
  exit 1
fi
exit $failed
