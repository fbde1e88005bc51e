#!/usr/bin/env bash
# Prints how many CGAL sources a sanitizer build may compile at once: as many as the
# machine's total memory holds at the given GiB each, with room to spare (the total, so
# that the figure does not depend on what else happens to run), at least 1.
set -euo pipefail
gib_each=$1
total_kib=$(awk '/^MemTotal:/ { print $2 }' /proc/meminfo)
jobs=$(( total_kib / (gib_each * 1024 * 1024) ))
if [ "$jobs" -lt 1 ]; then jobs=1; fi
echo "$jobs"
