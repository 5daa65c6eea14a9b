#include "platform/db/conninfo.h"

#include "platform/core/settings.h"
#include "platform/db/errors.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <libintl.h>
#include <pwd.h>
#include <unistd.h>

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

// A connection string as libpq reads it. A refused one is named by fixed words and libpq's keywords
// alone, never by any other byte of it.
struct Reading {
    QMap<QString, QString> parts;  // as libpq reads the string; empty when libpq refuses it
    QStringList keys;              // the keys to name the string by, each one of libpq's keywords
    QString refusal;               // why the string is not connected; empty when it is read
    bool uri = false;
    bool readByLibpq = false;  // parts are libpq's reading, also when refused below
    bool misread = false;      // a URI in which libpq may read part of a password as something else
};

// The pairs of a key=value string as libpq reads them, up to where it would stop: a word without
// its "=" is no key (it may be a blank-split part of a value), nor is a word libpq does not know (it
// may be the rest of a password, after a blank); a key whose quoted value never closes is one.
QList<std::pair<QString, QString>> writtenPairs(const QString& s)
{
    QList<std::pair<QString, QString>> pairs;
    const int n = s.size();
    int i = 0;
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
        if (i >= n || s[i] != QLatin1Char('=') || !keywords().known.contains(key))
            break;
        ++i;
        while (i < n && s[i].isSpace())
            ++i;
        const bool quoted = i < n && s[i] == QLatin1Char('\'');
        if (quoted)
            ++i;
        QString value;
        while (i < n && (quoted ? s[i] != QLatin1Char('\'') : !s[i].isSpace())) {
            if (s[i] == QLatin1Char('\\') && i + 1 < n)
                ++i;
            value += s[i++];
        }
        pairs.append({key, value});
        if (quoted && i >= n)
            break;
        ++i;
    }
    return pairs;
}

// The keys of a key=value string libpq refused, as writtenPairs reads them.
QStringList refusedPairKeys(const QString& s)
{
    QStringList keys;
    for (const auto& [key, value] : writtenPairs(s))
        keys << key;
    return keys;
}

// Where libpq's user part of a URI ends, counted from just after "://": at an '@' before any '/';
// -1 when there is none.
qsizetype uriUserPartEnd(const QString& rest)
{
    for (qsizetype i = 0; i < rest.size() && rest[i] != QLatin1Char('/'); ++i) {
        if (rest[i] == QLatin1Char('@'))
            return i;
    }
    return -1;
}

// The parameters of a URI's query (from its first '?' after the user part) whose names are libpq's
// keywords, each with its value as written.
QList<std::pair<QString, QString>> uriQuery(const QString& uri)
{
    QList<std::pair<QString, QString>> params;
    const qsizetype from = uri.indexOf(QLatin1String("://")) + 3;
    const qsizetype q = uri.indexOf(QLatin1Char('?'), from + uriUserPartEnd(uri.mid(from)) + 1);
    if (q < 0)
        return params;
    for (const QString& param : uri.mid(q + 1).split(QLatin1Char('&'))) {
        const QString key = QUrl::fromPercentEncoding(param.section(QLatin1Char('='), 0, 0).toUtf8());
        if (param.contains(QLatin1Char('=')) && keywords().known.contains(key))
            params.append({key, param.section(QLatin1Char('='), 1)});
    }
    return params;
}

QStringList uriQueryKeys(const QString& uri)
{
    QStringList keys;
    for (const auto& [key, value] : uriQuery(uri)) {
        if (!keys.contains(key))
            keys << key;
    }
    return keys;
}

// Whether the string as written gives a secret (a password) a value, also one that a later blank
// value of the same key overrides in libpq's reading: a URI's user:password@, a pair.
bool writesASecret(const QString& connInfo)
{
    if (isUri(connInfo)) {
        const QString rest = connInfo.mid(connInfo.indexOf(QLatin1String("://")) + 3);
        const qsizetype userEnd = uriUserPartEnd(rest);
        const qsizetype colon = rest.indexOf(QLatin1Char(':'));
        if (colon >= 0 && colon + 1 < userEnd)
            return true;
    }
    const auto pairs = isUri(connInfo) ? uriQuery(connInfo) : writtenPairs(connInfo);
    return std::any_of(pairs.begin(), pairs.end(),
                       [](const auto& pair) { return keywords().secret.contains(pair.first) && !pair.second.isEmpty(); });
}

