#!/usr/bin/env bash
# The lists kept by role outside the table of roles (entidade/entidade.cpp) fail to compile while
# they are short of a role: a copy of the table with a tenth role, ahead of the tree's own on the
# include path, compiled with the build's own commands (COMMANDS: its compile_commands.json),
# syntax only. Each case must exit as it expects and, when it fails, print the check it names.
# Usage: listas_papeis_test.sh COMMANDS ROOT
set -uo pipefail
COMMANDS="$1"
ROOT="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
failures=0

# The build's command of FILE (under ROOT), without its object, with -fsyntax-only and the folder
# DIR ahead of the tree's sources; SOURCE in place of FILE when given.
compiles() {
    local file="$1" dir="$2" source="${3:-$ROOT/$1}" line args=() kept=() skip=0 a
    line=$(grep -B1 -F "\"file\": \"$ROOT/$file\"" "$COMMANDS" | sed -n 's/^ *"command": "\(.*\)",$/\1/p')
    if [ -z "$line" ]; then
        echo "no command for $file in $COMMANDS"
        return 2
    fi
    read -ra args <<<"$line"
    for a in "${args[@]:1}"; do
        if [ "$skip" = 1 ]; then
            skip=0
            continue
        fi
        case "$a" in
            -o) skip=1 ;;
            -c | -Werror | -Winvalid-pch | "$ROOT/$file") ;;
            *) kept+=("$a") ;;
        esac
    done
    (cd "$(dirname "$COMMANDS")" && "${args[0]}" -I"$dir" "${kept[@]}" -fsyntax-only "$source" 2>&1)
}

# check NAME STATUS MESSAGE FILE DIR [SOURCE]: FILE compiled over DIR should exit with STATUS (0 or
# not 0), and when it fails print MESSAGE. The cases compile side by side; report prints them.
cases=0
check() {
    local name="$1" should="$2" message="$3" result="$WORK/case$cases"
    cases=$((cases + 1))
    (
        out=$(compiles "$4" "$5" "${6:-}")
        status=$?
        if { [ "$should" = 0 ] && [ "$status" -ne 0 ]; } || { [ "$should" != 0 ] && { [ "$status" -eq 0 ] ||
            ! grep -qF -- "$message" <<<"$out"; }; }; then
            echo "FAIL: $name (exit $status)"
            grep -E 'error' <<<"$out" | head -n 5 | sed 's/^/    /'
        else
            echo "ok: $name"
        fi
    ) >"$result" &
}
report() {
    local i
    wait
    for ((i = 0; i < cases; i++)); do
        cat "$WORK/case$i"
        grep -q '^FAIL' "$WORK/case$i" && failures=$((failures + 1))
    done
}

# DIR/entities/entidade/: the table's header with a tenth role, and its source with or without the
# tenth row.
tenth_role() {
    local dir="$WORK/$1/entities/entidade" row="$2"
    mkdir -p "$dir"
    sed -e 's/^\(enum class Papel {.*\)Terceiro };$/\1Terceiro, Decimo };/' \
        -e 's/^inline constexpr int kPapeis = 9;$/inline constexpr int kPapeis = 10;/' \
        "$ROOT/src/entities/entidade/entidade.h" >"$dir/entidade.h"
    grep -q 'Decimo };' "$dir/entidade.h" && grep -q 'kPapeis = 10;' "$dir/entidade.h" || echo "the header took no tenth role"
    if [ "$row" = with ]; then
        awk '/^constexpr std::array<TPapelInfo, kPapeis> kPapeisTabela/ { table = 1 }
             table && /^}};$/ {
                 print "    {Papel::Decimo, 11, \"Decimo\", \"CODIGO_TIPO_DECIMO\", \"Décimo\", \"Décimo\", \"CheckBox10\", \"Decimo\", 10, 10,"
                 print "     \"TAVRO_VEN.DECIMO\", \"SELECT 1\", \"DELETE 1\", \"?\", \"TF_Decimo\"},"
                 table = 0
             }
             { print }' "$ROOT/src/entities/entidade/entidade.cpp" >"$dir/entidade.cpp"
        grep -q 'Papel::Decimo' "$dir/entidade.cpp" || echo "the table took no tenth row"
    else
        cp "$ROOT/src/entities/entidade/entidade.cpp" "$dir/entidade.cpp"
    fi
}

TABLE=src/entities/entidade/entidade.cpp
LIST=src/entities/entidade/u_entidade2.cpp
PANEL=src/entities/entidade/u_entidade2_detalhe_tipos.cpp
MEMBERS=src/entities/papeis/grava_papel.cpp

tenth_role com with
check "a tenth role with its row: the table compiles" 0 "" "$TABLE" "$WORK/com" "$WORK/com/entities/entidade/entidade.cpp"
check "the detail screen's panel is made from the table" 0 "" "$PANEL" "$WORK/com"
check "the list's box positions without the tenth box" 1 "kPosicoes: a row for each role's box" "$LIST" "$WORK/com"
check "the role save without the tenth member" 1 "each member at its role's place" "$MEMBERS" "$WORK/com"

# The positions with a tenth row: complete, or one place short.
awk '{ print } /^    \{11, 132, 224, 308, 399, 483, 576, 687, 773\},$/ {
    print "    {11, 132, 224, 308, 399, 483, 576, 687, 773, 861}," }' "$ROOT/$LIST" >"$WORK/posicoes.cpp"
sed 's/773, 861},/773},/' "$WORK/posicoes.cpp" >"$WORK/posicoes_curtas.cpp"
check "the positions with the tenth box's row compile" 0 "" "$LIST" "$WORK/com" "$WORK/posicoes.cpp"
check "the positions with a slot short in the tenth row" 1 "kPosicoes: a row for each role's box" "$LIST" "$WORK/com" \
    "$WORK/posicoes_curtas.cpp"

tenth_role sem without
check "a tenth role without its row in the table" 1 "static assertion failed" "$TABLE" "$WORK/sem" \
    "$WORK/sem/entities/entidade/entidade.cpp"

report
[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
