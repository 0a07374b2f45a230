#!/usr/bin/env bash
# Makes the README's screenshots, docs/vga.png, docs/ega.png and docs/hercules.png, from the
# program's own headless screenshots, shown as the window shows them: at 4:3, each axis
# enlarged nearest-neighbour by a whole number and the rest filtered, Hercules in green.
#
#   scripts/readme-screenshots.sh [path/to/vantorel]      (needs ImageMagick's convert)
set -euo pipefail

program=${1:-build/vantorel}
here=$(cd "$(dirname "$0")/.." && pwd)
[ -f "$program" ] && [ -x "$program" ] || { echo "readme-screenshots: no program at $program (build it first)" >&2; exit 2; }
command -v convert >/dev/null || { echo "readme-screenshots: ImageMagick's convert is missing" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Out of the station's east, turning towards it, with the OBS set off the start course.
keys="Enter 8*4 4*4 +*10 wait:900 5"
green="#33FF33" # the green phosphor the window uses

shoot() { # adapter width height picture-width picture-height
    local adapter=$1 w=$2 h=$3 pw=$4 ph=$5
    env -i PATH=/usr/bin:/bin VANTOREL_VIDEO=headless VANTOREL_ADAPTER="$adapter" \
        VANTOREL_KEYS="$keys" VANTOREL_SCREENSHOT="$work/$adapter.png" "$program" >/dev/null
    local kx=$((pw / w)) ky=$((ph / h)) colour=()
    [ "$adapter" = hercules ] && colour=(-fill "$green" -opaque white)
    convert "$work/$adapter.png" -type TrueColor "${colour[@]}" \
        -filter point -resize "$((kx * w))x$((ky * h))!" \
        -filter triangle -resize "${pw}x${ph}!" -strip "$here/docs/$adapter.png"
    echo "docs/$adapter.png"
}

mkdir -p "$here/docs"
shoot vga 640 480 1280 960
shoot ega 640 350 1280 960
shoot hercules 720 348 1440 1080
