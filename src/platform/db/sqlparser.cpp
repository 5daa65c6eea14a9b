/*
 * Cuts SQL text into code, quoted text, comments, placeholders and semicolons, and answers
 * questions about a statement from those segments, so a ':' or ';' inside quotes or a comment is
 * not taken for syntax. scan is the one place that knows the quoting rules; apart from firstLine,
 * the functions here reach the text through it. codeTokens refines its segments into upper-case
 * words for recognizing calls and keywords, and pieces refines them into source offsets for
 * cutting names out as written. Nothing is validated: a form that is not recognized gives an empty
 * result or is passed over. No state is kept between calls, so they may come in any order.
 */
#include "platform/db/sqlparser.h"

#include <functional>

namespace tavro::db {

namespace {

// Literal covers quoted identifiers and dollar-quoted bodies as well as strings; users that must
// tell them apart look at the segment's first character. A colon that starts no placeholder stays
// Code.
enum class Seg { Code, Literal, Comment, Placeholder, Semicolon };

// Digits count, so ":1" is a placeholder named 1. A dot does not count: callers that want
// qualified names in one word add it themselves.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// End (exclusive) of the quoted text opening at i; a doubled quote stands for itself.
int quotedEnd(const QString& s, int i, QChar quote, bool backslashEscapes)
{
    const int n = static_cast<int>(s.size());
    int j = i + 1;
    // For 'it''s' the quote at 3 is followed by another, so j jumps to 5; the quote at 6 stands
    // alone and the result is 7.
    while (j < n) {
        if (backslashEscapes && s.at(j) == QLatin1Char('\\')) {
            j += 2;
            continue;
        }
        if (s.at(j) == quote) {
            if (j + 1 < n && s.at(j + 1) == quote) {
                j += 2;
                continue;
            }
            break;
        }
        ++j;
    }
    // An unclosed quote leaves j at n, and a backslash as the last character leaves it at n + 1;
    // the clamp makes both end at the end of the text.
    return qMin(j + 1, n);
}

// Calls sink(kind, start, end) for consecutive segments covering the whole text.
void scan(const QString& s, const std::function<void(Seg, int, int)>& sink)
{
    const int n = static_cast<int>(s.size());
    int i = 0;
    // Start of the code not yet reported. It is flushed before each other segment, so segments
    // arrive in order without gaps: "a=:b;" gives code [0,2), placeholder [2,4), semicolon [4,5).
    // An empty text gives no call at all.
    int codeStart = 0;
    auto flushCode = [&](int end) {
        if (end > codeStart)
            sink(Seg::Code, codeStart, end);
    };
    while (i < n) {
        const QChar c = s.at(i);
        const QChar next = i + 1 < n ? s.at(i + 1) : QChar();
        int end = -1;
        Seg kind = Seg::Literal;
        if (c == QLatin1Char('\'')) {
            // E'..' strings take backslash escapes.
            const bool escapes = i > 0 && (s.at(i - 1) == QLatin1Char('E') || s.at(i - 1) == QLatin1Char('e')) &&
                                 (i < 2 || !isNameChar(s.at(i - 2)));
            // The E counts only as a word of its own; the last letter of a longer name does not
            // turn escapes on. It has already been passed as code, so it stays in the segment
            // before the literal.
            end = quotedEnd(s, i, c, escapes);
        } else if (c == QLatin1Char('"')) {
            end = quotedEnd(s, i, c, false);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            int j = i + 2;
            while (j < n && s.at(j) != QLatin1Char('\n'))
                ++j;
            // The newline is left out of the comment and begins the code after it.
            end = j;
            kind = Seg::Comment;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            int depth = 1;
            int j = i + 2;
            while (j < n && depth > 0) {
                if (s.at(j) == QLatin1Char('/') && j + 1 < n && s.at(j + 1) == QLatin1Char('*')) {
                    ++depth;
                    j += 2;
                } else if (s.at(j) == QLatin1Char('*') && j + 1 < n && s.at(j + 1) == QLatin1Char('/')) {
                    --depth;
                    j += 2;
                } else {
                    ++j;
                }
            }
            end = j;
            kind = Seg::Comment;
        } else if (c == QLatin1Char('$') && (i == 0 || !isNameChar(s.at(i - 1))) && !next.isDigit()) {
            // Dollar quoting: $tag$ ... $tag$
            int j = i + 1;
            // A digit after the dollar sign means a positional parameter such as $1, and a name
            // character before it means the sign belongs to an identifier; neither opens a quote.
            while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('_')))
                ++j;
            if (j < n && s.at(j) == QLatin1Char('$')) {
                // The tag includes both dollar signs, so "$$" is matched by "$$" and "$fn$" only
                // by "$fn$". Semicolons and colons of a function body thereby stay inside one
                // literal. Without a closing tag the literal takes the rest of the text.
                const QString tag = s.mid(i, j - i + 1);
                const qsizetype close = s.indexOf(tag, j + 1);
                end = close < 0 ? n : static_cast<int>(close + tag.size());
            }
        } else if (c == QLatin1Char(':')) {
            if (next == QLatin1Char(':')) {
                // Both colons are passed together. Advancing by one would make the second colon of
                // "x::date" open a placeholder named date.
                i += 2;  // a cast; stays code
                continue;
            }
            if (isNameChar(next)) {
                int j = i + 1;
                while (j < n && isNameChar(s.at(j)))
                    ++j;
                end = j;
                kind = Seg::Placeholder;
            }
        } else if (c == QLatin1Char(';')) {
            end = i + 1;
            kind = Seg::Semicolon;
        }
        // No segment starts here, so the character joins the pending code. This is also the way of
        // a lone colon and of a dollar sign that opens no quote.
        if (end < 0) {
            ++i;
            continue;
        }
        flushCode(i);
        sink(kind, i, end);
        i = end;
        codeStart = end;
    }
    flushCode(n);
}

}  // namespace

