#include "platform/db/conninfo.h"

#include "platform/core/exceptions.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <libpq-fe.h>

#include <algorithm>
#include <optional>

namespace tavro::db {

namespace {

// key=value pairs as this parser reads them, for strings libpq refuses (an unknown key among them).
QMap<QString, QString> parsePairs(const QString& connInfo)
{
    QMap<QString, QString> parts;
    const int n = connInfo.size();
    int i = 0;
    while (i < n) {
        while (i < n && connInfo[i].isSpace())
            ++i;
        if (i >= n)
            break;
        int keyStart = i;
        while (i < n && connInfo[i] != QLatin1Char('=') && !connInfo[i].isSpace())
            ++i;
        const QString key = connInfo.mid(keyStart, i - keyStart);
        while (i < n && connInfo[i].isSpace())
            ++i;
        const bool keyword =
            std::all_of(key.begin(), key.end(), [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); });
        if (i >= n || connInfo[i] != QLatin1Char('=') || !keyword)
            break;  // malformed tail (a URI libpq refused among them): ignored, as libpq refuses it
        ++i;
        while (i < n && connInfo[i].isSpace())
            ++i;
        QString value;
        if (i < n && connInfo[i] == QLatin1Char('\'')) {
            ++i;
            while (i < n && connInfo[i] != QLatin1Char('\'')) {
                if (connInfo[i] == QLatin1Char('\\') && i + 1 < n)
                    ++i;
                value += connInfo[i++];
            }
            ++i;
        } else {
            while (i < n && !connInfo[i].isSpace()) {
                if (connInfo[i] == QLatin1Char('\\') && i + 1 < n)
                    ++i;
                value += connInfo[i++];
            }
        }
        if (!key.isEmpty())
            parts.insert(key, value);
    }
    return parts;
}

// The parameters as libpq reads the string; none when libpq refuses it.
std::optional<QMap<QString, QString>> libpqParts(const QString& connInfo)
{
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(connInfo.toUtf8().constData(), &error);
    if (error)
        PQfreemem(error);
    if (!options)
        return std::nullopt;
    QMap<QString, QString> parts;
    for (const PQconninfoOption* o = options; o->keyword; ++o) {
        if (o->val)
            parts.insert(QString::fromUtf8(o->keyword), QString::fromUtf8(o->val));
    }
    PQconninfoFree(options);
    return parts;
}

}  // namespace

QMap<QString, QString> parseConnInfo(const QString& connInfo)
{
    if (auto parts = libpqParts(connInfo))
        return *parts;
    return parsePairs(connInfo);
}

static QString quoteValue(const QString& v)
{
    if (!v.isEmpty() && !v.contains(QLatin1Char(' ')) && !v.contains(QLatin1Char('\'')) && !v.contains(QLatin1Char('\\')))
        return v;
    QString q = v;
    q.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    q.replace(QLatin1String("'"), QLatin1String("\\'"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

QString buildConnInfo(const QMap<QString, QString>& parts)
{
    QStringList out;
    for (auto it = parts.begin(); it != parts.end(); ++it)
        out << it.key() + QLatin1Char('=') + quoteValue(it.value());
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
    auto parts = parseConnInfo(connInfo);
    parts.remove(QStringLiteral("password"));
    return buildConnInfo(parts);
}

bool connInfoHoldsPassword(const QString& connInfo)
{
    if (!parseConnInfo(connInfo).value(QStringLiteral("password")).isEmpty())
        return true;
    // A URI libpq refused (a parameter it does not know) may still spell user:password@.
    static const QRegularExpression uri(QStringLiteral("^\\s*postgres(ql)?://[^@/?]*:[^@/?]+@"));
    return uri.match(connInfo).hasMatch();
}

QSqlDatabase openConnection(const QString& connInfo, const QString& connectionName, QString* error)
{
    // A string libpq cannot read is refused here, not connected with what could be read of it; its
    // own message may quote the string, a password included, so it is not shown.
    const auto read = libpqParts(connInfo);
    if (!read) {
        if (error)
            *error = QStringLiteral(
                         "Cannot connect to the database (%1): the connection string is not one libpq "
                         "reads (an unknown key, an unclosed quote, a malformed URI)")
                         .arg(describeConnInfo(connInfo));
        return QSqlDatabase();
    }
    const QMap<QString, QString>& parts = *read;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    QStringList options;
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        const QString& k = it.key();
        if (k == QLatin1String("host"))
            db.setHostName(it.value());
        else if (k == QLatin1String("port"))
            db.setPort(it.value().toInt());
        else if (k == QLatin1String("dbname"))
            db.setDatabaseName(it.value());
        else if (k == QLatin1String("user"))
            db.setUserName(it.value());
        else if (k == QLatin1String("password"))
            db.setPassword(it.value());
        else
            options << k + QLatin1Char('=') + quoteValue(it.value());
    }
    if (!parts.contains(QStringLiteral("connect_timeout")))
        options << QStringLiteral("connect_timeout=5");
    db.setConnectOptions(options.join(QLatin1Char(';')));
    if (!db.open()) {
        if (error)
            *error = QStringLiteral("Cannot connect to the database (%1): %2")
                         .arg(describeConnInfo(connInfo), db.lastError().text().trimmed());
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
