#!/usr/bin/env bash
# Builds the tree into BUILD: TARGETS, or everything without any, the compiler's output kept in
# BUILD/build.log. The first build configures BUILD (build type TAVRO_BUILD_TYPE, RelWithDebInfo
# unless set, and the -D settings given). TAVRO_WARNINGS_AS_ERRORS=1 turns the project's compiler
# warnings into errors (CMakeLists.txt); a build that asks otherwise than the last one configures
# BUILD again, which compiles everything again (from the cache where it holds the other flags).
# Usage: tools/build.sh BUILD [-DVAR=VALUE]... [TARGET]...
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$1"
shift
settings=()
targets=()
for a in "$@"; do
    case "$a" in
        -D*) settings+=("$a") ;;
        *) targets+=(--target "$a") ;;
    esac
done
gate=OFF
[ "${TAVRO_WARNINGS_AS_ERRORS:-0}" = 1 ] && gate=ON
if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="${TAVRO_BUILD_TYPE:-RelWithDebInfo}" \
        "${settings[@]}" -DTAVRO_WARNINGS_AS_ERRORS="$gate" >/dev/null
elif [ "$(sed -n 's/^TAVRO_WARNINGS_AS_ERRORS:BOOL=//p' "$BUILD/CMakeCache.txt")" != "$gate" ]; then
    cmake -S "$ROOT" -B "$BUILD" -DTAVRO_WARNINGS_AS_ERRORS="$gate" >/dev/null
fi
cmake --build "$BUILD" -j"$(nproc)" "${targets[@]}" 2>&1 | tee "$BUILD/build.log"