// Gives one entry for each occurrence, in text order, repeats included. The name comes without its
// colon while the position and length include it: ":empresa" at 10 gives "empresa", 10, 8.
QList<SqlPlaceholder> findPlaceholders(const QString& sql)
{
    QList<SqlPlaceholder> result;
    scan(sql, [&](Seg kind, int start, int end) {
        if (kind == Seg::Placeholder)
            result.append({sql.mid(start + 1, end - start - 1), start, end - start});
    });
    return result;
}

// Names differing only in case are one parameter, kept in the spelling met first. The order of
// first appearance matters: given to toPositional, it decides which $n each name gets.
QStringList placeholderNames(const QString& sql)
{
    QStringList names;
    for (const SqlPlaceholder& p : findPlaceholders(sql)) {
        if (!names.contains(p.name, Qt::CaseInsensitive))
            names.append(p.name);
    }
    return names;
}

// A name's place in names, counted from 1, becomes its number, and repeats share it: with names id
// and nome, "a=:id or b=:NOME or c=:id" becomes "a=$1 or b=$2 or c=$1". A placeholder not in names
// is left as written.
QString toPositional(const QString& sql, const QStringList& names)
{
    QString out;
    out.reserve(sql.size());
    scan(sql, [&](Seg kind, int start, int end) {
        if (kind == Seg::Comment) {
            out += QLatin1Char(' ');
            return;
        }
        if (kind == Seg::Placeholder) {
            const QString name = sql.mid(start + 1, end - start - 1);
            int index = -1;
            for (int i = 0; i < names.size(); ++i) {
                if (names.at(i).compare(name, Qt::CaseInsensitive) == 0) {
                    index = i;
                    break;
                }
            }
            if (index >= 0) {
                out += QLatin1Char('$') + QString::number(index + 1);
                return;
            }
        }
        out += QStringView(sql).mid(start, end - start);
    });
    return out;
}

