// tavro-host end to end: it loads the plug-in, hands the session over and reports failures.

#include "host_run.h"

#include "platform/db/conninfo.h"
#include "platform/db/localserver.h"
#include "platform/db/suite_installer.h"
#include "support/secret_strings.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>
#include <gtest/gtest.h>

#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A clerk's workstation: the role's password set, her login's in the password file of home (mode
// 0600) holding line alone, none in PGPASSWORD.
QProcessEnvironment clerkWorkstation(const QString& home, const QString& line)
{
    QFile passfile(QDir(home).filePath("pgpass"));
    EXPECT_TRUE(passfile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    passfile.write(line.toUtf8() + "\n");
    passfile.close();
    EXPECT_TRUE(passfile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QProcessEnvironment env = childEnvironment();
    env.insert("TAVRO_ROLE_PASSWORD", "Papel-9");
    env.remove("PGPASSWORD");
    env.insert("HOME", home);
    env.insert("PGPASSFILE", passfile.fileName());
    return env;
}

TEST(HostProgram, SessionHandsOverAndLeavesNoHandOverRows)
{
    tavro::test::FreshDatabase fresh;
    const HostRun r = host({"--db", fresh.connInfo(), "--param", "LANGUAGE=2", "session"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("DBSync returned"));
    EXPECT_TRUE(r.out.contains("LibExit returned"));
    QSqlDatabase db = fresh.open("check");
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT count(*) FROM tavro.tavro_session_rows WHERE name LIKE '*BDE*%'"));
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST(HostProgram, FailuresNameWhatIsWrong)
{
    tavro::test::FreshDatabase fresh;
    QTemporaryDir empty;
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"--db", "host=" + empty.path() + " port=5999 dbname=x user=postgres connect_timeout=2", "session"},
         "Cannot connect to the database"},
        {{"--db", fresh.connInfo(), "--param", "NOEQUALS", "session"}, "--param takes NAME=VALUE"},
        {{"--db", fresh.connInfo(), "frobnicate"}, "unknown command frobnicate"},
        {{"--db", fresh.connInfo(), "print", "ex_ImpressaoNotaSaidaBrusqal"}, "print needs --select"},
        {{"--db", fresh.connInfo(), "--param", "DEFAULT COMPANY=X", "print", "ex_ImpressaoNotaSaidaBrusqal", "--select", "1"},
         "DEFAULT COMPANY takes a company code, not X"},
    };
    for (const auto& c : cases) {
        const HostRun r = host(c.args);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
}

TEST(HostProgram, PrintWritesThePrinterBytesTextAndPreviewOfEachReport)
{
    tavro::test::FreshDatabase fresh;
    {
        QSqlDatabase db = fresh.open("demo");
        tavro::db::installDemo(db);
    }
    QTemporaryDir dir;
    QFile answers(dir.filePath("answers.txt"));
    ASSERT_TRUE(answers.open(QIODevice::WriteOnly));
    answers.write("Imprimir => OK\n");
    answers.close();
    const QString out = dir.filePath("out");

    HostRun r = host({"--db", fresh.connInfo(), "--answers", answers.fileName(), "--out", out, "print",
                      "ex_ImpressaoNotaSaidaBrusqal", "--select", "1001,1002"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    for (const char* name : {"ex_ImpressaoNotaSaidaBrusqal-1", "ex_ImpressaoNotaSaidaBrusqal-2"}) {
        for (const char* ext : {".prn", ".txt", ".pdf"})
            EXPECT_TRUE(QFile::exists(QDir(out).filePath(QString(name) + ext))) << name << ext;
    }
    QFile prn(QDir(out).filePath("ex_ImpressaoNotaSaidaBrusqal-1.prn"));
    ASSERT_TRUE(prn.open(QIODevice::ReadOnly));
    EXPECT_TRUE(prn.readAll().startsWith("\x1b@"));  // the printer is reset first

    // Without an answer for the printer setup the run ends with an error naming the prompt.
    r = host({"--db", fresh.connInfo(), "--out", out, "print", "ex_ImpressaoNotaSaidaBrusqal", "--select", "1001"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("Imprimir")) << r.err.toStdString();

    // An export the library does not have.
    r = host({"--db", fresh.connInfo(), "--out", out, "print", "ex_nao_existe", "--select", "1001"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("ex_nao_existe is not a print export")) << r.err.toStdString();
}

TEST(HostProgram, PrintCallsOnlyThePrintExportsOfTheTable)
{
    tavro::test::FreshDatabase fresh;
    QTemporaryDir dir;
    const QString out = dir.filePath("out");
    // Symbols of the process, exports that do not print, and a name of the library's own code.
    for (const char* name : {"system", "abort", "DBSync", "LibExit", "exit", "ExportTable", ""}) {
        const HostRun r = host({"--db", fresh.connInfo(), "--out", out, "print", name, "--select", "1001"});
        EXPECT_EQ(r.status, 1) << name << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString("%1 is not a print export").arg(name))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("ex_ImpressaoNotaSaidaBrusqal")) << r.err.toStdString();  // what it takes
        EXPECT_TRUE(r.out.isEmpty()) << name << ": " << r.out.toStdString();
    }
    // Nothing was called: no hand-over rows were written, no output folder made.
    QSqlDatabase db = fresh.open("check");
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT count(*) FROM tavro.tavro_session_rows"));
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 0);
    EXPECT_FALSE(QFile::exists(out));
}

// A database with the demo rows and an answers file that prints.
class HostPrint : public ::testing::Test {
protected:
    HostPrint()
    {
        QSqlDatabase db = fresh.open("demo");
        tavro::db::installDemo(db);
        QFile file(answers());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Imprimir => OK\nCondições Especiais => 5,00%\n");
    }
    QString answers() const { return dir.filePath("answers.txt"); }
    QString out(const QString& name = "out") const { return dir.filePath(name); }
    HostRun print(const QStringList& args, const QString& outDir)
    {
        return host(QStringList{"--db", fresh.connInfo(), "--answers", answers(), "--out", outDir} + args);
    }
    static QString read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Runs the statements, separated by ';', on the test's database.
    void execute(const char* sql)
    {
        if (!stateDb.isValid())
            stateDb = fresh.open("state");
        for (const QString& statement : QString::fromUtf8(sql).split(';', Qt::SkipEmptyParts))
            EXPECT_TRUE(QSqlQuery(stateDb).exec(statement)) << statement.toStdString();
    }
    // The notes' numbers and marks and the hand-over rows.
    QString printState()
    {
        if (!stateDb.isValid())
            stateDb = fresh.open("state");
        QSqlQuery q(stateDb);
        EXPECT_TRUE(
            q.exec("SELECT concat((SELECT string_agg(concat(sequencial_nota_saida, situacao, nota_saida), ',' ORDER BY 1) "
                   "FROM tavro_mat.nota_saida), (SELECT count(*) FROM tavro.tavro_session_rows))"));
        return q.next() ? q.value(0).toString() : QString();
    }
    // The stderr of a print run with variable set to value, which the start check refuses: exit
    // status 1, nothing on stdout, nothing handed over, printed or written.
    QString refusedAtStart(const char* variable, const char* value)
    {
        const QString before = printState();
        qputenv(variable, value);
        const HostRun r = print({"print", "ex_ImpressaoNotaSaidaBrusqal", "--select", "1001"}, out("refused"));
        qunsetenv(variable);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_EQ(printState(), before);
        EXPECT_FALSE(QFile::exists(out("refused")));
        return r.err;
    }

    tavro::test::FreshDatabase fresh;
    QTemporaryDir dir;
    QSqlDatabase stateDb;
};

TEST_F(HostPrint, TheSessionsCompanyIsTheHandOversDefaultCompany)
{
    // Only company 7's sales parameters ask for the fiscal-stamp line; the demo has no company 0.
    const struct {
        QStringList params;
        const char* folder;
        bool stamp;
    } cases[] = {
        {{"--param", "DEFAULT COMPANY=7"}, "seven", true},
        {{}, "default", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const HostRun r =
            print(c.params + QStringList{"print", "ex_impressao_nota_saida_lunavexnorte", "--select", "1002"}, out(c.folder));
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QString text = read(QDir(out(c.folder)).filePath("ex_impressao_nota_saida_lunavexnorte-1.txt"));
        ASSERT_FALSE(text.isEmpty());
        EXPECT_EQ(text.contains("ESTA NF ACOMPANHA SELO FISCAL N."), c.stamp);
    }
}

TEST_F(HostPrint, ASecondRunIntoTheSameFolderGoesOnAfterTheFilesThere)
{
    for (const char* key : {"1001", "1002"}) {
        const HostRun r = print({"print", "ex_ImpressaoNotaSaidaBrusqal", "--select", key}, out());
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
    }
    // another export's files do not count
    EXPECT_FALSE(QFile::exists(QDir(out()).filePath("ex_ImpressaoNotaSaidaBrusqal-3.txt")));
    EXPECT_TRUE(read(QDir(out()).filePath("ex_ImpressaoNotaSaidaBrusqal-1.txt")).contains("004121"));
    EXPECT_TRUE(read(QDir(out()).filePath("ex_ImpressaoNotaSaidaBrusqal-2.txt")).contains("004122"));
    const HostRun r = print({"print", "ex_impressao_nota_saida_lunavexnorte", "--select", "1003"}, out());
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(out()).filePath("ex_impressao_nota_saida_lunavexnorte-1.txt")));
}

TEST_F(HostPrint, AnEmptySelectionPrintsNothing)
{
    for (const char* name :
         {"ex_ImpressaoNotaSaidaBrusqal", "ex_impressao_nota_saida_lunavexnorte", "ex_impressao_nota_saida_lisardo",
          "ex_impressao_nota_saida_orvelo", "ex_impressao_nota_saida_avulsa_servico_Crestais"}) {
        SCOPED_TRACE(name);
        const HostRun r = print({"print", name, "--select", ""}, out());
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QString(name) + ": 0 report(s) written")) << r.out.toStdString();
    }
    EXPECT_TRUE(QDir(out()).entryList(QDir::Files).isEmpty());
}

// A return note gets the returns screen, whose typed values --screen sets.
TEST_F(HostPrint, AReturnNoteGetsTheReturnsScreenWithItsTypedValues)
{
    const HostRun r =
        print({"print", "ex_ImpressaoNotaDevolucaoTernova", "--select", "2003", "--screen", "IdPropriedadeRural=2301"}, out());
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString text = read(QDir(out()).filePath("ex_ImpressaoNotaDevolucaoTernova-1.txt"));
    EXPECT_TRUE(text.contains("LINHA SAO ROQUE, KM 9")) << "the property's address";
    EXPECT_TRUE(text.contains("503 - SUPERMERCADOS NORTE S/A")) << "the client's name";
    EXPECT_TRUE(text.contains("004132"));

    const struct {
        QStringList args;
        const char* message;
    } refused[] = {
        {{"print", "ex_ImpressaoNotaDevolucaoTernova", "--select", "2003", "--screen", "IdPropriedadeRural=abc"},
         "IdPropriedadeRural takes a number, not \"abc\""},
        {{"print", "ex_ImpressaoNotaDevolucaoTernova", "--select", "2003", "--screen", "Outro=1"},
         "the returns screen has no value Outro"},
        {{"print", "ex_ImpressaoNotaSaidaBrusqal", "--select", "1001", "--screen", "IdPropriedadeRural=1"},
         "ex_ImpressaoNotaSaidaBrusqal takes no --screen values"},
        {{"print", "ex_ImpressaoNotaDevolucaoTernova", "--select", "2003", "--screen", "NOEQUALS"}, "--screen takes NAME=VALUE"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.message);
        const HostRun f = print(c.args, out("refused"));
        EXPECT_EQ(f.status, 1);
        EXPECT_TRUE(f.err.contains(c.message)) << f.err.toStdString();
    }
    EXPECT_TRUE(QDir(out("refused")).entryList(QDir::Files).isEmpty());
}

