// Connection strings as libpq reads them: key=value pairs and URIs, what of them a message shows,
// and connections made from them, against what libpq itself makes of the same string.

#include "platform/db/conninfo.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/localserver.h"
#include "support/secret_strings.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>
#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <clocale>
#include <libintl.h>

namespace {

using Parts = QMap<QString, QString>;

const char* kMisread = "an '@' of the URI that libpq does not read as the end of its user part follows a ':'";

// The parameters libpq itself reads from a string; nothing when it refuses it.
Parts byLibpq(const QString& text)
{
    Parts parts;
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(text.toUtf8().constData(), &error);
    PQfreemem(error);
    for (const PQconninfoOption* o = options; o && o->keyword; ++o) {
        if (o->val)
            parts.insert(QString::fromUtf8(o->keyword), QString::fromUtf8(o->val));
    }
    PQconninfoFree(options);
    return parts;
}

// libpq's language for the scope: its own words ("C"), or a language it reads from LANGUAGE under a
// UTF-8 locale (gettext forgets the translations it found once the locale changes).
class InLanguage {
public:
    explicit InLanguage(const QString& language)
        : m_language(qgetenv("LANGUAGE")),
          m_set(qEnvironmentVariableIsSet("LANGUAGE")),
          m_type(std::setlocale(LC_CTYPE, nullptr)),
          m_messages(std::setlocale(LC_MESSAGES, nullptr))
    {
        std::setlocale(LC_MESSAGES, "C");
        if (language == QLatin1String("C")) {
            qunsetenv("LANGUAGE");
        } else {
            qputenv("LANGUAGE", language.toUtf8());
            std::setlocale(LC_CTYPE, "C.UTF-8");
            std::setlocale(LC_MESSAGES, "C.UTF-8");
        }
    }
    ~InLanguage()
    {
        if (m_set)
            qputenv("LANGUAGE", m_language);
        else
            qunsetenv("LANGUAGE");
        std::setlocale(LC_CTYPE, m_type.constData());
        std::setlocale(LC_MESSAGES, "C");
        std::setlocale(LC_MESSAGES, m_messages.constData());
    }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;

private:
    const QByteArray m_language;
    const bool m_set;
    const QByteArray m_type;
    const QByteArray m_messages;
};

// libpq's reason for a string it refuses, in the language of the moment.
QString aRefusal()
{
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse("Kw7Zq9Jx", &error);
    PQconninfoFree(options);
    const QString reason = QString::fromUtf8(error);
    PQfreemem(error);
    return reason;
}

// Where libpq finds its catalogues.
QString localeFolder()
{
    return qEnvironmentVariableIsEmpty("PGLOCALEDIR") ? QStringLiteral("/usr/share/locale") : qEnvironmentVariable("PGLOCALEDIR");
}

// C, Brazilian Portuguese and every language whose libpq catalogue is installed; each of the
// latter is checked to give libpq words of its own.
QStringList languages()
{
    const QString folder = localeFolder();
    QStringList installed;
    for (const QString& language : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!QDir(folder + '/' + language + QStringLiteral("/LC_MESSAGES")).entryList({QStringLiteral("libpq*.mo")}).isEmpty())
            installed << language;
    }
    QSet<QString> said;
    for (const QString& language : installed + QStringList{QStringLiteral("C")}) {
        const InLanguage in(language);
        said.insert(aRefusal());
    }
    EXPECT_EQ(said.size(), installed.size() + 1) << "a language that gives libpq's own words";
    for (const char* language : {"de", "el", "es", "fr"})
        EXPECT_TRUE(installed.contains(QLatin1String(language)))
            << language << " has no libpq catalogue in " << folder.toStdString();
    return QStringList{QStringLiteral("C")} +
           (installed.contains(QStringLiteral("pt_BR")) ? QStringList() : QStringList{QStringLiteral("pt_BR")}) + installed;
}

