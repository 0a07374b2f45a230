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
    xvfb x11-utils x11-apps xdotool imagemagick libxtst-dev libxdamage-dev
    libxml2-utils librsvg2-bin
    emscripten glibc-source node-terser chromium firefox-esr nodejs
    appstream
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
# npm comes with some builds of nodejs and as a package of its own with Debian's.
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The page's test drives the system's Chromium through playwright-core and its Firefox ESR
# through puppeteer-core, at the versions the lock file pins; neither downloads a browser.
web_tests="$(dirname "$0")/../tests/web"
if ! cmp -s "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock.json"; then
    echo "Installing the page test's npm packages"
    (cd "$web_tests" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
    cp "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock.json"
fi
