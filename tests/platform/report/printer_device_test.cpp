#include "platform/report/printer_device.h"

#include "platform/core/exceptions.h"
#include "platform/core/settings.h"
#include "platform/core/settings_reading.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace tavro::report;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString messageOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

// The spooler is the recording lp stand-in, run from a link to it in the test's folder.
class SpoolerTest : public ::testing::Test {
protected:
    SpoolerTest()
    {
        settings.lpProgram = dir.filePath(QStringLiteral("lp"));
        EXPECT_TRUE(QFile::link(QStringLiteral(TAVRO_FAKE_LP), settings.lpProgram));
        log = dir.filePath(QStringLiteral("lp.log"));
    }
    QStringList arguments() const { return QString::fromLocal8Bit(readAll(log)).split(u'\n', Qt::SkipEmptyParts); }
    // The stand-in exits with status, writing message to stderr (its own when null).
    void answer(int status, const QByteArray& message = QByteArray()) const
    {
        write(QStringLiteral("lp.exit"), QByteArray::number(status));
        if (!message.isNull())
            write(QStringLiteral("lp.message"), message);
    }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // The stand-in's environment, by name.
    QHash<QString, QString> environment() const
    {
        QHash<QString, QString> variables;
        for (const QByteArray& entry : readAll(dir.filePath(QStringLiteral("lp.environment"))).split('\0')) {
            const qsizetype eq = entry.indexOf('=');
            if (eq > 0)
                variables.insert(QString::fromLocal8Bit(entry.first(eq)), QString::fromLocal8Bit(entry.sliced(eq + 1)));
        }
        return variables;
    }

    QTemporaryDir dir;
    QString log;
    PrinterSettings settings;
};

TEST_F(SpoolerTest, SubmitsRawToTheQueueWithoutAShell)
{
    const QByteArray data("\x1B@abc;$(rm -rf /)\r\f", 19);
    sendToPrinter(PrinterTarget::queue(QStringLiteral("epson_lx300")), data, settings);
    const QStringList args = arguments();
    ASSERT_EQ(args.size(), 5);
    EXPECT_EQ(args.mid(0, 4), (QStringList{"-d", "epson_lx300", "-o", "raw"}));
    EXPECT_TRUE(args[4].startsWith(u'/'));
    EXPECT_EQ(readAll(log + QStringLiteral(".data")), data);
    EXPECT_FALSE(QFile::exists(args[4]));  // the spool file is removed afterwards
}

TEST_F(SpoolerTest, DefaultQueueOmitsTheDestination)
{
    sendToPrinter(settings.spoolerQueue(QString()), "x", settings);
    EXPECT_EQ(arguments().mid(0, 2), (QStringList{"-o", "raw"}));
    settings.defaultQueue = QStringLiteral("padrao");
    sendToPrinter(settings.spoolerQueue(QStringLiteral("  ")), "x", settings);
    EXPECT_EQ(arguments().mid(0, 2), (QStringList{"-d", "padrao"}));
}

TEST_F(SpoolerTest, ARefusedJobIsAnError)
{
    answer(1);
    const QString message = messageOf([&] { sendToPrinter(PrinterTarget::queue(QStringLiteral("parada")), "x", settings); });
    EXPECT_EQ(message, QStringLiteral("A impressora (fila parada) recusou o trabalho (código 1): "
                                      "lp: printer is not accepting jobs"));
}

TEST_F(SpoolerTest, AMissingSpoolerProgramIsAnError)
{
    settings.lpProgram = dir.filePath(QStringLiteral("nao-existe"));
    const QString message = messageOf([&] { sendToPrinter(PrinterTarget::queue(QString()), "x", settings); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("Não foi possível enviar à impressora (fila padrão): o programa")))
        << message.toStdString();
}

