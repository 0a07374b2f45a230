#!/usr/bin/env bash
# What the trainer costs in a window, paced at its default rate, under a virtual X server
# (Debian's Xvfb, which renders in software): % of one core standing still and flying and
# turning, then the mean pass rate over a minute. A measurement, not a test.
#
#   bench/window_cpu.sh [path/to/vantorel]     SECONDS_EACH=20 RATE_SECONDS=60 ADAPTER=vga
set -euo pipefail

program=${1:-build/vantorel}
seconds=${SECONDS_EACH:-20}
rate_seconds=${RATE_SECONDS:-60}
adapter=${ADAPTER:-vga}
settle=2

[ -x "$program" ] || { echo "window_cpu: no program at $program (build it first)" >&2; exit 2; }
. "$(dirname "$0")/window_xvfb.sh"
start_xvfb window_cpu
ticks=$(getconf CLK_TCK)

# Starts the program in the window with a key script; its process id goes to $pid.
start() {
    env -i PATH=/usr/bin:/bin DISPLAY="$display" VANTOREL_VIDEO=window VANTOREL_ADAPTER="$adapter" \
        VANTOREL_KEYS="$1" ${2:+VANTOREL_TRACE="$2"} "$program" >/dev/null 2>"$work/err" &
    pid=$!
}

stop() {
    kill -TERM "$1"
    wait "$1" || { echo "window_cpu: the program ended with $?" >&2; cat "$work/err" >&2; exit 1; }
    pid=
}

cpu_ticks() {
    # utime and stime: fields 14 and 15 after the command name in parentheses.
    sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'
}

# % of one core over the given seconds, after the title page and the first frames.
measure() {
    local t0 t1 s0 s1
    start "$1"
    sleep "$settle"
    t0=$(cpu_ticks "$pid"); s0=$(date +%s.%N)
    sleep "$seconds"
    t1=$(cpu_ticks "$pid"); s1=$(date +%s.%N)
    stop "$pid"
    awk -v t="$((t1 - t0))" -v k="$ticks" -v a="$s0" -v b="$s1" 'BEGIN {printf "%.1f", 100 * t / k / (b - a)}'
}

# Passes flown in a run of the given seconds, counted in its flight log.
passes() {
    start "Enter 8 8 8 6" "$work/trace.csv"
    sleep "$1"
    stop "$pid"
    echo $(($(wc -l <"$work/trace.csv") - 2))
}

echo "Vantorel on ${adapter^^}, in a window under Xvfb, paced at the default rate"
echo "  standing still:      $(measure "Enter") % of one core over ${seconds} s"
echo "  flying and turning:  $(measure "Enter 8 8 8 6") % of one core over ${seconds} s"
# The start-up cancels out between a short run and one a minute longer.
short=$(passes 5)
long=$(passes $((5 + rate_seconds)))
awk -v p="$((long - short))" -v s="$rate_seconds" \
    'BEGIN {printf "  mean pass rate:      %.2f passes a second over %d s (setting 120)\n", p / s, s}'
