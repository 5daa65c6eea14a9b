#include "platform/report/printer_device.h"

#include "platform/core/exceptions.h"
#include "platform/core/settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

// The spooler is the recording lp stand-in.
class SpoolerTest : public ::testing::Test {
protected:
    SpoolerTest()
    {
        settings.lpProgram = QStringLiteral(TAVRO_FAKE_LP);
        log = dir.filePath(QStringLiteral("lp.log"));
        qputenv("FAKE_LP_LOG", log.toLocal8Bit());
        qunsetenv("FAKE_LP_EXIT");
    }
    ~SpoolerTest() override
    {
        qunsetenv("FAKE_LP_LOG");
        qunsetenv("FAKE_LP_EXIT");
    }
    QStringList arguments() const { return QString::fromLocal8Bit(readAll(log)).split(u'\n', Qt::SkipEmptyParts); }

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
    qputenv("FAKE_LP_EXIT", "1");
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

TEST_F(SpoolerTest, QueueNamesThatCouldBeOptionsAreRefused)
{
    for (const QString& name :
         {QStringLiteral("-oraw"), QStringLiteral("a b"), QStringLiteral("a/b"), QStringLiteral("x#1"), QStringLiteral("x\n")}) {
        const QString message = messageOf([&] { sendToPrinter(PrinterTarget::queue(name), "x", settings); });
        EXPECT_EQ(message, QStringLiteral("Nome de fila de impressão inválido: \"%1\".").arg(name));
    }
    EXPECT_FALSE(QFile::exists(log));  // lp never ran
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

// The printers' variables come from the settings' one snapshot and are refused as every other
// variable is: a name or a value that is not UTF-8, by the start check too; a target of no form
// names its variable. What a refusal echoes has its control characters escaped.
TEST(PrinterDevice, ThePrinterVariablesAreReadOrRefusedAsEverySetting)
{
    const QString naoUtf8 = QStringLiteral("Variável de ambiente %1 recusada: seu valor não é texto UTF-8.");
    const QString semForma =
        QStringLiteral("Destino de impressora inválido (%1): \"%2\" (use file:CAMINHO, device:CAMINHO ou queue:FILA).");
    const struct {
        const char* variable;
        QByteArray value;
        QString refusal;  // empty: read
        bool atStart;     // the start check refuses it too
    } cases[] = {
        {"TAVRO_PRINTER_QUEUE", "matricial-sal\xe3o", naoUtf8.arg("TAVRO_PRINTER_QUEUE"), true},
        {"TAVRO_PRINTER_PORT_LPT1", "file:/tmp/sal\xe3o.prn", naoUtf8.arg("TAVRO_PRINTER_PORT_LPT1"), true},
        {"TAVRO_PRINTER_PORT_LPT\xc7", "device:/dev/usb/lp0",
         QStringLiteral("Variável de ambiente TAVRO_PRINTER_PORT_LPT\uFFFD recusada: seu nome não é texto UTF-8."), true},
        {"TAVRO_PRINTER_PORT_LPT1", "lp0\x1b[2J\xe2\x80\xae", semForma.arg("TAVRO_PRINTER_PORT_LPT1", "lp0\\x1B[2J\\u202E"),
         false},
        {"TAVRO_PRINTER_PORT_LP\x1b[31m", "queue:-d", semForma.arg("TAVRO_PRINTER_PORT_LP\\x1B[31m", "queue:-d"), false},
        {"TAVRO_PRINTER_PORT_LPT1", "device:/dev/usb/lp0", QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        qputenv(c.variable, c.value);
        tavro::forgetSettingsForTests();
        PrinterSettings read;
        const QString refusal = messageOf([&] { read = PrinterSettings::fromEnvironment(); });
        const QString atStart = messageOf(tavro::checkInstallationSettings);
        qunsetenv(c.variable);
        tavro::forgetSettingsForTests();
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(atStart, c.atStart ? c.refusal : QString());
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(read.resolvePort(QStringLiteral("lpt1")).name, QStringLiteral("/dev/usb/lp0"));
        }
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
