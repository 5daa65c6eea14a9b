#!/bin/sh
# The pictures of the screens and dialogs on the demo's rows, as PNG files, with screens.tsv (picture,
# class, title of each) and classes.txt (the classes of the screen registry) beside them; ./tavro demo
# shows them in its index. Rendered on Qt's offscreen platform: no display is needed.
# Usage: tools/screenshots.sh [OUTDIR]   (default: out/screens; build folder: $BUILD or build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
out=${1:-$root/out/screens}
case $out in /*) ;; *) out=$(pwd)/$out ;; esac

# The galleries: one line per test program (its target and path below the build folder) and the
# tests that take the pictures. A later role screen joins with the line of its own program.
galleries='
test_frame_ui                tests/frame/ui/test_frame_ui                                 Gallery*:EntityGallery*
test_printing_certificates   tests/printing/certificates/test_printing_certificates       Gallery*:EntityGallery*
test_entities_cadastros      tests/entities/cadastros/test_entities_cadastros             Gallery*:EntityGallery*
test_entities                tests/entities/test_entities                                 Gallery*:EntityGallery*
'

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug
fi
# shellcheck disable=SC2086
cmake --build "$build" -j4 --target $(echo "$galleries" | awk 'NF { print $1 }')
mkdir -p "$out"
rm -f "$out/screens.tsv" "$out/classes.txt"
echo "$galleries" | while read -r target program filter; do
    [ -n "$target" ] || continue
    TAVRO_SCREENSHOT_DIR=$out QT_QPA_PLATFORM=offscreen "$build/$program" --gtest_filter="$filter"
done
echo "pictures in $out"