// libpq's reasons for refusing a connection string, each part it takes from the string a "%s".
const QList<QRegularExpression>& libpqReasons()
{
    static const QList<QRegularExpression> reasons = [] {
        const char* templates[] = {
            "missing \"=\" after \"%s\" in connection info string",
            "invalid connection option \"%s\"",
            "unterminated quoted string in connection info string",
            "missing key/value separator \"=\" in URI query parameter: \"%s\"",
            "extra key/value separator \"=\" in URI query parameter: \"%s\"",
            "invalid URI query parameter: \"%s\"",
            "invalid percent-encoded token: \"%s\"",
            "forbidden value %00 in percent-encoded value: \"%s\"",
            "end of string reached when looking for matching \"]\" in IPv6 host address in URI: \"%s\"",
            "IPv6 host address may not be empty in URI: \"%s\"",
            "unexpected character \"%s\" at position %s in URI (expected \":\" or \"/\"): \"%s\"",
            "out of memory",
        };
        QList<QRegularExpression> out;
        for (const char* t : templates) {
            QStringList fixed;
            for (const QString& part : QString::fromLatin1(t).split(QStringLiteral("%s")))
                fixed << QRegularExpression::escape(part);
            out << QRegularExpression(QStringLiteral("\\A") + fixed.join(QStringLiteral("(.*)")) + QStringLiteral("\\z"),
                                      QRegularExpression::DotMatchesEverythingOption);
        }
        return out;
    }();
    return reasons;
}

// libpq's reason in its own fixed words: each part it took from the string is "...", a keyword too
// (it may be a piece of a value: "host" of password=Sc host); a reason of another shape (another
// version's, a translation) is not shown.
QString withoutValues(const QString& reason)
{
    const QString r = reason.trimmed();
    for (const QRegularExpression& shape : libpqReasons()) {
        const QRegularExpressionMatch m = shape.match(r);
        if (!m.hasMatch())
            continue;
        QString out;
        qsizetype at = 0;
        for (int g = 1; g <= m.lastCapturedIndex(); ++g) {
            out += r.mid(at, m.capturedStart(g) - at) + QStringLiteral("...");
            at = m.capturedEnd(g);
        }
        return out + r.mid(at);
    }
    return QStringLiteral("for a reason not shown (it may quote the string)");
}