TEST(ConnInfo, ReadsBothFormsOfLibpq)
{
    const struct {
        const char* text;
        Parts parts;
    } cases[] = {
        {"host=/run/x port=5433 dbname=tavro user=maria",
         {{"host", "/run/x"}, {"port", "5433"}, {"dbname", "tavro"}, {"user", "maria"}}},
        {"user = maria password='a b\\'c\\\\d'", {{"user", "maria"}, {"password", "a b'c\\d"}}},
        {"host=a,b port=5432,5433 dbname='x;user=postgres'",
         {{"host", "a,b"}, {"port", "5432,5433"}, {"dbname", "x;user=postgres"}}},
        {"postgresql://maria:p%40ss@/tavro?host=/run/x&port=5433",
         {{"user", "maria"}, {"password", "p@ss"}, {"dbname", "tavro"}, {"host", "/run/x"}, {"port", "5433"}}},
        {"postgres://db.example:6000,db2:6001/t", {{"host", "db.example,db2"}, {"port", "6000,6001"}, {"dbname", "t"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tavro::db::parseConnInfo(QString::fromUtf8(c.text)), c.parts);
    }
}

TEST(ConnInfo, BuiltPairsCarryEveryValueAsGiven)
{
    const Parts parts = {
        {"host", "/run/a b"},     {"dbname", "x;dbname=postgres"}, {"user", "it's"}, {"password", "back\\slash\t"},
        {"application_name", ""}, {"options", "-c a=b c=d"},       {"sslmode", "'"}};
    EXPECT_EQ(tavro::db::parseConnInfo(tavro::db::buildConnInfo(parts)), parts);
}

// Whether a string holds a password, or may hold one that libpq reads as something else; a
// description shows no piece of it.
TEST(ConnInfo, APasswordIsFoundInEitherFormAndNeverDescribed)
{
    using enum tavro::db::PasswordInConnInfo;
    const struct {
        const char* text;
        tavro::db::PasswordInConnInfo password;
    } cases[] = {
        {"host=/run/x user=maria password=Segredo", Given},
        {"host=/run/x password = 'Segredo x'", Given},
        {"host=/run/x sslpassword=Segredo", Given},
        {"postgresql://maria:Segredo@/tavro?host=/run/x", Given},
        {"postgresql://maria@/tavro?password=Segredo", Given},
        {"postgresql://maria:Segredo@/tavro?desconhecido=1", Given},
        {"postgresql://maria:Se@gredo@/tavro", Given},
        {"host=/run/x chave_nova=1 password=Segredo", Given},
        {"POSTGRESQL://maria:Segredo@/tavro?host=/run/x", Given},
        {" postgresql:/:Segredo@/tavro", Given},
        {"host=/run/x PassWord=Segredo", Given},
        {"host=/run/x password=Segredo password=", Given},
        {"host=/run/x password='Segredo x' password=''", Given},
        {"postgresql://maria:Segredo@/tavro?host=/run/x&password=", Given},
        {"postgresql://maria@/tavro?password=Segredo&password=", Given},
        {"postgresql://maria:Seg/redo@/tavro", Possible},
        {"postgresql://h:5432/tav@ro", Possible},
        {"POSTGRESQL://h:5432/tav@ro?host=/run/x", Possible},
        {"postgresql://maria:Segredo/tavro?host=/run/x", Possible},
        {"host=/run/x sslmode='require password=Segredo'", Possible},
        {"host=/run/x application_name='a PASSWORD = Segredo'", Possible},
        {"POSTGRESQL://maria@/tavro?host=/run/x", None},
        {"host=/run/x chave_nova=a:b@c", None},
        {"host=/run/x user=maria", None},
        {"host=/run/x dbname=password password=''", None},
        {"postgresql://maria@/tavro?host=/run/x", None},
        {"postgresql://h:5432/tavro?port=5433,", None},
        {"postgresql://maria:@/tavro?host=/run/x&password=", None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tavro::db::passwordInConnInfo(QString::fromUtf8(c.text)), c.password);
        EXPECT_FALSE(tavro::db::describeConnInfo(QString::fromUtf8(c.text)).contains("Segredo"));
        EXPECT_FALSE(tavro::db::describeConnInfo(QString::fromUtf8(c.text)).contains("redo"));
    }
}

// A string that is not connected is named by those of its keys that are libpq's keywords, with
// libpq's reason; neither its password nor a key or value libpq does not know, whole or in part, is
// in any text.
TEST(ConnInfo, ARefusedStringIsNamedByItsKeysAlone)
{
    const struct {
        const char* text;
        const char* named;   // how the message names the string
        const char* reason;  // why it is refused
    } cases[] = {
        {"host='/run/sock dbname=tavro user=clerk password=Sigilo/Oculto", "(keys host)",
         "unterminated quoted string in connection info string"},
        {"host=/run/sock dbname=tavro user=clerk passwd=Sigilo/Oculto", "(keys host, dbname, user)",
         "invalid connection option \"...\""},
        {"host=/run/sock pasword='Sigilo Oculto' user=clerk", "(keys host)", "invalid connection option \"...\""},
        {"PASSWORD=Sigilo\\ Oculto host=/run/sock", "(no key read)", "invalid connection option \"...\""},
        {"host=/run/sock password=Sigilo Oculto", "(keys host, password)",
         "missing \"=\" after \"...\" in connection info string"},
        {"host=/run/sock password=Sigilo Oculto=1", "(keys host, password)", "invalid connection option \"...\""},
        {"postgresql://clerk:Sigilo/Oculto@/tavro?host=/run/sock", "(a URI, keys ", kMisread},
        {"postgresql://clerk:Sigilo@Oculto@/tavro", "(a URI, keys ", kMisread},
        {"postgresql://clerk:Sigilo%zzOculto@/tavro", "(a URI)", "invalid percent-encoded token: \"...\""},
        {"postgresql://clerk:Sigilo?Oculto/x@/tavro", "(a URI)",
         "missing key/value separator \"=\" in URI query parameter: \"...\""},
        {"postgresql://clerk@/tavro?passwd=SigiloOculto", "(a URI)", "invalid URI query parameter: \"...\""},
        {"host=/run/sock application_name='Sigilo;Oculto'", "(keys host, application_name)",
         "the value of application_name holds a ';'"},
        {"postgresql:///tavro?host=/run/sock&application_name=Sigilo%3BOculto", "(a URI, keys dbname, host, application_name)",
         "the value of application_name holds a ';'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        QStringList outputs;
        QString error;
        EXPECT_FALSE(tavro::db::openConnection(text, QStringLiteral("conninfo_test"), &error).isValid());
        EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("conninfo_test")));
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot connect to the database ") + c.named)) << error.toStdString();
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
        outputs << error << tavro::db::describeConnInfo(text);
        try {
            tavro::db::parseConnInfo(text);
            ADD_FAILURE() << "read";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), error);
        }
        for (const QString& output : outputs) {
            EXPECT_FALSE(output.contains("Sigilo")) << output.toStdString();
            EXPECT_FALSE(output.contains("Oculto")) << output.toStdString();
        }
    }
}