// Input the host refuses before it prints: the exit status, the message, and nothing written to
// the database, its hand-over rows or the output folder.
TEST_F(HostPrint, BadInputIsRefusedAndNamed)
{
    const QString longValue(5000, QLatin1Char('x'));
    const struct {
        QStringList args;
        const char* answers;  // the answers file's text (nullptr: the fixture's)
        const char* message;
    } cases[] = {
        {{"print", "ex_impressao_nota_devolucao_bolsaro", "--select", "2001", "--number", "5"},
         nullptr,
         "--number does not apply"},
        {{"print", "ex_impressao_certificado_sanitario_orvelo", "--select", "3001", "--number", "5"},
         nullptr,
         "--number does not apply"},
        {{"print", "ex_impressao_nota_devolucao_bolsaro", "--select", "nan"}, nullptr, "as keys, not nan"},
        {{"print", "ex_impressao_nota_devolucao_bolsaro", "--select", "2001,inf"}, nullptr, "as keys, not inf"},
        {{"print", "ex_impressao_nota_devolucao_bolsaro", "--select", "200001.7"}, nullptr, "as keys, not 200001.7"},
        {{"print", "ex_impressao_nota_devolucao_bolsaro", "--select", "-3"}, nullptr, "as keys, not -3"},
        {{"print", "ex_impressao_nota_devolucao_bolsaro", "--select", "99999999999999999"},
         nullptr,
         "as keys, not 99999999999999999"},
        {{"print", "ex_impressao_nota_devolucao_bolsaro", "--select", "2001"},
         "# printer\nImprimir => Bogus\n",
         "Linha 2 do arquivo de respostas: \"Bogus\" não é uma resposta de \"Imprimir\""},
        {{"print", "ex_impressao_nota_devolucao_bolsaro", "--select", "2001"},
         "Visualização => Salvar\n",
         "\"Salvar\" não é uma resposta de \"Visualização\""},
        {{"print", "ex_impressao_nota_devolucao_bolsaro", "--select", "2001", "--bogus"}, nullptr, "unknown option --bogus"},
        {{"print", "ex_impressao_nota_devolucao_bolsaro", "--bogus", "1", "--select", "2001"}, nullptr, "unknown option --bogus"},
        {{"--bogus", "print", "ex_impressao_nota_devolucao_bolsaro", "--select", "2001"}, nullptr, "unknown option --bogus"},
        {{"--param", "LANGUAGE=1", "--param", "OBS=" + longValue, "print", "ex_impressao_nota_devolucao_bolsaro", "--select",
          "2001"},
         nullptr,
         "a value 4000"},
        {{"--param", "OBS=one\ntwo", "print", "ex_impressao_nota_devolucao_bolsaro", "--select", "2001"},
         nullptr,
         "--param OBS holds a control character"},
        {{"print", "ex_impressao_certificado_sanitario_orvelo", "--select", "3001", "--screen", "edGrau1=abc"},
         nullptr,
         "edGrau1 takes a temperature such as -18 or 4,5, not abc"},
        {{"print", "ex_impressao_nota_devolucao_bolsaro", "--select", "2001", "--screen", "IdPropriedadeRural=99999"},
         nullptr,
         "IdPropriedadeRural names no rural property: 99999"},
        {{"print", "ex_impressao_nota_devolucao_bolsaro", "--select", "2001", "--screen", "IdPropriedadeRural=nan"},
         nullptr,
         "IdPropriedadeRural takes a number, not \"nan\""},
        {{"print", "ex_impressao_nota_avulsa_lisardo", "--select", "67001", "--screen", "IdPropriedadeRural=99999"},
         nullptr,
         "IdPropriedadeRural names no rural property: 99999"},
    };
    QSqlDatabase db = fresh.open("state");
    // What a print could change: the returns, the notes, the sequences, the slips and the hand-over rows.
    const auto state = [&] {
        QSqlQuery q(db);
        EXPECT_TRUE(
            q.exec("SELECT md5(concat((SELECT string_agg(concat(id_devolucao_cliente, situacao, numero_nota_entrada), ',' "
                   "ORDER BY 1) FROM tavro_ven.devolucao_cliente), (SELECT string_agg(concat(sequencial_nota_saida, "
                   "situacao, nota_saida), ',' ORDER BY 1) FROM tavro_mat.nota_saida), (SELECT string_agg(concat("
                   "codigo_empresa, sequencia_nota), ',' ORDER BY 1) FROM tavro_mat.nota_saida_sequencia), "
                   "(SELECT string_agg(concat(sequencial_titulo_receber, situacao, numero_titulo, numero_titulo_banco), "
                   "',' ORDER BY 1) FROM tavro_fin.titulo_receber), (SELECT count(*) FROM tavro.tavro_session_rows)))"));
        return q.next() ? q.value(0).toString() : QString();
    };
    const QString before = state();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        QString answersFile = answers();
        if (c.answers) {
            answersFile = dir.filePath("bad-answers.txt");
            QFile f(answersFile);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.answers);
        }
        const HostRun r = host(QStringList{"--db", fresh.connInfo(), "--answers", answersFile, "--out", out("refused")} + c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains("written")) << r.out.toStdString();
        EXPECT_EQ(state(), before);
    }
    EXPECT_TRUE(QDir(out("refused")).entryList(QDir::Files).isEmpty());
}

// A setting out of its range stops the program before any work: the setting, the value and the
// range on stderr, exit status 1, nothing handed over, printed or written.
TEST_F(HostPrint, ASettingOutOfItsRangeStopsTheProgramFirst)
{
    const struct {
        const char* name;
        const char* value;
        const char* range;
    } cases[] = {
        {"TAVRO_LOCK_TIMEOUT", "nan", "de 0.001 a 3600"},
        {"TAVRO_LOCK_TIMEOUT", "0.0001", "de 0.001 a 3600"},
        {"TAVRO_SOAP_CONNECT_TIMEOUT", "2147483648", "de 1 a 2147483647"},
        {"TAVRO_SOAP_RECEIVE_TIMEOUT", "inf", "de 1 a 2147483647"},
        {"TAVRO_SOAP_CALL_TIMEOUT", "abc", "de 1 a 2147483647"},
        {"TAVRO_SOAP_REPLY_LIMIT", "0", "de 1 a 9007199254740992"},
        {"TAVRO_SOAP_OBJECT_LIMIT", "-1", "de 1 a 9007199254740992"},
        {"TAVRO_PRINTER_CARRIAGE", "nan", "de 1 a 20"},
    };
    const QString before = printState();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        const QString err = refusedAtStart(c.name, c.value);
        EXPECT_TRUE(err.contains(QStringLiteral("(%1): \"%2\"").arg(QLatin1String(c.name), QLatin1String(c.value))))
            << err.toStdString();
        EXPECT_TRUE(err.contains(QLatin1String(c.range))) << err.toStdString();
    }
    // The same run with the settings in range prints.
    qputenv("TAVRO_LOCK_TIMEOUT", "0.5");
    const HostRun r = print({"print", "ex_ImpressaoNotaSaidaBrusqal", "--select", "1001"}, out("printed"));
    qunsetenv("TAVRO_LOCK_TIMEOUT");
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_NE(printState(), before);
}

// A printer's value that a print would refuse stops the program before any work, whatever output
// the run asks for: a queue name the send refuses, a port variable that names no port or a port no
// print reaches, a target of no form, two variables of one port; stderr names the variable and
// shows the value escaped, exit status 1, nothing handed over, printed or written. A blank one is
// unset.
TEST_F(HostPrint, APrinterValueAPrintRefusesStopsTheProgramFirst)
{
    const struct {
        const char* name;
        const char* value;
        const char* err;
    } cases[] = {
        {"TAVRO_PRINTER_QUEUE", "-oraw", "Nome de fila de impressão inválido (TAVRO_PRINTER_QUEUE): \"-oraw\".\n"},
        {"TAVRO_PRINTER_QUEUE",
         "fila\x1b]0;x\x07\xe2\x80\xae"
         "fim",
         "Nome de fila de impressão inválido (TAVRO_PRINTER_QUEUE): \"fila\\x1B]0;x\\x07\\u202Efim\".\n"},
        {"TAVRO_PRINTER_PORT_", "file:/tmp/lpt.prn",
         "Variável de ambiente TAVRO_PRINTER_PORT_ recusada: seu nome não tem a porta (TAVRO_PRINTER_PORT_<PORTA>).\n"},
        {"TAVRO_PRINTER_PORT_LPT1", "lp0\r\x1b[2K",
         "Destino de impressora inválido (TAVRO_PRINTER_PORT_LPT1): \"lp0\\x0D\\x1B[2K\" (use file:CAMINHO, device:CAMINHO ou "
         "queue:FILA).\n"},
        {"TAVRO_PRINTER_QUEUE", "\xe2\x80\x8b-oraw",
         "Nome de fila de impressão inválido (TAVRO_PRINTER_QUEUE): \"\\u200B-oraw\".\n"},
        {"TAVRO_PRINTER_PORT_LPT1 ", "file:/tmp/lpt.prn",
         "Variável de ambiente TAVRO_PRINTER_PORT_LPT1  recusada: a porta \"LPT1 \" de seu nome começa ou termina em branco.\n"},
        {"TAVRO_PRINTER_PORT_LP\xe2\x80\x8bT1", "file:/tmp/lpt.prn",
         "Variável de ambiente TAVRO_PRINTER_PORT_LP\\u200BT1 recusada: a porta \"LP\\u200BT1\" de seu nome tem um caractere "
         "invisível ou de direção; nenhuma impressão a alcança.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusedAtStart(c.name, c.value), QString::fromUtf8(c.err));
    }
    // Two variables of one port, both named.
    qputenv("TAVRO_PRINTER_PORT_lpt1", "file:/tmp/lpt1.prn");
    EXPECT_EQ(
        refusedAtStart("TAVRO_PRINTER_PORT_LPT1", "device:/dev/usb/lp0"),
        QStringLiteral("Variáveis de ambiente TAVRO_PRINTER_PORT_LPT1 e TAVRO_PRINTER_PORT_lpt1 recusadas: as duas nomeiam a "
                       "porta LPT1; defina só uma.\n"));
    qunsetenv("TAVRO_PRINTER_PORT_lpt1");
    // A blank port variable is unset: the run prints.
    const QString before = printState();
    qputenv("TAVRO_PRINTER_PORT_LPT1", "");
    const HostRun r = print({"print", "ex_ImpressaoNotaSaidaBrusqal", "--select", "1001"}, out("printed"));
    qunsetenv("TAVRO_PRINTER_PORT_LPT1");
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_NE(printState(), before);
}

// A settings file not read as written stops the program before any work as a setting out of its
// range does: the file and why on stderr, exit status 1, nothing handed over, printed or written. The
// program reads the tavro.ini beside it: a copy of it runs in a folder of the test's own.
TEST_F(HostPrint, ARefusedSettingsFileStopsTheProgramFirst)
{
    QTemporaryDir beside;
    const QString program = beside.filePath("tavro-host");
    ASSERT_TRUE(QFile::copy(TAVRO_HOST_PATH, program));
    ASSERT_TRUE(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString plugin = QFileInfo(TAVRO_HOST_PATH).dir().filePath("libtavro.so");
    ASSERT_TRUE(QFile::link(plugin, beside.filePath("libtavro.so")));
    const QString ini = beside.filePath("tavro.ini");
    const auto file = [&](const QString& why) {
        return QStringLiteral("Arquivo de configuração %1 recusado: %2.\n").arg(ini, why);
    };
    const auto run = [&](const QString& folder) {
        QProcess p;
        p.setProcessEnvironment(childEnvironment());
        p.start(program, {"--db", fresh.connInfo(), "--answers", answers(), "--out", out(folder), "print",
                          "ex_ImpressaoNotaSaidaBrusqal", "--select", "1001"});
        EXPECT_TRUE(p.waitForFinished(60000));
        return HostRun{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                       QString::fromUtf8(p.readAllStandardError())};
    };
    const struct {
        QByteArray text;  // null: a fifo in its place
        QString err;
    } cases[] = {
        {"[printing]\nlock_timout = abc\n", file("a linha 2 tem a chave desconhecida \"lock_timout\" em [printing]")},
        {"[role]\rpassword = Papel-9\r[printing]\rlock_timeout = abc\r",
         "Tempo de espera pelo bloqueio inválido ([printing] lock_timeout de tavro.ini): \"abc\"; informe os segundos, de "
         "0.001 a 3600.\n"},
        {"[role]\npassword = Senh\xe7"
         "a\n",
         file("a linha 2 não é texto UTF-8; grave o arquivo em UTF-8")},
        {QByteArray("[role]\npassword = ab\0cd\n", 26), file("a linha 2 contém o caractere nulo")},
        {QByteArray("\xff\xfe[\0r\0o\0l\0e\0]\0", 14), file("está em UTF-16 ou UTF-32; grave-o em UTF-8")},
        {QByteArray(100000, '#'), file("tem mais de 65536 bytes, o limite")},
        {QByteArray(), file("não é um arquivo comum (é um pipe nomeado)")},
        {"[role]\npassword = " + QByteArray(73, 'a') + "\n",
         "Senha do papel da aplicação recusada ([role] password de tavro.ini): tem 73 bytes em UTF-8, mais que os 72 que o "
         "hash da senha lê; escolha uma de até 72 bytes.\n"},
    };
    const QString before = printState();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(40).toStdString());
        QFile::remove(ini);
        if (c.text.isNull()) {
            ASSERT_EQ(mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
        } else {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.text);
        }
        const HostRun r = run("refused");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_FALSE(r.err.contains("Papel") || r.err.contains("aaaa")) << "no value shown";
        EXPECT_EQ(printState(), before);
        EXPECT_FALSE(QFile::exists(out("refused")));
    }
    // The same copy with a file read as written prints.
    QFile::remove(ini);
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[printing]\r\nlock_timeout = 0.5\r\n");
    f.close();
    const HostRun r = run("printed");
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_NE(printState(), before);
}

