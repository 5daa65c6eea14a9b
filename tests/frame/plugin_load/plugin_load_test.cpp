// The plug-in loaded as a desktop client loads it, with settings it refuses: the library loads, reads
// no setting while it loads, and DBSync raises the refusal at every call. A run of tavro-host reads
// tavro.ini once.

#include "platform/db/suite_installer.h"
#include "support/child_environment.h"
#include "support/opens.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using tavro::test::Opens;

struct Ran {
    int status;  // -1: ended by a signal
    QString out;
    QString err;
};

// program with args in the test's child environment.
Ran run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessEnvironment(childEnvironment());
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// program with args in the test's own environment, variable (unless null) set to bytes that are not
// UTF-8 (a QProcessEnvironment holds text only).
Ran runWith(const char* variable, const QString& program, const QStringList& args)
{
    if (variable)
        qputenv(variable, "urn:servi\xe7o");
    QProcess p;
    p.start(program, args);
    if (variable)
        qunsetenv(variable);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// A copy of program in a folder of its own (its name begun by folderName), where its tavro.ini is
// written.
class Beside {
public:
    explicit Beside(const char* program, const QString& folderName = QStringLiteral("tavro"))
        : m_dir(QDir::temp().filePath(folderName + QStringLiteral("-XXXXXX"))),
          m_program(m_dir.filePath(QFileInfo(QString::fromUtf8(program)).fileName())),
          m_ini(m_dir.filePath("tavro.ini"))
    {
        EXPECT_TRUE(QFile::copy(QString::fromUtf8(program), m_program));
        EXPECT_TRUE(QFile::setPermissions(m_program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    const QString& program() const { return m_program; }
    const QString& ini() const { return m_ini; }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void write(const QByteArray& text) const
    {
        QFile f(m_ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

private:
    QTemporaryDir m_dir;
    QString m_program;
    QString m_ini;
};

// A refused tavro.ini or variable: the library loads (no abort) having read nothing, and DBSync
// raises the refusal, the same at the second call, the file read once; the entity list and a print
// called next raise it too, no English text of the database layer in its place. The echoed name and
// the program's folder show their control characters escaped.
TEST(PluginLoad, ARefusedSettingIsRaisedByDBSyncNeverAtLoad)
{
    const Beside loader(TAVRO_LOADER_PATH);
    // A folder whose name holds an ESC sequence and a right-to-left override.
    const Beside odd(TAVRO_LOADER_PATH, QStringLiteral("tavro-\x1b[31m-\u202e-"));
    const auto file = [&](const char* why) {
        return QStringLiteral("Arquivo de configuração %1 recusado: %2.").arg(loader.ini(), QString::fromUtf8(why));
    };
    const QString oddIni =
        QString(odd.ini()).replace(QChar(0x1b), QStringLiteral("\\x1B")).replace(QChar(0x202e), QStringLiteral("\\u202E"));
    const struct {
        const char* what;
        QByteArray text;       // null: no file
        bool link;             // a link to /dev/zero in its place
        const char* variable;  // set to bytes that are not UTF-8
        QString refusal;
        int opens;                   // of the file, in the whole run
        const Beside* in = nullptr;  // the copy run: the plain one when null
    } cases[] = {
        {"a misspelt key", "[printing]\nlock_timout = 1\n", false, nullptr,
         file("a linha 2 tem a chave desconhecida \"lock_timout\" em [printing]"), 1},
        {"a NUL in a value", QByteArray("[role]\npassword = ab\0cd\n", 26), false, nullptr,
         file("a linha 2 contém o caractere nulo"), 1},
        {"a link to /dev/zero", {}, true, nullptr, file("não é um arquivo comum (é um dispositivo)"), 0},
        {"an ESC sequence in a key", "[printing]\nlock\x1b[2Jtimeout = 1\n", false, nullptr,
         file("a linha 2 tem a chave desconhecida \"lock\\x1B[2Jtimeout\" em [printing]"), 1},
        {"a number out of its range", "[soap]\ncall_timeout = nan\n", false, nullptr,
         "Tempo total da chamada SOAP inválido ([soap] call_timeout de tavro.ini): \"nan\"; informe os milissegundos, em "
         "números inteiros, de 1 a 2147483647.",
         1},
        {"a namespace variable not UTF-8",
         {},
         false,
         "TAVRO_FREIGHT_SERVICE_NAMESPACE",
         "Variável de ambiente TAVRO_FREIGHT_SERVICE_NAMESPACE recusada: seu valor não é texto UTF-8.",
         0},
        {"an address variable not UTF-8", "[printing]\nlock_timeout = 2\n", false, "TAVRO_TRACKING_HOST",
         "Variável de ambiente TAVRO_TRACKING_HOST recusada: seu valor não é texto UTF-8.", 1},
        {"the printers' queue not UTF-8",
         {},
         false,
         "TAVRO_PRINTER_QUEUE",
         "Variável de ambiente TAVRO_PRINTER_QUEUE recusada: seu valor não é texto UTF-8.",
         0},
        {"a printer's port not UTF-8",
         {},
         false,
         "TAVRO_PRINTER_PORT_LPT1",
         "Variável de ambiente TAVRO_PRINTER_PORT_LPT1 recusada: seu valor não é texto UTF-8.",
         0},
        {"a misspelt key in a folder of control characters", "[printing]\nlock_timout = 1\n", false, nullptr,
         QStringLiteral("Arquivo de configuração %1 recusado: a linha 2 tem a chave desconhecida \"lock_timout\" em [printing].")
             .arg(oddIni),
         1, &odd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Beside& in = c.in ? *c.in : loader;
        QFile::remove(in.ini());
        if (c.link)
            ASSERT_TRUE(QFile::link("/dev/zero", in.ini()));
        else if (!c.text.isNull())
            in.write(c.text);
        const Ran r = runWith(c.variable, in.program(), {TAVRO_PLUGIN_PATH});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QStringLiteral("loaded, tavro.ini opened 0 times\nDBSync raised: %1\nDBSync raised: %1\n"
                                        "ex_entidade2 raised: %1\nex_ImpressaoNotaSaidaBrusqal raised: %1\n"
                                        "tavro.ini opened %2 times\n")
                             .arg(c.refusal)
                             .arg(c.opens));
        for (const QChar control : {QChar(0x1b), QChar(0x202e)})
            EXPECT_FALSE(r.out.contains(control) || r.err.contains(control))
                << "U+" << QString::number(control.unicode(), 16).toStdString() << " reached the output";
    }
}

// A print run of tavro-host reads tavro.ini once: its start check, the library's DBSync and every
// setting the print reads answer from that one reading.
TEST(PluginLoad, ARunReadsTheSettingsFileOnce)
{
    tavro::test::FreshDatabase fresh;
    tavro::db::installDemo(fresh.open("demo"));
    const Beside host(TAVRO_HOST_PATH);
    ASSERT_TRUE(QFile::link(QFileInfo(TAVRO_PLUGIN_PATH).absoluteFilePath(), host.path("libtavro.so")));
    QFile answers(host.path("answers.txt"));
    ASSERT_TRUE(answers.open(QIODevice::WriteOnly));
    answers.write("Imprimir => OK\nCondições Especiais => 5,00%\n");
    answers.close();
    host.write("[printing]\nlock_timeout = 5\n[soap]\ncall_timeout = 9000\n[lisardo]\nposto_fiscal = Posto\n");
    Opens opens(host.ini());
    const Ran r = run(host.program(), {"--db", fresh.connInfo(), "--answers", answers.fileName(), "--out", host.path("out"),
                                       "print", "ex_ImpressaoNotaSaidaBrusqal", "--select", "1001"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(QDir(host.path("out")).exists());
    EXPECT_EQ(opens.count(), 1);
}

}  // namespace
