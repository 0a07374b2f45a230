#!/usr/bin/env bash
# Every sine, cosine, tangent, arcsine, arccosine, arctangent and hypotenuse in the program, its
# debrief, tests and benchmarks is platform/math/trig.h's: the C library's own round a few
# results otherwise on some processors and on the page. Only the fingerprints' comparison with
# the C library (tests/math/) calls it. Comments are not code.
set -euo pipefail
cd "$1"
calls='(^|[^[:alnum:]_.>])(std::)?(sin|cos|tan|asin|acos|atan|atan2|hypot|sincos)[fl]?[[:space:]]*\('
found=$(
    { git ls-files '*.cpp' '*.h' 2>/dev/null || find . -name '*.cpp' -o -name '*.h'; } |
        grep -v -e '^platform/math/' -e '^tests/math/routine_fingerprint.cpp$' |
        xargs grep -nH '' | sed -E 's#//.*##' | grep -E "^[^:]+:[0-9]+:.*$calls" || true
)
if [ -n "$found" ]; then
    echo "the C library's trigonometry, where platform::math's belongs:"
    echo "$found"
    exit 1
fi
