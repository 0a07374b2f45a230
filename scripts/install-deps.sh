#!/usr/bin/env bash
# Installs the Debian packages a make target needs, and nothing that is already there.
#   install-deps.sh             everything the build, the tests, the page and the package need
#   install-deps.sh run         only what building the trainer and its debrief needs
#   install-deps.sh page-tests  everything, and the browsers and npm packages of the page's tests
set -euo pipefail
what=${1:-all}

# Building the trainer and the debrief (the build folder's configuration needs googletest).
packages=(
    build-essential cmake pkg-config
    libsdl2-dev zlib1g-dev libx11-dev libwayland-dev
    console-setup-linux glibc-source
    googletest libgtest-dev libgmock-dev
)
case $what in
run) ;;
all | page-tests)
    # The package, the tests, the fuzzers and benchmarks, and the page.
    packages+=(
        dpkg-dev lintian appstream
        libbenchmark-dev
        clang clang-format libclang-rt-14-dev
        xvfb x11-utils x11-apps xdotool imagemagick libxtst-dev libxdamage-dev
        libxml2-utils librsvg2-bin
        emscripten node-terser nodejs
    )
    if [ "$what" = page-tests ]; then packages+=(chromium firefox-esr); fi
    ;;
*)
    echo "install-deps.sh: unknown set '$what' (run, page-tests, or none for all)" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
# npm comes with some builds of nodejs and as a package of its own with Debian's.
if [ "$what" = page-tests ] && ! command -v npm >/dev/null; then missing+=(npm); fi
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
if [ "$what" = page-tests ]; then
    web_tests="$(dirname "$0")/../tests/web"
    if ! cmp -s "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock.json"; then
        echo "Installing the page test's npm packages"
        (cd "$web_tests" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
        cp "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock.json"
    fi
fi