// Selected keys that reach no document print nothing: the run names them and fails; an empty
// selection stays a run that printed nothing.
TEST_F(HostPrint, KeysThatReachNoDocumentAreNamedAndFail)
{
    const struct {
        const char* exportName;
        const char* keys;
    } cases[] = {
        {"ex_ImpressaoNotaSaidaBrusqal", "99999"},
        {"ex_ImpressaoNotaSaidaBrusqal", "99999,99998"},
        {"ex_impressao_nota_devolucao_bolsaro", "99999"},
        {"ex_impressao_nota_saida_avulsa_servico_Crestais", "99999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.exportName << " " << c.keys);
        const HostRun r = print({"print", c.exportName, "--select", c.keys}, out());
        EXPECT_EQ(r.status, 1) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(QString("%1: no document for the selected key(s) %2: nothing was printed")
                                       .arg(c.exportName, QString(c.keys).replace(",", ", "))))
            << r.err.toStdString();
        EXPECT_FALSE(r.out.contains("written")) << r.out.toStdString();
    }
    EXPECT_TRUE(QDir(out()).entryList(QDir::Files).isEmpty());
}

// A selected key reaches a document only when the list of the export's screen holds it, by that
// screen's own statement: the others print, the rest are named and the run fails; a selection of none
// of them writes no report.
TEST_F(HostPrint, KeysTheScreensListLeavesOutAreNamedBesideThePrintedOnes)
{
    QSqlDatabase db = fresh.open("lists");
    ASSERT_TRUE(QSqlQuery(db).exec("UPDATE tavro_mat.nota_saida SET situacao = 'C' WHERE sequencial_nota_saida = 1002"));
    const struct {
        const char* exportName;
        const char* keys;
        int reports;
        const char* named;
    } cases[] = {
        // the invoiced-notes screen prints no cancelled note and no manual note
        {"ex_ImpressaoNotaSaidaBrusqal", "1001,1002", 1, "1002"},
        {"ex_ImpressaoNotaSaidaBrusqal", "1019,1001", 1, "1019"},
        {"ex_impressao_duplicata_novacor", "1106,1002", 1, "1002"},
        // the standalone-note screen lists manual notes only
        {"ex_ImpressaoNotaAvulsaBrusqal", "2001,1001", 1, "1001"},
        {"ex_impressao_nota_saida_avulsa_servico_Crestais", "1019,1001", 1, "1001"},
        // the certificate screen prints printed manual notes with their service items
        {"ex_impressao_certificado_sanitario_cordane", "1001", 0, "1001"},
        {"ex_impressao_guia_transito_lunavex", "1001,3001", 1, "1001"},
        {"ex_impressao_certificado_sanitario_orvelo", "3001,2007,1001", 1, "2007, 1001"},
        // the returns screen lists returns, lisardo's duplicates titles
        {"ex_impressao_nota_devolucao_bolsaro", "2001,1001", 1, "1001"},
        {"ex_impressao_duplicata_lisardo", "710601,1106", 1, "1106"},
        // a key that reaches nothing writes and counts no report
        {"ex_impressao_duplicata_novacor", "999999", 0, "999999"},
        {"ex_impressao_duplicata_novacor", "999999,1106", 1, "999999"},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.exportName << " " << c.keys);
        const QString folder = out(QString::number(++run));
        const HostRun r = print({"print", c.exportName, "--select", c.keys}, folder);
        EXPECT_EQ(r.status, 1) << r.err.toStdString();
        const QString named = QString("%1: no document for the selected key(s) %2").arg(c.exportName, c.named);
        EXPECT_TRUE(r.err.contains(named + (c.reports ? "\n" : ": nothing was printed\n"))) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("refused")) << r.err.toStdString();
        const QStringList reports = QDir(folder).entryList({QString(c.exportName) + "-*.prn"}, QDir::Files);
        EXPECT_EQ(reports.size(), c.reports) << reports.join(" ").toStdString();
        if (c.reports) {
            EXPECT_TRUE(r.out.contains(QString("%1: %2 report(s) written").arg(c.exportName).arg(c.reports)))
                << r.out.toStdString();
        } else {
            EXPECT_FALSE(r.out.contains("written")) << r.out.toStdString();
            EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
        }
    }
}

