#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and nothing that is already there.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    libsdl2-dev zlib1g-dev libx11-dev libwayland-dev
    dpkg-dev lintian
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    console-setup-linux
    clang clang-format libclang-rt-14-dev
    xvfb x11-utils x11-apps imagemagick
    libxml2-utils librsvg2-bin
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