// However libpq reads a string holding a password, no piece of the password is in any text: a
// refusal is the whole message of fixed words, libpq's keywords and libpq's reason less what it
// quotes of the string; a string read is described without it and fails to connect without it.
TEST(ConnInfo, NoPieceOfAPasswordIsInAnyText)
{
    QSet<QString> keywords;
    PQconninfoOption* defaults = PQconndefaults();
    for (const PQconninfoOption* o = defaults; o && o->keyword; ++o)
        keywords.insert(QString::fromUtf8(o->keyword));
    PQconninfoFree(defaults);
    static const QRegularExpression named(QStringLiteral("^Cannot connect to the database \\((a URI)?(, )?(keys ([^)]*))?"));
    const QString lead = QStringLiteral(": libpq refuses the connection string: ");
    for (const QString& language : languages()) {
        const InLanguage in(language);
        for (const auto& c : tavro::test::stringsWithASecret()) {
            SCOPED_TRACE((language + ": " + c.text).toStdString());
            QStringList outputs = {tavro::db::describeConnInfo(c.text)};
            try {
                tavro::db::parseConnInfo(c.text);
                EXPECT_TRUE(c.message.isEmpty()) << "read";
            } catch (const EDatabaseError& e) {
                // libpq's reason in another language is not shown.
                const QString translated =
                    c.message.section(lead, 0, 0) + lead + "for a reason not shown (it may quote the string)";
                if (language == "C" || !c.message.contains(lead))
                    EXPECT_EQ(e.Message().toStdString(), c.message.toStdString());
                else
                    EXPECT_TRUE(e.Message() == c.message || e.Message() == translated) << e.Message().toStdString();
                outputs << e.Message();
            }
            QString error;
            EXPECT_FALSE(tavro::db::openConnection(c.text, QStringLiteral("conninfo_secret"), &error).isValid());
            QSqlDatabase::removeDatabase(QStringLiteral("conninfo_secret"));
            EXPECT_TRUE(error.startsWith("Cannot connect to the database (")) << error.toStdString();
            outputs << error;
            const QRegularExpressionMatch m = named.match(error);
            for (const QString& key : m.captured(4).split(", ", Qt::SkipEmptyParts))
                EXPECT_TRUE(keywords.contains(key)) << key.toStdString();
            EXPECT_EQ(tavro::db::passwordInConnInfo(c.text), c.password);
            for (const QString& output : outputs)
                EXPECT_EQ(tavro::test::aPieceIn(output, c.secret).toStdString(), "") << output.toStdString();
        }
    }
}

// An '@' that libpq does not read as the end of a URI's user part is taken as libpq reads it,
// unless a ':' before the first '/' makes what precedes it a possible password.
TEST(ConnInfo, AnAtSignIsTakenUnlessAPasswordMayPrecedeIt)
{
    const struct {
        const char* text;
        bool refused;
    } cases[] = {
        {"postgresql:///tav@ro?host=/run/sock", false},
        {"postgresql://localhost/tav@ro", false},
        {"postgresql://[::1]/tav@ro", false},
        {"postgresql:///tavro?host=/run/sock&user=maria@plant", false},
        {"postgresql://?host=/run/sock&dbname=tav@ro", false},
        {"postgresql://maria@plant@db.example/tavro", false},
        {"postgresql://ma/ria@db.example/tavro", false},
        {"postgresql://maria:p%2Fss%40w@db.example:5433/tav%40ro?host=/run/sock", false},
        {"postgresql://maria:pa?ss@db.example/tavro", false},
        {"postgresql://clerk:pa/ss@h/db", true},
        {"postgresql://clerk:pa@ss@h/db", true},
        {"postgresql://:pa/ss@h/db", true},
        {"postgresql://clerk:pass@h/tav@ro", true},
        {"postgresql://clerk@h:5432/tav@ro", true},
        {"postgresql://h:5432/tav@ro", true},
        {"postgresql://h:5432/db?user=maria@plant", true},
        {"postgresql://[::1]:5432/tav@ro", true},
        {"postgres://clerk:pa/ss@/db", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        ASSERT_FALSE(byLibpq(text).isEmpty());
        try {
            EXPECT_EQ(tavro::db::parseConnInfo(text), byLibpq(text));
            EXPECT_FALSE(c.refused) << "read";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(c.refused) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(kMisread)) << e.Message().toStdString();
        }
    }
}

// What a connection shows the server (its database, application name and user), or its failure.
struct Seen {
    bool connected = false;
    QString shows;
    QString error;
};

const char* kShow = "SELECT current_database() || '|' || current_setting('application_name') || '|' || current_user";

