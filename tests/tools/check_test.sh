#!/usr/bin/env bash
# The check step's tools and the build's warning gate on small made-up trees: what each case prints
# must be exactly what it expects (a check prints nothing for a tree that passes), and so must its
# exit status.
set -uo pipefail
TOOLS="$(cd "$(dirname "$0")/../../tools" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
failures=0

# Writes the files of TEXT into DIR: each file starts with a line "== PATH".
lay_out() {
    local dir="$1" text="$2" path="" line
    while IFS= read -r line; do
        if [[ "$line" == "== "* ]]; then
            path="$dir/${line#== }"
            mkdir -p "$(dirname "$path")"
            : >"$path"
        elif [ -n "$path" ]; then
            printf '%s\n' "$line" >>"$path"
        fi
    done <<<"$text"
}

# verdict NAME EXPECTED GOT STATUS [SHOULD]: the exit status should be SHOULD, or 1 when something is
# expected and 0 when nothing is.
verdict() {
    local name="$1" expected="$2" got="$3" status="$4"
    local should="${5:-0}"
    [ -z "${5:-}" ] && [ -n "$expected" ] && should=1
    if [ "$got" != "$expected" ] || [ "$status" -ne "$should" ]; then
        echo "FAIL: $name (exit $status)"
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$got") | sed 's/^/    /'
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
}