// Every document an export refuses is named with the export's reason and fails the run, alone and
// beside printed documents, never through the message box and never taken for a key without a
// document; a refusal, before or after a written report, leaves the other keys to print, the printed
// ones never again, and what is left unprinted is named. A selected key the run writes no page for (a
// note without titles, a paid title, a note without slip titles) is named as a key without a document.
// Each case's rows are changed for it alone and put back after it.
TEST_F(HostPrint, EveryRefusalOfAPrintIsNamedBesideThePrintedKeys)
{
    QSqlDatabase db = fresh.open("refusals");
    const auto run = [&](const char* sql) {
        for (const QString& statement : QString::fromUtf8(sql).split(';', Qt::SkipEmptyParts))
            EXPECT_TRUE(QSqlQuery(db).exec(statement)) << statement.toStdString();
    };
    const auto situacao = [&](int note) {
        QSqlQuery q(db);
        q.prepare("SELECT situacao FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = :note");
        q.bindValue(":note", note);
        EXPECT_TRUE(q.exec());
        return q.next() ? q.value(0).toString() : QString();
    };
    const char* kLimite = "A nota possui mais itens que o permitido!";
    // 1002 holds more items than its form does
    const char* kOverLimit =
        "INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, "
        "quantidade, peso_liquido, valor_unitario, valor_total, aliquota_icms, codigo_situacao_tributaria, "
        "codigo_unidade_medida) SELECT 900000 + g, 1002, 1, 1, 10, 10.00, 10.00, 12, '000', 'KG' FROM generate_series(1, 20) g";
    const char* kPorta = "Não há cadastro de porta para impressão para o tipo de faturamento.";
    struct Case {
        const char* exportName;
        const char* keys;
        const char* company;
        const char* before;  // the case's rows
        const char* after;   // put back
        QStringList named;   // the lines on stderr
        int reports;
        QStringList options = {};       // after the selection
        const char* numbers = nullptr;  // NOTE=NUMBER,... the notes hold after the run
    };
    std::vector<Case> cases = {
        // more items than the form holds
        {"ex_ImpressaoNotaSaidaBrusqal",
         "1002",
         "1",
         kOverLimit,
         "",
         {QString("the selected key 1002 was refused: ") + kLimite},
         0},
        {"ex_ImpressaoNotaSaidaBrusqal",
         "1001,1002",
         "1",
         "",
         "DELETE FROM tavro_ven.item_saida_produto WHERE id_item_saida_produto > 900000",
         {QString("the selected key 1002 was refused: ") + kLimite},
         1},
        // a note the invoiced-notes list holds without titles writes no blank duplicate
        {"ex_impressao_duplicata_novacor",
         "1001",
         "1",
         "",
         "",
         {"no document for the selected key(s) 1001: nothing was printed"},
         0},
        {"ex_impressao_duplicata_novacor", "1001,1106", "1", "", "", {"no document for the selected key(s) 1001\n"}, 1},
        // no printer port for the billing type, of every note or of one
        {"ex_impressao_nota_saida_varmok",
         "1201,1202",
         "17",
         "CREATE TABLE public.tipos AS SELECT * FROM tavro_ven.tipo_faturamento; DELETE FROM tavro_ven.tipo_faturamento",
         "INSERT INTO tavro_ven.tipo_faturamento SELECT * FROM public.tipos",
         {QString("the selected key 1201 was refused: ") + kPorta, QString("the selected key 1202 was refused: ") + kPorta},
         0},
        {"ex_impressao_nota_saida_tolvane",
         "1302,1301",
         "58",
         "DELETE FROM tavro_ven.tipo_faturamento WHERE id_tipo_faturamento = 4",
         "INSERT INTO tavro_ven.tipo_faturamento SELECT * FROM public.tipos WHERE id_tipo_faturamento = 4; "
         "DROP TABLE public.tipos",
         {QString("the selected key 1302 was refused: ") + kPorta},
         1},
        // a certificate's note without products
        {"ex_impressao_certificado_sanitario_touro_serra",
         "3002,3001",
         "1",
         "CREATE TABLE public.itens AS SELECT * FROM tavro_mat.item_nota_servico WHERE sequencial_nota_saida = 3002; "
         "UPDATE tavro_mat.item_nota_servico SET codigo_produto = 999999 WHERE sequencial_nota_saida = 3002",
         "DELETE FROM tavro_mat.item_nota_servico WHERE sequencial_nota_saida = 3002; "
         "INSERT INTO tavro_mat.item_nota_servico SELECT * FROM public.itens; DROP TABLE public.itens",
         {"the selected key 3002 was refused: Não há produtos para imprimir!"},
         1},
        // a return of a company without a note of series 6, beside one of a company with one
        {"ex_impressao_nota_devolucao_tolvane",
         "64001,2002",
         "41",
         "UPDATE tavro_mat.nota_entrada SET serie = '7' WHERE sequencial_nota_entrada = 64001; "
         "UPDATE tavro_mat.nota_saida SET codigo_empresa = 1 WHERE sequencial_nota_saida = 64100",
         "UPDATE tavro_mat.nota_entrada SET serie = '6' WHERE sequencial_nota_entrada = 64001; "
         "UPDATE tavro_mat.nota_saida SET codigo_empresa = 41 WHERE sequencial_nota_saida = 64100",
         {"the selected key 64001 was refused: A empresa 41 não tem nota fiscal da série 6; a devolução não foi impressa."},
         1},
        // lisardo's duplicates print unpaid titles only
        {"ex_impressao_duplicata_lisardo",
         "710601,710602",
         "1",
         "UPDATE tavro_fin.titulo_receber SET data_baixa = DATE '2026-01-05' WHERE sequencial_titulo_receber = 710602",
         "UPDATE tavro_fin.titulo_receber SET data_baixa = NULL WHERE sequencial_titulo_receber = 710602",
         {"no document for the selected key(s) 710602\n"},
         1},
        // a refusal after a written report: the keys after it are printed by calling the export
        // again on them, the printed one (1001, a reprint) not again; the user's number goes on
        {"ex_ImpressaoNotaSaidaBrusqal",
         "1001,1002,1004",
         "1",
         kOverLimit,
         "",
         {QString("the selected key 1002 was refused: ") + kLimite},
         2},
        // notes of other companies after the refused key, numbered from the user's number
        {"ex_ImpressaoNotaSaidaBrusqal",
         "1003,1002,1005,1006",
         "1",
         "",
         "DELETE FROM tavro_ven.item_saida_produto WHERE id_item_saida_produto > 900000",
         {QString("the selected key 1002 was refused: ") + kLimite},
         3,
         {"--number", "7000"},
         "1003=7000,1005=7001,1006=7002"},
        {"ex_impressao_nota_saida_varmok",
         "1201,1202,1204",
         "17",
         "UPDATE tavro_mat.nota_saida SET especie = 'NS' WHERE sequencial_nota_saida = 1202; "
         "UPDATE tavro_ven.pedido SET categoria_pedido_nota = 99 WHERE sequencial_pedido = 8202; "
         "CREATE TABLE public.tipos AS SELECT * FROM tavro_ven.tipo_faturamento WHERE id_tipo_faturamento = 4; "
         "DELETE FROM tavro_ven.tipo_faturamento WHERE id_tipo_faturamento = 4",
         "",
         {QString("the selected key 1202 was refused: ") + kPorta},
         2},
        // the call again fails: what it did not print is named
        {"ex_impressao_nota_saida_varmok",
         "1201,1202,1204",
         "17",
         "UPDATE tavro_mat.nota_saida SET nota_saida = NULL WHERE sequencial_nota_saida = 1204",
         "UPDATE tavro_mat.nota_saida SET nota_saida = 4503 WHERE sequencial_nota_saida = 1204; "
         "UPDATE tavro_mat.nota_saida SET especie = NULL WHERE sequencial_nota_saida = 1202; "
         "UPDATE tavro_ven.pedido SET categoria_pedido_nota = 101 WHERE sequencial_pedido = 8202; "
         "INSERT INTO tavro_ven.tipo_faturamento SELECT * FROM public.tipos; DROP TABLE public.tipos",
         {QString("the selected key 1202 was refused: ") + kPorta, "the selected key(s) 1204 were not printed"},
         1},
        // one report of the notes before the refused one; the one after it, over its limit too, is
        // refused by the call again
        {"ex_impressao_nota_avulsa_orvelo_taquemo",
         "66001,66003,2002",
         "4",
         "",
         "",
         {QString("the selected key 66001 was refused: ") + kLimite, QString("the selected key 66003 was refused: ") + kLimite},
         1},
    };
    // a note without titles beside one with titles writes no blank slip, in either order
    for (const char* slip :
         {"ex_imprime_boletos_nota_saida_banco_do_brasil", "ex_imprime_boletos_nota_saida_bradesco",
          "ex_imprime_boletos_nota_saida_real", "ex_imprime_boletos_nota_saida_credinosp", "ex_impressao_boleto_cambrio"}) {
        for (const char* keys : {"1111,1108", "1108,1111"})
            cases.push_back({slip, keys, "1", "", "", {"no document for the selected key(s) 1108\n"}, 1, {"--number", "1000"}});
        cases.push_back({slip,
                         "1108",
                         "1",
                         "",
                         "",
                         {"no document for the selected key(s) 1108: nothing was printed"},
                         0,
                         {"--number", "1000"}});
    }
    int folder = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.exportName << " " << c.keys);
        run(c.before);
        const QString dir = out(QString::number(++folder));
        const HostRun r =
            print(QStringList{"--param", QString("DEFAULT COMPANY=") + c.company, "print", c.exportName, "--select", c.keys} +
                      c.options,
                  dir);
        EXPECT_EQ(r.status, 1) << r.err.toStdString();
        for (const QString& line : c.named) {
            EXPECT_TRUE(r.err.contains(QString(c.exportName) + ": " + line)) << r.err.toStdString();
        }
        EXPECT_EQ(r.err.count(QString(c.exportName) + ": "), c.named.size()) << r.err.toStdString();
        if (c.named.first().contains("refused")) {
            EXPECT_FALSE(r.err.contains("no document")) << r.err.toStdString();
        }
        EXPECT_EQ(QDir(dir).entryList({"*.prn"}, QDir::Files).size(), c.reports);
        EXPECT_EQ(QDir(dir).entryList({"*.txt"}, QDir::Files).size(), c.reports) << "no blank report";
        if (c.reports) {
            EXPECT_TRUE(r.out.contains(QString("%1: %2 report(s) written").arg(c.exportName).arg(c.reports)))
                << r.out.toStdString();
        } else {
            EXPECT_FALSE(r.out.contains("written")) << r.out.toStdString();
        }
        for (const QString& held : QString(c.numbers).split(',', Qt::SkipEmptyParts)) {
            QSqlQuery q(db);
            q.prepare("SELECT nota_saida FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = :note");
            q.bindValue(":note", held.section('=', 0, 0).toInt());
            ASSERT_TRUE(q.exec() && q.next()) << held.toStdString();
            EXPECT_EQ(q.value(0).toString(), held.section('=', 1)) << held.toStdString();
        }
        run(c.after);
    }
    EXPECT_EQ(situacao(1002), "G") << "the refused note is not recorded";
    EXPECT_EQ(situacao(1001), "I");
}

// A run that chooses its form by its selection (the company of the note or return the user stands
// on, the highest company of the selected notes) prints every key on the form the whole selection
// chose: the keys its first key's refusal leaves print in the call again page for page as the run
// without the refusal printed them (but the clock), reprints of the notes and returns it recorded.
TEST_F(HostPrint, TheKeysARefusalLeavesPrintOnTheFormTheWholeSelectionChose)
{
    // The pages of the folder's reports, each time of day masked.
    const auto pages = [&](const QString& folder) {
        QStringList all;
        for (const QString& name : QDir(folder).entryList({"*.txt"}, QDir::Files, QDir::Name)) {
            for (QString page : read(QDir(folder).filePath(name)).split("\f\n"))
                all << page.replace(QRegularExpression("\\b\\d\\d:\\d\\d(:\\d\\d)?\\b"), "hh:mm");
        }
        return all;
    };
    const struct {
        const char* exportName;
        const char* keys;  // the first is the one refused, of company 4 (the taquemo plant's form)
        const char* before;
        const char* refuse;  // the first key over its form's 20 item lines
    } cases[] = {
        // the user stands on 1004; 1006 and 1003 are of companies 7 and 2
        {"ex_impressao_nota_saida_orvelo", "1004,1006,1003", "",
         "INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, "
         "quantidade, peso_liquido, valor_unitario, valor_total, aliquota_icms, codigo_situacao_tributaria, "
         "codigo_unidade_medida) SELECT 900000 + g, 1004, 1, 1, 10, 10.00, 10.00, 12, '000', 'KG' FROM generate_series(1, 20) g"},
        // the highest company of 2150 and 2152 (of company 1) is 4
        {"ex_impressao_nota_avulsa_orvelo", "2150,2152", "",
         "INSERT INTO tavro_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, item, codigo_produto, "
         "descricao, codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total, icms, codigo_situacao_tributaria) "
         "SELECT 900000 + g, 2150, 10 + g, 1010, 'PICANHA', 'KG', 1, 1, 1, 1, 12, '000' FROM generate_series(1, 20) g"},
        // the user stands on 2007; 2011's note made one of company 7
        {"ex_impressao_nota_devolucao_orvelo", "2007,2011",
         "UPDATE tavro_mat.nota_saida SET codigo_empresa = 7 WHERE sequencial_nota_saida = 2112",
         "INSERT INTO tavro_ven.devolucao_cliente_item (id_devolucao_cliente_item, id_devolucao_cliente_nota, "
         "sequencial_produto, quantidade, peso, valor_unitario) SELECT 900000 + g, 2108, 2201, 1, 1, 1 "
         "FROM generate_series(1, 20) g"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exportName);
        execute(c.before);
        const QStringList args = {"--param", "DEFAULT COMPANY=4", "print", c.exportName, "--select", c.keys};
        const QString whole = out(QString(c.exportName) + "-whole");
        const HostRun w = print(args, whole);
        ASSERT_EQ(w.status, 0) << w.err.toStdString();
        execute(c.refuse);
        const QString refused = out(QString(c.exportName) + "-refused");
        const HostRun r = print(args, refused);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains(QString("%1: the selected key %2 was refused: A nota possui mais itens que o permitido!\n")
                                       .arg(c.exportName, QString(c.keys).section(',', 0, 0))))
            << r.err.toStdString();
        EXPECT_EQ(r.err.count(QString(c.exportName) + ": "), 1) << r.err.toStdString();
        const QStringList printed = pages(whole);
        const QStringList left = pages(refused);
        EXPECT_EQ(left.size(), printed.size() - 1);
        for (const QString& page : left)
            EXPECT_TRUE(printed.contains(page)) << page.toStdString();
    }
}