// Whether libpq may read part of a password of a URI as a host, port, database name or parameter:
// an '@' it does not take for the end of the user part follows a ':' before the first '/' (not one
// of an IPv6 address in brackets). A '/' in a password ends libpq's authority early, an '@' its
// user part; without such a ':' the text before the '@' holds no password.
bool uriMayMisreadAPassword(const QString& uri)
{
    const QString rest = uri.mid(uri.indexOf(QLatin1String("://")) + 3);
    const qsizetype userEnd = uriUserPartEnd(rest);
    qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (slash < 0)
        slash = rest.size();
    bool colon = false;
    bool bracket = false;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QChar c = rest[i];
        if (c == QLatin1Char('@') && i != userEnd && colon)
            return true;
        if (i >= slash)
            continue;
        if (c == QLatin1Char('[') && i == userEnd + 1)
            bracket = true;
        else if (c == QLatin1Char(']'))
            bracket = false;
        else if (c == QLatin1Char(':') && !bracket)
            colon = true;
    }
    return false;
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
        r.refusal = QStringLiteral("libpq refuses the connection string: %1").arg(withoutValues(reason));
        return r;
    }
    for (const PQconninfoOption* o = options; o->keyword; ++o) {
        if (o->val) {
            r.parts.insert(QString::fromUtf8(o->keyword), QString::fromUtf8(o->val));
            r.keys << QString::fromUtf8(o->keyword);
        }
    }
    PQconninfoFree(options);
    r.readByLibpq = true;
    if (r.uri && uriMayMisreadAPassword(connInfo)) {
        r.misread = true;
        r.refusal = QStringLiteral(
            "an '@' of the URI that libpq does not read as the end of its user part follows a ':' before the first '/' "
            "after \"://\": what lies between may hold a password, which libpq would read as a host, port, database "
            "name or parameter (a '/' or '@' in a user name or password is written %2F or %40, an '@' elsewhere %40)");
        return r;
    }
    for (auto it = r.parts.begin(); it != r.parts.end(); ++it) {
        if (!byDriver().contains(it.key()) && it.value().contains(QLatin1Char(';'))) {
            r.refusal =
                QStringLiteral("the value of %1 holds a ';', which Qt's PostgreSQL driver cannot pass to libpq").arg(it.key());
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

// A port a message may show: port numbers (1 to 65535), a list of them (an empty one is libpq's
// default).
bool isPortNumbers(const QString& port)
{
    static const QRegularExpression number(QStringLiteral("\\A\\s*([0-9]{0,5})\\s*\\z"));
    for (const QString& item : port.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = number.match(item);
        if (!m.hasMatch() || (!m.captured(1).isEmpty() && (m.captured(1).toInt() < 1 || m.captured(1).toInt() > 65535)))
            return false;
    }
    return true;
}

// Whether a message may show the value of key: the host, the port when it is port numbers, the
// database and user names. libpq echoes any other value it refuses (a password typed as the port
// of a URI, inside sslmode's quotes), and the server the words of options.
bool isShown(const QString& key, const QString& value)
{
    return key == QLatin1String("host") || key == QLatin1String("dbname") || key == QLatin1String("user") ||
           (key == QLatin1String("port") && isPortNumbers(value));
}

QMap<QString, QString> shownParts(const QMap<QString, QString>& parts)
{
    QMap<QString, QString> shown;
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        if (isShown(it.key(), it.value()))
            shown.insert(it.key(), it.value());
    }
    return shown;
}

// Whether a value libpq takes is no secret a reason must not show, and stays in it as libpq wrote
// it: a file's path, a mode or kind libpq knows, a whole number of a key that takes one; never one
// that holds a password's pair (a password typed into its quotes).
bool isNoSecret(const QString& key, const QString& value)
{
    static const QRegularExpression passwordPair(QStringLiteral("(ssl)?password\\s*="),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QSet<QString> paths = {QStringLiteral("passfile"),    QStringLiteral("sslcert"), QStringLiteral("sslkey"),
                                        QStringLiteral("sslrootcert"), QStringLiteral("sslcrl"),  QStringLiteral("sslcrldir")};
    static const QMap<QString, QStringList> modes = {
        {QStringLiteral("sslmode"),
         {QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"), QStringLiteral("require"),
          QStringLiteral("verify-ca"), QStringLiteral("verify-full")}},
        {QStringLiteral("gssencmode"), {QStringLiteral("disable"), QStringLiteral("prefer"), QStringLiteral("require")}},
        {QStringLiteral("channel_binding"), {QStringLiteral("disable"), QStringLiteral("prefer"), QStringLiteral("require")}},
        {QStringLiteral("target_session_attrs"),
         {QStringLiteral("any"), QStringLiteral("read-write"), QStringLiteral("read-only"), QStringLiteral("primary"),
          QStringLiteral("standby"), QStringLiteral("prefer-standby")}},
        {QStringLiteral("ssl_min_protocol_version"),
         {QStringLiteral("TLSv1"), QStringLiteral("TLSv1.1"), QStringLiteral("TLSv1.2"), QStringLiteral("TLSv1.3")}},
        {QStringLiteral("ssl_max_protocol_version"),
         {QStringLiteral("TLSv1"), QStringLiteral("TLSv1.1"), QStringLiteral("TLSv1.2"), QStringLiteral("TLSv1.3")}},
        {QStringLiteral("gsslib"), {QStringLiteral("gssapi")}},
        {QStringLiteral("replication"),
         {QStringLiteral("database"), QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("on"),
          QStringLiteral("off"), QStringLiteral("yes"), QStringLiteral("no"), QStringLiteral("1"), QStringLiteral("0")}},
    };
    static const QSet<QString> numbers = {QStringLiteral("connect_timeout"),  QStringLiteral("keepalives"),
                                          QStringLiteral("keepalives_idle"),  QStringLiteral("keepalives_interval"),
                                          QStringLiteral("keepalives_count"), QStringLiteral("tcp_user_timeout"),
                                          QStringLiteral("sslcompression"),   QStringLiteral("sslsni")};
    static const QRegularExpression number(QStringLiteral("\\A\\s*[-+]?[0-9]{1,9}\\s*\\z"));
    if (passwordPair.match(value).hasMatch())
        return false;
    if (paths.contains(key))
        return true;
    if (numbers.contains(key))
        return number.match(value).hasMatch();
    // libpq takes the protocol versions and the library in any case, the server replication's words.
    static const QSet<QString> anyCase = {QStringLiteral("ssl_min_protocol_version"), QStringLiteral("ssl_max_protocol_version"),
                                          QStringLiteral("gsslib"), QStringLiteral("replication")};
    const auto mode = modes.constFind(key);
    return mode != modes.cend() && mode->contains(value, anyCase.contains(key) ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

#ifndef TAVRO_LIBPQ_SYSCONFDIR
#define TAVRO_LIBPQ_SYSCONFDIR ""
#endif

// The values of a service's group in a service file, as libpq reads them: each line trimmed, the
// group from a line that begins "[name]" to the next "[", each of its lines key=value as written;
// found is set when the file holds the group.
QMap<QString, QString> serviceGroup(const QString& path, const QString& name, bool* found)
{
    QMap<QString, QString> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return values;
    bool inGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            if (inGroup)
                break;
            inGroup = line.startsWith(QLatin1Char('[') + name + QLatin1Char(']'));
            *found = *found || inGroup;
        } else if (inGroup && line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('#'))) {
            const QString key = line.section(QLatin1Char('='), 0, 0);
            if (!values.contains(key))
                values.insert(key, line.section(QLatin1Char('='), 1));
        }
    }
    return values;
}

// The values of the service the string names (else PGSERVICE), from the file libpq reads it from:
// the one PGSERVICEFILE names, else ~/.pg_service.conf; when that does not hold it, pg_service.conf
// in PGSYSCONFDIR, else in libpq's own configuration folder.
QMap<QString, QString> serviceValues(const QMap<QString, QString>& parts)
{
    const QString name =
        parts.contains(QStringLiteral("service")) ? parts.value(QStringLiteral("service")) : qEnvironmentVariable("PGSERVICE");
    if (name.isEmpty())
        return {};
    QString userFile;
    if (qEnvironmentVariableIsSet("PGSERVICEFILE")) {
        userFile = qEnvironmentVariable("PGSERVICEFILE");
    } else {
        QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty()) {
            if (const passwd* user = getpwuid(geteuid()))
                home = QString::fromLocal8Bit(user->pw_dir);
        }
        if (!home.isEmpty())
            userFile = home + QStringLiteral("/.pg_service.conf");
    }
    bool found = false;
    const QMap<QString, QString> own = userFile.isEmpty() ? QMap<QString, QString>() : serviceGroup(userFile, name, &found);
    if (found)
        return own;
    const QString folder =
        qEnvironmentVariableIsSet("PGSYSCONFDIR") ? qEnvironmentVariable("PGSYSCONFDIR") : QStringLiteral(TAVRO_LIBPQ_SYSCONFDIR);
    return folder.isEmpty() ? QMap<QString, QString>() : serviceGroup(folder + QStringLiteral("/pg_service.conf"), name, &found);
}

