#!/usr/bin/env bash
# Makes the README's pictures of the other panels and of a reversal:
#   docs/panels.png    the instrument row of the program's own headless screenshots on each
#                      panel (classic, hsi, rmi, hsi,rmi, top to bottom) at one moment of the
#                      README's intercept of the 080 radial outbound, enlarged twice,
#                      nearest-neighbour, as the window shows VGA;
#   docs/reversal.png  the map of the debrief of a flight out on the 090 radial that turns
#                      away from the needle for 4 s when the OBS is set to 084, then
#                      intercepts it, rendered with rsvg-convert.
#
#   scripts/readme-panels.sh [build folder]      (needs ImageMagick's convert, rsvg-convert)
set -euo pipefail

build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
for p in "$build/vantorel" "$build/debrief/vantorel-debrief"; do
    [ -x "$p" ] || { echo "readme-panels: no program at $p (build it first)" >&2; exit 2; }
done
for c in convert rsvg-convert; do
    command -v "$c" >/dev/null || { echo "readme-panels: $c is missing" >&2; exit 2; }
done
trainer=$(cd "$build" && pwd)/vantorel
debrief=$(cd "$build/debrief" && pwd)/vantorel-debrief

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$here/docs"

# The OBS on 080, a left turn to DI 035, 45 degrees off the course: the needle coming in, 4
# degrees off.
keys="Enter -*5 8*10 4*5 wait:107 5 wait:20 shot:$work/shot.png Esc"
rows=()
for panel in classic hsi rmi hsi,rmi; do
    env -i PATH=/usr/bin:/bin VANTOREL_VIDEO=headless VANTOREL_PANEL="$panel" \
        VANTOREL_KEYS="$keys" "$trainer" >/dev/null
    # The instruments: below the title bar, from row 272 of the 480 to the bottom.
    convert "$work/shot.png" -crop 640x208+0+272 +repage -type TrueColor -filter point \
        -resize 1280x416! "$work/$panel.png"
    rows+=("$work/$panel.png")
done
convert "${rows[@]}" -background "#202020" -splice 0x12 -append -chop 0x12 -strip \
    "$here/docs/panels.png"
echo "docs/panels.png"

# Out on the 090 radial; the OBS down three times to 084 (the needle left), a right turn
# for 4 s, away from it; then a left turn to 45 degrees off the course and onto it as the
# needle centres.
keys="Enter 8*4 wait:4000 -*3 6 wait:479 4 4*5 wait:197 5 wait:1200 6*5 wait:89 5 wait:1500"
keys+=" Esc"
(cd "$work" && env -i PATH=/usr/bin:/bin "$trainer" --video=headless --keys="$keys" \
    --trace=flight.csv >/dev/null)
(cd "$work" && "$debrief" flight.csv -o flight.svg | grep -A1 Reversals)
rsvg-convert "$work/flight.svg" -o "$work/flight.png"
# The map, the track's part of it.
convert "$work/flight.png" -crop 760x200+250+160 +repage -strip "$here/docs/reversal.png"
echo "docs/reversal.png"