// Splits at each semicolon outside quotes and comments, those between BEGIN and END included, and
// drops the semicolons. Parts with nothing but space or comments are left out, so "a; -- x" gives
// one statement; comments beside real text stay in it.
QStringList splitStatements(const QString& sql)
{
    QStringList result;
    int start = 0;
    auto take = [&](int end) {
        const QString part = sql.mid(start, end - start).trimmed();
        if (!part.isEmpty() && !isBlankSql(part))
            result.append(part);
    };
    scan(sql, [&](Seg kind, int s, int e) {
        if (kind == Seg::Semicolon) {
            take(s);
            start = e;
        }
    });
    // The last statement needs no semicolon after it.
    take(static_cast<int>(sql.size()));
    return result;
}

// An empty text is blank. A semicolon, a literal or a placeholder counts as content, so ";" alone
// is not blank.
bool isBlankSql(const QString& sql)
{
    bool blank = true;
    scan(sql, [&](Seg kind, int start, int end) {
        if (kind == Seg::Comment)
            return;
        if (kind == Seg::Code && QStringView(sql).mid(start, end - start).trimmed().isEmpty())
            return;
        blank = false;
    });
    return blank;
}

// Collects at most max words in upper case and ends at the first thing that is neither a word nor
// a comment. A text opening with "(" therefore gives an empty list. A qualified name is one word:
// "update app.t set" gives UPDATE, APP.T, SET.
QStringList leadingKeywords(const QString& sql, int max)
{
    QStringList words;
    // scan cannot be broken off, so once this is set the remaining segments are ignored.
    bool stop = false;
    scan(sql, [&](Seg kind, int start, int end) {
        if (stop || kind == Seg::Comment)
            return;
        if (kind != Seg::Code) {
            stop = true;
            return;
        }
        int i = start;
        while (i < end && static_cast<int>(words.size()) < max) {
            while (i < end && sql.at(i).isSpace())
                ++i;
            if (i >= end)
                break;
            if (!isNameChar(sql.at(i))) {
                stop = true;
                return;
            }
            int j = i;
            while (j < end && (isNameChar(sql.at(j)) || sql.at(j) == QLatin1Char('.')))
                ++j;
            words.append(sql.mid(i, j - i).toUpper());
            i = j;
        }
        if (static_cast<int>(words.size()) >= max)
            stop = true;
    });
    return words;
}

// Gives the offset of the first whole-word match outside parentheses, or -1. For "select (select 1
// from a) from b" and FROM that is 25, the outer one. Quoted identifiers are not matched, since
// they are not code segments.
int topLevelWord(const QString& sql, const char* word)
{
    const QLatin1String wanted(word);
    int found = -1;
    // Kept across segments, because a literal or comment inside parentheses splits the code
    // between the opening and the closing one.
    int depth = 0;
    scan(sql, [&](Seg kind, int start, int end) {
        if (found >= 0 || kind != Seg::Code)
            return;
        for (int i = start; i < end && found < 0; ++i) {
            const QChar c = sql.at(i);
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')'))
                --depth;
            else if (depth == 0 && isNameChar(c) && (i == start || !isNameChar(sql.at(i - 1)))) {
                int j = i;
                while (j < end && isNameChar(sql.at(j)))
                    ++j;
                if (QStringView(sql).mid(i, j - i).compare(wanted, Qt::CaseInsensitive) == 0)
                    found = i;
                // Steps to the word's last character; the loop's own increment then moves past it.
                i = j - 1;
            }
        }
    });
    return found;
}

