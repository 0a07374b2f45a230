#!/usr/bin/env bash
# Makes the README's worked intercept, docs/intercept.png: the instrument row of the program's
# own headless screenshots at three moments of an intercept of the 080 radial outbound, from
# the normal start (50 map units east of the station, DI 090, OBS 090), stacked top to bottom
# and enlarged twice, nearest-neighbour, as the window shows VGA.
#
#   scripts/readme-intercept.sh [path/to/vantorel]      (needs ImageMagick's convert)
set -euo pipefail

program=${1:-build/vantorel}
here=$(cd "$(dirname "$0")/.." && pwd)
[ -f "$program" ] && [ -x "$program" ] || { echo "readme-intercept: no program at $program (build it first)" >&2; exit 2; }
command -v convert >/dev/null || { echo "readme-intercept: ImageMagick's convert is missing" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 1. OBS down five times to 080: FROM, the needle swings left, the course lies to the left.
# 2. Thrust, a left turn to DI 035 (45 degrees off the course), straight: the needle comes in.
# 3. Led by the needle, a right turn onto 080 as it nears the centre: centred, on the radial.
keys="Enter -*5 shot:$work/1.png 8*10 4*5 wait:107 5 wait:20 shot:$work/2.png wait:10 6*5"
keys+=" wait:87 5 wait:1500 shot:$work/3.png Esc"
env -i PATH=/usr/bin:/bin VANTOREL_VIDEO=headless VANTOREL_KEYS="$keys" "$program" >/dev/null

# The instruments: below the title bar, from row 272 of the 480 to the bottom.
for n in 1 2 3; do
    convert "$work/$n.png" -crop 640x208+0+272 +repage -type TrueColor -filter point \
        -resize 1280x416! "$work/row$n.png"
done
convert "$work/row1.png" "$work/row2.png" "$work/row3.png" -background "#202020" -splice 0x12 \
    -append -chop 0x12 -strip "$here/docs/intercept.png"
echo "docs/intercept.png"
