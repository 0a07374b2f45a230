#!/usr/bin/env bash
# Makes the README's debrief picture of a passed drill, docs/drill-debrief.svg: the drill
# vor-outbound with seed 1 flown headless on the keys in docs/drill-pass.keys (written by the
# test pilot of tests/shell/drill_flights_test.cpp), then drawn by the debrief.
#
#   scripts/drill-debrief-picture.sh [build folder]
set -euo pipefail

build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
for program in "$build/vantorel" "$build/debrief/vantorel-debrief"; do
    [ -x "$program" ] || { echo "drill-debrief-picture: no program at $program (build it first)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The log is named as the picture's title shows it.
(cd "$work" && env -i PATH=/usr/bin:/bin "$here/$build/vantorel" --video=headless \
    --drill=vor-outbound --seed=1 --trace=flight.csv --keys="Enter $(cat "$here/docs/drill-pass.keys")" \
    | tail -n 6)
(cd "$work" && "$here/$build/debrief/vantorel-debrief" flight.csv -o "$here/docs/drill-debrief.svg" >/dev/null)
echo "docs/drill-debrief.svg"
