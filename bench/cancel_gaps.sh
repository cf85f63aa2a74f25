#!/bin/sh
# Every kernel's longest stretch without a look at the cancel request at
# 24 megapixels, on one thread in CPU time, for its first run in a fresh
# process and for a second run in the same process: bench_cancel in its
# look-timing mode (MP_BENCH_CANCEL_GAPS=1), one process per kernel and
# record, JOBS processes side by side (default 2; each runs one thread).
#
#   bench/cancel_gaps.sh build/release/bin/bench_cancel [filter] > gaps.md
#
# The optional filter is a regular expression over "Kernel/record" names.
# Prints the machine line, one table of every run, slowest first, and the
# count over 250 ms. A survey of every record takes hours: with RUNS=<dir>
# each run's output is kept there, and a second call with the same folder
# runs only the names without a result yet.
#
# A 24-megapixel run takes up to about 2 GB. A thread's processor time
# includes the kernel's page reclaim, so a run started when memory is short
# measures the machine, not the kernel: each run starts only once
# MIN_FREE_MB (default 3000) megabytes are available, and the script waits
# for that before it starts the next.
set -eu
bin=${1:?the bench_cancel program}
filter=${2:-.}
jobs=${JOBS:-2}
export MIN_FREE_MB=${MIN_FREE_MB:-3000}
if [ -n "${RUNS:-}" ]; then
    mkdir -p "$RUNS"
    work=$RUNS
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
export MP_BENCH_CANCEL_GAPS=1

"$bin" --benchmark_list_tests=true 2>/dev/null | sed -n 's|/iterations:1/manual_time$||p' |
    grep -E -- "$filter" > "$work/names" || true
[ -s "$work/names" ] || { echo "no benchmark matches $filter" >&2; exit 1; }

# One process per name; its GAPS line and machine line go into a file of its
# own, named after the name's place in the list.
i=0
while read -r name; do
    i=$((i + 1))
    grep -q "^GAPS " "$work/run.$i" 2>/dev/null || echo "$i $name"
done < "$work/names" | xargs -P "$jobs" -L 1 sh -c '
    pattern=$(printf "%s" "$2" | sed "s/[][\\.^\$*+?(){}|]/\\\\&/g")
    while [ "$(awk "/^MemAvailable:/ { print int(\$2 / 1024) }" /proc/meminfo)" -lt "$MIN_FREE_MB" ]; do
        sleep 5
    done
    "$0" --benchmark_filter="^${pattern}/" > "'"$work"'/run.$1" 2>&1 || echo "FAILED $2 rc $?" >> "'"$work"'/run.$1"
' "$bin"

grep -h "^processor: .*load average" "$work"/run.* | head -n 1
echo
echo "| # | Kernel | Record | First run: longest ms (wall) | at ms | Again: longest ms (wall) | at ms | Looks | Run CPU ms | Note |"
echo "|---|---|---|---|---|---|---|---|---|---|"
grep -h "^GAPS " "$work"/run.* | awk '{ w = ($4 > $7) ? $4 : $7; print w, $0 }' | sort -g -r | awk '
    # $1 the worse of the two, then GAPS kernel record firstCpu firstWall firstAt
    # againCpu againWall againAt looks runCpu cut firstRc againRc.
    {
        note = ($13 == 1) ? "cut at the limit" : "";
        if ($13 != 1 && ($14 != 0 || $15 != 0)) note = "rc " $14 " / " $15;
        printf "| %d | %s | %s | %s (%s) | %s | %s (%s) | %s | %s | %s%s | %s |\n", NR, $3, $4, $5, $6, $7, $8, $9, $10, $11, ($13 == 1) ? "> " : "", $12, note
    }'
echo
grep -h "^GAPS " "$work"/run.* | awk '{ w = ($4 > $7) ? $4 : $7; if (w > 250) n++ } END { printf "%d of %d runs over 250 ms\n", n, NR }'
grep -h "^FAILED" "$work"/run.* || true
