#!/usr/bin/env bash
# Every C++ source follows the committed .clang-format.
set -euo pipefail
cd "$1"
bad=0
while IFS= read -r f; do
    if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
        echo "not formatted: $f"
        bad=1
    fi
done < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find platform model panel shell tests tools bench -name '*.cpp' -o -name '*.h')
exit $bad
