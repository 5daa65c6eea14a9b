#include "platform/db/conninfo.h"

#include "platform/db/errors.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>

#include <libpq-fe.h>

#include <algorithm>

namespace tavro::db {

namespace {

// libpq's keywords, and those whose values it marks as secrets (password, sslpassword).
struct Keywords {
    QSet<QString> known;
    QSet<QString> secret;
};

const Keywords& keywords()
{
    static const Keywords k = [] {
        Keywords out;
        char* error = nullptr;
        PQconninfoOption* options = PQconninfoParse("", &error);
        if (error)
            PQfreemem(error);
        for (const PQconninfoOption* o = options; o && o->keyword; ++o) {
            const QString keyword = QString::fromUtf8(o->keyword);
            out.known.insert(keyword);
            if (o->dispchar && QByteArray(o->dispchar).contains('*'))
                out.secret.insert(keyword);
        }
        PQconninfoFree(options);
        return out;
    }();
    return k;
}

bool isUri(const QString& connInfo)
{
    return connInfo.startsWith(QLatin1String("postgresql://")) || connInfo.startsWith(QLatin1String("postgres://"));
}

// A connection string as libpq reads it. A refused one keeps only the keys that can be named
// without its values, and libpq's reason with every quoted part that could be a value left out.
struct Reading {
    QMap<QString, QString> parts;  // as libpq reads the string; empty when refused
    QStringList keys;              // the keys to name the string by
    QString refusal;               // why the string is not connected; empty when it is read
    bool uri = false;
};

// The keys of a key=value string libpq refused, by libpq's own reading, up to where it stopped: a
// word without its "=" is no key (it may be a blank-split part of a value), a key whose quoted
// value never closes is one, and so is the unknown key libpq stops at, unless it follows a
// password written without quotes (it may be the rest of the password, after a blank).
QStringList refusedPairKeys(const QString& s)
{
    QStringList keys;
    const int n = s.size();
    int i = 0;
    bool afterBareSecret = false;
    while (i < n) {
        while (i < n && s[i].isSpace())
            ++i;
        if (i >= n)
            break;
        const int keyStart = i;
        while (i < n && s[i] != QLatin1Char('=') && !s[i].isSpace())
            ++i;
        const QString key = s.mid(keyStart, i - keyStart);
        while (i < n && s[i].isSpace())
            ++i;
        if (key.isEmpty() || i >= n || s[i] != QLatin1Char('=') || (afterBareSecret && !keywords().known.contains(key)))
            break;
        keys << key;
        if (!keywords().known.contains(key))
            break;
        ++i;
        while (i < n && s[i].isSpace())
            ++i;
        const bool quoted = i < n && s[i] == QLatin1Char('\'');
        if (quoted)
            ++i;
        while (i < n && (quoted ? s[i] != QLatin1Char('\'') : !s[i].isSpace()))
            i += s[i] == QLatin1Char('\\') && i + 1 < n ? 2 : 1;
        if (quoted && i >= n)
            break;
        afterBareSecret = !quoted && keywords().secret.contains(key);
        ++i;
    }
    return keys;
}

// The parameter names of a URI's query.
QStringList uriQueryKeys(const QString& uri)
{
    QStringList keys;
    const int q = uri.indexOf(QLatin1Char('?'));
    if (q < 0)
        return keys;
    for (const QString& param : uri.mid(q + 1).split(QLatin1Char('&'))) {
        const int eq = param.indexOf(QLatin1Char('='));
        if (eq > 0)
            keys << QUrl::fromPercentEncoding(param.left(eq).toUtf8());
    }
    return keys;
}

// libpq's reason with each quoted part that is not one of the keys (or a "=" or "]" of its syntax)
// replaced by "...": such a part may be a value, a password's piece among them.
QString withoutValues(const QString& reason, const QStringList& keys)
{
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    QString out;
    qsizetype at = 0;
    for (auto it = quoted.globalMatch(reason); it.hasNext();) {
        const auto m = it.next();
        const QString inside = m.captured(1);
        const bool keep = keys.contains(inside) || inside == QLatin1String("=") || inside == QLatin1String("]");
        out += reason.mid(at, m.capturedStart() - at) + (keep ? m.captured(0) : QStringLiteral("\"...\""));
        at = m.capturedEnd();
    }
    return (out + reason.mid(at)).trimmed();
}

// Whether an '@' of a URI lies outside its user part, as libpq reads it: an unescaped '/' or '@' in
// a password ends libpq's user part early (or hides it) and makes the rest of the password a host,
// port or database name.
bool uriMisreadsItsUserPart(const QString& uri)
{
    const QString rest = uri.mid(uri.indexOf(QLatin1String("://")) + 3);
    qsizetype userEnd = 0;
    while (userEnd < rest.size() && rest[userEnd] != QLatin1Char('@') && rest[userEnd] != QLatin1Char('/'))
        ++userEnd;
    const qsizetype start = userEnd < rest.size() && rest[userEnd] == QLatin1Char('@') ? userEnd + 1 : 0;
    qsizetype end = rest.indexOf(QLatin1Char('?'), start);
    if (end < 0)
        end = rest.size();
    return rest.mid(start, end - start).contains(QLatin1Char('@'));
}

// The keys Qt's driver hands to libpq quoted as given. The rest (its connect options, the port
// among them so that a list or a bad one reaches libpq as typed) it hands with every ';' turned
// into a blank.
const QSet<QString>& byDriver()
{
    static const QSet<QString> keys = {QStringLiteral("host"), QStringLiteral("dbname"), QStringLiteral("user"),
                                       QStringLiteral("password")};
    return keys;
}

Reading readConnInfo(const QString& connInfo)
{
    Reading r;
    r.uri = isUri(connInfo);
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(connInfo.toUtf8().constData(), &error);
    const QString reason = error ? QString::fromUtf8(error) : QStringLiteral("out of memory");
    if (error)
        PQfreemem(error);
    if (!options) {
        r.keys = r.uri ? uriQueryKeys(connInfo) : refusedPairKeys(connInfo);
        r.refusal = QStringLiteral("libpq refuses the connection string: %1").arg(withoutValues(reason, r.keys));
        return r;
    }
    for (const PQconninfoOption* o = options; o->keyword; ++o) {
        if (o->val) {
            r.parts.insert(QString::fromUtf8(o->keyword), QString::fromUtf8(o->val));
            r.keys << QString::fromUtf8(o->keyword);
        }
    }
    PQconninfoFree(options);
    if (r.uri && uriMisreadsItsUserPart(connInfo)) {
        r.parts.clear();
        r.refusal = QStringLiteral(
            "an '@' of the URI follows its user part, as libpq reads it (a '/' or '@' in a user name or password, "
            "or an '@' in a host or database name, is written %2F or %40)");
        return r;
    }
    for (auto it = r.parts.begin(); it != r.parts.end(); ++it) {
        if (!byDriver().contains(it.key()) && it.value().contains(QLatin1Char(';'))) {
            r.refusal =
                QStringLiteral("the value of %1 holds a ';', which Qt's PostgreSQL driver cannot pass to libpq").arg(it.key());
            r.parts.clear();
            return r;
        }
    }
    return r;
}

// The string named by its keys alone, for a refusal.
QString keysOnly(const Reading& r)
{
    const QString keys = r.keys.isEmpty() ? QString() : QStringLiteral("keys ") + r.keys.join(QStringLiteral(", "));
    if (r.uri)
        return keys.isEmpty() ? QStringLiteral("a URI") : QStringLiteral("a URI, ") + keys;
    return keys.isEmpty() ? QStringLiteral("no key read") : keys;
}

QString describe(const Reading& r)
{
    if (!r.refusal.isEmpty())
        return keysOnly(r);
    QMap<QString, QString> shown = r.parts;
    for (const QString& secret : keywords().secret)
        shown.remove(secret);
    return buildConnInfo(shown);
}

QString refusalMessage(const Reading& r)
{
    return QStringLiteral("Cannot connect to the database (%1): %2").arg(keysOnly(r), r.refusal);
}

// A value as a libpq key=value string carries it exactly.
QString quoted(const QString& v)
{
    QString q = v;
    q.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    q.replace(QLatin1String("'"), QLatin1String("\\'"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

}  // namespace

QMap<QString, QString> parseConnInfo(const QString& connInfo)
{
    const Reading r = readConnInfo(connInfo);
    if (!r.refusal.isEmpty())
        throw EDatabaseError(refusalMessage(r));
    return r.parts;
}

QString buildConnInfo(const QMap<QString, QString>& parts)
{
    QStringList out;
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        const QString& v = it.value();
        const bool plain = !v.isEmpty() && std::none_of(v.begin(), v.end(), [](QChar c) {
            return c.isSpace() || c == QLatin1Char('\'') || c == QLatin1Char('\\');
        });
        out << it.key() + QLatin1Char('=') + (plain ? v : quoted(v));
    }
    return out.join(QLatin1Char(' '));
}

QString withDatabase(const QString& connInfo, const QString& dbname)
{
    auto parts = parseConnInfo(connInfo);
    parts.insert(QStringLiteral("dbname"), dbname);
    return buildConnInfo(parts);
}

QString describeConnInfo(const QString& connInfo)
{
    return describe(readConnInfo(connInfo));
}

bool connInfoHoldsPassword(const QString& connInfo)
{
    const Reading r = readConnInfo(connInfo);
    if (r.refusal.isEmpty()) {
        for (const QString& secret : keywords().secret) {
            if (!r.parts.value(secret).isEmpty())
                return true;
        }
        return false;
    }
    // Refused: a password key anywhere, or a URI's user part with a ':' before an '@'.
    static const QRegularExpression password(QStringLiteral("(^|[\\s?&'])(ssl)?password\\s*="));
    static const QRegularExpression userPart(QStringLiteral("^postgres(ql)?://[^@]*:[^@]*@"));
    return password.match(connInfo).hasMatch() || (r.uri && userPart.match(connInfo).hasMatch());
}

QSqlDatabase openConnection(const QString& connInfo, const QString& connectionName, QString* error)
{
    // A string parseConnInfo refuses is refused here, not connected with what could be read of it.
    const Reading r = readConnInfo(connInfo);
    if (!r.refusal.isEmpty()) {
        if (error)
            *error = refusalMessage(r);
        return QSqlDatabase();
    }
    QStringList options;
    for (auto it = r.parts.begin(); it != r.parts.end(); ++it) {
        if (!byDriver().contains(it.key()))
            options << it.key() + QLatin1Char('=') + quoted(it.value());
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(r.parts.value(QStringLiteral("host")));
    db.setDatabaseName(r.parts.value(QStringLiteral("dbname")));
    db.setUserName(r.parts.value(QStringLiteral("user")));
    db.setPassword(r.parts.value(QStringLiteral("password")));
    if (!r.parts.contains(QStringLiteral("connect_timeout")))
        options << QStringLiteral("connect_timeout=5");
    db.setConnectOptions(options.join(QLatin1Char(' ')));
    if (!db.open()) {
        if (error)
            *error = QStringLiteral("Cannot connect to the database (%1): %2").arg(describe(r), db.lastError().text().trimmed());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        return QSqlDatabase();
    }
    return db;
}

void withConnection(const QString& connInfo, const QString& connectionName, const std::function<void(QSqlDatabase&)>& work)
{
    QString error;
    {
        QSqlDatabase db = openConnection(connInfo, connectionName, &error);
        if (!db.isValid())
            throw Exception(error);
        try {
            work(db);
        } catch (...) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

void execOrThrow(QSqlDatabase& db, const QString& sql, const QString& what)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw Exception(QStringLiteral("%1: %2").arg(what, q.lastError().text().trimmed()));
}

}  // namespace tavro::db