// The printer answer of a run that asks once for its whole selection (the standalone and return
// runs) is the first call's for the calls again on the keys its first key's refusal left: no second
// prompt, so an answer meant for one is never taken, and a key the kept answer leaves unprinted (a
// preview closed) is named. A first call cancelled ends the run there. A run that asks for each
// report asks in the call again too.
TEST_F(HostPrint, TheFirstPrinterAnswerHoldsForTheCallsAgain)
{
    const struct {
        const char* exportName;
        const char* keys;  // the first is refused, over its form's 20 item lines
        const char* left;  // printed by the call again
        const char* refuse;
    } runs[] = {
        {"ex_impressao_nota_avulsa_orvelo", "2150,2152", "2152",
         "INSERT INTO tavro_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, item, codigo_produto, "
         "descricao, codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total, icms, codigo_situacao_tributaria) "
         "SELECT 900000 + g, 2150, 10 + g, 1010, 'PICANHA', 'KG', 1, 1, 1, 1, 12, '000' FROM generate_series(1, 20) g"},
        {"ex_impressao_nota_devolucao_orvelo", "2007,2011", "2011",
         "INSERT INTO tavro_ven.devolucao_cliente_item (id_devolucao_cliente_item, id_devolucao_cliente_nota, "
         "sequencial_produto, quantidade, peso, valor_unitario) SELECT 900000 + g, 2108, 2201, 1, 1, 1 "
         "FROM generate_series(1, 20) g"},
    };
    const struct {
        const char* answers;
        int status;
        QStringList named;  // after the refusal's line
        int printed;        // .prn files
        int reports;        // .txt files
    } cases[] = {
        {"Imprimir => OK\nImprimir => Cancel\n", 1, {}, 1, 1},
        {"Imprimir => Preview\nVisualização => Imprimir\nImprimir => Cancel\n", 1, {}, 1, 1},
        {"Imprimir => Preview\nVisualização => Fechar\nImprimir => OK\n",
         1,
         {"the selected key(s) %1 were not printed", "cancelled: a preview was closed without printing"},
         0,
         1},
        {"Imprimir => Cancel\nImprimir => OK\n", 2, {"cancelled at the printer setup"}, 0, 0},
    };
    int folder = 0;
    for (const auto& run : runs) {
        execute(run.refuse);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << run.exportName << ": " << c.answers);
            const QString answersFile = dir.filePath("held-answers.txt");
            QFile f(answersFile);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.answers);
            f.close();
            const QString folderPath = out(QString("held-%1").arg(++folder));
            const HostRun r = host({"--db", fresh.connInfo(), "--answers", answersFile, "--out", folderPath, "--param",
                                    "DEFAULT COMPANY=4", "print", run.exportName, "--select", run.keys});
            EXPECT_EQ(r.status, c.status) << r.err.toStdString();
            QStringList lines;
            if (c.status == 1)
                lines << QString("the selected key %1 was refused: A nota possui mais itens que o permitido!")
                             .arg(QString(run.keys).section(',', 0, 0));
            for (const QString& line : c.named)
                lines << QString(line).arg(run.left);
            for (const QString& line : lines)
                EXPECT_TRUE(r.err.contains(QString("%1: %2\n").arg(run.exportName, line))) << r.err.toStdString();
            EXPECT_EQ(r.err.count(QString(run.exportName) + ": "), lines.size()) << r.err.toStdString();
            EXPECT_EQ(QDir(folderPath).entryList({"*.prn"}, QDir::Files).size(), c.printed);
            EXPECT_EQ(QDir(folderPath).entryList({"*.txt"}, QDir::Files).size(), c.reports);
        }
    }
    // A setup shown for each report (brusqal's, a note each) asks in the call again too; cancelled
    // there, after the first key's refusal printed nothing, it names the keys it left.
    execute(
        "INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, "
        "quantidade, peso_liquido, valor_unitario, valor_total, aliquota_icms, codigo_situacao_tributaria, "
        "codigo_unidade_medida) SELECT 900000 + g, 1002, 1, 1, 10, 10.00, 10.00, 12, '000', 'KG' "
        "FROM generate_series(1, 20) g");
    const QString answersFile = dir.filePath("each-answers.txt");
    QFile f(answersFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("Imprimir => OK\nImprimir => Cancel\n");
    f.close();
    const HostRun r = host({"--db", fresh.connInfo(), "--answers", answersFile, "--out", out("each"), "print",
                            "ex_ImpressaoNotaSaidaBrusqal", "--select", "1002,1004"});
    EXPECT_EQ(r.status, 1) << r.err.toStdString();
    EXPECT_TRUE(
        r.err.endsWith("ex_ImpressaoNotaSaidaBrusqal: the selected key 1002 was refused: A nota possui mais itens que o "
                       "permitido!\nex_ImpressaoNotaSaidaBrusqal: the selected key(s) 1004 were not printed\n"
                       "ex_ImpressaoNotaSaidaBrusqal: cancelled at the printer setup\n"))
        << r.err.toStdString();
    EXPECT_TRUE(QDir(out("each")).entryList({"*.prn"}, QDir::Files).isEmpty());
}

// A preview closed without printing is the clerk's choice, as a cancel at the printer setup, in
// every family: alone it ends the run with 2 and names no key, nothing recorded; after a printed
// report the keys it held are named.
TEST_F(HostPrint, APreviewClosedWithoutPrintingIsTheClerksCancelInEveryFamily)
{
    const char* closed = "Imprimir => Preview\nVisualização => Fechar\n";
    const struct {
        QStringList args;
        const char* answers;
        int status;
        const char* named;  // besides the cancel, nullptr: none
        int printed;
    } cases[] = {
        {{"print", "ex_imprime_boletos_nota_saida_bradesco", "--select", "1111", "--number", "1000"}, closed, 2, nullptr, 0},
        {{"print", "ex_ImpressaoNotaSaidaBrusqal", "--select", "1001"}, closed, 2, nullptr, 0},
        {{"--param", "DEFAULT COMPANY=4", "print", "ex_impressao_nota_avulsa_orvelo_taquemo", "--select", "2150"},
         closed,
         2,
         nullptr,
         0},
        {{"print", "ex_impressao_nota_avulsa_pelvo", "--select", "2001"}, closed, 2, nullptr, 0},
        {{"print", "ex_ImpressaoNotaAvulsaBrusqal", "--select", "2001"}, closed, 2, nullptr, 0},
        {{"print", "ex_impressao_nota_devolucao_bolsaro", "--select", "2001"}, closed, 2, nullptr, 0},
        // a report a note: the first printed, the second's preview closed
        {{"print", "ex_ImpressaoNotaSaidaBrusqal", "--select", "1002,1003"},
         "Imprimir => OK\nImprimir => Preview\nVisualização => Fechar\n",
         1,
         "the selected key(s) 1003 were not printed",
         1},
    };
    int folder = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const QString answersFile = dir.filePath("closed-answers.txt");
        QFile f(answersFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.answers);
        f.close();
        const QString before = printState();
        const QString exportName = c.args[c.args.indexOf("print") + 1];
        const QString folderPath = out(QString("closed-%1").arg(++folder));
        const HostRun r = host(QStringList{"--db", fresh.connInfo(), "--answers", answersFile, "--out", folderPath} + c.args);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        EXPECT_TRUE(r.err.endsWith(exportName + ": cancelled: a preview was closed without printing\n")) << r.err.toStdString();
        if (c.named) {
            EXPECT_TRUE(r.err.contains(QString("%1: %2\n").arg(exportName, c.named))) << r.err.toStdString();
        }
        EXPECT_EQ(r.err.count(exportName + ": "), c.named ? 2 : 1) << r.err.toStdString();
        EXPECT_EQ(QDir(folderPath).entryList({"*.prn"}, QDir::Files).size(), c.printed);
        EXPECT_FALSE(QDir(folderPath).entryList({"*.txt"}, QDir::Files).isEmpty()) << "the preview's pages";
        if (!c.printed) {
            EXPECT_EQ(printState(), before) << "nothing recorded";
        }
    }
}

// Every selected key not printed is named, whatever ended the run: a listed key the export's own
// statement leaves out (gavesto's and pradelo's notes of no load item, pradelo's duplicate of a note
// without titles, grafelo's note whose customer is gone) as a key without a document; the keys a
// failure leaves, in the first call too, as not printed.
TEST_F(HostPrint, EveryKeyNotPrintedIsNamedWhateverEndedTheRun)
{
    const char* noCustomer =
        "Imprimir => OK\nA nota avulsa 2003 não será impressa: o cliente 999999 não está cadastrado. => OK\n";
    const struct {
        QStringList args;
        const char* before;   // the case's rows
        const char* answers;  // nullptr: the fixture's
        const char* cause;    // on stderr before the names (nullptr: none)
        const char* named;    // the run's last line on stderr, its only one of the export's
        int reports;
    } cases[] = {
        {{"--param", "DEFAULT COMPANY=68", "print", "ex_impressao_nota_saida_gavesto", "--select", "72021,72022"},
         "DELETE FROM tavro_ven.item_romaneio WHERE sequencial_nota_saida = 72022",
         nullptr,
         nullptr,
         "no document for the selected key(s) 72022",
         1},
        {{"--param", "DEFAULT COMPANY=69", "print", "ex_impressao_nota_saida_pradelo", "--select", "72031,72032"},
         "DELETE FROM tavro_ven.item_romaneio WHERE sequencial_nota_saida = 72031",
         nullptr,
         nullptr,
         "no document for the selected key(s) 72031",
         1},
        {{"print", "ex_impressao_duplicata_pradelo", "--select", "1001,1106"},
         "",
         nullptr,
         nullptr,
         "no document for the selected key(s) 1001",
         2},
        {{"--param", "DEFAULT COMPANY=13", "print", "ex_impressao_nota_avulsa_grafelo", "--select", "2003,2007"},
         "UPDATE tavro_mat.nota_saida SET codigo_cliente = 999999 WHERE sequencial_nota_saida = 2003",
         nullptr,
         nullptr,
         "no document for the selected key(s) 2003",
         1},
        // the standalone run's statement (2003's customer gone since the case before), whose warning names it too
        {{"print", "ex_ImpressaoNotaAvulsaBrusqal", "--select", "2001,2003"},
         "",
         noCustomer,
         nullptr,
         "no document for the selected key(s) 2003",
         1},
        // 1001 takes the user's number; 1002's would not fit the form
        {{"print", "ex_ImpressaoNotaSaidaBrusqal", "--select", "1001,1002,1003", "--number", "999999"},
         "",
         nullptr,
         "O número de nota 1000000 não cabe no campo do formulário",
         "the selected key(s) 1002, 1003 were not printed",
         1},
        // the user's number belongs to 1001
        {{"print", "ex_ImpressaoNotaSaidaBrusqal", "--select", "1002", "--number", "999999"},
         "",
         nullptr,
         "O número de nota 999999 já pertence a outra nota da empresa 1",
         "the selected key(s) 1002 were not printed",
         0},
        // notes without a number yet: varmok's last, and taquemo's, whose one report holds both
        {{"--param", "DEFAULT COMPANY=17", "print", "ex_impressao_nota_saida_varmok", "--select", "1201,1202,1204"},
         "UPDATE tavro_mat.nota_saida SET nota_saida = NULL WHERE sequencial_nota_saida = 1201",
         nullptr,
         "A nota 1201 ainda não tem número",
         "the selected key(s) 1201 were not printed",
         2},
        {{"--param", "DEFAULT COMPANY=4", "print", "ex_impressao_nota_avulsa_orvelo_taquemo", "--select", "2002,2150"},
         "UPDATE tavro_mat.nota_saida SET nota_saida = NULL WHERE sequencial_nota_saida = 2002",
         nullptr,
         "A nota 2002 não tem número",
         "the selected key(s) 2002, 2150 were not printed",
         0},
        // crestais's service note prints its own number: one without it prints nothing
        {{"--param", "DEFAULT COMPANY=10", "print", "ex_impressao_nota_saida_avulsa_servico_Crestais", "--select", "1019,1020"},
         "UPDATE tavro_mat.nota_saida SET nota_saida = NULL WHERE sequencial_nota_saida = 1020",
         nullptr,
         "A nota 1020 não tem número",
         "the selected key(s) 1019, 1020 were not printed",
         0},
    };
    int folder = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        execute(c.before);
        QString answersFile = answers();
        if (c.answers) {
            answersFile = dir.filePath("case-answers.txt");
            QFile f(answersFile);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.answers);
        }
        const QString exportName = c.args[c.args.indexOf("print") + 1];
        const QString folderPath = out(QString::number(++folder));
        const HostRun r = host(QStringList{"--db", fresh.connInfo(), "--answers", answersFile, "--out", folderPath} + c.args);
        EXPECT_EQ(r.status, 1) << r.err.toStdString();
        if (c.cause) {
            EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.cause))) << r.err.toStdString();
        }
        EXPECT_TRUE(r.err.endsWith(QString("%1: %2\n").arg(exportName, c.named))) << r.err.toStdString();
        EXPECT_EQ(r.err.count(exportName + ": "), 1) << r.err.toStdString();
        EXPECT_EQ(QDir(folderPath).entryList({"*.prn"}, QDir::Files).size(), c.reports);
        EXPECT_EQ(r.out.contains(QString("%1: %2 report(s) written").arg(exportName).arg(c.reports)), c.reports > 0)
            << r.out.toStdString();
    }
}