// The values a failed connection's reason may hold, those it shows where they stand whole and those
// it hides: the string's; for each key it leaves unset or blank, the one of the service it names
// (else PGSERVICE's) or the one libpq takes from its environment (PGSSLMODE, PGOPTIONS, PGPASSWORD;
// a compiled default is no one's). ok is false when libpq lists no keywords (out of memory).
struct Values {
    QStringList shown;
    QStringList hidden;
    bool ok = true;
};

Values valuesOf(const QMap<QString, QString>& parts)
{
    QMap<QString, QString> all = parts;
    const QMap<QString, QString> service = serviceValues(parts);
    for (auto it = service.begin(); it != service.end(); ++it) {
        if (all.value(it.key()).isEmpty())
            all.insert(it.key(), it.value());
    }
    Values values;
    // With the service PGSERVICE names when libpq reads it whole, else the variables alone.
    PQconninfoOption* defaults = PQconndefaults();
    const bool ofLibpq = defaults != nullptr;
    char* error = nullptr;
    if (!ofLibpq)
        defaults = PQconninfoParse("", &error);
    PQfreemem(error);
    values.ok = defaults != nullptr;
    for (const PQconninfoOption* o = defaults; o && o->keyword; ++o) {
        const char* value = ofLibpq ? o->val : (o->envvar ? std::getenv(o->envvar) : nullptr);
        const QString keyword = QString::fromUtf8(o->keyword);
        if (value && (!o->compiled || qstrcmp(value, o->compiled) != 0) && all.value(keyword).isEmpty())
            all.insert(keyword, QString::fromUtf8(value));
    }
    PQconninfoFree(defaults);
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (it.value().isEmpty())
            continue;
        if (isShown(it.key(), it.value()))
            values.shown << it.value() << it.value().split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (isNoSecret(it.key(), it.value()))
            values.shown << it.value();
        else
            values.hidden << it.value();
    }
    return values;
}

