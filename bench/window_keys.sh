#!/usr/bin/env bash
# How soon a key typed on the display shows in the trainer's window, paced at its default rate,
# under a virtual X server (Debian's Xvfb): = and - typed at random moments while the aircraft
# stands still, each timed to the window's first change (bench/window_key_latency.cpp); then
# the mean pass rate over the time the keys were typed, from the flight log. A measurement,
# not a test.
#
#   bench/window_keys.sh [path/to/vantorel [path/to/window_key_latency]]     KEYS=150
set -euo pipefail

program=${1:-build-bench/vantorel}
latency=${2:-build-bench/bench/window_key_latency}
keys=${KEYS:-150}

[ -x "$program" ] || { echo "window_keys: no program at $program (build it first)" >&2; exit 2; }
[ -x "$latency" ] || { echo "window_keys: no $latency (make bench builds it)" >&2; exit 2; }
. "$(dirname "$0")/window_xvfb.sh"
start_xvfb window_keys

env -i PATH=/usr/bin:/bin DISPLAY="$display" VANTOREL_VIDEO=window \
    VANTOREL_TRACE="$work/trace.csv" "$program" >/dev/null 2>"$work/err" &
pid=$!

echo "Vantorel on VGA, in a window under Xvfb, paced at the default rate"
DISPLAY="$display" "$latency" "$keys" "$work/span"
kill -TERM "$pid"
wait "$pid" || { echo "window_keys: the program ended with $?" >&2; cat "$work/err" >&2; exit 1; }
pid=

# The passes from the pass that read the first key (= is 61) to the one that read the last (-
# is 45), against the time from the first key typed to the last: each read within a pass of it.
awk -F, -v span="$(cat "$work/span")" -v keys="$keys" '
    ($2 == 61 || $2 == 45) && !n++ { first = $1 }
    $2 == 61 || $2 == 45 { last = $1 }
    END {
        if (n != keys) { printf "window_keys: the log holds %d of the %d keys\n", n, keys > "/dev/stderr"; exit 1 }
        printf "  mean pass rate:       %.2f passes a second while the keys were typed (setting 120)\n", (last - first) / span
    }' "$work/trace.csv"
