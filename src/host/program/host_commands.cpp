// The command line of tavro-host.

#include "host/program/host_session.h"
#include "host/program/host_exports.h"
#include "host/program/host_print.h"
#include "host/program/print_exports.h"

#include "platform/core/exceptions.h"
#include "platform/core/settings.h"
#include "platform/db/bound_statement.h"
#include "platform/db/conninfo.h"
#include "platform/db/localserver.h"
#include "platform/db/suite_installer.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace tavro::host {

namespace {

// Thrown as the text of an Exception, alone or after a more exact message. A new command needs its
// lines here, its branch in run and, unless it is handled as early as server, its name in
// kCommands.
const char* kUsage =
    "usage: tavro-host [--db CONNINFO] [--param NAME=VALUE]... [--answers FILE] COMMAND ...\n"
    "  server start DIR [--disposable] | server stop DIR\n"
    "                               a private PostgreSQL cluster in DIR (disposable: no durability)\n"
    "  db init                      create or upgrade the suite schema\n"
    "  db demo                      load the demo data\n"
    "  session                      hand the session over (DBSync), then LibExit\n"
    "  entities                     open the entity list (needs a display, or --answers)\n"
    "  print EXPORT --select KEY[,KEY...] [--number N] [--screen NAME=VALUE]... [--out DIR]\n"
    "                               print the selected documents through an export\n"
    "                               (--screen sets a typed value of the export's host\n"
    "                               screen, e.g. IdPropriedadeRural=ID on the returns and\n"
    "                               standalone-note screens)\n"
    "                               (--select \"\": an empty selection; the files go on\n"
    "                               after the highest number already in DIR; a bank slip\n"
    "                               needs --number, its first slip number)\n"
    "  demo [--out DIR]             db init, db demo and the demo run\n";

// Continues the sentence run begins with "--db holds a password" or "--db may hold a password",
// hence the comma at the start.
const char* kPasswordOnTheCommandLine =
    ", which every local user sees on a command line: a login's password belongs in libpq's password file (~/.pgpass, "
    "or the file PGPASSFILE names) or in PGPASSWORD";

// What parse found. rest starts with the command, followed by the words parse did not take itself,
// among them options such as --select that only one command knows; run takes words off its front
// as it goes.
struct Options {
    QString db;
    QList<QPair<QString, QString>> params;
    QString answers;
    QString outDir = QStringLiteral("out");
    QStringList rest;
};

// The hand-over rows' limits: "*BDE*" and the name in 200 characters, the value in 4000.
constexpr int kParamName = 195;
constexpr int kParamValue = 4000;

// Looks for Unicode's control category only, which covers line breaks, tabs and NUL. Invisible
// format characters, such as a zero-width joiner, belong to another category and pass; an empty
// text has none.
bool hasControl(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// A --param checked before any hand-over row is written.
QPair<QString, QString> checkedParam(const QString& name, const QString& value)
{
    // The 5 characters of "*BDE*" and a name of 195 fill the 200 exactly, so a name of 196 is
    // refused. size() counts UTF-16 units, so a character outside the basic plane counts as two.
    // The message cuts the name at 40 characters because it may be the very thing that is too
    // long.
    if (name.size() > kParamName || value.size() > kParamValue)
        throw Exception(QStringLiteral("--param %1: a name takes at most %2 characters and a value %3")
                            .arg(name.left(40))
                            .arg(kParamName)
                            .arg(kParamValue));
    if (hasControl(name) || hasControl(value))
        throw Exception(QStringLiteral("--param %1 holds a control character (a line break, a tab...)").arg(name.left(40)));
    return qMakePair(name, value);
}

// The largest key kept exact as a number of the database layer.
constexpr double kMaiorChave = 9007199254740992.0;  // 2^53

// A selected key: a whole number from 1 to 2^53.
double checkedKey(const QString& text)
{
    // Sixteen digits are as many as 2^53 has. A sign, a decimal point or an exponent fails the
    // pattern and turns the key into 0, which the range check refuses just like a typed 0: "12.5"
    // and "-3" both end that way.
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,16}$"));
    const QString k = text.trimmed();
    const double key = whole.match(k).hasMatch() ? k.toDouble() : 0;
    if (key < 1 || key > kMaiorChave)
        throw Exception(QStringLiteral("--select takes whole numbers from 1 to %1 as keys, not %2")
                            .arg(QString::number(kMaiorChave, 'f', 0), text));
    return key;
}

// Takes its own options wherever they stand, so --out works before and after the command. An
// unknown word with two dashes is an error only ahead of the command; later it goes to rest for
// the command to judge. When --db, --answers or --out is repeated the last one counts, while each
// --param is added to the list.
Options parse(const QList<QByteArray>& bytes)
{
    QStringList args;
    // One decoded word for each raw one, so args and bytes share their indexes; --db relies on
    // that.
    for (const QByteArray& a : bytes)
        args << QString::fromLocal8Bit(a);
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Moves i on to the value, so the loop continues behind it. The next word is taken
        // whatever it looks like, even when it starts with dashes.
        auto value = [&]() -> QString {
            if (i + 1 >= args.size())
                throw Exception(QStringLiteral("%1 needs a value\n%2").arg(a, QString::fromLatin1(kUsage)));
            return args[++i];
        };
        if (a == QLatin1String("--db")) {
            // Called to check that a word follows and to step i on to it; the decoded text is
            // dropped. connInfoText gets the raw bytes at the new i instead.
            value();
            o.db = connInfoText(bytes[i], QStringLiteral("--db"));
        } else if (a == QLatin1String("--param")) {
            const QString p = value();
            const int eq = p.indexOf(QLatin1Char('='));
            // -1 means no equals sign and 0 an empty name. An empty value is fine, and the value
            // may hold further equals signs.
            if (eq <= 0)
                throw Exception(QStringLiteral("--param takes NAME=VALUE, not %1").arg(p));
            o.params << checkedParam(p.left(eq), p.mid(eq + 1));
        } else if (a == QLatin1String("--answers")) {
            o.answers = value();
        } else if (a == QLatin1String("--out")) {
            o.outDir = value();
        } else if (o.rest.isEmpty() && a.startsWith(QLatin1String("--"))) {
            throw Exception(QStringLiteral("unknown option %1\n%2").arg(a, QString::fromLatin1(kUsage)));
        } else {
            o.rest << a;
        }
    }
    return o;
}