// A queue name lp could take for an option or that holds a character a refusal escapes (control
// characters C0 and C1, line ends, direction controls, characters drawn blank) is refused before lp
// runs, shown escaped.
TEST_F(SpoolerTest, QueueNamesThatCouldBeOptionsOrHoldControlsAreRefused)
{
    const struct {
        QString name;
        const char* shown;
    } cases[] = {
        {QStringLiteral("-oraw"), "-oraw"},
        {QStringLiteral("a b"), "a b"},
        {QStringLiteral("a/b"), "a/b"},
        {QStringLiteral("x#1"), "x#1"},
        {QStringLiteral("x\n"), "x\\x0A"},
        {QStringLiteral("fila\x1b[2J"), "fila\\x1B[2J"},
        {QStringLiteral("fila\rx"), "fila\\x0Dx"},
        {QStringLiteral("fila\u009b2J"), "fila\\x9B2J"},
        {QStringLiteral("fila\u202eabc"), "fila\\u202Eabc"},
        {QStringLiteral("fila\u2066abc"), "fila\\u2066abc"},
        {QStringLiteral("fila\u2028abc"), "fila\\u2028abc"},
        {QString(128, u'a'), nullptr},
        // Characters not visible: they would hide what lp is given.
        {QStringLiteral("\u200b-oraw"), "\\u200B-oraw"},
        {QStringLiteral("fila\u200cx\u200dx\u2060x"), "fila\\u200Cx\\u200Dx\\u2060x"},
        {QStringLiteral("\ufefffila"), "\\uFEFFfila"},
        {QStringLiteral("fi\u00adla"), "fi\\xADla"},
        {QStringLiteral("fila\U000E0041\U000E007F"), "fila\\U000E0041\\U000E007F"},  // tags
        {QStringLiteral("fila\U000E0001"), "fila\\U000E0001"},
        {QStringLiteral("fila\u3164"), "fila\\u3164"},                            // a Hangul filler
        {QStringLiteral("fila\u115f\u1160\uffa0"), "fila\\u115F\\u1160\\uFFA0"},  // the other Hangul fillers
        // Characters drawn blank that are no blank: the braille blank, the Khitan filler, the null notehead.
        {QStringLiteral("fila\u2800x"), "fila\\u2800x"},
        {QStringLiteral("fila\U00016FE4x\U0001D159"), "fila\\U00016FE4x\\U0001D159"},
        {QStringLiteral("fila\ufe0f\U000E0100"), "fila\\uFE0F\\U000E0100"},  // variation selectors
        {QStringLiteral("fila\u034f\u180e"), "fila\\u034F\\u180E"},
        {QStringLiteral("fila\ue000\U000F0000"), "fila\\uE000\\U000F0000"},              // private use
        {QStringLiteral("fila\u0378\uffff"), "fila\\u0378\\uFFFF"},                      // unassigned
        {QStringLiteral("fila") + QChar(0xD800) + QStringLiteral("x"), "fila\\uD800x"},  // a surrogate alone
    };
    for (const auto& c : cases) {
        const QString shown = c.shown ? QString::fromUtf8(c.shown) : c.name;
        const QString message = messageOf([&] { sendToPrinter(PrinterTarget::queue(c.name), "x", settings); });
        EXPECT_EQ(message, QStringLiteral("Nome de fila de impressão inválido: \"%1\".").arg(shown)) << shown.toStdString();
    }
    EXPECT_FALSE(QFile::exists(log));  // lp never ran
    // Visible text goes to lp as it is: accented letters, marks, other scripts, symbols.
    for (const QString& name :
         {QStringLiteral("matricial-açougue_São-José"), QStringLiteral("fila-e\u0301"), QStringLiteral("\u5370\u5237-\u00ba1"),
          QStringLiteral("fila\U0001F5A8"), QStringLiteral("fila\u2801\u28ff")}) {
        sendToPrinter(PrinterTarget::queue(name), "x", settings);
        EXPECT_EQ(arguments().mid(0, 2), (QStringList{"-d", name})) << name.toStdString();
    }
}

// lp is given of the environment only what it and the CUPS library read: none of the secrets the
// process may hold (the passwords, the CEP credential, a connection string, libpq's variables), no
// other setting and no other variable.
TEST_F(SpoolerTest, TheSpoolerIsGivenWhatLpReadsAndNoneOfTheSecrets)
{
    const QByteArray temporary = QFile::encodeName(dir.path());
    const struct {
        const char* name;
        const char* value;
        bool given;
    } variables[] = {
        {"TAVRO_ROLE_PASSWORD", "Papel-Secreto-91", false},
        {"TAVRO_DEMO_PASSWORD", "Demo-Secreto-92", false},
        {"TAVRO_CEP_HASH", "Cep-Hash-Secreto-93", false},
        {"TAVRO_DB", "host=/tmp dbname=tavro password=Db-Secreto-94", false},
        {"PGPASSWORD", "Pg-Secreto-95", false},
        {"PGPASSFILE", "/home/maria/.pgpass-96", false},
        {"PGSERVICEFILE", "/home/maria/.pg_service-97.conf", false},
        {"TAVRO_LOCK_TIMEOUT", "0.375", false},
        {"OUTRA_VARIAVEL", "outro-valor-98", false},
        {"HOME", "/home/maria", true},
        {"USER", "maria", true},
        {"LOGNAME", "maria", true},
        {"LANG", "pt_BR.UTF-8", true},
        {"LANGUAGE", "pt_BR:pt", true},
        {"LC_MESSAGES", "pt_BR.UTF-8", true},
        {"TZ", "America/Sao_Paulo", true},
        {"TMPDIR", temporary.constData(), true},
        {"LPDEST", "matricial", true},
        {"PRINTER", "fiscal", true},
        {"IPP_PORT", "8631", true},
        {"CUPS_SERVER", "/run/cups/cups.sock", true},
        {"CUPS_USER", "faturamento", true},
        {"CUPS_ENCRYPTION", "Required", true},
        {"KRB5CCNAME", "FILE:/tmp/krb5cc_1000", true},
    };
    std::vector<std::unique_ptr<tavro::test::ScopedEnv>> set;
    for (const auto& v : variables)
        set.push_back(std::make_unique<tavro::test::ScopedEnv>(v.name, v.value));
    sendToPrinter(PrinterTarget::queue(QStringLiteral("epson")), "x", settings);
    const QHash<QString, QString> given = environment();
    ASSERT_FALSE(given.isEmpty());
    EXPECT_EQ(given.value(QStringLiteral("PATH")), qEnvironmentVariable("PATH"));
    for (const auto& v : variables) {
        SCOPED_TRACE(v.name);
        if (v.given) {
            EXPECT_EQ(given.value(QString::fromLatin1(v.name)), QString::fromUtf8(v.value));
            continue;
        }
        EXPECT_FALSE(given.contains(QString::fromLatin1(v.name)));
        for (auto it = given.cbegin(); it != given.cend(); ++it)
            EXPECT_FALSE(it.value().contains(QString::fromUtf8(v.value))) << it.key().toStdString();
    }
}

