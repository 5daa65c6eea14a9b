#!/usr/bin/env bash
# Lists the compiler warnings of a build log that fall in the project's own sources and tests
# (src/, tests/, bench/; generated files and system headers are not ours) and exits 1 when there is
# one. ccache replays a cached compilation's warnings, so a build from the cache lists them too.
# Usage: tools/own_warnings.sh LOG
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
log="$1"
[ -f "$log" ] || { echo "tavro: no build log $log" >&2; exit 1; }
found="$(awk -v root="$ROOT/" '
    / warning: / {
        path = $0
        sub(/:[0-9]+(:[0-9]+)?: warning: .*/, "", path)
        if (index(path, root) == 1) path = substr(path, length(root) + 1)
        if (path ~ /^(src|tests|bench)\//) print
    }' "$log" | sort -u)"
[ -z "$found" ] && exit 0
echo "$found" >&2
echo "tavro: $(printf '%s\n' "$found" | wc -l) compiler warning(s) in the project's own files: a warning fails this build" >&2
exit 1