namespace {

// A token of code: a word (upper case, its schema dropped; "(" appended when a call), a quoted
// identifier ("\""), a number ("0"), a string ("'"), or one character of punctuation.
struct Token {
    QString text;
    int depth;  // parentheses around it
};

// Placeholders and semicolons leave no token. A select-list item that is only a placeholder is
// therefore empty, and "nextval(:s)" looks like a call without arguments.
std::vector<Token> codeTokens(const QString& sql)
{
    std::vector<Token> tokens;
    int depth = 0;
    scan(sql, [&](Seg kind, int start, int end) {
        if (kind == Seg::Comment)
            return;
        if (kind != Seg::Code) {
            if (kind == Seg::Literal)
                tokens.push_back({sql.at(start) == QLatin1Char('"') ? QStringLiteral("\"") : QStringLiteral("'"), depth});
            return;
        }
        for (int i = start; i < end;) {
            const QChar c = sql.at(i);
            if (c.isSpace()) {
                ++i;
            } else if (c.isDigit()) {
                while (i < end && (isNameChar(sql.at(i)) || sql.at(i) == QLatin1Char('.')))
                    ++i;
                tokens.push_back({QStringLiteral("0"), depth});
            } else if (isNameChar(c)) {
                int j = i;
                while (j < end && (isNameChar(sql.at(j)) || sql.at(j) == QLatin1Char('.')))
                    ++j;
                QString word = sql.mid(i, j - i).toUpper();
                // Keeps what follows the last dot, so a call qualified with a schema is recognized
                // like a plain one; a column loses its table's name in the same way.
                word = word.mid(word.lastIndexOf(QLatin1Char('.')) + 1);
                int k = j;
                while (k < end && sql.at(k).isSpace())
                    ++k;
                // A keyword before a parenthesis is no call.
                static const QStringList keywords = {
                    QStringLiteral("SELECT"), QStringLiteral("AS"),   QStringLiteral("IN"),     QStringLiteral("AND"),
                    QStringLiteral("OR"),     QStringLiteral("NOT"),  QStringLiteral("EXISTS"), QStringLiteral("FROM"),
                    QStringLiteral("WHERE"),  QStringLiteral("ON"),   QStringLiteral("THEN"),   QStringLiteral("ELSE"),
                    QStringLiteral("WHEN"),   QStringLiteral("CASE"), QStringLiteral("VALUES"), QStringLiteral("DISTINCT")};
                // The parenthesis is only marked here and still follows as a token of its own:
                // "now()" becomes "NOW(", "(", ")". drawnAlone relies on this when it looks for
                // "(" right after a call's word.
                if (k < end && sql.at(k) == QLatin1Char('(') && !keywords.contains(word))
                    word += QLatin1Char('(');
                tokens.push_back({word, depth});
                i = j;
            } else {
                // Lowered before the push, and raised after it for "(", so both parentheses of a
                // pair carry the same depth and what they enclose is one deeper. closing finds the
                // partner by that.
                if (c == QLatin1Char(')'))
                    --depth;
                tokens.push_back({QString(c), depth});
                if (c == QLatin1Char('('))
                    ++depth;
                ++i;
            }
        }
    });
    return tokens;
}

// A function or keyword of the server's that draws a value anew at each run: a sequence's next
// number, the clock. SYSDATE and SYSTIMESTAMP without parentheses are no call: a column's names.
bool isDraw(const QString& word)
{
    // Compared with words as codeTokens writes them. Names that work with and without a precision
    // are listed in both forms; NOW without its parenthesis is taken for a column.
    static const QStringList draws = {
        QStringLiteral("NEXTVAL("),
        QStringLiteral("CLOCK_TIMESTAMP("),
        QStringLiteral("NOW("),
        QStringLiteral("STATEMENT_TIMESTAMP("),
        QStringLiteral("TRANSACTION_TIMESTAMP("),
        QStringLiteral("TIMEOFDAY("),
        QStringLiteral("SYSDATE("),
        QStringLiteral("SYSTIMESTAMP("),
        QStringLiteral("CURRENT_TIMESTAMP"),
        QStringLiteral("CURRENT_DATE"),
        QStringLiteral("CURRENT_TIME"),
        QStringLiteral("LOCALTIMESTAMP"),
        QStringLiteral("LOCALTIME"),
        QStringLiteral("CURRENT_TIMESTAMP("),
        QStringLiteral("LOCALTIMESTAMP("),
        QStringLiteral("CURRENT_TIME("),
        QStringLiteral("LOCALTIME("),
    };
    return draws.contains(word);
}

// Where the parenthesis tokens[open] opens closes, before end; 0 when it does not.
size_t closing(const std::vector<Token>& tokens, size_t open, size_t end)
{
    // The search starts after open, so a real match is at least 1 and 0 is free to mean none.
    for (size_t k = open + 1; k < end; ++k)
        if (tokens[k].depth == tokens[open].depth && tokens[k].text == QLatin1String(")"))
            return k;
    return 0;
}

// The words that may follow a type's first word (double precision, timestamp with time zone).
bool isTypeWord(const QString& word)
{
    static const QStringList words = {QStringLiteral("PRECISION"), QStringLiteral("WITH"),   QStringLiteral("WITHOUT"),
                                      QStringLiteral("TIME"),      QStringLiteral("ZONE"),   QStringLiteral("VARYING"),
                                      QStringLiteral("YEAR"),      QStringLiteral("MONTH"),  QStringLiteral("DAY"),
                                      QStringLiteral("HOUR"),      QStringLiteral("MINUTE"), QStringLiteral("SECOND"),
                                      QStringLiteral("TO")};
    return words.contains(word);
}

// Whether tokens [from, to) are one value the server draws standing alone: a drawing function or
// keyword (nextval(...), now(), CURRENT_DATE), in parentheses or not, cast or not (now()::date,
// CAST(now() AS date)). Anything else (another function's call, whatever its arguments, an
// operator, a column) is data.
bool drawnAlone(const std::vector<Token>& tokens, size_t from, size_t to)
{
    // First the drawn value is consumed and next set behind it, then everything left must be
    // casts. "nextval('s')::int" has its closing parenthesis at 3, so next is 4; the two colons
    // and INT use up the rest and the answer is true. In "now() - 1" the minus is no cast, so the
    // answer is false.
    if (from >= to)
        return false;
    const QString& head = tokens[from].text;
    size_t next = from + 1;  // after the drawn value
    if (head == QLatin1String("(")) {
        const size_t close = closing(tokens, from, to);
        if (close == 0 || !drawnAlone(tokens, from + 1, close))
            return false;
        next = close + 1;
    } else if (head == QLatin1String("CAST(")) {
        const size_t close = next < to && tokens[next].text == QLatin1String("(") ? closing(tokens, next, to) : 0;
        size_t as = next + 1;
        // Only an AS directly inside this CAST's parentheses separates value and type; one of a
        // nested CAST lies deeper and is passed over.
        while (as < close && !(tokens[as].depth == tokens[next].depth + 1 && tokens[as].text == QLatin1String("AS")))
            ++as;
        if (close == 0 || as >= close || !drawnAlone(tokens, next + 1, as))
            return false;
        next = close + 1;
    } else if (!isDraw(head)) {
        return false;
    } else if (head.endsWith(QLatin1Char('('))) {
        // The arguments are skipped unread: the function's name alone decides that the value is
        // drawn.
        const size_t close = next < to && tokens[next].text == QLatin1String("(") ? closing(tokens, next, to) : 0;
        if (close == 0)
            return false;
        next = close + 1;
    }
    // Casts after it: "::" and a type (its words, its parenthesized size, "[]").
    for (size_t k = next; k < to;) {
        // At least one token must follow the two colons. Casts may be chained, as in
        // "now()::timestamp::date"; each turn of the loop takes one.
        if (k + 2 >= to || tokens[k].text != QLatin1String(":") || tokens[k + 1].text != QLatin1String(":"))
            return false;
        k += 2;
        const size_t type = k;
        for (; k < to && tokens[k].text != QLatin1String(":"); ++k) {
            const QString& t = tokens[k].text;
            // isNameChar accepts digits too, and the token of a number must not pass for a type's
            // name.
            const bool word = isNameChar(t.at(0)) && !t.at(0).isDigit();
            if (tokens[k].depth > tokens[type].depth || t == QLatin1String(")") || t == QLatin1String("(") ||
                t == QLatin1String("[") || t == QLatin1String("]"))
                continue;  // a size, an array's brackets
            // The first token must name the type, quoted or not; later ones must be words that can
            // continue a type. "timestamp with time zone" passes, while the plus in "date + 1"
            // makes the item an expression and so data.
            if (k == type ? !(word || t == QLatin1String("\"")) : !(word && isTypeWord(t)))
                return false;
        }
        if (k == type)
            return false;
    }
    return true;
}

// Words that end an item without being its alias: a type's or a field's words, constants.
bool isKeyword(const QString& word)
{
    // Used when an alias without AS is looked for: without it the ZONE of "now()::timestamp with
    // time zone" would be cut off as the column's alias.
    static const QStringList words = {
        QStringLiteral("FROM"),   QStringLiteral("AT"),      QStringLiteral("TIME"),     QStringLiteral("ZONE"),
        QStringLiteral("WITH"),   QStringLiteral("WITHOUT"), QStringLiteral("INTERVAL"), QStringLiteral("EPOCH"),
        QStringLiteral("YEAR"),   QStringLiteral("MONTH"),   QStringLiteral("DAY"),      QStringLiteral("HOUR"),
        QStringLiteral("MINUTE"), QStringLiteral("SECOND"),  QStringLiteral("AS"),       QStringLiteral("NULL"),
        QStringLiteral("TRUE"),   QStringLiteral("FALSE"),   QStringLiteral("DATE"),     QStringLiteral("TIMESTAMP"),
    };
    return words.contains(word);
}

}  // namespace