// A clerk's login (a member of the application role without inheritance) prints as the owner does:
// the host enables the role with the password of the setting; a wrong or missing password is
// refused with the server's message before anything is read or written. The login's password may
// come from libpq's password file instead of the connection string.
TEST_F(HostPrint, AStaffLoginPrintsNumbersAndMarksAsTheOwnerDoes)
{
    QSqlDatabase db = fresh.open("owner");
    const QString clerk = "balcao_" + fresh.name();
    QSqlQuery(db).exec("INSERT INTO tavro.senha_role VALUES ('tavro_user', crypt('Papel-9', gen_salt('bf')))");
    ASSERT_TRUE(QSqlQuery(db).exec(QString("CREATE ROLE %1 LOGIN NOINHERIT PASSWORD 'Entra-7' IN ROLE tavro_user").arg(clerk)));
    QMap<QString, QString> parts = tavro::db::parseConnInfo(fresh.connInfo());
    parts["user"] = clerk;
    parts["password"] = "Entra-7";
    const QString connInfo = tavro::db::buildConnInfo(parts);
    const auto state = [&] {
        QSqlQuery q(db);
        EXPECT_TRUE(
            q.exec("SELECT situacao || ':' || COALESCE(nota_saida::text, '-') || ':' || "
                   "(SELECT sequencia_nota FROM tavro_mat.nota_saida_sequencia WHERE codigo_empresa = 1) "
                   "FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = 1001"));
        return q.next() ? q.value(0).toString() : QString();
    };
    const auto printAs = [&](const QString& password, const QString& keys, const QString& folder) {
        QProcessEnvironment env = childEnvironment();
        if (password.isEmpty())
            env.remove("TAVRO_ROLE_PASSWORD");
        else
            env.insert("TAVRO_ROLE_PASSWORD", password);
        return host({"--db", connInfo, "--answers", answers(), "--out", out(folder), "print", "ex_ImpressaoNotaSaidaBrusqal",
                     "--select", keys},
                    env);
    };
    const QString before = state();
    ASSERT_EQ(before, "G:-:4120");

    const struct {
        const char* password;
        const char* message;
        const char* hint;  // where the password came from
    } refused[] = {
        {"", "ORA-01979", "(the role's password is not set: TAVRO_ROLE_PASSWORD, or [role] password of tavro.ini)"},
        {"   ", "ORA-01979", "(the role's password is not set: TAVRO_ROLE_PASSWORD, or [role] password of tavro.ini)"},
        {"Errada-3", "ORA-01979: missing or invalid password for role TAVRO_USER",
         "(the role's password given by TAVRO_ROLE_PASSWORD)"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.password);
        const HostRun r = printAs(c.password, "1001", "refused");
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains("Enabling the application role TAVRO_USER for the login " + clerk)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_TRUE(r.err.trimmed().endsWith(c.hint)) << r.err.toStdString();
        if (!QString(c.password).trimmed().isEmpty()) {
            EXPECT_FALSE(r.err.contains(c.password)) << r.err.toStdString();
        }
        EXPECT_EQ(state(), before);
    }
    EXPECT_FALSE(QFile::exists(out("refused")));

    HostRun r = printAs("Papel-9", "1001", "staff");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("ex_ImpressaoNotaSaidaBrusqal: 1 report(s) written")) << r.out.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(out("staff")).filePath("ex_ImpressaoNotaSaidaBrusqal-1.prn")));
    EXPECT_FALSE(QFile::exists(QDir(out("staff")).filePath("ex_ImpressaoNotaSaidaBrusqal-2.txt")));
    EXPECT_TRUE(read(QDir(out("staff")).filePath("ex_ImpressaoNotaSaidaBrusqal-1.txt")).contains("004121"));
    EXPECT_EQ(state(), "I:4121:4121") << "numbered, the company's last number stored and the note marked printed";

    r = printAs("Papel-9", "99999", "staff");
    EXPECT_EQ(r.status, 1) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains("no document for the selected key(s) 99999")) << r.err.toStdString();
    EXPECT_EQ(state(), "I:4121:4121");

    // The login's password from libpq's password file, none on the command line.
    parts.remove("password");
    QTemporaryDir home;
    QProcessEnvironment env = clerkWorkstation(home.path(), QString("*:*:*:%1:Entra-7").arg(clerk));
    r = host({"--db", tavro::db::buildConnInfo(parts), "session"}, env);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    env.remove("PGPASSFILE");
    r = host({"--db", tavro::db::buildConnInfo(parts), "session"}, env);
    EXPECT_EQ(r.status, 1) << "no password: " << r.out.toStdString();
    QSqlQuery(db).exec("DROP ROLE IF EXISTS " + clerk);
}

// The stored hash of the application role's password; empty when none is stored.
QString roleHash(QSqlDatabase db)
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec("SELECT senha_hash FROM tavro.senha_role WHERE role_name = 'tavro_user'"));
    return q.next() ? q.value(0).toString() : QString();
}

// db init is where the application role's password is set: the stored hash is written for a new
// password only, a run with another one says that it changed and what that does to the clerks, and a
// run without one keeps the stored one.
TEST(HostProgram, DbInitWritesTheRolesPasswordOnlyWhenItIsAnotherOne)
{
    tavro::test::FreshDatabase fresh;
    QSqlDatabase db = fresh.open("hash");
    const auto hash = [&] { return roleHash(db); };
    const auto proves = [&](const QString& password) {
        QSqlQuery q(db);
        q.prepare("SELECT crypt(:senha, senha_hash) = senha_hash FROM tavro.senha_role WHERE role_name = 'tavro_user'");
        q.bindValue(":senha", password);
        EXPECT_TRUE(q.exec());
        return q.next() && q.value(0).toBool();
    };
    const QString set = "the application role's password is set";
    const QString changed =
        "the application role's password changed: the clerks' workstations need the new one (TAVRO_ROLE_PASSWORD, or "
        "[role] password of tavro.ini); a connection enabling the role with the old one is refused (ORA-01979), one that "
        "enabled it before keeps it until it ends";
    const struct {
        const char* password;  // nullptr: unset
        const QString* line;   // the line on the role's password, nullptr: none
        bool written;
    } runs[] = {
        {nullptr, nullptr, false},   {"Papel,9;\\x ", &set, true}, {"Papel,9;\\x ", nullptr, false}, {"Outra-8", &changed, true},
        {"Outra-8", nullptr, false}, {nullptr, nullptr, false},    {"Papel,9;\\x ", &changed, true},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.password ? run.password : "(unset)");
        QProcessEnvironment env = childEnvironment();
        if (run.password)
            env.insert("TAVRO_ROLE_PASSWORD", run.password);
        else
            env.remove("TAVRO_ROLE_PASSWORD");
        const QString before = hash();
        const HostRun r = host({"--db", fresh.connInfo(), "db", "init"}, env);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.takeFirst().startsWith("suite schema installed in ")) << r.out.toStdString();
        EXPECT_EQ(lines, run.line ? QStringList{*run.line} : QStringList{}) << r.out.toStdString();
        EXPECT_EQ(hash() != before, run.written);
        if (run.password) {
            EXPECT_TRUE(proves(run.password));
            EXPECT_FALSE(r.out.contains(run.password) || r.err.contains(run.password));
        }
    }
    EXPECT_FALSE(proves("Outra-8"));
}

// db init counts every byte of the role password: one longer than the 72 bytes its hash reads is
// refused naming the limit, the stored hash kept, so that no two passwords of the same first 72 bytes
// are one.
TEST(HostProgram, DbInitRefusesARolePasswordLongerThanItsHashReads)
{
    tavro::test::FreshDatabase fresh;
    QSqlDatabase db = fresh.open("hash");
    const auto hash = [&] { return roleHash(db); };
    const auto refused = [](int bytes) {
        return QStringLiteral(
                   "Senha do papel da aplicação recusada (TAVRO_ROLE_PASSWORD): tem %1 bytes em UTF-8, mais que "
                   "os 72 que o hash da senha lê; escolha uma de até 72 bytes.\n")
            .arg(bytes);
    };
    const QByteArray a72(72, 'a');
    const QByteArray c37 = QByteArray("\xc3\xa7").repeated(37);
    const struct {
        QByteArray password;
        int status;
        QString err;
        bool written;
    } runs[] = {
        {QByteArray(100, 'a'), 1, refused(100), false},
        {a72 + QByteArray(28, 'b'), 1, refused(100), false},
        {a72, 0, "", true},
        {a72 + "b", 1, refused(73), false},
        {c37, 1, refused(74), false},
        {c37.left(72), 0, "", true},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.password.toStdString());
        QProcessEnvironment env = childEnvironment();
        env.insert("TAVRO_ROLE_PASSWORD", QString::fromUtf8(run.password));
        const QString before = hash();
        const HostRun r = host({"--db", fresh.connInfo(), "db", "init"}, env);
        EXPECT_EQ(r.status, run.status);
        // Roles are the cluster's: the install's warning may name the logins another test made
        // beside this one.
        QStringList err = r.err.split('\n');
        err.removeIf([](const QString& l) { return l.contains("logins that hold the rights of tavro_user"); });
        EXPECT_EQ(err.join('\n'), run.err);
        EXPECT_EQ(hash() != before, run.written);
        if (run.status != 0) {
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        }
    }
}