# lint NAME EXPECTED FILES: the suite lint over FILES (under suite/, in name order).
lint() {
    local dir="$WORK/lint$RANDOM$RANDOM" got status
    lay_out "$dir" "$3"
    local files=() folder f
    for folder in base tables routines security demo; do
        for f in "$dir/suite/$folder"/*.sql; do [ -f "$f" ] && files+=("${f#"$dir"/}"); done
    done
    got=$(cd "$dir" && awk -f "$TOOLS/lint_suite.awk" "${files[@]}")
    status=$?
    verdict "lint: $1" "$2" "$got" "$status"
}

# role_files NAME EXPECTED FILES: the role-folder check over a tree made of FILES.
role_files() {
    local dir="$WORK/roles$RANDOM$RANDOM" got status
    lay_out "$dir" "$3"
    got=$("$TOOLS/check_role_files.sh" "$dir")
    status=$?
    verdict "role files: $1" "$2" "$got" "$status"
}

lint "a table with its columns, constraints, index and rows, then the next with its sequence" "" '
== suite/tables/10_a.sql
-- The first table.
CREATE TABLE IF NOT EXISTS s.um (
    id numeric(10) NOT NULL
);
ALTER TABLE s.um ADD COLUMN IF NOT EXISTS nome varchar(60);
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = '"'"'uk_um'"'"') THEN
        ALTER TABLE s.dois ADD COLUMN x int; CREATE TABLE s.um (a int);
    END IF;
END
$$;
CREATE INDEX IF NOT EXISTS um_nome ON s.um (nome);
INSERT INTO s.um (id, nome) VALUES (1, '"'"'a; CREATE TABLE s.um'"'"') ON CONFLICT DO NOTHING;
ALTER TABLE s.um ADD COLUMN IF NOT EXISTS ativo numeric(1) DEFAULT 1;
/* CREATE TABLE s.um (a int); */
CREATE SEQUENCE IF NOT EXISTS s.sq_dois;
create table IF NOT EXISTS S.Dois (id int);
ALTER TABLE s.dois ADD COLUMN IF NOT EXISTS nome varchar(60);'

lint "a table created twice in one file" "suite/tables/10_a.sql:3: s.um is created again; it is created at suite/tables/10_a.sql:1" '
== suite/tables/10_a.sql
CREATE TABLE IF NOT EXISTS s.um (id int);
ALTER TABLE s.um ADD COLUMN IF NOT EXISTS nome varchar(60);
CREATE TABLE IF NOT EXISTS s.um (
    id int
);'

lint "a table created again in a later file" "suite/tables/20_b.sql:2: s.um is created again; it is created at suite/tables/10_a.sql:1" '
== suite/tables/10_a.sql
CREATE TABLE IF NOT EXISTS s.um (id int);
== suite/tables/20_b.sql
CREATE TABLE IF NOT EXISTS s.dois (id int);
CREATE TABLE s.um (id int);'

lint "columns added under other tables' statements, each reported once" "suite/tables/10_a.sql:3: a column of s.um is added away from its table: it goes directly under its CREATE TABLE at suite/tables/10_a.sql:1
suite/tables/10_a.sql:6: a column of s.dois is added away from its table: it goes directly under its CREATE TABLE at suite/tables/10_a.sql:2
suite/tables/10_a.sql:8: a column of s.tres is added away from its table: it goes directly under its CREATE TABLE at suite/tables/10_a.sql:7
suite/tables/20_b.sql:1: a column of s.tres is added away from its table: it goes directly under its CREATE TABLE at suite/tables/10_a.sql:7" '
== suite/tables/10_a.sql
CREATE TABLE IF NOT EXISTS s.um (id int);
CREATE TABLE IF NOT EXISTS s.dois (id int);
ALTER TABLE s.um ADD COLUMN IF NOT EXISTS nome varchar(60);
ALTER TABLE s.dois ADD COLUMN IF NOT EXISTS nome varchar(60);
CREATE SEQUENCE IF NOT EXISTS s.sq_tres;
ALTER TABLE s.dois ADD COLUMN IF NOT EXISTS codigo int;
CREATE TABLE IF NOT EXISTS s.tres (id int);
CREATE INDEX IF NOT EXISTS um_id ON s.um (id); ALTER TABLE s.tres ADD COLUMN IF NOT EXISTS nome varchar(60);
== suite/tables/20_b.sql
ALTER TABLE s.tres ADD COLUMN IF NOT EXISTS codigo int;'

lint "a column added to a table no CREATE TABLE makes before it" "suite/tables/10_a.sql:1: a column is added to s.depois, which no CREATE TABLE before it makes
suite/routines/s.sql:1: a column is added to s.nenhuma, which no CREATE TABLE before it makes" '
== suite/tables/10_a.sql
ALTER TABLE s.depois ADD COLUMN IF NOT EXISTS nome varchar(60);
CREATE TABLE IF NOT EXISTS s.depois (id int);
== suite/routines/s.sql
ALTER TABLE s.nenhuma ADD COLUMN x int;'

lint "the monitoring file adds columns to other files' tables, not to its own away from them" "suite/tables/55_monitoramento_rastreabilidade.sql:5: a column of s.propria is added away from its table: it goes directly under its CREATE TABLE at suite/tables/55_monitoramento_rastreabilidade.sql:1" '
== suite/tables/10_a.sql
CREATE TABLE IF NOT EXISTS s.um (id int);
CREATE TABLE IF NOT EXISTS s.dois (id int);
== suite/tables/55_monitoramento_rastreabilidade.sql
CREATE TABLE IF NOT EXISTS s.propria (id int);
ALTER TABLE s.propria ADD COLUMN IF NOT EXISTS x int;
ALTER TABLE s.um ADD COLUMN IF NOT EXISTS rota int;
ALTER TABLE s.dois ADD COLUMN IF NOT EXISTS rota int;
ALTER TABLE s.propria ADD COLUMN IF NOT EXISTS y int;'

ROLE_OK='
== src/entities/kit/qualquer_nome.cpp
== src/entities/papel/u_entidade2_papel.h
== src/entities/papel/u_entidade2_papel.cpp
== src/entities/papel/campos.cpp
== src/entities/papel/campos_codificados.cpp
== src/entities/papel/regras.cpp
== src/entities/papel/papel_aberto.h
== src/entities/papel/papel_aberto.cpp
== src/entities/papel/abas/local_entrega.cpp
== src/entities/papel/dialogos/u_entidade2_papel_conta_categoria.cpp
const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2PapelContaCategoria"), [](QWidget* owner) {
== src/entities/papel/dialogos/u_entidade2_papel_conta_categoria.h
== src/entities/papel/dialogos/u_entidade2_papel_cnd.cpp
const tavro::entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Papel_CND"), [](QWidget* owner) {
== src/entities/papel/abas/contabilidade.cpp
#include "entities/papel/dialogos/u_entidade2_papel_conta_categoria.h"'

role_files "a role folder as the rule lays it out" "" "$ROLE_OK"

role_files "names the rule does not allow" "src/entities/papel/abas/Contas.cpp: a tab's file is abas/<name>.cpp, in lower case
src/entities/papel/abas/contas.h: a tab's file is abas/<name>.cpp, in lower case
src/entities/papel/dialogos/dialogo_papel.cpp: a dialog's file is u_<class>.cpp or .h, in lower case
src/entities/papel/dialogos/u_entidade2_papel_so.h: no file but its own .cpp includes it: the class goes into the .cpp alone
src/entities/papel/dialogos/u_entidade2_papelgrupo.cpp: registers TF_Entidade2_PapelGrupo: its file is u_entidade2_papel_grupo.cpp
src/entities/papel/listas: a role folder holds only abas/ and dialogos/
src/entities/papel/papel_colunas.cpp: not a name of a role folder: a tab goes into abas/, a dialog into dialogos/" "$ROLE_OK
== src/entities/papel/papel_colunas.cpp
== src/entities/papel/listas/x.cpp
== src/entities/papel/abas/Contas.cpp
== src/entities/papel/abas/contas.h
== src/entities/papel/dialogos/dialogo_papel.cpp
== src/entities/papel/dialogos/u_entidade2_papelgrupo.cpp
const entities::TRegistroTela inscricao(QStringLiteral(\"TF_Entidade2_PapelGrupo\"), f);
== src/entities/papel/dialogos/u_entidade2_papel_so.h
== src/entities/papel/dialogos/u_entidade2_papel_so.cpp
#include \"u_entidade2_papel_so.h\""

role_files "a pending name is let through; one no longer there is reported" "tools/role_files.pending: src/entities/papel/sumiu.cpp follows the rule now or is gone: take it off the list" "$ROLE_OK
== src/entities/papel/papel_colunas.cpp
== tools/role_files.pending
# waiting for their rename
src/entities/papel/papel_colunas.cpp
src/entities/papel/sumiu.cpp"

# The warning gate (tools/build.sh with TAVRO_WARNINGS_AS_ERRORS, CMakeLists.txt) on small copies of
# the tree, the build files and the platform's sources, that build one small library with a cache of
# their own: a planted warning fails every build with the gate, whichever copy compiled it first.
export CCACHE_DIR="$WORK/ccache"
PLANTED=src/platform/words/extenso.cpp

copy_tree() {
    local dir="$WORK/$1" root="$TOOLS/.."
    mkdir -p "$dir/src" "$dir/tests" "$dir/bench"
    cp -r "$root/CMakeLists.txt" "$root/cmake" "$root/tools" "$dir/"
    cp -r "$root/src/platform" "$dir/src/"
    : >"$dir/tests/CMakeLists.txt"
    : >"$dir/bench/CMakeLists.txt"
}

plant() { echo 'int plantada() { int nada = 0; return 1; }' >>"$WORK/$1/$PLANTED"; }

# gate NAME COPY GATE STATUS EXPECTED: the copy's build with TAVRO_WARNINGS_AS_ERRORS=GATE should
# exit with STATUS and print EXPECTED: each compiler diagnostic in the copy's sources (the copies'
# folders left out), then the planted file's compilation when the cache served it.
gate() {
    local dir="$WORK/$2" out got status
    rm -f "$dir/stats.log"
    out=$(LC_ALL=C TAVRO_WARNINGS_AS_ERRORS="$3" CCACHE_STATSLOG="$dir/stats.log" env -u CCACHE_DISABLE \
        "$dir/tools/build.sh" "$dir/build" tavro_p_words 2>&1)
    status=$?
    got=$(grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' <<<"$out" | sed -e "s|^$WORK/[^/]*/||"
        awk -v f="../$PLANTED" '$0 == "# " f {p = 1; next} /^# /{p = 0} p && /_cache_hit$/ {
            print "from the cache: " substr(f, 4)}' "$dir/stats.log" 2>/dev/null)
    verdict "warning gate: $1" "$5" "$got" "$status" "$4"
}

line=$(($(wc -l <"$TOOLS/../$PLANTED") + 1))
error="$PLANTED:$line:22: error: unused variable 'nada' [-Werror=unused-variable]"
warning="$PLANTED:$line:22: warning: unused variable 'nada' [-Wunused-variable]"
copy_tree a
gate "the tree without a warning passes" a 1 0 ""
plant a
gate "a warning fails the build" a 1 1 "$error"
gate "and fails the next, though the one before built everything else" a 1 1 "$error"
gate "without the gate it is printed and the build passes" a 0 0 "$warning"
gate "the gate fails again after a build without it" a 1 1 "$error"
copy_tree b
plant b
gate "a second copy without the gate takes the warned compilation from the cache" b 0 0 "$warning
from the cache: $PLANTED"
gate "the second copy fails though the cache holds the warned compilation" b 1 1 "$error"

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