// Gives one flag per select-list item, in order, true where drawnAlone holds: "SELECT nextval('s')
// AS id, nome FROM t" gives true, false. An empty result means that no answer per column is
// possible, as for a text that does not begin with SELECT.
std::vector<bool> selectListDraws(const QString& sql)
{
    const std::vector<Token> tokens = codeTokens(sql);
    if (tokens.empty() || tokens.front().text != QLatin1String("SELECT"))
        return {};
    size_t i = 1;
    while (i < tokens.size() && (tokens[i].text == QLatin1String("ALL") || tokens[i].text == QLatin1String("DISTINCT")))
        ++i;
    // These end the list only at depth 0, so the FROM of a subquery or of EXTRACT(year FROM x)
    // stays part of its item.
    static const QStringList ends = {QStringLiteral("FROM"),   QStringLiteral("INTO"),      QStringLiteral("WHERE"),
                                     QStringLiteral("GROUP"),  QStringLiteral("ORDER"),     QStringLiteral("UNION"),
                                     QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"), QStringLiteral("LIMIT"),
                                     QStringLiteral("FOR"),    QStringLiteral("HAVING"),    QStringLiteral("WINDOW"),
                                     QStringLiteral("OFFSET"), QStringLiteral("FETCH"),     QStringLiteral(";")};
    std::vector<bool> items;
    std::vector<Token> item;
    const auto close = [&]() -> bool {
        // The alias: after AS, or a bare word after another operand at the top level.
        size_t n = item.size();
        // The alias has to go before the item is judged, or "now() AS d" would not count as drawn.
        // The depth test keeps the AS inside a CAST from being taken for one.
        if (n >= 2 && item[n - 2].depth == 0 && item[n - 2].text == QLatin1String("AS"))
            n -= 2;
        else if (n >= 2 && item[n - 1].depth == 0 && !item[n - 1].text.endsWith(QLatin1Char('(')) &&
                 (isNameChar(item[n - 1].text.at(0)) || item[n - 1].text == QLatin1String("\"")) &&
                 (isNameChar(item[n - 2].text.at(0)) || item[n - 2].text == QLatin1String(")") ||
                  item[n - 2].text == QLatin1String("'")) &&
                 !isKeyword(item[n - 1].text) && !isDraw(item[n - 1].text))
            n -= 1;
        // A star can stand for a number of columns the text does not tell, which would shift the
        // flags after it, so the whole list is given up. The test looks at the token alone:
        // count(*) and a product end the same way.
        for (size_t k = 0; k < n; ++k)
            if (item[k].text == QLatin1String("*"))
                return false;
        items.push_back(drawnAlone(item, 0, n));
        item.clear();
        return true;
    };
    for (; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.depth == 0 && ends.contains(t.text))
            break;
        if (t.depth == 0 && t.text == QLatin1String(",")) {
            if (!close())
                return {};
            continue;
        }
        item.push_back(t);
    }
    // The last item has no comma after it and is closed here.
    if (!close())
        return {};
    return items;
}

