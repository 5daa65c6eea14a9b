/*
 * Checks the SQL text functions of the data layer on strings alone, with no server: placeholders
 * found and renumbered, scripts split and their first words read, select items that draw a value,
 * columns written from a placeholder. One rule runs through them: what stands in quotes or
 * comments is not read as code. Where a rule has many forms the test is a table of texts and
 * expected readings, so a new form is a new row. The TStrings tests stand apart and cover the line
 * list: editing, change notice, name=value lookup and comma text.
 */
#include "platform/core/exceptions.h"
#include "platform/db/sqlparser.h"
#include "platform/db/strings.h"

#include <gtest/gtest.h>
#include <ostream>

// Readable failure output.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace tavro::db;

namespace {

struct ParserCase {
    const char* sql;
    // Without the colon, in order of first appearance, a name once whatever its case; the first
    // spelling is kept, so :Id and then :ID give Id alone.
    QStringList names;
    // The same text with PostgreSQL's $n in place of the names. A comment shrinks to one blank, so
    // the words on either side of it stay apart.
    const char* positional;
};

class PlaceholderParsing : public ::testing::TestWithParam<ParserCase> {};

TEST_P(PlaceholderParsing, FindsNamesAndNumbersThem)
{
    const ParserCase& c = GetParam();
    const QString sql = QString::fromUtf8(c.sql);
    EXPECT_EQ(placeholderNames(sql), c.names);
    // The names found are fed back to the numbering, n being a name's place in that list counted
    // from 1. With the list Id, x the text ":Id ... :ID ... :x" becomes $1, $1, $2: a repeated
    // name shares one value.
    EXPECT_EQ(toPositional(sql, placeholderNames(sql)), QString::fromUtf8(c.positional));
}

// Colons that begin no placeholder are here too: the :: of a cast, the := of an assignment, a time
// in quotes, a quoted identifier. In E'...' a backslash keeps the quote after it inside the
// literal, so :esc is text and only :p counts. Block comments nest as PostgreSQL's do: :m still
// lies in the outer comment after the inner one closes.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceholderParsing,
    ::testing::Values(ParserCase{"select * from t where a = :empresa", {"empresa"}, "select * from t where a = $1"},
                      ParserCase{"where a = :Id or b = :ID or c = :x", {"Id", "x"}, "where a = $1 or b = $1 or c = $2"},
                      ParserCase{
                          "select ':x', 'it''s :y' from t where a = :z", {"z"}, "select ':x', 'it''s :y' from t where a = $1"},
                      ParserCase{"select \"a:b\" from t where c = :c", {"c"}, "select \"a:b\" from t where c = $1"},
                      ParserCase{"select 1 /* :no */ -- :none\n, :yes", {"yes"}, "select 1    \n, $1"},
                      ParserCase{"select x::numeric, :v::int", {"v"}, "select x::numeric, $1::int"},
                      ParserCase{"where hora = '10:30' and d = :1", {"1"}, "where hora = '10:30' and d = $1"},
                      ParserCase{"select $$ :in_body $$, :after", {"after"}, "select $$ :in_body $$, $1"},
                      ParserCase{"select E'\\' :esc', :p", {"p"}, "select E'\\' :esc', $1"}, ParserCase{"x := 1", {}, "x := 1"},
                      ParserCase{"where nome = :código", {"código"}, "where nome = $1"},
                      ParserCase{"/* a /* nested :n */ :m */ select :k", {"k"}, "  select $1"}));