// Text as a value is sought in a reason: case folded (the server lower-cases some words), '-' read
// as '_' (as the server reads an option's name), backslashes left out (the server reads options'
// escapes); at[i] is where its i-th character stands in the text.
struct Folded {
    QString text;
    QList<qsizetype> at;
};

Folded folded(const QString& s)
{
    Folded f;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\\'))
            continue;
        f.text += s[i] == QLatin1Char('-') ? QLatin1Char('_') : s[i].toCaseFolded();
        f.at << i;
    }
    return f;
}

// Whether text[from, to) is no part of a longer run of letters and digits.
bool wholeWord(const QString& text, qsizetype from, qsizetype to)
{
    const auto joined = [&](qsizetype i) { return text[i - 1].isLetterOrNumber() && text[i].isLetterOrNumber(); };
    return (from == 0 || !joined(from)) && (to == text.size() || !joined(to));
}

// The quotes of libpq's and the server's reasons in their languages.
bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c.category() == QChar::Punctuation_InitialQuote ||
           c.category() == QChar::Punctuation_FinalQuote || QStringView(u"\u201E\u201A\u300C\u300D\u300E\u300F").contains(c);
}

// The text domain of libpq's translations.
const QByteArray& libpqDomain()
{
    static const QByteArray domain = "libpq5-" + QByteArray::number(PQlibVersion() / 10000);
    return domain;
}

// The reasons that say a password failed or was not there, and the file that gave it or that is not
// there, as libpq words them in the language of the moment (the server's in its own words): no
// value's piece is sought in their fixed words, each "%s" or "%d" a part taken from elsewhere.
QList<QRegularExpression> passwordReasons()
{
    static const char* const ofLibpq[] = {
        "password retrieved from file \"%s\"\n",
        "WARNING: password file \"%s\" is not a plain file\n",
        "WARNING: password file \"%s\" has group or world access; permissions should be u=rw (0600) or less\n",
        "service file \"%s\" not found\n",
        "syntax error in service file \"%s\", line %d\n",
        "line %d too long in service file \"%s\"\n",
    };
    QStringList templates = {QStringLiteral("fe_sendauth: no password supplied"),
                             QStringLiteral("password authentication failed for user \"%s\"")};
    for (const char* msgid : ofLibpq) {
        templates << QString::fromLatin1(msgid).trimmed();
        templates << QString::fromUtf8(dgettext(libpqDomain().constData(), msgid)).trimmed();
    }
    static const QRegularExpression part(QStringLiteral("%[sd]"));
    QList<QRegularExpression> out;
    for (const QString& t : templates) {
        QString pattern;
        qsizetype at = 0;
        for (QRegularExpressionMatchIterator it = part.globalMatch(t); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            pattern += QLatin1Char('(') + QRegularExpression::escape(t.mid(at, m.capturedStart() - at)) + QLatin1Char(')') +
                       (m.captured() == QLatin1String("%d") ? QStringLiteral("(?:[0-9]+)") : QStringLiteral("(?:.*?)"));
            at = m.capturedEnd();
        }
        out << QRegularExpression(pattern + QLatin1Char('(') + QRegularExpression::escape(t.mid(at)) + QLatin1Char(')'));
    }
    return out;
}