// The name is compared without schema or case and must stand before a parenthesis, with or without
// space between. Mentions in strings and comments do not count.
bool callsFunction(const QString& sql, const char* name)
{
    const QString call = QString::fromLatin1(name).toUpper() + QLatin1Char('(');
    for (const Token& t : codeTokens(sql))
        if (t.text == call)
            return true;
    return false;
}

namespace {

// A piece of a statement's text, as written: a name (quoted or not, a schema's dot apart), a
// placeholder, a literal, or one character of punctuation.
struct Piece {
    // Offsets are kept instead of text so that names can be cut out with their spelling and
    // quotes. Unlike codeTokens, pieces keeps placeholders and semicolons, which
    // placeholderColumns needs.
    enum Kind { Name, Placeholder, Literal, Punctuation } kind;
    int start;
    int end;
    int depth;  // parentheses around it
};

std::vector<Piece> pieces(const QString& sql)
{
    std::vector<Piece> out;
    int depth = 0;
    scan(sql, [&](Seg kind, int start, int end) {
        if (kind == Seg::Comment)
            return;
        if (kind == Seg::Placeholder) {
            out.push_back({Piece::Placeholder, start, end, depth});
        } else if (kind == Seg::Literal) {
            out.push_back({sql.at(start) == QLatin1Char('"') ? Piece::Name : Piece::Literal, start, end, depth});
        } else if (kind == Seg::Semicolon) {
            out.push_back({Piece::Punctuation, start, end, depth});
        } else {
            for (int i = start; i < end;) {
                const QChar c = sql.at(i);
                if (c.isSpace()) {
                    ++i;
                } else if (isNameChar(c)) {
                    int j = i;
                    while (j < end && isNameChar(sql.at(j)))
                        ++j;
                    // A word starting with a digit is a number. Dots are pieces of their own, so
                    // "1.5" gives three pieces and "app.t" does too.
                    out.push_back({c.isDigit() ? Piece::Literal : Piece::Name, i, j, depth});
                    i = j;
                } else {
                    if (c == QLatin1Char(')'))
                        --depth;
                    out.push_back({Piece::Punctuation, i, i + 1, depth});
                    if (c == QLatin1Char('('))
                        ++depth;
                    ++i;
                }
            }
        }
    });
    return out;
}

}  // namespace

