#!/usr/bin/env bash
# Makes the README's debrief pictures from flights the trainer flies headless:
#   docs/debrief.png           a scripted 90-degree intercept with an overshoot, the SVG
#                              rendered with rsvg-convert;
#   docs/drill-debrief.svg     the drill vor-outbound with seed 1 flown on the keys in
#                              docs/drill-pass.keys (written by the test pilot of
#                              tests/shell/drill_flights_test.cpp);
#   docs/drill-crosswind.svg   the same drill in a wind of 200/15, a crosswind from the right,
#                              flown by the same test pilot on docs/drill-crosswind.keys;
#   docs/hold-debrief.svg      the drill hold with seed 1, a teardrop entry and two circuits,
#   docs/dme-arc-debrief.svg   and dme-arc with seed 0, flown on docs/hold.keys and
#                              docs/dme-arc.keys (written by the test pilot of
#                              tests/shell/procedure_flights_test.cpp);
#   docs/vor-approach-debrief.svg  vor-approach with seed 3, the full procedure, flown on
#                              docs/vor-approach.keys (written by the test pilot of
#                              tests/shell/approach_flights_test.cpp).
#
#   scripts/readme-debrief.sh [build folder]      (needs librsvg2-bin's rsvg-convert)
set -euo pipefail

build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
for p in "$build/vantorel" "$build/debrief/vantorel-debrief"; do
    [ -x "$p" ] || { echo "readme-debrief: no program at $p (build it first)" >&2; exit 2; }
done
command -v rsvg-convert >/dev/null || { echo "readme-debrief: rsvg-convert is missing" >&2; exit 2; }
trainer=$(cd "$build" && pwd)/vantorel
debrief=$(cd "$build/debrief" && pwd)/vantorel-debrief

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$here/docs"

# North off the 090 radial, east, then south across it at 90 degrees, turning onto it late;
# the overshoot is flown back onto the course and held. The log is named as the picture's
# title shows it.
keys="Enter 4*10 wait:80 6*10 8*20 wait:200 6*10 wait:80 4*10 wait:600 6*10 wait:80 4*10"
keys+=" wait:240 4*10 wait:80 6*10 wait:100 4*10 wait:20 6*10 wait:150 6*10 wait:20 4*10"
keys+=" wait:1500 Esc"
(cd "$work" && env -i PATH=/usr/bin:/bin VANTOREL_LOGBOOK=none "$trainer" --video=headless --keys="$keys" \
    --trace=flight.csv >/dev/null)
(cd "$work" && "$debrief" flight.csv -o flight.svg)
rsvg-convert "$work/flight.svg" -o "$here/docs/debrief.png"
echo "docs/debrief.png"

mkdir "$work/drill"
(cd "$work/drill" && env -i PATH=/usr/bin:/bin VANTOREL_LOGBOOK=none "$trainer" --video=headless \
    --drill=vor-outbound --seed=1 --trace=flight.csv \
    --keys="Enter $(cat "$here/docs/drill-pass.keys")" | tail -n 6)
(cd "$work/drill" && "$debrief" flight.csv -o "$here/docs/drill-debrief.svg" >/dev/null)
echo "docs/drill-debrief.svg"

mkdir "$work/crosswind"
(cd "$work/crosswind" && env -i PATH=/usr/bin:/bin VANTOREL_LOGBOOK=none "$trainer" --video=headless \
    --drill=vor-outbound --seed=1 --wind=200/15 --trace=flight.csv \
    --keys="Enter $(cat "$here/docs/drill-crosswind.keys")" | tail -n 8)
(cd "$work/crosswind" && "$debrief" flight.csv -o "$here/docs/drill-crosswind.svg" >/dev/null)
echo "docs/drill-crosswind.svg"

for procedure in hold:1 dme-arc:0 vor-approach:3; do
    kind=${procedure%:*}
    mkdir "$work/$kind"
    (cd "$work/$kind" && env -i PATH=/usr/bin:/bin VANTOREL_LOGBOOK=none "$trainer" --video=headless \
        --drill="$kind" --seed="${procedure#*:}" --trace=flight.csv \
        --keys="Enter $(cat "$here/docs/$kind.keys")" | tail -n 1)
    (cd "$work/$kind" && "$debrief" flight.csv -o "$here/docs/$kind-debrief.svg" >/dev/null)
    echo "docs/$kind-debrief.svg"
done