// Creates the database named in connInfo when the server lacks it.
void ensureDatabase(const QString& connInfo)
{
    const QString name = db::parseConnInfo(connInfo).value(QStringLiteral("dbname"));
    // The lookup and the creation run on the server's postgres database, as nothing can connect to
    // the named one before it exists.
    db::withConnection(
        db::withDatabase(connInfo, QStringLiteral("postgres")), QStringLiteral("tavro_host_admin"), [&](QSqlDatabase& admin) {
            QSqlQuery q(admin);
            const QString what = QStringLiteral("Looking for the database %1").arg(name);
            prepareOrThrow(q, QStringLiteral("SELECT 1 FROM pg_database WHERE datname = :name"), what);
            q.bindValue(QStringLiteral(":name"), name);
            if (!q.exec())
                throw Exception(QStringLiteral("%1: %2").arg(what, q.lastError().text().trimmed()));
            if (q.next())
                return;
            // Releases the lookup's result before the same connection runs the next statement.
            q.finish();
            QString quoted = name;
            // CREATE DATABASE takes no bound parameter, so the name goes into the text as a quoted
            // identifier with inner quotes doubled: a"b is written "a""b". The quotes also keep
            // capitals, so the name created is the one the lookup compares with.
            quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
            db::execOrThrow(admin, QStringLiteral("CREATE DATABASE \"%1\"").arg(quoted), QStringLiteral("Creating the database"));
            say(QStringLiteral("created database %1").arg(name));
        });
}

