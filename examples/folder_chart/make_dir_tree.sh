#!/bin/sh
# Writes on standard output a directory listing in the layout that
# folder_chart reads from "dir_tree.tmp":
#   line 1  date of the listing
#   line 2  host name
#   line 3  kernel name and release
#   line 4  starting directory
#   line 5  number of directories listed
#   line 6+ one directory path per line, the starting directory first,
#           each directory followed directly by the directories below it.
# Usage: make_dir_tree.sh [directory] > dir_tree.tmp
# Version-control, build and demo output directories are left out.
set -e
top=${1:-.}
top=${top%/}
[ -n "$top" ] || top=/
[ -d "$top" ] || { echo "make_dir_tree.sh: $top is not a directory" >&2; exit 1; }

list=$(mktemp)
trap 'rm -f "$list"' EXIT
# Sorting with "/" turned into a byte below every other character keeps each
# directory's subdirectories right after it, in name order.
find "$top" \( -name .git -o -name 'build' -o -name 'build-*' -o -name demo-out \) -prune \
     -o -type d -print |
  tr '/' '\001' | LC_ALL=C sort | tr '\001' '/' > "$list"

date '+%Y-%m-%d %H:%M:%S'
uname -n
uname -sr
echo "$top"
wc -l < "$list" | tr -d ' '
cat "$list"