Seen throughLibpq(const QString& text)
{
    Seen seen;
    PGconn* conn = PQconnectdb(text.toUtf8().constData());
    if (PQstatus(conn) == CONNECTION_OK) {
        PGresult* r = PQexec(conn, kShow);
        seen.connected = PQresultStatus(r) == PGRES_TUPLES_OK;
        seen.shows = QString::fromUtf8(PQgetvalue(r, 0, 0));
        PQclear(r);
    } else {
        seen.error = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    }
    PQfinish(conn);
    return seen;
}

Seen throughOpenConnection(const QString& text)
{
    Seen seen;
    {
        QSqlDatabase db = tavro::db::openConnection(text, QStringLiteral("conninfo_seen"), &seen.error);
        if (db.isValid()) {
            QSqlQuery q(db);
            seen.connected = q.exec(QString::fromLatin1(kShow)) && q.next();
            seen.shows = q.value(0).toString();
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("conninfo_seen"));
    return seen;
}

// A login of its own with a password that holds a ';', a blank, a quote and a backslash.
class LoginWithPassword {
public:
    explicit LoginWithPassword(const tavro::test::FreshDatabase& fresh) : name("conninfo_" + fresh.name())
    {
        QSqlDatabase db = fresh.open(QStringLiteral("conninfo_role"));
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'a;b c''d\\e'").arg(name)))
            << q.lastError().text().toStdString();
    }
    ~LoginWithPassword()
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("conninfo_role"));
        QSqlQuery(db).exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(name));
    }
    const QString name;
    const QString password = QStringLiteral("a;b c'd\\e");
};

