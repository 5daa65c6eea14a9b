#!/bin/sh
# certificate screen, the entity list, detail and customer screens and the registry screens (postal-code
# lookup, taxpayer query, small registries, credit-limit requests, the rural property on each tab),
# as PNG files.
# Usage: tools/screenshots.sh [OUTDIR]   (default: out/screenshots; build folder: $BUILD or build)
# Runs under Xvfb when xvfb-run is installed, otherwise on Qt's offscreen platform.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
out=${1:-$root/out/screenshots}
case $out in /*) ;; *) out=$(pwd)/$out ;; esac
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug
fi
cmake --build "$build" --target test_frame_ui test_printing_certificates test_entities_cadastros test_entities -j4
mkdir -p "$out"
for test_program in "$build/tests/frame/ui/test_frame_ui" "$build/tests/printing/certificates/test_printing_certificates" \
    "$build/tests/entities/cadastros/test_entities_cadastros" "$build/tests/entities/test_entities"; do
    if command -v xvfb-run >/dev/null 2>&1; then
        TAVRO_SCREENSHOT_DIR=$out QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
            "$test_program" --gtest_filter='Gallery*:EntityGallery*'
    else
        TAVRO_SCREENSHOT_DIR=$out QT_QPA_PLATFORM=offscreen "$test_program" --gtest_filter='Gallery*:EntityGallery*'
    fi
done
echo "pictures in $out"