// The shortest piece of a value that a message may not hold.
constexpr qsizetype kPiece = 4;

// A reason libpq gives for a failed connection (its own or the server's, in their language) without
// any piece of a value that a message does not show, wherever it stands: each place that holds
// kPiece characters in a row of such a value (as folded), or a shorter value or word of one whole,
// is "..." to the ends of its word (its quotes kept), but where a shown value stands whole or in the
// fixed words of a reason that says a password failed. Its control characters are escaped (a
// character beyond U+FFFF whole), but for the line breaks and tabs that are no value's. Null when
// the reason cannot be read so: it is not UTF-8 text (a value in it may be garbled), or the values
// libpq takes are not known.
QString shownReason(const QString& reason, const Values& values)
{
    if (!values.ok || (!values.hidden.isEmpty() && reason.contains(QChar::ReplacementCharacter)))
        return {};
    const qsizetype n = reason.size();
    QList<bool> kept(n, false);
    QList<bool> cut(n, false);
    // A shown value stands whole between blanks or quotes (a host also before its socket's name), not
    // as a part of another value (a password that begins with the user name).
    const auto edge = [&](qsizetype i) { return i < 0 || i >= n || reason[i].isSpace() || isQuote(reason[i]); };
    for (const QString& value : values.shown) {
        for (qsizetype at = reason.indexOf(value); at >= 0; at = reason.indexOf(value, at + 1)) {
            const qsizetype end = at + value.size();
            if (edge(at - 1) && (edge(end) || QStringView(reason).sliced(end).startsWith(u"/.s.PGSQL.")))
                std::fill(kept.begin() + at, kept.begin() + end, true);
        }
    }
    for (const QRegularExpression& said : passwordReasons()) {
        for (QRegularExpressionMatchIterator it = said.globalMatch(reason); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            for (int g = 1; g <= m.lastCapturedIndex(); ++g)
                std::fill(kept.begin() + m.capturedStart(g), kept.begin() + m.capturedEnd(g), true);
        }
    }
    const auto cover = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i)
            cut[i] = cut[i] || !kept[i];
    };
    static const QRegularExpression separators(QStringLiteral("[\\s,=]"));
    QSet<QString> pieces;
    QSet<QString> shortWords;
    for (const QString& value : values.hidden) {
        const QString f = folded(value).text;
        for (qsizetype i = 0; i + kPiece <= f.size(); ++i)
            pieces.insert(f.mid(i, kPiece));
        const QStringList words = f.split(separators, Qt::SkipEmptyParts) << f;
        for (const QString& word : words) {
            if (!word.isEmpty() && word.size() < kPiece)
                shortWords.insert(word);
        }
    }
    // A value of backslashes alone, which folding leaves empty, is sought as it is.
    for (const QString& value : values.hidden) {
        if (!value.isEmpty() && folded(value).text.isEmpty()) {
            const QString piece(std::min(value.size(), kPiece), QLatin1Char('\\'));
            for (qsizetype at = reason.indexOf(piece); at >= 0; at = reason.indexOf(piece, at + 1))
                cover(at, at + piece.size());
        }
    }
    const Folded r = folded(reason);
    for (qsizetype i = 0; i + kPiece <= r.text.size(); ++i) {
        if (pieces.contains(r.text.mid(i, kPiece)))
            cover(r.at[i], r.at[i + kPiece - 1] + 1);
    }
    for (const QString& word : shortWords) {
        for (qsizetype at = r.text.indexOf(word); at >= 0; at = r.text.indexOf(word, at + 1)) {
            if (wholeWord(r.text, at, at + word.size()))
                cover(r.at[at], r.at[at + word.size() - 1] + 1);
        }
    }
    const auto inWord = [&](qsizetype i) { return !reason[i].isSpace() && !isQuote(reason[i]) && !kept[i]; };
    for (qsizetype i = 1; i < n; ++i)
        cut[i] = cut[i] || (cut[i - 1] && inWord(i - 1) && inWord(i));
    for (qsizetype i = n - 2; i >= 0; --i)
        cut[i] = cut[i] || (cut[i + 1] && inWord(i + 1) && inWord(i));
    // A line break or tab beside what stands beside it in a value is the value's (a name the server
    // cut short brings them too).
    const auto ofAValue = [&](qsizetype i) {
        for (const QString& value : values.shown + values.hidden) {
            for (qsizetype j = value.indexOf(reason[i]); j >= 0; j = value.indexOf(reason[i], j + 1)) {
                if (value.size() == 1 || (i > 0 && j > 0 && reason[i - 1] == value[j - 1]) ||
                    (i + 1 < n && j + 1 < value.size() && reason[i + 1] == value[j + 1]))
                    return true;
            }
        }
        return false;
    };
    QString out;
    for (qsizetype i = 0; i < n; ++i) {
        if (cut[i]) {
            if (i == 0 || !cut[i - 1])
                out += QStringLiteral("...");
        } else if ((reason[i] == QLatin1Char('\n') || reason[i] == QLatin1Char('\t')) && !ofAValue(i)) {
            out += reason[i];
        } else {
            // A character beyond U+FFFF is escaped, or not, whole.
            const bool pair = reason[i].isHighSurrogate() && i + 1 < n && reason[i + 1].isLowSurrogate() && !cut[i + 1];
            out += shownInRefusal(QStringView(reason).sliced(i, pair ? 2 : 1));
            i += pair ? 1 : 0;
        }
    }
    return out;
}

