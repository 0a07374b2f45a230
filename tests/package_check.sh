#!/usr/bin/env bash
# Builds the Debian package from the build folder given, checks it with lintian (no errors, no
# warning that is not overridden) and its AppStream metadata with appstreamcli (no network),
# unpacks it into a scratch folder and flies the unpacked program headless: its flight log is
# the one the build's own program writes, and the unpacked debrief judges it.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package: $*" >&2; exit 1; }
# The flights flown here add nothing to the real logbook.
export VANTOREL_LOGBOOK=none

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; fail "cpack failed"; }
version=$("$build/vantorel" --version | sed 's/^vantorel //')
deb="$scratch/out/vantorel_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb") among: $(ls "$scratch/out")"

# (As root lintian says it would rather not be; that line is all it says about a clean package.)
lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 ||
    { cat "$scratch/lintian.log"; fail "lintian found errors or warnings"; }

# The run-time libraries come from the binary, not from a list kept by hand.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libsdl2-2.0-0 zlib1g; do
    [[ $depends == *"$lib "* ]] || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "not in section games"

dpkg-deb -x "$deb" "$scratch/root"
for f in usr/games/vantorel usr/share/applications/vantorel.desktop \
    usr/share/icons/hicolor/scalable/apps/vantorel.svg usr/share/man/man6/vantorel.6.gz \
    usr/share/doc/vantorel/copyright usr/share/doc/vantorel/changelog.gz \
    usr/games/vantorel-debrief usr/share/man/man1/vantorel-debrief.1.gz \
    usr/share/metainfo/invalid.vantorel.vantorel.metainfo.xml; do
    [ -e "$scratch/root/$f" ] || fail "missing from the package: /$f"
done

keys="Enter 8*5 6 wait:50 + Space Esc"
"$scratch/root/usr/games/vantorel" --video=headless --keys="$keys" --trace="$scratch/unpacked.csv" \
    >"$scratch/unpacked.out" || fail "the unpacked program failed"
"$build/vantorel" --video=headless --keys="$keys" --trace="$scratch/built.csv" >"$scratch/built.out"
cmp -s "$scratch/unpacked.csv" "$scratch/built.csv" || fail "the unpacked program flew differently"
cmp -s "$scratch/unpacked.out" "$scratch/built.out" || fail "the unpacked program wrote otherwise"
[ "$(wc -l <"$scratch/unpacked.csv")" -gt 50 ] || fail "the flight log is too short"
"$scratch/root/usr/games/vantorel-debrief" "$scratch/unpacked.csv" >"$scratch/debrief.out" ||
    fail "the unpacked debrief failed"

# Software centres read the metadata as installed; it names the desktop entry it belongs to.
appstreamcli validate --no-net \
    "$scratch/root/usr/share/metainfo/invalid.vantorel.vantorel.metainfo.xml" \
    >"$scratch/appstream.log" 2>&1 || { cat "$scratch/appstream.log"; fail "appstreamcli found problems"; }
grep -q '<launchable type="desktop-id">vantorel.desktop</launchable>' \
    "$scratch/root/usr/share/metainfo/invalid.vantorel.vantorel.metainfo.xml" ||
    fail "the metadata names no desktop entry"
echo "package: $(basename "$deb") passes lintian and appstreamcli, flies and debriefs"
