#pragma once
// Connection strings that each hold a password, refused or read, in the forms that libpq does not
// read as they were meant: URIs it does not take for URIs (the case or spelling of the scheme, a
// blank before it, one slash), passwords holding the characters of either form's syntax or ending
// in a keyword, passwords libpq reads as the value of another key, and passwords a later blank one
// overrides.

#include "platform/db/conninfo.h"

#include <QList>
#include <QString>

namespace tavro::test {

struct SecretString {
    QString text;
    QString secret;   // the password in it, 8 characters or more
    QString message;  // the whole refusal; empty: read, and connecting to /nenhum fails
    // What passwordInConnInfo says of it: the string gives one, or may hold one libpq reads as
    // something else.
    db::PasswordInConnInfo password = db::PasswordInConnInfo::Given;
};

inline QList<SecretString> stringsWithASecret()
{
    const QString s = QStringLiteral("Kw7Zq9Jx");
    const auto with = [](QChar c) { return QStringLiteral("Kw7") + c + QStringLiteral("Zq9Jx"); };
    const QString refused = QStringLiteral("Cannot connect to the database (%1): libpq refuses the connection string: %2");
    const QString noKey = QStringLiteral("no key read");
    const QString uri = QStringLiteral("a URI");
    const QString option = QStringLiteral("invalid connection option \"...\"");
    const QString missing = QStringLiteral("missing \"=\" after \"...\" in connection info string");
    const QString separator = QStringLiteral("missing key/value separator \"=\" in URI query parameter: \"...\"");
    const QString percent = QStringLiteral("invalid percent-encoded token: \"...\"");
    const QString misread = QStringLiteral(
        "Cannot connect to the database (a URI, keys %1): an '@' of the URI that libpq does not read as the end "
        "of its user part follows a ':' before the first '/' after \"://\": what lies between may hold a "
        "password, which libpq would read as a host, port, database name or parameter (a '/' or '@' in a "
        "user name or password is written %2F or %40, an '@' elsewhere %40)");
    const QString blank = QStringLiteral("Kw7 Zq9Jx");
    return {
        // URIs libpq reads as a key=value string whose first key is the URI up to its first '='.
        {"POSTGRESQL://maria:" + s + "@/tavro?host=/run/sock", s, refused.arg(noKey, option)},
        {"PostgreSQL://maria:" + s + "@/tavro?host=/run/sock&password=" + s, s, refused.arg(noKey, option)},
        {"POSTGRES://maria:" + s + "@/tavro", s, refused.arg(noKey, missing)},
        {"postgresq://maria:" + s + "@/tavro?host=/run/sock", s, refused.arg(noKey, option)},
        {"postgressql://maria:" + s + "@/tavro", s, refused.arg(noKey, missing)},
        {" postgresql://maria:" + s + "@/tavro?host=/run/sock", s, refused.arg(noKey, option)},
        {"\tpostgresql://maria:" + s + "@/tavro", s, refused.arg(noKey, missing)},
        {"postgresql:/maria:" + s + "@/tavro?host=/run/sock", s, refused.arg(noKey, option)},
        {"postgresql:maria:" + s + "@/tavro", s, refused.arg(noKey, missing)},
        {"POSTGRESQL://:" + s + "@/tavro", s, refused.arg(noKey, missing)},
        {"postgresql:/:" + s + "@/tavro?host=/run/sock", s, refused.arg(noKey, option)},
        // Pairs: a password split by a blank, with a quote, a backslash, an '=' or a '#' in it.
        {"host=/run/sock password=Kw7 Zq\"9Jx4pw99", "Kw7 Zq\"9Jx4pw99", refused.arg("keys host, password", missing)},
        {"host=/run/sock password=Kw7\"Zq9 Jx4\"pw99", "Kw7\"Zq9 Jx4\"pw99", refused.arg("keys host, password", missing)},
        {"host=/run/sock password=\"" + blank + "\"", "\"" + blank + "\"", refused.arg("keys host, password", missing)},
        {"host=/run/sock password='" + with('"'), with('"'),
         refused.arg("keys host, password", "unterminated quoted string in connection info string")},
        {"host=/run/sock password=Kw7'Zq9 Jx4Kw", "Kw7'Zq9 Jx4Kw", refused.arg("keys host, password", missing)},
        {"host=/run/sock password=Kw7\\ Zq9 Jx4Kw", "Kw7\\ Zq9 Jx4Kw", refused.arg("keys host, password", missing)},
        {"host=/run/sock password=Kw7 Zq9=Jx4Kw", "Kw7 Zq9=Jx4Kw", refused.arg("keys host, password", option)},
        {"host=/run/sock password=Kw7 =Zq9Jx4", "Kw7 =Zq9Jx4", refused.arg("keys host, password", option)},
        {"host=/run/sock password=Kw7 Zq9#Jx4", "Kw7 Zq9#Jx4", refused.arg("keys host, password", missing)},
        {"host=/run/sock password=" + s + " dbname", s, refused.arg("keys host, password", missing)},
        {"dbname=tavro password=" + s + " host", s + " host", refused.arg("keys dbname, password", missing)},
        {"host=/nenhum password=" + with('"'), with('"'), ""},
        {"host=/nenhum password=" + with('%'), with('%'), ""},
        // A password libpq reads as another key's value, which it echoes when it refuses it.
        {"host=/nenhum sslmode='require password=" + s + "'", s, "", db::PasswordInConnInfo::Possible},
        {"postgresql://maria:" + s + "/tavro?host=/nenhum", s, "", db::PasswordInConnInfo::Possible},
        {"postgresql://maria:" + s + "/tavro", s, "", db::PasswordInConnInfo::Possible},
        {"host=/nenhum port='5432 password=" + s + "'", s, "", db::PasswordInConnInfo::Possible},
        // A password that a later blank one overrides, which libpq does not read.
        {"host=/nenhum password=" + s + " password=", s, ""},
        {"host=/nenhum password='" + blank + "' password=''", blank, ""},
        {"postgresql://maria:" + s + "@/tavro?host=/nenhum&password=", s, ""},
        {"postgresql://maria@/tavro?password=" + s + "&host=/nenhum&password=", s, ""},
        // URIs: a password holding a character of the URI's syntax, with a user part or without.
        {"postgresql://maria:" + with('"') + "@/tavro?host=/run/sock&nada", with('"'),
         refused.arg(uri + ", keys host", separator)},
        {"postgresql://maria:" + with('\'') + "@/tavro?nada", with('\''), refused.arg(uri, separator)},
        {"postgresql://maria:" + with('\\') + "@/tavro%zz", with('\\'), refused.arg(uri, percent)},
        {"postgresql://maria:" + with('%') + "@/tavro?host=/run/sock", with('%'), refused.arg(uri + ", keys host", percent)},
        {"postgresql://maria:" + with('=') + "@/tavro?nada", with('='), refused.arg(uri, separator)},
        {"postgresql://maria:" + with('#') + "@/tavro?nada", with('#'), refused.arg(uri, separator)},
        {"postgresql://maria:Kw7?Zq9=1&Jx4Kw=2@/tavro?host=/run/sock&bogus=1", "Kw7?Zq9=1&Jx4Kw=2",
         refused.arg(uri + ", keys host", "invalid URI query parameter: \"...\"")},
        {"postgresql://maria:Kw7?host=1&Jx4Kw=2@/tavro%zz", "Kw7?host=1&Jx4Kw=2", refused.arg(uri, percent)},
        {"postgresql://maria:Kw7?Zq9&Jx4Kw@/tavro?host=/nenhum", "Kw7?Zq9&Jx4Kw", ""},
        {"postgresql://:" + with('&') + "@/tavro?host=/nenhum", with('&'), ""},
        {"postgresql://:" + with('"') + "@/tavro?nada", with('"'), refused.arg(uri, separator)},
        {"postgresql://maria@/tavro?password=" + s + "&host", s + "&host", refused.arg(uri + ", keys password", separator)},
        {"postgresql://maria:" + with('/') + "@/tavro?host=/run/sock", with('/'), misread.arg("dbname, host, port"),
         db::PasswordInConnInfo::Possible},
        {"postgresql://maria:" + with('@') + "@/tavro?host=/run/sock", with('@'), misread.arg("user, password, dbname, host")},
        {"postgresql://:" + with('/') + "@/tavro", with('/'), misread.arg("dbname, port"), db::PasswordInConnInfo::Possible},
        {"postgres://maria:" + with('/') + "@host.example/tavro", with('/'), misread.arg("dbname, host, port"),
         db::PasswordInConnInfo::Possible},
        // The rest of libpq's reasons that quote the string.
        {"postgresql://maria:" + s + "@[::1/tavro", s,
         refused.arg(uri, "end of string reached when looking for matching \"]\" in IPv6 host address in URI: \"...\"")},
        {"postgresql://maria:" + s + "@[]/tavro", s, refused.arg(uri, "IPv6 host address may not be empty in URI: \"...\"")},
        {"postgresql://maria:" + s + "@[::1]x/tavro", s,
         refused.arg(uri, "unexpected character \"...\" at position ... in URI (expected \":\" or \"/\"): \"...\"")},
        {"postgresql://maria:" + s + "@/tavro?application_name=%00", s,
         refused.arg(uri + ", keys application_name", "forbidden value %00 in percent-encoded value: \"...\"")},
        {"postgresql://maria:" + s + "@/tavro?host=a=b", s,
         refused.arg(uri + ", keys host", "extra key/value separator \"=\" in URI query parameter: \"...\"")},
    };
}

// The first piece of 4 characters of secret that text holds; empty when none.
inline QString aPieceIn(const QString& text, const QString& secret)
{
    for (qsizetype i = 0; i + 4 <= secret.size(); ++i) {
        if (text.contains(secret.mid(i, 4)))
            return secret.mid(i, 4);
    }
    return {};
}

}  // namespace tavro::test