// Pairs each column with the placeholder that alone supplies its value, for an INSERT of one
// VALUES row or an UPDATE of one table. "UPDATE t SET a = :x, b = b + 1 WHERE id = :k" gives table
// t and the pair a, x: b is computed and k is only compared. Other forms give an empty result,
// never a partly filled one.
WrittenColumns placeholderColumns(const QString& sql)
{
    const std::vector<Piece> p = pieces(sql);
    const auto text = [&](size_t i) { return sql.mid(p[i].start, p[i].end - p[i].start); };
    const auto is = [&](size_t i, const char* word) {
        // An index past the end is simply no match, so callers can look ahead freely. A quoted
        // identifier keeps its quotes in text and so never equals a keyword.
        return i < p.size() && p[i].kind == Piece::Name && text(i).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    const auto punct = [&](size_t i, char c) {
        return i < p.size() && p[i].kind == Piece::Punctuation && sql.at(p[i].start) == QLatin1Char(c);
    };
    // A table's name from i: names joined by dots; i is left after it.
    const auto tableAt = [&](size_t& i) {
        if (i >= p.size() || p[i].kind != Piece::Name)
            return QString();
        const size_t from = i++;
        while (punct(i, '.') && i + 1 < p.size() && p[i + 1].kind == Piece::Name)
            i += 2;
        return sql.mid(p[from].start, p[i - 1].end - p[from].start);
    };
    // The comma-separated items of the list at depth from i up to a piece at a lower depth or, at
    // that depth, one stop says ends it; each item as its range of pieces.
    const auto items = [&](size_t& i, int depth, const std::function<bool(size_t)>& stop) {
        std::vector<std::pair<size_t, size_t>> list;
        size_t from = i;
        // For a parenthesized list, depth 1, the closing parenthesis has depth 0 and ends the
        // loop, leaving i on it. Commas inside a call such as coalesce(:a, 0) lie deeper and do
        // not split.
        for (; i < p.size() && p[i].depth >= depth && !(p[i].depth == depth && stop(i)); ++i) {
            if (p[i].depth == depth && punct(i, ',')) {
                list.emplace_back(from, i);
                from = i + 1;
            }
        }
        // Added even when nothing was found, so an empty list comes back as one empty range, which
        // the callers' length tests refuse.
        list.emplace_back(from, i);
        return list;
    };
    WrittenColumns written;
    size_t i = 0;
    if (is(0, "INSERT") && is(1, "INTO")) {
        i = 2;
        const QString table = tableAt(i);
        if (table.isEmpty() || !punct(i, '('))
            return {};
        ++i;
        const auto columns = items(i, 1, [&](size_t) { return false; });
        if (!punct(i, ')') || !is(i + 1, "VALUES") || !punct(i + 2, '('))
            return {};
        i += 3;
        const auto values = items(i, 1, [&](size_t) { return false; });
        // A comma after the parenthesis means a second row, where a column would have more than
        // one value. Unequal counts leave the pairing by position without meaning.
        if (!punct(i, ')') || punct(i + 1, ',') || columns.size() != values.size())
            return {};
        for (size_t k = 0; k < columns.size(); ++k) {
            const auto [c, cEnd] = columns[k];
            const auto [v, vEnd] = values[k];
            if (cEnd != c + 1 || p[c].kind != Piece::Name)
                return {};  // a column's field or element
            // The placeholder must be the whole value. With ":x::date" or ":x + 1" what is stored
            // may differ from the parameter, so the column is left out while the others are kept.
            if (vEnd == v + 1 && p[v].kind == Piece::Placeholder)
                written.columns.append({text(c), text(v).mid(1)});
        }
        written.table = table;
        return written;
    }
    if (!is(0, "UPDATE"))
        return {};
    i = is(1, "ONLY") ? 2 : 1;
    const QString table = tableAt(i);
    if (table.isEmpty() || !is(i, "SET"))
        return {};  // an alias, or another form
    ++i;
    // The end words count only at depth 0, so the WHERE of a subquery within an assignment does
    // not cut the list short.
    const auto assignments =
        items(i, 0, [&](size_t at) { return is(at, "WHERE") || is(at, "RETURNING") || is(at, "FROM") || punct(at, ';'); });
    if (is(i, "FROM"))
        return {};  // rows of other tables
    for (const auto& [a, aEnd] : assignments) {
        // The length is tested first because an empty range may start past the last piece.
        if (aEnd < a + 2 || p[a].kind != Piece::Name || !punct(a + 1, '='))
            return {};  // a list of columns set from one row, a field, an element
        if (aEnd == a + 3 && p[a + 2].kind == Piece::Placeholder)
            written.columns.append({text(a), text(a + 2).mid(1)});
    }
    written.table = table;
    return written;
}

QString leadingKeyword(const QString& sql)
{
    const QStringList words = leadingKeywords(sql, 1);
    return words.isEmpty() ? QString() : words.first();
}

// Drops the first word with the space and comments before it; what follows is returned as written,
// later comments included. If the text opens with something other than a word, such as "(", it is
// returned from there with nothing removed. A blank text gives an empty string.
QString afterLeadingKeyword(const QString& sql)
{
    int cut = -1;
    scan(sql, [&](Seg kind, int start, int end) {
        if (cut >= 0 || kind == Seg::Comment)
            return;
        int i = start;
        while (i < end && sql.at(i).isSpace())
            ++i;
        if (i >= end)
            return;
        int j = i;
        while (j < end && isNameChar(sql.at(j)))
            ++j;
        cut = j;
    });
    return cut < 0 ? QString() : sql.mid(cut);
}

// Works on the raw lines, so a comment at the top is the line returned. Trimming also takes off
// the carriage return of a Windows line end.
QString firstLine(const QString& sql)
{
    const QStringList lines = sql.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        if (!t.isEmpty())
            return t;
    }
    return QString();
}

}  // namespace tavro::db
