#!/usr/bin/env bash
# The checks run before the build: the suite's layout (tools/lint_suite.awk), the role folders'
# file names (tools/check_role_files.sh) and the C++ files of src/, tests/ and bench/ against
# .clang-format. Each breach names its file (and line); the script exits 1 when there is one.
set -uo pipefail
cd "$(dirname "$0")/.."
status=0

suite=()
for folder in base tables routines security demo; do
    while IFS= read -r f; do suite+=("$f"); done < <(find "suite/$folder" -maxdepth 1 -name '*.sql' | LC_ALL=C sort)
done
awk -f tools/lint_suite.awk "${suite[@]}" || status=1

tools/check_role_files.sh || status=1

find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | LC_ALL=C sort -z |
    xargs -0 -n 50 -P "$(nproc)" clang-format --dry-run -Werror || status=1

[ "$status" -eq 0 ] || echo "tavro: the checks failed" >&2
exit "$status"