// The spooler's answer goes into the message up to a bound, cut where a character begins, with a
// note that it was cut; within the bound it goes whole, escaped.
TEST_F(SpoolerTest, ALongAnswerOfTheSpoolerIsCutToABoundAndSaysSo)
{
    const QByteArray mib(1024 * 1024, 'x');
    const QByteArray cedilha = QByteArray(4095, 'a') + "\xc3\xa7" + QByteArray(100, 'b');  // ç across the bound
    const struct {
        const char* what;
        QByteArray answer;
        QString shown;
    } cases[] = {
        {"1 MiB", mib, QString(4096, u'x') + QStringLiteral(" [resposta cortada: os primeiros 4096 de 1048576 bytes]")},
        {"the bound", QByteArray(4096, 'x') + "\n", QString(4096, u'x')},
        {"a character across the bound", cedilha,
         QString(4095, u'a') + QStringLiteral(" [resposta cortada: os primeiros 4095 de 4197 bytes]")},
        {"controls within the bound", "lp: \x1b[2J\xe2\x80\x8b" + mib,
         QStringLiteral("lp: \\x1B[2J\\u200B") + QString(4096 - 11, u'x') +
             QStringLiteral(" [resposta cortada: os primeiros 4096 de 1048587 bytes]")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answer(1, c.answer);
        const QString message = messageOf([&] { sendToPrinter(PrinterTarget::queue(QStringLiteral("parada")), "x", settings); });
        EXPECT_EQ(message, QStringLiteral("A impressora (fila parada) recusou o trabalho (código 1): ") + c.shown);
    }
}

// What a print error echoes of a target (its path or queue), of a port and of the spooler's answer
// has its control characters and direction controls escaped as a refusal escapes them.
TEST_F(SpoolerTest, PrintErrorsShowTheValuesEscaped)
{
    const QString odd = QStringLiteral("x\x1b[2J\r\n\u009b\u202e");
    const QString shown = QStringLiteral("x\\x1B[2J\\x0D\\x0A\\x9B\\u202E");
    answer(1, ("lp: " + odd).toUtf8());
    const QString folder = dir.filePath(odd);
    const struct {
        const char* what;
        std::function<void()> send;
        QString start;  // of the error
    } cases[] = {
        {"a file in a folder that is not there",
         [&] { sendToPrinter(PrinterTarget::file(folder + QStringLiteral("/saida.prn")), "x", settings); },
         QStringLiteral("Não foi possível abrir a impressora (arquivo %1/saida.prn): ").arg(dir.filePath(shown))},
        {"a device that is not there",
         [&] { sendToPrinter(PrinterTarget::device(QStringLiteral("/dev/nao-existe-") + odd), "x", settings); },
         QStringLiteral("Não foi possível abrir a impressora (dispositivo /dev/nao-existe-%1): ").arg(shown)},
        {"the spooler's answer", [&] { sendToPrinter(PrinterTarget::queue(QStringLiteral("parada")), "x", settings); },
         QStringLiteral("A impressora (fila parada) recusou o trabalho (código 1): lp: %1").arg(shown)},
        {"a port of the database", [&] { settings.resolvePort(QStringLiteral("LPT") + odd); },
         QStringLiteral("A porta de impressão \"LPT%1\" não está configurada (variável TAVRO_PRINTER_PORT_LPTX%2).")
             .arg(shown, shown.mid(1))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString message = messageOf(c.send);
        EXPECT_TRUE(message.startsWith(c.start)) << message.toStdString();
        for (const char16_t control : {u'\x1b', u'\r', u'\n', u'\u009b', u'\u202e'})
            EXPECT_FALSE(message.contains(QChar(control)))
                << "U+" << QString::number(control, 16).toStdString() << " reached the error";
    }
}

TEST_F(SpoolerTest, LayoutTextFilesGoUnchangedToThePortsPrinter)
{
    const QString path = dir.filePath(QStringLiteral("Nota.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "\x1B"
        "0\r\nNOTA \xC7\r\n");
    f.close();
    settings.defaultQueue = QStringLiteral("fiscal");
    SendFileToPrinter(path, QStringLiteral("PRN"), settings);
    EXPECT_EQ(arguments().mid(0, 2), (QStringList{"-d", "fiscal"}));
    EXPECT_EQ(readAll(log + QStringLiteral(".data")), QByteArray("\x1B"
                                                                 "0\r\nNOTA \xC7\r\n"));

    const QString missing = messageOf([&] { SendFileToPrinter(dir.filePath(QStringLiteral("nada.txt")), "PRN", settings); });
    EXPECT_TRUE(missing.startsWith(QStringLiteral("Não foi possível ler o arquivo de impressão"))) << missing.toStdString();
}

TEST(PrinterDevice, FileAndDeviceNodeTargets)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saida.prn"));
    sendToPrinter(PrinterTarget::file(path), "first-longer");
    sendToPrinter(PrinterTarget::file(path), "second");
    EXPECT_EQ(readAll(path), QByteArray("second"));  // a file is rewritten
    sendToPrinter(PrinterTarget::device(QStringLiteral("/dev/null")), "bytes");
}

TEST(PrinterDevice, UnwritableTargetsGiveClearErrors)
{
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath(QStringLiteral("nao/existe.prn"));
    const QString missing = messageOf([&] { sendToPrinter(PrinterTarget::file(missingFolder), "x"); });
    EXPECT_TRUE(missing.startsWith(QStringLiteral("Não foi possível abrir a impressora (arquivo %1): ").arg(missingFolder)))
        << missing.toStdString();
    const QString full = messageOf([&] { sendToPrinter(PrinterTarget::device(QStringLiteral("/dev/full")), "x"); });
    EXPECT_TRUE(full.startsWith(QStringLiteral("Não foi possível gravar na impressora (dispositivo /dev/full): ")))
        << full.toStdString();
}

TEST(PrinterDevice, PortsAreLookedUpNeverUsedAsPaths)
{
    PrinterSettings settings;
    settings.defaultQueue = QStringLiteral("q");
    settings.ports.insert(QStringLiteral("LPT1"), PrinterTarget::device(QStringLiteral("/dev/usb/lp0")));
    EXPECT_EQ(settings.resolvePort(QStringLiteral("lpt1")).name, QStringLiteral("/dev/usb/lp0"));
    EXPECT_EQ(settings.resolvePort(QStringLiteral("PRN")).kind, PrinterTarget::Kind::Queue);
    EXPECT_EQ(settings.resolvePort(QStringLiteral("PRN")).name, QStringLiteral("q"));
    EXPECT_EQ(messageOf([&] { settings.resolvePort(QStringLiteral("/etc/passwd")); }),
              QStringLiteral("A porta de impressão \"/etc/passwd\" não está configurada (variável "
                             "TAVRO_PRINTER_PORT_/ETC/PASSWD)."));
    EXPECT_EQ(messageOf([&] { settings.resolvePort(QStringLiteral("LPT2")); }),
              QStringLiteral("A porta de impressão \"LPT2\" não está configurada (variável TAVRO_PRINTER_PORT_LPT2)."));
    // A port named with a blank other than the space, or a character not visible, shows them escaped
    // in the port and in its variable, as every refusal of a port variable does.
    const QString semPorta = QStringLiteral("A porta de impressão \"%1\" não está configurada (variável %2).");
    const struct {
        QString port;
        const char* shownPort;
        const char* shownVariable;
    } escaped[] = {
        {QStringLiteral("lp\u00a0t1"), "lp\\xA0t1", "TAVRO_PRINTER_PORT_LP\\xA0T1"},
        {QStringLiteral("LP\u3000T1 "), "LP\\u3000T1 ", "TAVRO_PRINTER_PORT_LP\\u3000T1"},
        {QStringLiteral("LP\u1680\u200bT1"), "LP\\u1680\\u200BT1", "TAVRO_PRINTER_PORT_LP\\u1680\\u200BT1"},
        {QStringLiteral("\u00a0"), "\\xA0", "TAVRO_PRINTER_PORT_<PORTA>"},
    };
    for (const auto& c : escaped)
        EXPECT_EQ(messageOf([&] { settings.resolvePort(c.port); }), semPorta.arg(c.shownPort, c.shownVariable));
}

TEST(PrinterDevice, TargetsFromSettingsText)
{
    struct Case {
        const char* text;
        PrinterTarget::Kind kind;
        const char* name;
    };
    for (const Case& c : {Case{"file:/tmp/x.prn", PrinterTarget::Kind::File, "/tmp/x.prn"},
                          Case{"device:/dev/usb/lp0", PrinterTarget::Kind::DeviceNode, "/dev/usb/lp0"},
                          Case{" queue : epson ", PrinterTarget::Kind::Queue, "epson"}}) {
        const PrinterTarget t = parsePrinterTarget(QString::fromUtf8(c.text));
        EXPECT_EQ(t.kind, c.kind) << c.text;
        EXPECT_EQ(t.name, QString::fromUtf8(c.name)) << c.text;
    }
    for (const char* bad : {"", "/dev/lp0", "lpt:1", "queue:-d", "file:"})
        EXPECT_THROW(parsePrinterTarget(QString::fromUtf8(bad)), Exception) << bad;

    qputenv("TAVRO_PRINTER_QUEUE", "matricial");
    qputenv("TAVRO_PRINTER_PORT_lpt1", "device:/dev/usb/lp0");
    tavro::forgetSettingsForTests();
    const PrinterSettings s = PrinterSettings::fromEnvironment();
    qunsetenv("TAVRO_PRINTER_QUEUE");
    qunsetenv("TAVRO_PRINTER_PORT_lpt1");
    tavro::forgetSettingsForTests();
    EXPECT_EQ(s.defaultQueue, QStringLiteral("matricial"));
    EXPECT_EQ(s.resolvePort(QStringLiteral("LPT1")).name, QStringLiteral("/dev/usb/lp0"));
}

// The printers' variables come from the settings' one snapshot and are read by one rule, at the
// start check as when a print reads them: a name or a value that is not UTF-8, a port variable that
// names no port or a port no print reaches, a queue name the send would refuse, a target of no form
// are refused naming the variable. What a refusal or a target read echoes has its control
// characters escaped.
TEST(PrinterDevice, ThePrinterVariablesAreReadOrRefusedAsEverySetting)
{
    // The printers' settings with each variable set to its value, what reading them raised and what
    // the start check raised.
    struct Read {
        PrinterSettings settings;
        QString refusal;
        QString atStart;
    };
    const auto readWith = [](const QList<std::pair<const char*, QByteArray>>& variables) {
        for (const auto& [variable, value] : variables)
            qputenv(variable, value);
        tavro::forgetSettingsForTests();
        Read r;
        r.refusal = messageOf([&] { r.settings = PrinterSettings::fromEnvironment(); });
        r.atStart = messageOf(tavro::checkInstallationSettings);
        for (const auto& [variable, value] : variables)
            qunsetenv(variable);
        tavro::forgetSettingsForTests();
        return r;
    };
    const QString naoUtf8 = QStringLiteral("Variável de ambiente %1 recusada: seu valor não é texto UTF-8.");
    const QString semForma =
        QStringLiteral("Destino de impressora inválido (%1): \"%2\" (use file:CAMINHO, device:CAMINHO ou queue:FILA).");
    const QString fila = QStringLiteral("Nome de fila de impressão inválido (TAVRO_PRINTER_QUEUE): \"%1\".");
    const QString emBranco =
        QStringLiteral("Variável de ambiente %1 recusada: a porta \"%2\" de seu nome começa ou termina em branco.");
    const QString dentro = QStringLiteral(
        "Variável de ambiente %1 recusada: a porta \"%2\" de seu nome tem um caractere invisível ou de direção; nenhuma "
        "impressão a alcança.");
    const QString outroBranco = QStringLiteral(
        "Variável de ambiente %1 recusada: a porta \"%2\" de seu nome tem um branco que não é o espaço; nenhuma impressão "
        "a alcança.");
    const struct {
        const char* variable;
        QByteArray value;
        QString refusal;
    } refused[] = {
        {"TAVRO_PRINTER_QUEUE", "matricial-sal\xe3o", naoUtf8.arg("TAVRO_PRINTER_QUEUE")},
        {"TAVRO_PRINTER_QUEUE", "-oraw", fila.arg("-oraw")},
        {"TAVRO_PRINTER_QUEUE", "matricial sala", fila.arg("matricial sala")},
        {"TAVRO_PRINTER_QUEUE", "matricial\x1b[2J\r\nx", fila.arg("matricial\\x1B[2J\\x0D\\x0Ax")},
        {"TAVRO_PRINTER_QUEUE",
         "matricial\xc2\x9b"
         "2J",
         fila.arg("matricial\\x9B2J")},
        {"TAVRO_PRINTER_QUEUE",
         "matricial\xe2\x80\xae"
         "abc",
         fila.arg("matricial\\u202Eabc")},
        {"TAVRO_PRINTER_PORT_LPT1", "file:/tmp/sal\xe3o.prn", naoUtf8.arg("TAVRO_PRINTER_PORT_LPT1")},
        {"TAVRO_PRINTER_PORT_LPT\xc7", "device:/dev/usb/lp0",
         QStringLiteral("Variável de ambiente TAVRO_PRINTER_PORT_LPT\uFFFD recusada: seu nome não é texto UTF-8.")},
        {"TAVRO_PRINTER_PORT_", "device:/dev/usb/lp0",
         QStringLiteral(
             "Variável de ambiente TAVRO_PRINTER_PORT_ recusada: seu nome não tem a porta (TAVRO_PRINTER_PORT_<PORTA>).")},
        {"TAVRO_PRINTER_PORT_LPT1", "lp0\x1b[2J\xe2\x80\xae", semForma.arg("TAVRO_PRINTER_PORT_LPT1", "lp0\\x1B[2J\\u202E")},
        {"TAVRO_PRINTER_PORT_LP\x1b[31m", "queue:-d", dentro.arg("TAVRO_PRINTER_PORT_LP\\x1B[31m", "LP\\x1B[31m")},
        {"TAVRO_PRINTER_PORT_LPT1", "queue:fila\xc2\x85x", semForma.arg("TAVRO_PRINTER_PORT_LPT1", "queue:fila\\x85x")},
        {"TAVRO_PRINTER_PORT_LPT1", "queue:fila\xe2\x81\xa6x", semForma.arg("TAVRO_PRINTER_PORT_LPT1", "queue:fila\\u2066x")},
        // Characters not visible.
        {"TAVRO_PRINTER_QUEUE", "\xe2\x80\x8b-oraw", fila.arg("\\u200B-oraw")},
        {"TAVRO_PRINTER_QUEUE", "matricial\xf3\xa0\x81\x81", fila.arg("matricial\\U000E0041")},
        {"TAVRO_PRINTER_PORT_LPT1", "queue:fila\xef\xbb\xbf", semForma.arg("TAVRO_PRINTER_PORT_LPT1", "queue:fila\\uFEFF")},

        {"TAVRO_PRINTER_QUEUE", "matricial\xe2\xa0\x80sala", fila.arg("matricial\\u2800sala")},  // the braille blank
        {"TAVRO_PRINTER_PORT_LPT1", "queue:fila\xe3\x85\xa4", semForma.arg("TAVRO_PRINTER_PORT_LPT1", "queue:fila\\u3164")},
        // A port no print reaches: a print names its port without the blanks around it.
        {"TAVRO_PRINTER_PORT_LPT1 ", "device:/dev/usb/lp0", emBranco.arg("TAVRO_PRINTER_PORT_LPT1 ", "LPT1 ")},
        {"TAVRO_PRINTER_PORT_ LPT1", "device:/dev/usb/lp0", emBranco.arg("TAVRO_PRINTER_PORT_ LPT1", " LPT1")},
        {"TAVRO_PRINTER_PORT_LPT1\t", "device:/dev/usb/lp0", emBranco.arg("TAVRO_PRINTER_PORT_LPT1\\x09", "LPT1\\x09")},
        // The blanks of other typographies written escaped in the name: told from the space.
        {"TAVRO_PRINTER_PORT_LPT1\xc2\xa0", "device:/dev/usb/lp0",
         emBranco.arg("TAVRO_PRINTER_PORT_LPT1\\xA0", "LPT1\\xA0")},  // the no-break space
        {"TAVRO_PRINTER_PORT_LPT1\xe3\x80\x80", "device:/dev/usb/lp0",
         emBranco.arg("TAVRO_PRINTER_PORT_LPT1\\u3000", "LPT1\\u3000")},  // the ideographic space
        {"TAVRO_PRINTER_PORT_\xe1\x9a\x80LPT1", "device:/dev/usb/lp0",
         emBranco.arg("TAVRO_PRINTER_PORT_\\u1680LPT1", "\\u1680LPT1")},  // the Ogham space mark
        {"TAVRO_PRINTER_PORT_ ", "device:/dev/usb/lp0",
         QStringLiteral(
             "Variável de ambiente TAVRO_PRINTER_PORT_  recusada: seu nome não tem a porta (TAVRO_PRINTER_PORT_<PORTA>).")},
        // A character drawn blank or not drawn where the port begins or ends is read as a blank there.
        {"TAVRO_PRINTER_PORT_LPT1\xe2\xa0\x80", "device:/dev/usb/lp0",
         emBranco.arg("TAVRO_PRINTER_PORT_LPT1\\u2800", "LPT1\\u2800")},  // the braille blank
        {"TAVRO_PRINTER_PORT_\xe2\x80\x8bLPT1", "device:/dev/usb/lp0",
         emBranco.arg("TAVRO_PRINTER_PORT_\\u200BLPT1", "\\u200BLPT1")},  // the zero-width space
        {"TAVRO_PRINTER_PORT_LPT1\xc2\xad", "device:/dev/usb/lp0",
         emBranco.arg("TAVRO_PRINTER_PORT_LPT1\\xAD", "LPT1\\xAD")},  // the soft hyphen
        {"TAVRO_PRINTER_PORT_\xef\xbb\xbfLPT1", "device:/dev/usb/lp0",
         emBranco.arg("TAVRO_PRINTER_PORT_\\uFEFFLPT1", "\\uFEFFLPT1")},  // the byte-order mark
        {"TAVRO_PRINTER_PORT_LPT1\xe3\x85\xa4", "device:/dev/usb/lp0",
         emBranco.arg("TAVRO_PRINTER_PORT_LPT1\\u3164", "LPT1\\u3164")},  // the Hangul filler
        {"TAVRO_PRINTER_PORT_\xe1\xa0\x8eLPT1", "device:/dev/usb/lp0",
         emBranco.arg("TAVRO_PRINTER_PORT_\\u180ELPT1", "\\u180ELPT1")},  // the Mongolian vowel separator
        // Nor one holding such a character or a direction control inside.
        {"TAVRO_PRINTER_PORT_LP\xe2\x80\x8bT1", "device:/dev/usb/lp0",
         dentro.arg("TAVRO_PRINTER_PORT_LP\\u200BT1", "LP\\u200BT1")},  // the zero-width space
        {"TAVRO_PRINTER_PORT_LP\xc2\xadT1", "device:/dev/usb/lp0",
         dentro.arg("TAVRO_PRINTER_PORT_LP\\xADT1", "LP\\xADT1")},  // the soft hyphen
        {"TAVRO_PRINTER_PORT_LP\xe2\xa0\x80T1", "device:/dev/usb/lp0",
         dentro.arg("TAVRO_PRINTER_PORT_LP\\u2800T1", "LP\\u2800T1")},  // the braille blank
        {"TAVRO_PRINTER_PORT_LP\xe2\x80\xaeT1", "device:/dev/usb/lp0",
         dentro.arg("TAVRO_PRINTER_PORT_LP\\u202ET1", "LP\\u202ET1")},  // the right-to-left override
        {"TAVRO_PRINTER_PORT_L\xc2\xa0P\xe2\x80\x8bT1", "device:/dev/usb/lp0",
         dentro.arg("TAVRO_PRINTER_PORT_L\\xA0P\\u200BT1", "L\\xA0P\\u200BT1")},
        {"TAVRO_PRINTER_PORT_\xe2\xa0\x80 \xe2\x80\x8b", "device:/dev/usb/lp0",
         QStringLiteral("Variável de ambiente TAVRO_PRINTER_PORT_\\u2800 \\u200B recusada: seu nome não tem a porta "
                        "(TAVRO_PRINTER_PORT_<PORTA>).")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.value.toStdString());
        const Read r = readWith({{c.variable, c.value}});
        EXPECT_EQ(r.refusal, c.refusal) << r.refusal.toStdString();
        EXPECT_EQ(r.atStart, c.refusal) << r.atStart.toStdString();
    }
    // Nor a blank other than the space inside (Unicode's space separators): a print that names the
    // port with a space there names another one. The port as set, and as the refusal shows it.
    const struct {
        const char* port;
        const char* shown;
    } blanks[] = {
        {"LP\xc2\xa0T1", "LP\\xA0T1"},          // the no-break space
        {"LP\xe3\x80\x80T1", "LP\\u3000T1"},    // the ideographic space
        {"LP\xe1\x9a\x80T1", "LP\\u1680T1"},    // the Ogham space mark
        {"LP\xe2\x80\x80T1", "LP\\u2000T1"},    // the en quad
        {"LP\xe2\x80\x87T1", "LP\\u2007T1"},    // the figure space
        {"LP\xe2\x80\x8aT1", "LP\\u200AT1"},    // the hair space
        {"LP\xe2\x80\xafT1", "LP\\u202FT1"},    // the narrow no-break space
        {"LP \xe2\x81\x9fT1", "LP \\u205FT1"},  // the medium mathematical space, beside a space
    };
    for (const auto& b : blanks) {
        const QByteArray variable = QByteArray("TAVRO_PRINTER_PORT_") + b.port;
        SCOPED_TRACE(variable.toStdString());
        const Read r = readWith({{variable.constData(), "device:/dev/usb/lp0"}});
        const QString shown = QString::fromUtf8(b.shown);
        EXPECT_EQ(r.refusal, outroBranco.arg("TAVRO_PRINTER_PORT_" + shown, shown)) << r.refusal.toStdString();
        EXPECT_EQ(r.atStart, r.refusal) << r.atStart.toStdString();
    }
    const struct {
        const char* variable;
        QByteArray value;
        const char* port;      // resolved
        const char* resolved;  // to the target
    } read[] = {
        {"TAVRO_PRINTER_PORT_LPT1", "device:/dev/usb/lp0", "lpt1", "(dispositivo /dev/usb/lp0)"},
        {"TAVRO_PRINTER_PORT_LPT1", "file:/tmp/sa\x1b[2Jida.prn", "LPT1", "(arquivo /tmp/sa\\x1B[2Jida.prn)"},
        {"TAVRO_PRINTER_PORT_LPT1", "queue:epson_lx300", "LPT1", "(fila epson_lx300)"},
        {"TAVRO_PRINTER_QUEUE", " matricial ", "PRN", "(fila matricial)"},
        {"TAVRO_PRINTER_PORT_LPT1", "file:/tmp/sa\xe2\x80\x8bida.prn", "LPT1", "(arquivo /tmp/sa\\u200Bida.prn)"},
        {"TAVRO_PRINTER_PORT_LPT 1", "queue:epson", " lpt 1 ", "(fila epson)"},  // a space inside the port is its own
        {"TAVRO_PRINTER_PORT_LP T 1", "queue:epson", "lp t 1", "(fila epson)"},
    };
    for (const auto& c : read) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.value.toStdString());
        const Read r = readWith({{c.variable, c.value}});
        EXPECT_EQ(r.refusal, QString()) << r.refusal.toStdString();
        EXPECT_EQ(r.atStart, QString()) << r.atStart.toStdString();
        EXPECT_EQ(r.settings.resolvePort(QString::fromUtf8(c.port)).describe(), QString::fromUtf8(c.resolved));
    }
    // Two variables of one port (names that differ in case) are refused, both named; a blank one is
    // unset, whatever its name.
    const QString duas = QStringLiteral("Variáveis de ambiente %1 e %2 recusadas: as duas nomeiam a porta %3; defina só uma.");
    const QString semPorta = QStringLiteral("A porta de impressão \"%1\" não está configurada (variável TAVRO_PRINTER_PORT_%1).");
    const struct {
        QList<std::pair<const char*, QByteArray>> variables;
        QString refusal;   // empty: read
        const char* port;  // then resolved
        QString resolved;  // to the target, or the port's refusal
    } two[] = {
        {{{"TAVRO_PRINTER_PORT_LPT1", "device:/dev/usb/lp0"}, {"TAVRO_PRINTER_PORT_lpt1", "file:/tmp/lpt1.prn"}},
         duas.arg("TAVRO_PRINTER_PORT_LPT1", "TAVRO_PRINTER_PORT_lpt1", "LPT1"),
         nullptr,
         {}},
        {{{"TAVRO_PRINTER_PORT_lpt1", "device:/dev/usb/lp0"}, {"TAVRO_PRINTER_PORT_Lpt1", "device:/dev/usb/lp0"}},
         duas.arg("TAVRO_PRINTER_PORT_Lpt1", "TAVRO_PRINTER_PORT_lpt1", "LPT1"),
         nullptr,
         {}},
        {{{"TAVRO_PRINTER_PORT_LPT1", ""}, {"TAVRO_PRINTER_PORT_lpt1", "device:/dev/usb/lp0"}},
         {},
         "LPT1",
         QStringLiteral("(dispositivo /dev/usb/lp0)")},
        {{{"TAVRO_PRINTER_PORT_LPT1", " \t "}, {"TAVRO_PRINTER_PORT_LPT2", "queue:epson"}}, {}, "LPT1", semPorta.arg("LPT1")},
        {{{"TAVRO_PRINTER_PORT_", " "}, {"TAVRO_PRINTER_PORT_LPT\xc7", ""}}, {}, "LPT1", semPorta.arg("LPT1")},
        // A space inside the port names the same port in either case.
        {{{"TAVRO_PRINTER_PORT_LPT 1", "device:/dev/usb/lp0"}, {"TAVRO_PRINTER_PORT_lpt 1", "file:/tmp/lpt1.prn"}},
         duas.arg("TAVRO_PRINTER_PORT_LPT 1", "TAVRO_PRINTER_PORT_lpt 1", "LPT 1"),
         nullptr,
         {}},
        // A no-break space in the port refuses the first variable by its name, written escaped.
        {{{"TAVRO_PRINTER_PORT_LPT\xc2\xa0"
           "1",
           "device:/dev/usb/lp0"},
          {"TAVRO_PRINTER_PORT_lpt\xc2\xa0"
           "1",
           "file:/tmp/lpt1.prn"}},
         outroBranco.arg("TAVRO_PRINTER_PORT_LPT\\xA01", "LPT\\xA01"),
         nullptr,
         {}},
    };
    for (const auto& c : two) {
        SCOPED_TRACE(std::string(c.variables[0].first) + "=" + c.variables[0].second.toStdString() + " " + c.variables[1].first +
                     "=" + c.variables[1].second.toStdString());
        const Read r = readWith(c.variables);
        EXPECT_EQ(r.refusal, c.refusal) << r.refusal.toStdString();
        EXPECT_EQ(r.atStart, c.refusal) << r.atStart.toStdString();
        if (!c.port)
            continue;
        QString resolved;
        const QString portRefusal = messageOf([&] { resolved = r.settings.resolvePort(QString::fromUtf8(c.port)).describe(); });
        EXPECT_EQ(portRefusal.isEmpty() ? resolved : portRefusal, c.resolved);
    }
}

// The carriage in 1/120 inch from the inches set (a decimal comma too); 0, by the page, when unset.
TEST(PrinterDevice, TheCarriageSetIsAFiniteWidthFromOneToTwentyInches)
{
    const struct {
        const char* inches;
        int carriage;  // -1: refused
    } cases[] = {{nullptr, 0}, {"8", 960}, {"13,6", 1632}, {"13.6", 1632}, {"20", 2400}, {"nan", -1}, {"inf", -1}, {"0", -1}};
    for (const auto& c : cases) {
        if (c.inches)
            qputenv("TAVRO_PRINTER_CARRIAGE", c.inches);
        tavro::forgetSettingsForTests();
        int carriage = -1;
        try {
            carriage = PrinterSettings::fromEnvironment().carriage;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("TAVRO_PRINTER_CARRIAGE"))) << e.Message().toStdString();
        }
        qunsetenv("TAVRO_PRINTER_CARRIAGE");
        tavro::forgetSettingsForTests();
        EXPECT_EQ(carriage, c.carriage) << (c.inches ? c.inches : "unset");
    }
}

}  // namespace
