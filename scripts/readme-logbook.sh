#!/usr/bin/env bash
# Makes the README's logbook: the test pilot's keys (docs/*.keys, written by the test pilots
# of tests/shell/drill_flights_test.cpp and tests/shell/procedure_flights_test.cpp) flown as a
# student's first sessions into a scratch logbook, then the debrief's progress of it:
#   docs/logbook.svg   the picture (vantorel-debrief --logbook -o), and on standard output the
#                      progress table the README shows, and the logbook's first rows.
#
#   scripts/readme-logbook.sh [build folder]
set -euo pipefail

build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
for p in "$build/vantorel" "$build/debrief/vantorel-debrief"; do
    [ -x "$p" ] || { echo "readme-logbook: no program at $p (build it first)" >&2; exit 2; }
done
trainer=$(cd "$build" && pwd)/vantorel
debrief=$(cd "$build/debrief" && pwd)/vantorel-debrief

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
book="$work/logbook.csv"
keys() { echo "Enter $(cat "$here/docs/$1.keys")"; }

# One flight into the logbook: the drill, its seed, the keys, and any other options.
fly() {
    local drill=$1 seed=$2 script=$3
    shift 3
    env -i PATH=/usr/bin:/bin "$trainer" --video=headless --logbook="$book" --drill="$drill" \
        --seed="$seed" --keys="$script" "$@" >/dev/null
}

# The outbound radial: the first one flown in a crosswind with the calm-air keys, uncorrected;
# then corrected; given up after half a minute; then three passes in a row.
fly vor-outbound 1 "$(keys drill-pass)" --wind=200/15
fly vor-outbound 1 "$(keys drill-crosswind)" --wind=200/15
fly vor-outbound 1 "Enter wait:3600 Esc"
for _ in 1 2 3; do fly vor-outbound 1 "$(keys drill-pass)"; done
# Then a first go at the hold, and one at the arc.
fly hold 1 "Enter wait:6000 Esc"
fly hold 1 "$(keys hold)"
fly dme-arc 0 "$(keys dme-arc)"

(cd "$work" && "$debrief" --logbook logbook.csv -o "$here/docs/logbook.svg")
echo
head -n 3 "$book" | sed "s|$work/||g"
echo "docs/logbook.svg" >&2