// The cluster a server command names: DIR itself, or, when DIR is no cluster but holds one as
// `data` (a server's folder: the work folder's private server is out/db, its cluster out/db/data
// and its socket out/db/sock), that one.
QString clusterFolder(const QString& dir)
{
    // PG_VERSION lies at the top of a PostgreSQL cluster and decides here. DIR wins when both
    // places have it; when neither has, DIR comes back as given, as for a cluster that is still to
    // be made.
    const QDir folder(dir);
    if (!QFileInfo::exists(folder.filePath(QStringLiteral("PG_VERSION"))) &&
        QFileInfo::exists(folder.filePath(QStringLiteral("data/PG_VERSION"))))
        return folder.filePath(QStringLiteral("data"));
    return dir;
}

// The stored hash of the application role's password; empty when none is stored.
QString roleHash(QSqlDatabase& db)
{
    QSqlQuery q(db);
    // A failed query throws instead of returning an empty text, which dbInit would take for "no
    // password stored yet".
    if (!q.exec(QStringLiteral("SELECT senha_hash FROM tavro.senha_role WHERE role_name = 'tavro_user'")))
        throw Exception(q.lastError().text());
    return q.next() ? q.value(0).toString() : QString();
}

// Meant to be run again on an existing suite: a database already there is kept, and the role's
// hash changes only with its password. The role table is read only after installSuite has run, and
// the message about the password waits in roleLine until the schema's own line has been said.
void dbInit(const QString& connInfo)
{
    ensureDatabase(connInfo);
    QString roleLine;
    db::withConnection(connInfo, QStringLiteral("tavro_host_init"), [&](QSqlDatabase& db) {
        db::installSuite(db);
        // The application role's password is a setting, stored here as its hash; the hash is
        // written again only for another password.
        const QString password = rolePassword();
        // With no password configured the stored hash stays as it is. The return leaves only the
        // lambda, so the schema line is still said.
        if (password.isEmpty())
            return;
        const QString before = roleHash(db);
        // Sent apart from the statement's text: the password is in no text the server logs.
        db::ExecBound(db,
                      QStringLiteral("INSERT INTO tavro.senha_role (role_name, senha_hash) VALUES ('tavro_user', "
                                     "crypt($1, gen_salt('bf'))) ON CONFLICT (role_name) DO UPDATE SET "
                                     "senha_hash = EXCLUDED.senha_hash "
                                     "WHERE crypt($1, tavro.senha_role.senha_hash) <> tavro.senha_role.senha_hash"),
                      {password});
        // gen_salt draws a new salt each time, so a rewritten hash would differ even for the same
        // password. The WHERE clause prevents that: crypt with the stored hash as salt gives that
        // hash back when the password matches, and the row is left alone. Equal hashes before and
        // after therefore mean that nothing changed.
        const QString after = roleHash(db);
        if (after == before)
            return;
        roleLine = before.isEmpty() ? QStringLiteral("the application role's password is set")
                                    : QStringLiteral(
                                          "the application role's password changed: the clerks' workstations need the new one "
                                          "(TAVRO_ROLE_PASSWORD, or [role] password of tavro.ini); a connection enabling the "
                                          "role with the old one is refused (ORA-01979), one that enabled it before keeps it "
                                          "until it ends");
    });
    say(QStringLiteral("suite schema installed in %1").arg(db::describeConnInfo(connInfo)));
    if (!roleLine.isEmpty())
        say(roleLine);
}

// The demo user's password: TAVRO_DEMO_PASSWORD, or [demo] password, "demo" when unset.
QString demoPassword()
{
    const QString password = installationSetting("TAVRO_DEMO_PASSWORD", QStringLiteral("demo/password"));
    // A setting that is present but empty counts as unset, so the login role does not end up with
    // an empty password.
    return password.isEmpty() ? QStringLiteral("demo") : password;
}

