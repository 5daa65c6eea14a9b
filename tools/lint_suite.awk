# The suite's layout rules, over its .sql files given in install order; prints "file:line: message"
# for each breach and exits 1 when there is one.
#
# - A table is created once: a second CREATE TABLE of the same table, in any file, is refused.
# - An ADD COLUMN is directly under its table. The block of table T starts at T's CREATE TABLE and
#   runs, in the same file, up to the next CREATE TABLE, CREATE SEQUENCE (a sequence goes right
#   before the table it numbers) or statement on another table (ALTER TABLE, CREATE INDEX ... ON,
#   INSERT INTO, UPDATE); DO blocks and other statements do not end it. An ALTER TABLE T ... ADD
#   COLUMN outside T's block is refused (and, being reported, does not end the block it stands in).
# - The one exception (suite/README.md): the file named by `exception` (default
#   55_monitoramento_rastreabilidade.sql) may add columns to tables created in other files.
#
# Statements are split at semicolons outside comments, quoted strings and dollar-quoted bodies; a
# dollar-quoted body (a DO block's) is not looked into.

BEGIN {
    if (exception == "") exception = "55_monitoramento_rastreabilidade.sql"
    failed = 0
}

FNR == 1 {
    if (NR > 1) endFile()
    file = FILENAME
    stmt = ""; stmtLine = 0; inString = 0; dollarTag = ""; inBlockComment = 0
    current = ""
}

{
    line = $0
    n = length(line)
    i = 1
    while (i <= n) {
        c = substr(line, i, 1)
        if (inBlockComment) {
            if (substr(line, i, 2) == "*/") { inBlockComment = 0; i += 2 } else i++
            continue
        }
        if (dollarTag != "") {
            p = index(substr(line, i), dollarTag)
            if (p == 0) { i = n + 1; continue }
            i += p - 1 + length(dollarTag)
            dollarTag = ""
            continue
        }
        if (inString) {
            if (c == "'") inString = 0
            i++
            continue
        }
        if (substr(line, i, 2) == "--") break
        if (substr(line, i, 2) == "/*") { inBlockComment = 1; i += 2; continue }
        if (c == "'") { inString = 1; addText("''"); i++; continue }
        if (c == "$" && match(substr(line, i), /^\$[A-Za-z_0-9]*\$/)) {
            dollarTag = substr(line, i, RLENGTH)
            addText(" $body$ ")
            i += RLENGTH
            continue
        }
        if (c == ";") { statement(stmt, stmtLine); stmt = ""; stmtLine = 0; i++; continue }
        addText(c)
        i++
    }
    addText(" ")
}

END {
    if (NR > 0) endFile()
    exit failed
}

function addText(t) {
    if (stmtLine == 0 && t ~ /[^ \t]/) stmtLine = FNR
    if (stmtLine != 0) stmt = stmt t
}

function endFile() {
    if (stmt ~ /[^ \t]/) statement(stmt, stmtLine)
}

function report(lineNo, message) {
    printf "%s:%d: %s\n", file, lineNo, message
    failed = 1
}

function baseName(path) {
    sub(/.*\//, "", path)
    return path
}

# The word after the words matched by `re` at the start of s (s lower case, single-spaced).
function nameAfter(s, re) {
    if (!match(s, re)) return ""
    s = substr(s, RSTART + RLENGTH)
    sub(/^ +/, "", s)
    sub(/[ (].*/, "", s)
    gsub(/"/, "", s)
    return s
}

function statement(text, lineNo,    s, t) {
    s = tolower(text)
    gsub(/[ \t]+/, " ", s)
    sub(/^ /, "", s)
    if (s ~ /^create table /) {
        t = nameAfter(s, "^create table (if not exists )?")
        if (t in createdAt)
            report(lineNo, t " is created again; it is created at " createdAt[t])
        else {
            createdAt[t] = file ":" lineNo
            createdIn[t] = file
        }
        current = t
        return
    }
    if (s ~ /^create sequence /) { current = ""; return }
    if (s ~ /^alter table /) {
        t = nameAfter(s, "^alter table (if exists )?(only )?")
        if (s ~ / add column / && !addColumn(t, lineNo)) return
    } else if (s ~ /^create (unique )?index /)
        t = nameAfter(s, " on (only )?")
    else if (s ~ /^insert into /)
        t = nameAfter(s, "^insert into ")
    else if (s ~ /^update /)
        t = nameAfter(s, "^update (only )?")
    else
        return
    if (t != current) current = ""
}

# Whether the column may be added here; reports it when not.
function addColumn(t, lineNo) {
    if (t == current) return 1
    if (!(t in createdAt)) {
        report(lineNo, "a column is added to " t ", which no CREATE TABLE before it makes")
        return 0
    }
    if (baseName(file) == exception && createdIn[t] != file) return 1
    report(lineNo, "a column of " t " is added away from its table: it goes directly under its CREATE TABLE at " \
                   createdAt[t])
    return 0
}
