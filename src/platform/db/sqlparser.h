#pragma once
// Lexical reading of SQL text for the parameter and statement handling of the database layer:
// ":name" placeholders outside string literals, quoted identifiers, comments, dollar-quoted bodies
// and "::" casts; statement boundaries at top-level semicolons; the leading keyword.

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace tavro::db {

struct SqlPlaceholder {
    QString name;  // without the colon, as written
    int start;     // position of the colon
    int length;    // colon included
};

// Every placeholder occurrence, in text order.
QList<SqlPlaceholder> findPlaceholders(const QString& sql);
// Distinct names (compared without regard to case), in order of first appearance.
QStringList placeholderNames(const QString& sql);

// The text with each placeholder replaced by "$k", k the 1-based position of its name in
// placeholderNames (a repeated name gives the same "$k"), and each comment by a blank (the
// driver would take a ":word" or "?" in a comment for a placeholder of its own).
QString toPositional(const QString& sql, const QStringList& names);

// Statements separated by top-level semicolons, each trimmed; empty ones dropped.
QStringList splitStatements(const QString& sql);
// True when the text holds nothing but blanks and comments.
bool isBlankSql(const QString& sql);
// The first word outside comments, upper case ("SELECT", "LOCK", ...); empty when none.
QString leadingKeyword(const QString& sql);
// The words outside comments and literals, upper case, at most max of them.
QStringList leadingKeywords(const QString& sql, int max);
// Where word (any case) first stands whole outside literals, comments and parentheses; -1 when not.
int topLevelWord(const QString& sql, const char* word);
// The text after its first word (comments before it dropped).
QString afterLeadingKeyword(const QString& sql);
// For a SELECT (or VALUES-less WITH ... SELECT is not read), one entry per item of its select list:
// whether the item is itself a value the server draws anew at each run (a sequence's next number,
// the clock: nextval(...), now(), SYSDATE(), CURRENT_TIMESTAMP, ...), standing alone or cast
// (now()::date); a call of any other function (saldo_em(1, now())), an operator or a column (a bare
// SYSDATE is one) is data. Read from the code alone: a word in a comment, a string or an item's
// alias draws nothing. Empty when the text is no plain SELECT or its list holds a "*" (its columns
// are not known here).
std::vector<bool> selectListDraws(const QString& sql);
// Whether the code (outside comments and literals) calls the function named (any case, with or
// without a schema), as "set_config".
bool callsFunction(const QString& sql, const char* name);
// What a write of a plain form gives a column straight from a placeholder: INSERT INTO table
// (columns) VALUES (values) of one row, or UPDATE [ONLY] table SET column = value, ...; for each
// value that is a placeholder alone, the column as written and the placeholder's name.
struct PlaceholderColumn {
    QString column;
    QString name;
};
struct WrittenColumns {
    QString table;  // as written; empty for a text of another form
    QList<PlaceholderColumn> columns;
};
WrittenColumns placeholderColumns(const QString& sql);

// The first line that is not blank, trimmed (names a statement in error messages).
QString firstLine(const QString& sql);

}  // namespace tavro::db