// The demo user "DEMO": a login role that gives its password to the server, and the staff row
// whose rights let it confirm an entity's activation and inactivation (the login confirmation).
void demoUser(QSqlDatabase& db)
{
    // The server receives the password's SCRAM verifier, computed here: no statement, parameter or
    // log line holds the password.
    QString verifier = db::PasswordVerifier(db, QStringLiteral("demo"), demoPassword());
    // ALTER ROLE takes no bound parameter, so the verifier goes into the statement as a literal;
    // doubled quotes keep it inside that literal.
    verifier.replace(QLatin1Char('\''), QLatin1String("''"));
    // Roles belong to the whole cluster: a demo loaded into another database of the same server at
    // the same moment may create or alter the role between our check and our change, which the
    // server refuses ("tuple concurrently updated", a duplicate role name). Done again, it holds.
    for (int attempt = 1;; ++attempt) {
        try {
            // CREATE ROLE has no IF NOT EXISTS, hence the DO block. The ALTER ROLE that follows
            // runs for a new and an old role alike, so loading the demo again also applies a
            // changed password.
            db::execOrThrow(db,
                            QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'demo') THEN "
                                           "CREATE ROLE demo LOGIN; END IF; END $$"),
                            QStringLiteral("Creating the demo user"));
            db::execOrThrow(db, QStringLiteral("ALTER ROLE demo LOGIN PASSWORD '%1'").arg(verifier),
                            QStringLiteral("Setting the demo user's password"));
            break;
        } catch (const std::exception&) {
            // Any error is tried again at once, not just the concurrent change; the fifth failure
            // goes on to the caller as it was thrown.
            if (attempt == 5)
                throw;
        }
    }
    // Outside the loop, because this row belongs to one database and not to the whole cluster. ON
    // CONFLICT without a target gives way to any unique key already taken, so an existing row
    // keeps its values, rights included.
    db::execOrThrow(db,
                    QStringLiteral("INSERT INTO tavro_rh.funcionario (codigo_funcionario, tipo, nome, username, "
                                   "permite_bloquear_entidade, permite_desbloquear_entidade) VALUES (900098, 'XX', "
                                   "'CONFERENTE DE DEMONSTRAÇÃO', 'DEMO', 1, 1) ON CONFLICT DO NOTHING"),
                    QStringLiteral("Creating the demo user's staff row"));
}

// Needs the suite schema in place, as the staff row goes into one of its tables; the demo command
// therefore calls dbInit first.
void dbDemo(const QString& connInfo)
{
    db::withConnection(connInfo, QStringLiteral("tavro_host_demo"), [](QSqlDatabase& db) {
        db::installDemo(db);
        demoUser(db);
    });
    say(QStringLiteral("demo data loaded"));
}

}  // namespace