// The server that `server start` starts gets an environment without the secrets of the one it was
// started from: the role's and the demo user's passwords, the postal-code service's credential, a
// connection string and libpq's password.
TEST(HostProgram, TheServerStartsWithoutTheSecretsOfTheEnvironment)
{
    QTemporaryDir dir("/tmp/tavro-env-XXXXXX");
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFileDevice::ExeOther | QFileDevice::ReadOther);
    const QString data = dir.path() + "/data";
    const QMap<QString, QString> secrets = {
        {"TAVRO_ROLE_PASSWORD", "Papel-Secreto-1"}, {"TAVRO_DEMO_PASSWORD", "Demo-Secreto-2"},
        {"TAVRO_CEP_HASH", "Credencial-Secreta-3"}, {"TAVRO_DB", "host=/tmp dbname=tavro user=maria password=Conexao-Secreta-4"},
        {"PGPASSWORD", "Login-Secreto-5"},
    };
    QProcessEnvironment env = childEnvironment();
    for (auto it = secrets.begin(); it != secrets.end(); ++it)
        env.insert(it.key(), it.value());
    env.insert("TAVRO_AMBIENTE_DE_PROVA", "herdado");
    const HostRun started = host({"server", "start", data, "--disposable"}, env);
    ASSERT_EQ(started.status, 0) << started.err.toStdString();
    struct Stop {
        QString data;
        ~Stop() { host({"server", "stop", data}); }
    } stop{data};

    QFile lock(data + "/postmaster.pid");
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    const QByteArray pid = lock.readLine().trimmed();
    QFile environment("/proc/" + QString::fromLatin1(pid) + "/environ");
    ASSERT_TRUE(environment.open(QIODevice::ReadOnly)) << pid.toStdString();
    const QList<QByteArray> variables = environment.readAll().split('\0');
    EXPECT_TRUE(variables.contains("TAVRO_AMBIENTE_DE_PROVA=herdado")) << "the environment as the server holds it";
    for (const QByteArray& v : variables) {
        for (auto it = secrets.begin(); it != secrets.end(); ++it) {
            EXPECT_FALSE(v.startsWith(it.key().toLatin1() + '=')) << v.toStdString();
            EXPECT_FALSE(v.contains(it.value().toLatin1())) << v.toStdString();
        }
    }
}

// `server stop` names a folder where no server runs (exit 1). A server's folder that is no cluster
// but holds one as `data` (the work folder's out/db) names that cluster, for `server stop` and
// `server start` alike.
TEST(HostProgram, ServerStopNamesAFolderWithoutARunningServer)
{
    QTemporaryDir dir("/tmp/tavro-stop-XXXXXX");
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFileDevice::ExeOther | QFileDevice::ReadOther);
    const QString empty = dir.path() + "/empty";
    ASSERT_TRUE(QDir().mkpath(empty));
    const QString folder = dir.path() + "/db";
    const QString data = folder + "/data";
    const auto running = [&] { return tavro::db::LocalServer(data).running(); };
    const HostRun started = host({"server", "start", data, "--disposable"});
    ASSERT_EQ(started.status, 0) << started.err.toStdString();
    struct Stop {
        QString data;
        ~Stop() { host({"server", "stop", data}); }
    } stop{data};
    ASSERT_TRUE(running());

    const QString ofFolder = folder + " (its cluster " + folder + "/data)";
    const struct {
        QStringList args;
        int status;
        QString line;  // on stdout for 0, on stderr for 1
        bool runningAfter;
    } steps[] = {
        {{"server", "stop", empty}, 1, "No server is running in " + empty, true},
        {{"server", "stop", dir.path() + "/none"}, 1, "No server is running in " + dir.path() + "/none", true},
        {{"server", "stop", folder}, 0, "server stopped: " + ofFolder, false},
        {{"server", "stop", folder}, 1, "No server is running in " + ofFolder, false},
        {{"server", "stop", data}, 1, "No server is running in " + data, false},
        {{"server", "start", folder, "--disposable"}, 0, folder + "/sock", true},
        {{"server", "stop", data}, 0, "server stopped: " + data, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.args.join(' ').toStdString());
        const HostRun r = host(step.args);
        EXPECT_EQ(r.status, step.status) << r.err.toStdString();
        EXPECT_EQ((step.status == 0 ? r.out : r.err).trimmed().toStdString(), step.line.toStdString());
        EXPECT_EQ(running(), step.runningAfter);
    }
    EXPECT_FALSE(QFile::exists(folder + "/PG_VERSION")) << "the server's folder made no cluster of its own";
    EXPECT_FALSE(QFile::exists(empty + "/PG_VERSION"));
}

// A statement the server refuses to prepare (a lock it waited for past lock_timeout, as beside a
// `db init`; an object it names gone) ends the run with what the host was doing and the server's own
// message, never the text of a statement run unprepared.
TEST(HostProgram, AStatementTheServerRefusesToPrepareIsNamedWithTheServersMessage)
{
    const struct {
        const char* name;
        QStringList change;  // run on a connection of the test that stays open through the run
        QStringList args;
        const char* what;  // nullptr: whichever step meets it first
        const char* message;
    } cases[] = {
        {"the hand-over rows behind a lock",
         {"BEGIN", "LOCK TABLE tavro.tavro_session IN ACCESS EXCLUSIVE MODE"},
         {"session"},
         "Writing the hand-over rows: ",
         "canceling statement due to lock timeout"},
        {"the company's routine gone",
         {"ALTER FUNCTION pkg_tavro.set_empresa(numeric) RENAME TO set_empresa_antiga"},
         {"print", "ex_ImpressaoNotaSaidaBrusqal", "--select", "1001"},
         "Setting the session's company: ",
         "pkg_tavro.set_empresa"},
        {"the selection's column gone",
         {"ALTER VIEW tavro.clausula_in RENAME COLUMN chave TO chave_antiga"},
         {"print", "ex_ImpressaoNotaSaidaBrusqal", "--select", "1001"},
         nullptr,
         "\"chave\" does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tavro::test::FreshDatabase fresh;
        QSqlDatabase db = fresh.open("change");
        for (const QString& sql : c.change)
            ASSERT_TRUE(QSqlQuery(db).exec(sql)) << sql.toStdString();
        QProcessEnvironment env = childEnvironment();
        env.insert("PGOPTIONS", "-c lock_timeout=200");
        const HostRun r = host(QStringList{"--db", fresh.connInfo()} + c.args, env);
        if (c.change.first() == "BEGIN")
            QSqlQuery(db).exec("ROLLBACK");
        EXPECT_EQ(r.status, 1) << r.out.toStdString();
        if (c.what) {
            EXPECT_TRUE(r.err.contains(c.what)) << r.err.toStdString();
        }
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("syntax error")) << r.err.toStdString();
    }
}

// --db's notice of a password given, or that may be, as its whole line.
QString passwordNotice(tavro::db::PasswordInConnInfo password)
{
    return QString(password == tavro::db::PasswordInConnInfo::Given ? "--db holds" : "--db may hold") +
           " a password, which every local user sees on a command line: a login's password belongs in libpq's password "
           "file (~/.pgpass, or the file PGPASSFILE names) or in PGPASSWORD\n";
}

// A password in --db is taken, with a notice on stderr that it belongs in the password file or
// PGPASSWORD; the notice never shows it. TAVRO_DB is on no command line: no notice.
TEST(HostProgram, APasswordInTheConnectionStringIsTakenWithANotice)
{
    const QString secret = "Na-Linha-8";
    const QString notice = passwordNotice(tavro::db::PasswordInConnInfo::Given).trimmed();
    {
        // Both forms of a connection string run to their end.
        tavro::test::FreshDatabase fresh;
        QMap<QString, QString> parts = tavro::db::parseConnInfo(fresh.connInfo());
        parts["password"] = secret;
        const QString uri = QString("postgresql://%1:%2@/%3?host=%4&port=%5")
                                .arg(parts["user"], secret, parts["dbname"],
                                     QString::fromLatin1(QUrl::toPercentEncoding(parts["host"])), parts.value("port", "5432"));
        for (const QString& db : {tavro::db::buildConnInfo(parts), uri}) {
            SCOPED_TRACE(db.toStdString());
            const HostRun r = host({"--db", db, "session"});
            EXPECT_EQ(r.status, 0) << r.err.toStdString();
            EXPECT_TRUE(r.out.contains("LibExit returned")) << "the run went on: " << r.out.toStdString();
            EXPECT_EQ(r.err.trimmed().toStdString(), notice.toStdString());
            EXPECT_FALSE(r.out.contains(secret));
        }
    }
    {
        // A connection that fails is named without its password.
        const HostRun r = host({"--db", "postgresql://maria:" + secret + "@/tavro?host=/nenhum&connect_timeout=2", "session"});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains("Cannot connect to the database (")) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(secret)) << r.err.toStdString();
    }
    const struct {
        QString db;           // --db
        QString environment;  // TAVRO_DB
        bool notice;
    } cases[] = {
        {"host=/tmp dbname=tavro user=maria password=" + secret, "", true},
        {"postgresql://maria:" + secret + "@/tavro?host=/tmp", "", true},
        {"host=/tmp dbname=tavro user=maria", "", false},
        {"", "host=/tmp dbname=tavro user=maria password=" + secret, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.db + c.environment).toStdString());
        QProcessEnvironment env = childEnvironment();
        if (!c.environment.isEmpty())
            env.insert("TAVRO_DB", c.environment);
        const QStringList db = c.db.isEmpty() ? QStringList{} : QStringList{"--db", c.db};
        const HostRun r = host(db + QStringList{"frobnicate"}, env);  // refused after the notice, before connecting
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains("unknown command frobnicate")) << r.err.toStdString();
        EXPECT_EQ(r.err.contains(notice), c.notice) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(secret) || r.out.contains(secret)) << r.err.toStdString();
    }
}

// A connection string that cannot be connected ends the run, from --db as from TAVRO_DB, naming it
// by its keys that are libpq's keywords with the reason; no value of it, a password's piece least
// of all, is on stdout or stderr.
TEST(HostProgram, ARefusedConnectionStringIsNamedByItsKeysAlone)
{
    const struct {
        QString db;
        const char* message;
    } cases[] = {
        {"host='/run/sock dbname=tavro user=clerk password=Sigilo/Oculto",
         "Cannot connect to the database (keys host): libpq refuses the connection string: unterminated quoted string"},
        {"host=/run/sock dbname=tavro user=clerk passwd=Sigilo/Oculto",
         "Cannot connect to the database (keys host, dbname, user): libpq refuses the connection string: invalid "
         "connection option \"...\""},
        {"host=/run/sock PASSWORD='Sigilo Oculto'",
         "(keys host): libpq refuses the connection string: invalid connection option"},
        {"postgresql://clerk:Sigilo/Oculto@/tavro?host=/run/sock",
         "an '@' of the URI that libpq does not read as the end of its user part follows a ':'"},
        {"host=/run/sock dbname=tavro application_name='Sigilo;dbname=Oculto'", "the value of application_name holds a ';'"},
    };
    for (const auto& c : cases) {
        for (const QStringList& command : {QStringList{"session"}, QStringList{"db", "init"}}) {
            for (const bool environment : {false, true}) {
                SCOPED_TRACE((c.db + ' ' + command.join(' ') + (environment ? " TAVRO_DB" : " --db")).toStdString());
                QProcessEnvironment env = childEnvironment();
                if (environment)
                    env.insert("TAVRO_DB", c.db);
                const HostRun r = host((environment ? QStringList{} : QStringList{"--db", c.db}) + command, env);
                EXPECT_EQ(r.status, 1);
                EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
                for (const QString& output : {r.out, r.err}) {
                    EXPECT_FALSE(output.contains("Sigilo")) << output.toStdString();
                    EXPECT_FALSE(output.contains("Oculto")) << output.toStdString();
                }
            }
        }
    }
}