// Each string connects to what libpq connects to with it, or fails with libpq's reason, a port that
// is no port number not shown; a ';' in a value that Qt's driver cannot carry is refused instead,
// naming its key.
TEST(ConnInfo, EachStringConnectsAsLibpqDoes)
{
    tavro::test::FreshDatabase fresh;
    const Parts base = tavro::db::parseConnInfo(fresh.connInfo());
    const QString host = base.value("host");
    if (host.isEmpty() || !host.startsWith('/'))
        GTEST_SKIP() << "the test server is not reached through a socket folder";
    const QString port = base.value("port", "5432");
    const QString dbname = base.value("dbname");
    const LoginWithPassword login(fresh);
    auto pairs = [&](const QString& rest) {
        Parts parts = base;
        parts.remove("host");
        parts.remove("port");
        return tavro::db::buildConnInfo(parts) + ' ' + rest;
    };
    auto percent = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    const struct {
        QString text;
        const char* refusal;        // empty: as libpq
        const char* notShown = "";  // a value libpq's reason quotes, "..." in ours
    } cases[] = {
        {pairs("host=" + host + " port=" + port + " application_name='a dbname=postgres \\'x\\''"), ""},
        {pairs("host=" + host + " port=" + port + " options='-c application_name=por\\\\ opcao'"), ""},
        {pairs("host=" + host + "," + host + " port=1," + port), ""},
        {pairs("host=/nenhum/lugar," + host + " port=" + port), ""},
        {pairs("host=" + host + "," + host + " port=1," + port + ",2"), ""},
        {pairs("host=" + host + " port=postgresql"), "", "postgresql"},
        {pairs("host=" + host + " port=99999"), "", "99999"},
        {pairs("host=" + host + " port=' " + port + "'"), ""},
        {QString("host=%1 port=%2 dbname=%3 user=%4 password='a;b c\\'d\\\\e'").arg(host, port, dbname, login.name), ""},
        {QString("postgresql://%1:%2@/%3?host=%4&port=1,%5")
             .arg(login.name, percent(login.password), dbname, percent(host + "," + host), port),
         ""},
        {QString("postgresql://%1:%2@/%3?host=%4&port=%5").arg(login.name, "wrong", dbname, percent(host), port), ""},
        {pairs("host=" + host + " port=" + port + " application_name='x;dbname=postgres'"),
         "the value of application_name holds a ';'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Seen ours = throughOpenConnection(c.text);
        if (*c.refusal) {
            EXPECT_FALSE(ours.connected);
            EXPECT_TRUE(ours.error.contains(c.refusal)) << ours.error.toStdString();
            EXPECT_FALSE(ours.error.contains("postgres'")) << ours.error.toStdString();
            continue;
        }
        const Seen libpq = throughLibpq(c.text);
        EXPECT_EQ(ours.connected, libpq.connected) << ours.error.toStdString() << " / " << libpq.error.toStdString();
        EXPECT_EQ(ours.shows.toStdString(), libpq.shows.toStdString());
        if (!libpq.connected) {
            QString reason = libpq.error.section('\n', 0, 0);
            if (*c.notShown)
                reason.replace('"' + QString(c.notShown) + '"', "\"...\"");
            EXPECT_TRUE(ours.error.contains(reason)) << ours.error.toStdString() << " / " << reason.toStdString();
        }
        EXPECT_FALSE(ours.error.contains(login.password)) << ours.error.toStdString();
        EXPECT_FALSE(ours.error.contains("wrong")) << ours.error.toStdString();
    }
}

// An environment variable set for the scope.
class Variable {
public:
    Variable(const char* name, const QString& value)
        : m_name(name), m_value(qgetenv(name)), m_set(qEnvironmentVariableIsSet(name))
    {
        if (!value.isNull())
            qputenv(name, value.toUtf8());
    }
    ~Variable()
    {
        if (m_set)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

private:
    const char* m_name;
    const QByteArray m_value;
    const bool m_set;
};

// Whether text holds secret: a piece of 4 characters of it, or a shorter one whole, in any case.
bool holds(const QString& text, const QString& secret)
{
    if (secret.size() >= 4)
        return !tavro::test::aPieceIn(text, secret).isEmpty();
    return text.contains(QRegularExpression("(?<![\\p{L}\\p{N}])" + QRegularExpression::escape(secret) + "(?![\\p{L}\\p{N}])",
                                            QRegularExpression::CaseInsensitiveOption));
}

// A failed connection names the host, a port of port numbers and the database and user names, their
// control characters escaped; of any other value, from the string or libpq's environment, which
// libpq or the server echo as they refuse it (quoted, or the words of options unquoted, in any
// language), no piece is shown.
TEST(ConnInfo, AFailedConnectionShowsNoOtherValue)
{
    tavro::test::FreshDatabase fresh;
    const QString base = fresh.connInfo();
    const QString s = QStringLiteral("Kw7Zq9Jx");
    const QString x58(58, 'x');
    const struct {
        QString rest;                    // after the fixture's string
        QString secret;                  // no piece of it shown (none: empty)
        QString shown;                   // in the message in libpq's own words
        const char* variable = nullptr;  // set to value for the case (none: null)
        QString value = {};
    } cases[] = {
        {"options='-c " + s + "'", s, "FATAL:  ... requires a value"},
        {"options='" + s + "'", s, "invalid command-line argument for server process: ...\n"},
        {"options='-c work_mem=Kw7\\ Zq9Jx'", "Kw7 Zq9Jx", "invalid value for parameter \"...\": \"...\""},
        {"options='-c " + s + "=1'", s, "unrecognized configuration parameter \"...\""},
        {"options='-c Kw7-Zq9-Jx=1'", "Kw7_Zq9_Jx", "unrecognized configuration parameter \"...\""},
        {"options='-c ab'", "ab", "FATAL:  ... requires a value"},
        {"options='-c DateStyle=Kw7'", "Kw7",
         "invalid value for parameter \"...\": \"...\"\nDETAIL:  Unrecognized key word: \"...\"."},
        {"client_encoding=" + s, s, "invalid value for parameter \"client_encoding\": \"...\""},
        {"replication=" + s, s, "invalid value for parameter \"replication\": \"...\""},
        {"sslmode='require password=" + s + "'", s, "invalid sslmode value: \"...\""},
        {"sslmode='a\"" + s + "'", s, "invalid sslmode value: \"...\"\n"},
        {"sslmode=ab", "ab", "invalid sslmode value: \"...\""},
        {"gssencmode=REQUIRE", "REQUIRE", "invalid gssencmode value: \"...\""},
        {"sslmode='\\\\'", "\\", "invalid sslmode value: \"...\""},
        {"connect_timeout='5 password=" + s + "'", s, "invalid integer value \"...\" for connection option \"connect_timeout\""},
        {"target_session_attrs=" + s, s, "invalid target_session_attrs value: \"...\""},
        {"gssencmode=" + s, s, "invalid gssencmode value: \"...\""},
        {"requirepeer=" + s, s, "requirepeer specifies \"...\", but actual peer user name is \""},
        {"service=" + s, s, "definition of service \"...\" not found"},
        {"hostaddr=" + s, s, "could not parse network address \"...\""},
        {"port=" + s, s, "invalid integer value \"...\" for connection option \"port\""},
        {"port='5432 password=" + s + "'", s, "invalid integer value \"...\" for connection option \"port\""},
        {"port=123456", "123456", "invalid port number: \"...\""},
        {"dbname='ta\x1b[31mvro'", s, "(dbname=ta\\x1B[31mvro host="},
        {"dbname='ta\x1b[31mvro'", s, "database \"ta\\x1B[31mvro\" does not exist"},
        {"user='ma\u202Eria' password=" + s, s, "password authentication failed for user \"ma\\u202Eria\""},
        {"host='/nenhum\r\n'", s, "on socket \"/nenhum\\x0D\\x0A/.s.PGSQL."},
        // A character beyond U+FFFF, visible and not.
        {"host='x\U0001F5A8y.invalid'", s, "host name \"x\U0001F5A8y.invalid\""},
        {"host='x\U000E0041y.invalid'", s, "host name \"x\\U000E0041y.invalid\""},
        // Names the server cuts at 63 bytes, a line break or tab in what it keeps.
        {"user='" + x58 + "\nFATAL:  forged' password=" + s, s,
         "password authentication failed for user \"" + x58 + "\\x0AFATA\""},
        {"dbname='" + x58 + "x\tforged'", s, "database \"" + x58 + "x\\x09for\" does not exist"},
        // A shown name a value shares a piece with, and a password that begins with a shown name.
        {"dbname=nada application_name=nada-app", "", "database \"nada\" does not exist"},
        {"user=maria sslmode='require password=maria-" + s + "'", s, "invalid sslmode value: \"...\""},
        // A value that libpq's own words share a piece with.
        {"dbname=nada application_name=server-app", "", "connection to ... on socket \"/"},
        // Values libpq takes from its environment.
        {"", "Pgs-Sm4k-Rq", "invalid sslmode value: \"...\"", "PGSSLMODE", "require password=Pgs-Sm4k-Rq"},
        {"", s, "unrecognized configuration parameter \"...\"", "PGOPTIONS", "-c " + s + "=1"},
        {"", "Kw7", "FATAL:  ... requires a value", "PGOPTIONS", "-c Kw7"},
        {"", s, "invalid value for parameter \"client_encoding\": \"...\"", "PGCLIENTENCODING", s},
        {"", s, "definition of service \"...\" not found", "PGSERVICE", s},
    };
    for (const QString& language : languages()) {
        const InLanguage in(language);
        for (const auto& c : cases) {
            const QString text = base + ' ' + c.rest;
            SCOPED_TRACE(
                (language + ": " + text + (c.variable ? QString(" ") + c.variable + '=' + c.value : QString())).toStdString());
            const Variable variable(c.variable ? c.variable : "TAVRO_NO_VARIABLE", c.value);
            QString error;
            EXPECT_FALSE(tavro::db::openConnection(text, QStringLiteral("conninfo_shown"), &error).isValid());
            QSqlDatabase::removeDatabase(QStringLiteral("conninfo_shown"));
            EXPECT_TRUE(error.startsWith("Cannot connect to the database (")) << error.toStdString();
            EXPECT_FALSE(error.contains("for a reason not shown")) << error.toStdString();
            // The reason ends the message: its end is a line's.
            if (language == "C") {
                EXPECT_TRUE((error + '\n').contains(c.shown)) << error.toStdString();
            }
            for (const QString& output : {error, tavro::db::describeConnInfo(text)}) {
                EXPECT_FALSE(!c.secret.isEmpty() && holds(output, c.secret)) << output.toStdString();
                EXPECT_FALSE(output.contains(QRegularExpression("[\\x00-\\x08\\x0B-\\x1F\\x7F\\x{202E}]")))
                    << output.toStdString();
            }
        }
    }
}

// Variables set (a null value: unset) for the scope.
class Variables {
public:
    explicit Variables(const QList<std::pair<const char*, QString>>& values)
    {
        for (const auto& [name, value] : values) {
            m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value.toUtf8());
        }
    }
    ~Variables()
    {
        for (const Saved& saved : m_saved) {
            if (saved.set)
                qputenv(saved.name, saved.value);
            else
                qunsetenv(saved.name);
        }
    }
    Variables(const Variables&) = delete;
    Variables& operator=(const Variables&) = delete;

private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    QList<Saved> m_saved;
};

void writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(text.toUtf8());
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// With the password file set, a password that fails, one that is missing and a service file that is
// not there are said in libpq's reason whole, in its languages: that it was the password, and the
// file that gave it, also where a value shares pieces with their words.
TEST(ConnInfo, AFailedPasswordIsSaidWithTheFileThatGaveIt)
{
    tavro::test::FreshDatabase fresh;
    const LoginWithPassword login(fresh);
    Parts parts = tavro::db::parseConnInfo(fresh.connInfo());
    if (!parts.value("host").startsWith('/'))
        GTEST_SKIP() << "the test server is not reached through a socket folder";
    parts.insert("user", login.name);
    const QString text = tavro::db::buildConnInfo(parts);
    QTemporaryDir folder;
    const QString wrong = folder.filePath("pgpass");
    const QString empty = folder.filePath("pgpass-vazio");
    const QString noService = folder.filePath("servicos.conf");
    const QString secret = "Errada-Kw7Zq9";
    writeFile(wrong, "*:*:*:" + login.name + ':' + secret + '\n');
    writeFile(empty, "");
    const struct {
        QString rest;
        QString passfile;  // PGPASSFILE
        QString serviceFile = {};
        QString said;                    // in libpq's reason
        const char* variable = nullptr;  // set to value for the case (none: null)
        QString value = {};
    } cases[] = {
        {"",
         wrong,
         {},
         "FATAL:  password authentication failed for user \"" + login.name + "\"\npassword retrieved from file \"" + wrong + '"'},
        {"passfile=" + wrong, empty, {}, "password retrieved from file \"" + wrong + '"'},
        {"password=" + secret, wrong, {}, "password authentication failed for user \"" + login.name + '"'},
        // Values that share pieces with libpq's words, a password's among them.
        {"sslpassword=Password-Retrieved-File application_name=passwordfile",
         wrong,
         {},
         "password authentication failed for user \"" + login.name + "\"\npassword retrieved from file \"" + wrong + '"'},
        {"password=Password-Supplied", empty, {}, "password authentication failed for user"},
        // Modes and numbers libpq takes.
        {"gssencmode=require connect_timeout=10", wrong, {}, "GSSAPI encryption required but was impossible"},
        {"channel_binding=require target_session_attrs=any", wrong, {}, "channel binding required, but SSL not in use"},
        {"", wrong, {}, "GSSAPI encryption required but was impossible", "PGGSSENCMODE", "require"},
        {"", wrong, {}, "channel binding required, but SSL not in use", "PGCHANNELBINDING", "require"},
        {"", empty, {}, "fe_sendauth: no password supplied"},
        {"service=tavro", wrong, noService, "service file \"" + noService + "\" not found"},
    };
    for (const QString& language : {QStringLiteral("C"), QStringLiteral("pt_BR"), QStringLiteral("de")}) {
        const InLanguage in(language);
        for (const auto& c : cases) {
            SCOPED_TRACE((language + ": " + c.rest + " PGPASSFILE=" + c.passfile +
                          (c.variable ? QString(" ") + c.variable + '=' + c.value : QString()))
                             .toStdString());
            const Variables variables({{"PGPASSFILE", c.passfile},
                                       {"PGPASSWORD", {}},
                                       {"PGSERVICEFILE", c.serviceFile},
                                       {c.variable ? c.variable : "TAVRO_NO_VARIABLE", c.value}});
            const Seen libpq = throughLibpq(text + ' ' + c.rest);
            const Seen ours = throughOpenConnection(text + ' ' + c.rest);
            ASSERT_FALSE(ours.connected);
            if (language != "de") {
                EXPECT_TRUE(libpq.error.contains(c.said)) << libpq.error.toStdString();
            }
            // libpq's reason as libpq gave it, and nothing after it.
            EXPECT_TRUE(ours.error.endsWith(": " + libpq.error))
                << ours.error.toStdString() << " / " << libpq.error.toStdString();
            EXPECT_FALSE(ours.error.contains(secret)) << ours.error.toStdString();
        }
    }
}

// The values of the service a string names, or PGSERVICE names, are sought in a reason as the
// string's, from the file libpq reads it from.
TEST(ConnInfo, AServicesValuesAreSoughtAsTheStrings)
{
    tavro::test::FreshDatabase fresh;
    Parts parts = tavro::db::parseConnInfo(fresh.connInfo());
    parts.remove("port");
    const QString base = tavro::db::buildConnInfo(parts);
    QTemporaryDir folder;
    QDir(folder.path()).mkpath("home");
    QDir(folder.path()).mkpath("sys");
    const QString own = folder.filePath("servicos.conf");
    const QString home = folder.filePath("home");
    const QString sys = folder.filePath("sys");
    const QString secret = "Svc-Pw-Q7zz";
    const QString group = "[tavro]\nport=5432 password=" + secret + "\n";
    const QString amid =
        "[tav]\nport=1\n  [tavro] comentado\n# sslmode=x\nsslmode=require password=" + secret + "\n[z]\nport=2\n";
    const QString port = "invalid integer value \"...\" for connection option \"port\"";
    const struct {
        QString rest;
        QString userFile;  // PGSERVICEFILE; null: the one in HOME
        QString ownText;   // of the user's file (PGSERVICEFILE's or HOME's); empty: none written
        QString sysText;   // of pg_service.conf in PGSYSCONFDIR; empty: none written
        QString service;   // PGSERVICE
        QString shown;
    } cases[] = {
        {"service=tavro", own, group, {}, {}, port},
        {"", own, group, {}, "tavro", port},
        {"service=tavro", {}, group, {}, {}, port},
        {"service=tavro", own, "[outro]\nport=3\n", group, {}, port},
        {"service=tavro", {}, {}, group, {}, port},
        {"service=tavro", own, amid, {}, {}, "invalid sslmode value: \"...\""},
        {"service=tavro", own, "[tavro]\npassword=\\\\\\\\\nsslmode=\\\\\\\\\n", {}, {}, "invalid sslmode value: \"...\""},
    };
    for (const QString& language : {QStringLiteral("C"), QStringLiteral("pt_BR")}) {
        const InLanguage in(language);
        for (const auto& c : cases) {
            SCOPED_TRACE(
                (language + ": " + c.rest + " PGSERVICE=" + c.service + " " + c.ownText + " / " + c.sysText).toStdString());
            QFile::remove(own);
            QFile::remove(home + "/.pg_service.conf");
            QFile::remove(sys + "/pg_service.conf");
            if (!c.ownText.isEmpty())
                writeFile(c.userFile.isNull() ? home + "/.pg_service.conf" : c.userFile, c.ownText);
            if (!c.sysText.isEmpty())
                writeFile(sys + "/pg_service.conf", c.sysText);
            const Variables variables({{"PGSERVICEFILE", c.userFile},
                                       {"HOME", home},
                                       {"PGSYSCONFDIR", sys},
                                       {"PGSERVICE", c.service.isEmpty() ? QString() : c.service}});
            QString error;
            EXPECT_FALSE(tavro::db::openConnection(base + ' ' + c.rest, QStringLiteral("conninfo_service"), &error).isValid());
            QSqlDatabase::removeDatabase(QStringLiteral("conninfo_service"));
            EXPECT_TRUE(error.contains(c.shown)) << error.toStdString();
            EXPECT_FALSE(holds(error, secret)) << error.toStdString();
            EXPECT_FALSE(error.contains("\\\\")) << error.toStdString();
        }
    }
}

// The server's own reasons in its language (German: LANGUAGE in its environment, its messages'
// locale not C) show no word of options, from the string or libpq's environment, in any case.
TEST(ConnInfo, TheServersReasonsInItsLanguageShowNoOtherValue)
{
    QTemporaryDir folder(QStringLiteral("/tmp/tavro-sprache-XXXXXX"));
    QFile::setPermissions(folder.path(), QFile::permissions(folder.path()) | QFileDevice::ExeOther | QFileDevice::ReadOther |
                                             QFileDevice::ExeGroup | QFileDevice::ReadGroup);
    tavro::db::LocalServer server(folder.path() + QStringLiteral("/data"), tavro::db::LocalServer::Durability::Disposable);
    {
        const Variable german("LANGUAGE", QStringLiteral("de"));
        ASSERT_NO_THROW(server.start());
    }
    const QString s = QStringLiteral("Kw7Zq9Jx");
    const struct {
        QString rest;
        QString secret;
        QString shown;  // in the message with libpq's own words
        const char* variable = nullptr;
        QString value = {};
    } cases[] = {
        {"options='-c ab'", "ab", "FATAL:  ... benötigt einen Wert"},
        {"options='ab'", "ab", "ungültiges Kommandozeilenargument für Serverprozess: ...\n"},
        {"options='-c DateStyle=Kw7'", "Kw7", "DETAIL:  Unbekanntes Schlüsselwort: »...«."},
        {"options='-c Kw7-Zq9-Jx=1'", "Kw7_Zq9_Jx", "unbekannter Konfigurationsparameter »...«"},
        {"options='-c work_mem=Kw7\\ Zq9Jx'", "Kw7 Zq9Jx", "ungültiger Wert für Parameter »...«: »...«"},
        {"", s, "unbekannter Konfigurationsparameter »...«", "PGOPTIONS", "-c " + s + "=1"},
        {"", "ab", "FATAL:  ... benötigt einen Wert", "PGOPTIONS", "-c ab"},
    };
    for (const QString& language : languages()) {
        const InLanguage in(language);
        for (const auto& c : cases) {
            const QString text = server.connInfo() + ' ' + c.rest;
            SCOPED_TRACE(
                (language + ": " + text + (c.variable ? QString(" ") + c.variable + '=' + c.value : QString())).toStdString());
            const Variable variable(c.variable ? c.variable : "TAVRO_NO_VARIABLE", c.value);
            QString error;
            EXPECT_FALSE(tavro::db::openConnection(text, QStringLiteral("conninfo_server"), &error).isValid());
            QSqlDatabase::removeDatabase(QStringLiteral("conninfo_server"));
            if (language == "C") {
                EXPECT_TRUE(error.contains(c.shown)) << error.toStdString();
            }
            EXPECT_FALSE(holds(error, c.secret)) << error.toStdString();
        }
    }
}

// libpq's words in a locale that is not UTF-8 (German as Latin-1) are read and shown by the same
// rule as in UTF-8, a value in them hidden.
TEST(ConnInfo, AReasonInALocaleThatIsNotUtf8IsShown)
{
    const QStringList catalogues =
        QDir(localeFolder() + QStringLiteral("/de/LC_MESSAGES")).entryList({QStringLiteral("libpq*.mo")});
    ASSERT_FALSE(catalogues.isEmpty());
    const QByteArray domain = catalogues.first().chopped(3).toUtf8();
    const InLanguage german(QStringLiteral("de"));
    bind_textdomain_codeset(domain.constData(), "ISO-8859-1");
    QString error;
    EXPECT_FALSE(
        tavro::db::openConnection("host=/nenhum sslmode='require password=Kw7Zq9Jx'", QStringLiteral("conninfo_latin"), &error)
            .isValid());
    QSqlDatabase::removeDatabase(QStringLiteral("conninfo_latin"));
    bind_textdomain_codeset(domain.constData(), "UTF-8");
    EXPECT_EQ(error.section('\n', 0, 0).toStdString(),
              "Cannot connect to the database (host=/nenhum): ungültiger sslmode-Wert: »...«");
}

// A database's own connection (CONNINFO) takes the string as libpq reads it: a refused one is
// named by its keys, and a value with blanks and quotes reaches the server as written.
TEST(ConnInfo, ADatabasesOwnConnectionTakesTheStringAsLibpqReadsIt)
{
    tavro::test::FreshDatabase fresh;
    TDatabase own;
    own.SetDatabaseName(QStringLiteral("Own"));
    own.Params().SetValues(QStringLiteral("CONNINFO"), QStringLiteral("host='/run/sock dbname=tavro password=Sigilo"));
    try {
        own.Open();
        ADD_FAILURE() << "connected";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().startsWith("Cannot connect to the database (keys host): ")) << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains("Sigilo")) << e.Message().toStdString();
    }
    own.Params().SetValues(QStringLiteral("CONNINFO"),
                           fresh.connInfo() + QStringLiteral(" application_name='a dbname=postgres \\'b\\''"));
    own.Open();
    QSqlQuery q(own.Connection());
    ASSERT_TRUE(q.exec(QString::fromLatin1(kShow)) && q.next()) << q.lastError().text().toStdString();
    EXPECT_EQ(q.value(0).toString().section('|', 0, 1), fresh.name() + "|a dbname=postgres 'b'");
    q.finish();
    own.Close();
}

}  // namespace