TEST(SqlStatements, SplitAtTopLevelSemicolonsOnly)
{
    // Of the five semicolons three split; the one in quotes and the one in the comment stay in
    // their statements. The pieces come back trimmed, their comments kept.
    EXPECT_EQ(splitStatements(QStringLiteral("a; b ';' ; /* ; */ c;\n")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b ';'"), QStringLiteral("/* ; */ c")}));
    // A piece of blanks or comments alone is dropped, so a stray semicolon or a closing note gives
    // no empty statement.
    EXPECT_TRUE(splitStatements(QStringLiteral("  ;  /* only */ ; -- x\n")).isEmpty());
}

TEST(SqlStatements, BlankAndKeywords)
{
    EXPECT_TRUE(isBlankSql(QStringLiteral("/* inserido para permitir alterar */")));
    EXPECT_TRUE(isBlankSql(QStringLiteral("  \n")));
    EXPECT_FALSE(isBlankSql(QStringLiteral("/* x */ select 1")));
    // Comments before the first word are skipped and the word comes back in capitals, so callers
    // can compare it whatever the case typed.
    EXPECT_EQ(leadingKeyword(QStringLiteral("/*PRG#4492*/ lock table x")), QStringLiteral("LOCK"));
    EXPECT_EQ(leadingKeywords(QStringLiteral("rollback to savepoint a"), 2),
              (QStringList{QStringLiteral("ROLLBACK"), QStringLiteral("TO")}));
    // The rest keeps its own case, unlike the keyword. It is trimmed here, so the blanks around it
    // are not part of what is checked.
    EXPECT_EQ(afterLeadingKeyword(QStringLiteral("Begin lock table t")).trimmed(), QStringLiteral("lock table t"));
    // The first line with something on it, without its indentation; the blank lines before it do
    // not count.
    EXPECT_EQ(firstLine(QStringLiteral("\n  \n  select a\n from t")), QStringLiteral("select a"));
}

TEST(Strings, LinesTextAndMarkers)
{
    TStrings sql;
    int changes = 0;
    sql.OnChange = [&] { ++changes; };
    sql.Add(QStringLiteral("select *"));
    sql.Add(QStringLiteral("from t /* Clausula WHERE */"));
    sql.Add(QStringLiteral("/* Clausula ORDER BY */"));
    sql.Insert(1, QStringLiteral("  , x"));
    EXPECT_EQ(sql.Count(), 4);
    // The marker is found inside a line, after other text, and the index is the line's: 2, since
    // the insertion at 1 pushed it down from 1.
    EXPECT_EQ(sql.IndexOfMarker(QStringLiteral("/* Clausula WHERE */")), 2);
    // Markers match by exact case, unlike the names of name=value lines.
    EXPECT_EQ(sql.IndexOfMarker(QStringLiteral("/* clausula where */")), -1);
    EXPECT_EQ(sql.Text(), QStringLiteral("select *\n  , x\nfrom t /* Clausula WHERE */\n/* Clausula ORDER BY */\n"));
    const QString saved = sql.Text();
    sql.Delete(3);
    // The text ends in a line break, which must not come back as a fifth, empty line: saving the
    // text and setting it again gives the same four lines.
    sql.SetText(saved);
    EXPECT_EQ(sql.Count(), 4);
    // One notice for each edit, not for each line: three Add, one Insert, one Delete and one
    // SetText, though SetText replaced every line.
    EXPECT_EQ(changes, 6);
    TStrings tail;
    // The lines from index 2 on leave this list for the other one, here two and two.
    sql.MoveTail(2, tail);
    EXPECT_EQ(sql.Count(), 2);
    EXPECT_EQ(tail.Count(), 2);
    EXPECT_THROW(sql[5], Exception);
}

TEST(Strings, NameValueListsAndCommaText)
{
    TStrings params;
    // Both kinds of line break are mixed on purpose: a carriage return left at the end would spoil
    // the value "prod" compared below.
    params.SetText(QStringLiteral("SERVER NAME=prod\r\nDEFAULT COMPANY=7\nLANGUAGE=2"));
    EXPECT_EQ(params.Values(QStringLiteral("default company")), QStringLiteral("7"));
    EXPECT_EQ(params.Values(QStringLiteral("USER NAME")), QString());
    params.SetValues(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("8"));
    // Setting an empty value removes the line altogether, while a value for a name already there
    // replaces it in place, so the order of the others holds.
    params.SetValues(QStringLiteral("LANGUAGE"), QString());
    EXPECT_EQ(params.List(), (QStringList{QStringLiteral("SERVER NAME=prod"), QStringLiteral("DEFAULT COMPANY=8")}));

    TStrings list;
    list.SetCommaText(QStringLiteral("NOME,\"DATA CADASTRO\",\"a \"\"b\"\"\""));
    EXPECT_EQ(list.List(), (QStringList{QStringLiteral("NOME"), QStringLiteral("DATA CADASTRO"), QStringLiteral("a \"b\"")}));
    // Back to the same text: quotes are put only round items that need them, for a blank or a
    // quote inside, and an inner quote is doubled.
    EXPECT_EQ(list.CommaText(), QStringLiteral("NOME,\"DATA CADASTRO\",\"a \"\"b\"\"\""));
}

}  // namespace

// Which items of a select list draw a value anew at each run, read from the code alone: only a
// drawing function or keyword standing alone, or cast.
TEST(SelectListDraws, OnlyAnItemThatIsItselfADrawnValueDraws)
{
    using tavro::db::selectListDraws;
    const struct {
        const char* sql;
        // One flag for each item of the list, in its order. It is empty where there are no items
        // to flag one by one: a lone star, or a statement that is no SELECT.
        std::vector<bool> draws;
    } casos[] = {
        {"SELECT nextval(CAST(:SEQUENCIA AS regclass)) SEQUENCIAL FROM DUAL", {true}},
        {"SELECT saldo, current_timestamp FROM t", {false, true}},
        {"SELECT saldo /* sysdate */ FROM t", {false}},
        {"SELECT saldo AS sysdate FROM t", {false}},
        {"SELECT saldo sysdate FROM t", {false}},
        {"SELECT ult + 1, nextval('s')::int AS n FROM t", {false, true}},
        {"SELECT to_char(now(), 'DD/MM') AS dia, 'sysdate' FROM dual", {false, false}},
        {"SELECT (SELECT max(d) FROM t WHERE d < now())", {false}},
        {"SELECT saldo + extract(epoch FROM now()) FROM t", {false}},
        {"SELECT * FROM t", {}},
        {"UPDATE t SET d = now()", {}},
        // Another function's call, whatever its arguments, is data.
        {"SELECT saldo_em(1, now())", {false}},
        {"SELECT prox_num(1, current_date) FROM dual", {false}},
        {"SELECT tavro.prox_num(1, CAST(now() AS date)) n", {false}},
        // A bare SYSDATE or SYSTIMESTAMP is a column's name; the functions take parentheses.
        {"SELECT sysdate, systimestamp FROM t", {false, false}},
        {"SELECT sysdate FROM (SELECT valor AS sysdate FROM saldo) s", {false}},
        {"SELECT sysdate(), oracle.systimestamp() FROM dual", {true, true}},
        // The drawn value cast, or in parentheses, draws; an operator on it is data.
        {"SELECT now()::date, CAST(current_timestamp AS timestamp(0) with time zone) AS agora, (localtimestamp(3)) FROM dual",
         {true, true, true}},
        {"SELECT now()::timestamp AT TIME ZONE fuso, now()::date + 1, current_date - ultimo FROM t", {false, false, false}},
        {"SELECT CAST(saldo AS date), nextval('s')::numeric(10, 2) FROM t", {false, true}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(selectListDraws(QString::fromLatin1(c.sql)), c.draws) << c.sql;
}

// The columns a plain write gives straight from a placeholder, read from the code alone: a value of
// any other kind is left out, a text of another form gives no table.
TEST(PlaceholderColumns, OnlyAPlainWritesColumnsGivenAPlaceholderAlone)
{
    using tavro::db::placeholderColumns;
    // What decides is the form of the whole write. Several rows, no column list, more columns than
    // values, a table alias, a FROM or a row assignment give no table at all; in a form that is
    // read, an expression or a cast placeholder only loses its own column.
    const struct {
        const char* sql;
        const char* table;    // empty: another form
        const char* columns;  // column=name, ...
    } casos[] = {
        {"INSERT INTO tavro_ven.cliente (ID_ENTIDADE, NOME) VALUES (:ID_ENTIDADE, :NOME)", "tavro_ven.cliente",
         "ID_ENTIDADE=ID_ENTIDADE,NOME=NOME"},
        {"insert into t (a, \"B c\", d, e) values (:x, :y, nextval('s'), coalesce(:z, 1)) returning a", "t", "a=x,\"B c\"=y"},
        {"INSERT INTO t (a, b) VALUES (:a /* :b */, :a::int)", "t", "a=a"},
        {"INSERT INTO t (a) VALUES (:a) ON CONFLICT (a) DO UPDATE SET a = :a", "t", "a=a"},
        {"INSERT INTO t (a) VALUES (:a), (:b)", "", ""},
        {"INSERT INTO t (a, b) VALUES (:a)", "", ""},
        {"INSERT INTO t VALUES (:a)", "", ""},
        {"INSERT INTO t (a) SELECT :a", "", ""},
        {"INSERT INTO t (p.x) VALUES (:a)", "", ""},
        {"UPDATE ONLY s.t SET nome = :nome, fone = '1', n = n + 1 WHERE id = :old_id", "s.t", "nome=nome"},
        {"UPDATE t SET nome = :nome RETURNING id", "t", "nome=nome"},
        {"UPDATE t SET (a, b) = (:a, :b) WHERE id = :id", "", ""},
        {"UPDATE t x SET a = :a", "", ""},
        {"UPDATE t SET a = :a FROM u WHERE u.id = t.id", "", ""},
        {"DELETE FROM t WHERE id = :id", "", ""},
        {"SELECT :a", "", ""},
    };
    for (const auto& c : casos) {
        const tavro::db::WrittenColumns w = placeholderColumns(QString::fromLatin1(c.sql));
        // The pairs are joined in the statement's order so that one comparison covers columns and
        // names: "B c" keeps its quotes, and the d and e given by nextval and coalesce do not
        // appear.
        QStringList columns;
        for (const tavro::db::PlaceholderColumn& column : w.columns)
            columns << column.column + QLatin1Char('=') + column.name;
        EXPECT_EQ(w.table, QString::fromLatin1(c.table)) << c.sql;
        EXPECT_EQ(columns.join(QLatin1Char(',')), QString::fromLatin1(c.columns)) << c.sql;
    }
}