// libpq writes its words in the codeset of the locale, which Qt's driver reads as UTF-8 whatever it
// is: libpq is told to write UTF-8.
void libpqWritesUtf8()
{
    bind_textdomain_codeset(libpqDomain().constData(), "UTF-8");
}

QString describe(const Reading& r)
{
    if (!r.refusal.isEmpty())
        return keysOnly(r);
    return shownInRefusal(buildConnInfo(shownParts(r.parts)));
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

PasswordInConnInfo passwordInConnInfo(const QString& connInfo)
{
    static const QRegularExpression passwordKey(QStringLiteral("(^|[\\s?&'])(ssl)?password\\s*="),
                                                QRegularExpression::CaseInsensitiveOption);
    const Reading r = readConnInfo(connInfo);
    if (r.readByLibpq) {
        if (writesASecret(connInfo))
            return PasswordInConnInfo::Given;
        if (r.misread || (r.uri && !isPortNumbers(r.parts.value(QStringLiteral("port")))))
            return PasswordInConnInfo::Possible;
        for (auto it = r.parts.begin(); it != r.parts.end(); ++it) {
            if (passwordKey.match(it.value()).hasMatch())
                return PasswordInConnInfo::Possible;
        }
        return PasswordInConnInfo::None;
    }
    // Refused by libpq: a password key anywhere, in any case, or what reads as a URI's user part with
    // a ':' before an '@', whatever the case or spelling of its scheme and the blanks before it (with
    // a '/' between them, what follows the ':' may be a port and a path).
    static const QRegularExpression userPart(QStringLiteral("^\\s*[a-z][a-z0-9+.-]*:/*[^@/]*:([^@]*)@"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (passwordKey.match(connInfo).hasMatch())
        return PasswordInConnInfo::Given;
    const QRegularExpressionMatch m = userPart.match(connInfo);
    if (!m.hasMatch())
        return PasswordInConnInfo::None;
    return m.captured(1).contains(QLatin1Char('/')) ? PasswordInConnInfo::Possible : PasswordInConnInfo::Given;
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
    libpqWritesUtf8();
    if (!db.open()) {
        if (error) {
            // libpq's reason alone: the driver's own words after it ("QPSQL: Unable to connect") say
            // nothing more.
            const QSqlError failure = db.lastError();
            const QString libpq = failure.databaseText().trimmed();
            const QString reason = shownReason(libpq.isEmpty() ? failure.text().trimmed() : libpq, valuesOf(r.parts));
            *error = QStringLiteral("Cannot connect to the database (%1): %2")
                         .arg(describe(r), reason.isNull() ? QStringLiteral("for a reason not shown (it cannot be read "
                                                                            "for the values it may hold)")
                                                           : reason);
        }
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