// Returns the exit status, which only the demo run and print can make other than 0; errors leave
// as exceptions. The server commands come first because they need neither dialogs nor a
// connection. db and demo follow once the connection is resolved, and the commands that call the
// plugin come last, over a HostSession.
int run(const QList<QByteArray>& args)
{
    Options o = parse(args);
    // Looked at before the command is, so the notice appears even when a usage error ends the run.
    const db::PasswordInConnInfo password = db::passwordInConnInfo(o.db);
    if (password != db::PasswordInConnInfo::None) {
        // Taken as given: a notice, never the password.
        std::fprintf(stderr, "--db %s a password%s\n", password == db::PasswordInConnInfo::Given ? "holds" : "may hold",
                     kPasswordOnTheCommandLine);
        std::fflush(stderr);
    }
    if (o.rest.isEmpty())
        throw Exception(QString::fromLatin1(kUsage));
    // Removed from rest, so rest[0] is the command's first argument from here on.
    const QString command = o.rest.takeFirst();
    const QString workDir = QDir::currentPath();

    if (command == QLatin1String("server")) {
        // Accepted only as the third word after start. "server stop DIR --disposable" also has
        // three words, but leaves this false and gets the usage text.
        const bool disposable =
            o.rest.size() == 3 && o.rest[0] == QLatin1String("start") && o.rest[2] == QLatin1String("--disposable");
        if (o.rest.size() != 2 && !disposable)
            throw Exception(QString::fromLatin1(kUsage));
        const QString cluster = clusterFolder(o.rest[1]);
        db::LocalServer server(cluster,
                               disposable ? db::LocalServer::Durability::Disposable : db::LocalServer::Durability::Durable);
        if (o.rest[0] == QLatin1String("start")) {
            server.start();
            // The server has to outlive this process, since a separate "server stop" ends it
            // later; this must happen before the server object goes out of scope.
            server.keepRunning();
            say(server.socketDir());
        } else if (o.rest[0] == QLatin1String("stop")) {
            // Names both folders when clusterFolder went down into data, as in "out/db (its
            // cluster out/db/data)", so the message shows the folder that was typed as well as the
            // one used.
            const QString named =
                cluster == o.rest[1] ? o.rest[1] : QStringLiteral("%1 (its cluster %2)").arg(o.rest[1], cluster);
            if (!server.stop())
                throw Exception(QStringLiteral("No server is running in %1").arg(named));
            say(QStringLiteral("server stopped: %1").arg(named));
        } else {
            throw Exception(QString::fromLatin1(kUsage));
        }
        return 0;
    }

    // Tested before the answers file is read and the connection resolved, so a mistyped command is
    // reported first. server is absent because its branch has returned by now; any command added
    // below must be listed here or it is refused.
    static const QStringList kCommands = {QStringLiteral("db"), QStringLiteral("demo"), QStringLiteral("session"),
                                          QStringLiteral("print"), QStringLiteral("entities")};
    if (!kCommands.contains(command))
        throw Exception(QStringLiteral("unknown command %1\n%2").arg(command, QString::fromLatin1(kUsage)));

    // Prompts are answered from the answers file; without a display an unanswered prompt ends the
    // run with an error naming it.
    std::unique_ptr<ui::AnswersFileDialogs> answers =
        o.answers.isEmpty() ? std::make_unique<ui::AnswersFileDialogs>(QString(), ui::AnswersFileDialogs::displayAvailable())
                            : std::make_unique<ui::AnswersFileDialogs>(ui::AnswersFileDialogs::fromFile(o.answers));
    // Holds for the rest of run. It refers to *answers and is declared after it, so it is
    // destroyed first.
    ui::ScopedDialogs scopedDialogs(*answers);

    const QString connInfo = resolveConnInfo(o.db, workDir);
    if (command == QLatin1String("db")) {
        // value(0) gives an empty string when no word is left, so a bare "db" falls through to the
        // usage text.
        if (o.rest.value(0) == QLatin1String("init"))
            dbInit(connInfo);
        else if (o.rest.value(0) == QLatin1String("demo"))
            dbDemo(connInfo);
        else
            throw Exception(QString::fromLatin1(kUsage));
        return 0;
    }

    if (command == QLatin1String("demo")) {
        // The order is fixed: the schema, then the data that goes into it, then the run that works
        // on both.
        dbInit(connInfo);
        dbDemo(connInfo);
        return runDemo(connInfo, o.params, o.outDir);
    }

    // The remaining commands share one sequence: the hand-over rows are written before callDBSync,
    // the command's own work follows, and callLibExit comes last. The session is declared outside
    // the branches, so it outlives the Plugin made in each of them.
    HostSession session(connInfo);
    if (command == QLatin1String("session")) {
        Plugin plugin;
        session.writeHandOver(o.params);
        say(QStringLiteral("hand-over rows written: %1 + %2 parameters").arg(2).arg(o.params.size()));
        callDBSync(plugin, session);
        say(QStringLiteral("DBSync returned"));
        callLibExit(plugin);
        say(QStringLiteral("LibExit returned"));
        return 0;
    }
    if (command == QLatin1String("entities")) {
        session.setCompany(o.params);
        Plugin plugin;
        session.writeHandOver(o.params);
        callDBSync(plugin, session);
        // Each way out of the call below runs callLibExit once: after a dialog nobody could
        // answer, after any other error, and on success. The dialog error has its own handler
        // because its message should point the user to --answers.
        try {
            callEntidades(plugin);
        } catch (const ui::EUnexpectedDialog& e) {
            callLibExit(plugin);
            throw Exception(QStringLiteral("entities needs a display (or --answers with an answer for the entity "
                                           "list): %1")
                                .arg(e.Message()));
        } catch (...) {
            callLibExit(plugin);
            throw;
        }
        callLibExit(plugin);
        return 0;
    }
    if (command == QLatin1String("print")) {
        if (o.rest.isEmpty())
            throw Exception(QString::fromLatin1(kUsage));
        const QString exportName = o.rest.takeFirst();
        PrintExportKind(exportName);  // refused before the library is loaded or called
        QList<double> keys;
        bool selected = false;  // --select given; an empty list is an empty selection
        int number = 0;
        QList<QPair<QString, QString>> screenValues;
        for (int i = 0; i < o.rest.size(); ++i) {
            const QString& a = o.rest[i];
            // --db, --param, --answers and --out are missing on purpose: parse has already taken
            // them, even when they stood after the export's name.
            static const QStringList kPrintOptions = {QStringLiteral("--select"), QStringLiteral("--number"),
                                                      QStringLiteral("--screen")};
            if (!kPrintOptions.contains(a))
                throw Exception(QStringLiteral("unknown option %1\n%2").arg(a, QString::fromLatin1(kUsage)));
            if (i + 1 >= o.rest.size())
                throw Exception(QStringLiteral("%1 needs a value").arg(a));
            const QString v = o.rest[++i];
            bool ok = false;
            if (a == QLatin1String("--select")) {
                // Set even when no key follows, as keys alone cannot tell an empty selection from
                // a missing option.
                selected = true;
                // Blank parts are skipped, so "7,,9," selects 7 and 9. A further --select adds to
                // the same list, and the keys keep the order they were typed in, repeats included.
                for (const QString& k : v.split(QLatin1Char(','))) {
                    if (!k.trimmed().isEmpty())
                        keys << checkedKey(k);
                }
            } else if (a == QLatin1String("--number")) {
                // ok turns false for text, fractions and numbers too large for an int. A typed 0
                // is accepted and cannot be told from leaving the option out.
                number = v.toInt(&ok);
                if (!ok || number < 0)
                    throw Exception(QStringLiteral("--number takes a note number, not %1").arg(v));
            } else {
                // Split like --param: the name must not be empty, the value may be and may hold
                // further equals signs. Repeated names stay as separate pairs in the order given.
                const int eq = v.indexOf(QLatin1Char('='));
                if (eq <= 0)
                    throw Exception(QStringLiteral("--screen takes NAME=VALUE, not %1").arg(v));
                screenValues << qMakePair(v.left(eq), v.mid(eq + 1));
            }
        }
        if (!selected)
            throw Exception(QStringLiteral("print needs --select KEY[,KEY...]"));
        // Waits for the end of the loop, so --number may stand before or after the other options,
        // and comes before any hand-over row is written.
        CheckPrintNumber(exportName, number);
        session.setCompany(o.params);
        Plugin plugin;
        session.writeHandOver(o.params);
        callDBSync(plugin, session);
        // The starting value is never returned: runPrint either replaces it or throws past the
        // return.
        int status = 1;
        try {
            status = runPrint(session, plugin, exportName, keys, number, o.outDir, screenValues);
        } catch (...) {
            callLibExit(plugin);  // the library shuts down before it is unloaded, whatever happened
            throw;
        }
        callLibExit(plugin);
        return status;
    }
    // Not reached while kCommands and the branches agree; a name listed there without a branch
    // ends in this error instead of running off the end of the function.
    throw Exception(QStringLiteral("unknown command %1\n%2").arg(command, QString::fromLatin1(kUsage)));
}

}  // namespace tavro::host
