#!/usr/bin/env bash
# Makes the README's debrief picture, docs/debrief.png: a scripted flight flown headless by the
# trainer, debriefed by vantorel-debrief, and the SVG rendered with rsvg-convert.
#
#   scripts/readme-debrief.sh [build folder]      (needs librsvg2-bin's rsvg-convert)
set -euo pipefail

build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
for p in "$build/vantorel" "$build/debrief/vantorel-debrief"; do
    [ -x "$p" ] || { echo "readme-debrief: no program at $p (build it first)" >&2; exit 2; }
done
command -v rsvg-convert >/dev/null || { echo "readme-debrief: rsvg-convert is missing" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# North off the 090 radial, east, then south across it at 90 degrees, turning onto it late;
# the overshoot is flown back onto the course and held.
keys="Enter 4*10 wait:80 6*10 8*20 wait:200 6*10 wait:80 4*10 wait:600 6*10 wait:80 4*10"
keys+=" wait:240 4*10 wait:80 6*10 wait:100 4*10 wait:20 6*10 wait:150 6*10 wait:20 4*10"
keys+=" wait:1500 Esc"

env -i PATH=/usr/bin:/bin VANTOREL_VIDEO=headless VANTOREL_KEYS="$keys" \
    VANTOREL_TRACE="$work/flight.csv" "$build/vantorel" >/dev/null
debrief=$(cd "$build/debrief" && pwd)/vantorel-debrief
(cd "$work" && "$debrief" flight.csv -o flight.svg)
mkdir -p "$here/docs"
rsvg-convert "$work/flight.svg" -o "$here/docs/debrief.png"
echo "docs/debrief.png"