// However libpq reads a connection string holding a password, from --db or TAVRO_DB, no piece of
// the password is on stdout or stderr; the one on the command line is noticed.
TEST(HostProgram, NoPieceOfAConnectionStringsPasswordIsShown)
{
    for (const auto& c : tavro::test::stringsWithASecret()) {
        for (const bool environment : {false, true}) {
            SCOPED_TRACE((c.text + (environment ? " TAVRO_DB" : " --db")).toStdString());
            QProcessEnvironment env = childEnvironment();
            if (environment)
                env.insert("TAVRO_DB", c.text);
            const HostRun r = host((environment ? QStringList{} : QStringList{"--db", c.text}) + QStringList{"session"}, env);
            EXPECT_EQ(r.status, 1);
            EXPECT_TRUE(r.err.contains(c.message.isEmpty() ? "Cannot connect to the database (" : c.message))
                << r.err.toStdString();
            if (environment) {
                EXPECT_FALSE(r.err.contains("which every local user sees")) << r.err.toStdString();
            } else {
                EXPECT_TRUE(r.err.startsWith(passwordNotice(c.password))) << r.err.toStdString();
            }
            for (const QString& output : {r.out, r.err})
                EXPECT_EQ(tavro::test::aPieceIn(output, c.secret).toStdString(), "") << output.toStdString();
        }
    }
}

// --db's notice says a password is there where the string gives one (also one that a later blank
// one overrides: it is on the command line all the same), and that one may be where libpq would read
// it as something else.
TEST(HostProgram, TheNoticeSaysWhatTheStringHolds)
{
    using enum tavro::db::PasswordInConnInfo;
    const struct {
        const char* db;
        tavro::db::PasswordInConnInfo password;
    } cases[] = {
        {"postgresql://maria:Segredo9@/tavro?host=/nenhum", Given},
        {"host=/nenhum password=Segredo9", Given},
        {"host=/nenhum password=Segredo9 password=", Given},
        {"postgresql://maria:Segredo9@/tavro?host=/nenhum&password=", Given},
        {"postgresql://h:5432/tav@ro", Possible},
        {"postgresql://maria:Seg/redo9@/tavro", Possible},
        {"postgresql://maria:Segredo9/tavro?host=/nenhum", Possible},
        {"postgresql:///tav@ro?host=/nenhum", None},
        {"host=/nenhum user=maria", None},
        {"host=/nenhum user=maria password=", None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.db);
        const HostRun r = host({"--db", c.db, "session"});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains("Cannot connect to the database (")) << r.err.toStdString();
        if (c.password == None) {
            EXPECT_FALSE(r.err.contains("a password")) << r.err.toStdString();
        } else {
            EXPECT_TRUE(r.err.startsWith(passwordNotice(c.password))) << r.err.toStdString();
        }
    }
}

// tavro-host with arguments and a TAVRO_DB of any bytes (none: null), which QProcess, taking text,
// cannot pass: its child runs the program itself.
HostRun hostWithBytes(QList<QByteArray> args, const QByteArray& tavroDb)
{
    QList<QByteArray> environment;
    const QProcessEnvironment child = childEnvironment();
    for (const QString& key : child.keys())
        environment << (key + '=' + child.value(key)).toUtf8();
    if (!tavroDb.isNull())
        environment << "TAVRO_DB=" + tavroDb;
    QByteArray program = TAVRO_HOST_PATH;
    std::vector<char*> argv = {program.data()};
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (QByteArray& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    return host({}, child, [&] {
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    });
}

// A connection string from --db or TAVRO_DB that is not UTF-8 is refused by where it came from; the
// values a message shows of one have their control characters escaped.
TEST(HostProgram, AConnectionStringIsNamedWithoutItsRawBytes)
{
    const struct {
        QByteArray db;        // --db; null: none
        QByteArray tavroDb;   // null: none
        const char* message;  // on stderr
    } cases[] = {
        {"host=/nenhum password=Senh\xe7"
         "a9",
         {},
         "Cannot connect to the database (--db): its connection string is not UTF-8 text\n"},
        {{},
         "host=/nenhum password=Senh\xe7"
         "a9",
         "Cannot connect to the database (TAVRO_DB): its connection string is not UTF-8 text\n"},
        {{},
         "host=/nenhum user=Senh\xc3",
         "Cannot connect to the database (TAVRO_DB): its connection string is not UTF-8 text\n"},
        {"host=/nenhum user='ma\x1b[31mria\r'", {}, "Cannot connect to the database (host=/nenhum user='ma\\x1B[31mria\\x0D'): "},
        {{},
         "host='/nenhum\xe2\x80\xae' dbname='ta\nvro'",
         "(dbname='ta\\x0Avro' host=/nenhum\\u202E): connection to server on socket \"/nenhum\\u202E/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.db.isNull() ? c.tavroDb : c.db).toStdString());
        const HostRun r =
            hostWithBytes(c.db.isNull() ? QList<QByteArray>{"session"} : QList<QByteArray>{"--db", c.db, "session"}, c.tavroDb);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("Senh")) << r.err.toStdString();
        // A failed connection says libpq's reason, not the driver's own line after it.
        EXPECT_FALSE(r.err.contains("QPSQL")) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QRegularExpression("[\\x00-\\x08\\x0B-\\x1F\\x7F\\x{FFFD}\\x{202E}]")))
            << r.err.toStdString();
    }
}

// A host list with a port list reaches libpq as typed: the first host refuses, the second serves
// the run; a port that is no port number is not shown.
TEST(HostProgram, AHostListWithAPortListIsReadAsLibpqReadsIt)
{
    tavro::test::FreshDatabase fresh;
    QMap<QString, QString> parts = tavro::db::parseConnInfo(fresh.connInfo());
    if (!parts.value("host").startsWith('/'))
        GTEST_SKIP() << "the test server is not reached through a Unix socket";
    const QString socket = parts["host"];
    parts["host"] = socket + ',' + socket;
    parts["port"] = "1," + parts.value("port", "5432");
    HostRun r = host({"--db", tavro::db::buildConnInfo(parts), "session"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("LibExit returned")) << r.out.toStdString();
    parts["host"] = socket;
    parts["port"] = "postgresql";
    QProcessEnvironment env = childEnvironment();
    env.insert("TAVRO_DB", tavro::db::buildConnInfo(parts));
    r = host({"session"}, env);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("invalid integer value \"...\" for connection option \"port\"")) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("postgresql")) << r.err.toStdString();
}

// The README's lines of the password file for a clerk on a Unix socket: the host field is the socket
// folder (localhost matches only libpq's default one), and ':' and '\' in the password are escaped;
// a failure says that the password failed or was missing, and the file that gave it.
TEST(HostProgram, ThePasswordFileTakesTheSocketFolderAndEscapedCharacters)
{
    tavro::test::FreshDatabase fresh;
    QMap<QString, QString> parts = tavro::db::parseConnInfo(fresh.connInfo());
    if (!parts.value("host").startsWith('/'))
        GTEST_SKIP() << "the test server is not reached through a Unix socket";
    QSqlDatabase db = fresh.open("owner");
    const QString clerk = "balcao_" + fresh.name();
    ASSERT_TRUE(QSqlQuery(db).exec("INSERT INTO tavro.senha_role VALUES ('tavro_user', crypt('Papel-9', gen_salt('bf')))"));
    ASSERT_TRUE(QSqlQuery(db).exec(
        QString("CREATE ROLE %1 LOGIN NOINHERIT PASSWORD 'Dois:Pontos\\Barra' IN ROLE tavro_user").arg(clerk)));
    parts["user"] = clerk;
    parts.remove("password");
    const QString port = parts.value("port", "5432");
    QTemporaryDir home;
    const QString file = QDir(home.path()).filePath("pgpass");
    const struct {
        QString line;
        int status;
        QString said;  // why it failed, and which file gave the password
    } cases[] = {
        {parts.value("host") + ":" + port + ":*:" + clerk + ":Dois\\:Pontos\\\\Barra", 0, {}},
        {"localhost:" + port + ":*:" + clerk + ":Dois\\:Pontos\\\\Barra", 1, "failed: fe_sendauth: no password supplied\n"},
        {parts.value("host") + ":" + port + ":*:" + clerk + ":Dois:Pontos\\Barra", 1,
         "failed: FATAL:  password authentication failed for user \"" + clerk + "\"\npassword retrieved from file \"" + file +
             "\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const HostRun r = host({"--db", tavro::db::buildConnInfo(parts), "session"}, clerkWorkstation(home.path(), c.line));
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.said)) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("Pontos")) << r.err.toStdString();
    }
    QSqlQuery(db).exec("DROP ROLE IF EXISTS " + clerk);
}

TEST(HostProgram, ADatabaseWithoutTheSuiteIsNamed)
{
    tavro::test::FreshDatabase fresh;
    QSqlDatabase db = fresh.open("drop");
    QSqlQuery(db).exec("DROP SCHEMA tavro CASCADE");
    const HostRun r = host({"--db", fresh.connInfo(), "session"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("has no suite schema")) << r.err.toStdString();
}

}  // namespace

namespace {

TEST(HostProgram, PrintsACertificateWithTheTypedValuesAndRefusesAnUnknownField)
{
    tavro::test::FreshDatabase fresh;
    {
        QSqlDatabase db = fresh.open("demo");
        tavro::db::installDemo(db);
    }
    QTemporaryDir dir;
    const QString out = dir.filePath("out");
    HostRun r = host({"--db", fresh.connInfo(), "--out", out, "print", "ex_impressao_certificado_sanitario_orvelo", "--select",
                      "3001", "--screen", "edMeioTransporte=caminhao bau", "--screen", "edVias=2"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QFile txt(QDir(out).filePath("ex_impressao_certificado_sanitario_orvelo-1.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    const QString pages = QString::fromUtf8(txt.readAll());
    EXPECT_TRUE(pages.contains("CAMINHAO BAU")) << pages.toStdString();
    EXPECT_TRUE(pages.contains("26001"));

    r = host({"--db", fresh.connInfo(), "--out", out, "print", "ex_impressao_certificado_sanitario_orvelo", "--select", "3001",
              "--screen", "edNada=1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("no field edNada")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(out).filePath("ex_impressao_certificado_sanitario_orvelo-2.txt")));

    // an export whose screen takes no typed values refuses them
    r = host({"--db", fresh.connInfo(), "--out", out, "print", "ex_ImpressaoNotaSaidaBrusqal", "--select", "1001", "--screen",
              "edSerie=1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("ex_ImpressaoNotaSaidaBrusqal takes no --screen values")) << r.err.toStdString();
}

}  // namespace
