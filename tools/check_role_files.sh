#!/usr/bin/env bash
# The file names of the role folders (src/entities/README.md, "A role screen's files") of the tree
# at ROOT (default: this repository); prints "file: message" for each name the rule does not allow
# and exits 1 when there is one.
#
# A role folder is every folder of src/entities/ but the shared ones (entidade, papeis, cadastros,
# kit). In <role>/: u_entidade2_<role>.h and .cpp, campos.cpp, campos_codificados.cpp, regras.cpp,
# <role>_aberto.h (with its .cpp), and the folders abas/ and dialogos/. In abas/: <name>.cpp in
# lower case. In dialogos/: u_<class>.cpp, the registered class's name without TF_ in lower case
# with one underscore between words, and u_<class>.h only when a file other than its .cpp includes
# it.
#
# The names listed in tools/role_files.pending (one path a line) wait for their rename and are
# let through; a listed name that is gone or now follows the rule is reported, so the list only
# shrinks.
set -uo pipefail
export LC_ALL=C
cd "${1:-$(dirname "$0")/..}" || exit 2
ENTITIES=src/entities
PENDING=tools/role_files.pending
SHARED=" entidade papeis cadastros kit "

declare -A pending=()
if [ -f "$PENDING" ]; then
    while IFS= read -r p; do
        [ -n "$p" ] && [ "${p:0:1}" != "#" ] && pending["$p"]=1
    done <"$PENDING"
fi

breaches=()
breach() { breaches+=("$1: $2"); }

# TF_Entidade2_ClienteContaCategoria -> entidade2_cliente_conta_categoria
file_of_class() {
    echo "$1" | sed -E 's/^TF_//; s/([a-z0-9])([A-Z])/\1_\2/g; s/([A-Z])([A-Z][a-z])/\1_\2/g' | tr 'A-Z' 'a-z' | tr -s _
}

check_dialog() {
    local f="$1" name cls expected
    name=$(basename "$f")
    if [[ ! "$name" =~ ^u_[a-z0-9_]+\.(cpp|h)$ ]]; then
        breach "$f" "a dialog's file is u_<class>.cpp or .h, in lower case"
        return
    fi
    if [[ "$name" == *.cpp ]]; then
        cls=$(sed -n -E 's/.*TRegistroTela +[A-Za-z_]+ *\( *(QStringLiteral\()?"(TF_[A-Za-z0-9_]+)".*/\2/p' "$f" | head -n 1)
        if [ -n "$cls" ]; then
            expected="u_$(file_of_class "$cls").cpp"
            [ "$name" = "$expected" ] || breach "$f" "registers $cls: its file is $expected"
        fi
    else
        local own="${f%.h}.cpp" users
        users=$(grep -rlE --include='*.cpp' --include='*.h' "#include \"([^\"]*/)?${name//./\\.}\"" src tests bench 2>/dev/null)
        grep -vxF -e "$own" -e "$f" <<<"$users" | grep -q . ||
            breach "$f" "no file but its own .cpp includes it: the class goes into the .cpp alone"
    fi
}

check_role() {
    local dir="$1" role f name
    role=$(basename "$dir")
    for f in "$dir"/*; do
        name=$(basename "$f")
        if [ -d "$f" ]; then
            case "$name" in
                abas)
                    for a in "$f"/*; do
                        [[ "$(basename "$a")" =~ ^[a-z0-9_]+\.cpp$ ]] ||
                            breach "$a" "a tab's file is abas/<name>.cpp, in lower case"
                    done ;;
                dialogos)
                    for d in "$f"/*; do check_dialog "$d"; done ;;
                *) breach "$f" "a role folder holds only abas/ and dialogos/" ;;
            esac
            continue
        fi
        case "$name" in
            "u_entidade2_$role.h" | "u_entidade2_$role.cpp" | campos.cpp | campos_codificados.cpp | regras.cpp | \
                "${role}_aberto.h" | "${role}_aberto.cpp") ;;
            *) breach "$f" "not a name of a role folder: a tab goes into abas/, a dialog into dialogos/" ;;
        esac
    done
}

for dir in "$ENTITIES"/*/; do
    dir="${dir%/}"
    [[ "$SHARED" == *" $(basename "$dir") "* ]] || check_role "$dir"
done

failed=0
declare -A seen=()
for b in "${breaches[@]}"; do
    f="${b%%: *}"
    seen["$f"]=1
    [ -n "${pending[$f]:-}" ] && continue
    echo "$b"
    failed=1
done
for p in "${!pending[@]}"; do
    if [ -z "${seen[$p]:-}" ]; then
        echo "$PENDING: $p follows the rule now or is gone: take it off the list"
        failed=1
    fi
done
exit "$failed"
