#include "platform/report/printer_device.h"

#include "platform/core/exceptions.h"
#include "platform/core/settings.h"
#include "platform/report/report_page.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace tavro::report {

namespace {

const QString kPortPrefix = QStringLiteral("TAVRO_PRINTER_PORT_");

std::optional<PrinterSettings>& installed()
{
    static std::optional<PrinterSettings> settings;
    return settings;
}

void writeToFile(const PrinterTarget& target, const QByteArray& data)
{
    QFile file;
    bool opened = false;
    if (target.kind == PrinterTarget::Kind::DeviceNode) {
        // A device node must exist and is never truncated or created.
        const int fd = ::open(QFile::encodeName(target.name).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            throw Exception(QStringLiteral("Não foi possível abrir a impressora %1: %2")
                                .arg(target.describe(), QString::fromLocal8Bit(std::strerror(errno))));
        opened = file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
        if (!opened)
            ::close(fd);
    } else {
        file.setFileName(target.name);
        opened = !target.name.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    if (!opened)
        throw Exception(QStringLiteral("Não foi possível abrir a impressora %1: %2").arg(target.describe(), file.errorString()));
    if (file.write(data) != data.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        throw Exception(QStringLiteral("Não foi possível gravar na impressora %1: %2").arg(target.describe(), reason));
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw Exception(
            QStringLiteral("Não foi possível gravar na impressora %1: %2").arg(target.describe(), file.errorString()));
}

void submitToSpooler(const PrinterTarget& target, const QByteArray& data, const PrinterSettings& settings)
{
    if (!target.name.isEmpty() && !isValidQueueName(target.name))
        throw Exception(QStringLiteral("Nome de fila de impressão inválido: \"%1\".").arg(target.name));
    QTemporaryFile spool;
    spool.setFileTemplate(QDir::tempPath() + QStringLiteral("/tavro-print-XXXXXX.prn"));
    if (!spool.open() || spool.write(data) != data.size() || !spool.flush())
        throw Exception(
            QStringLiteral("Não foi possível preparar a impressão para %1: %2").arg(target.describe(), spool.errorString()));
    spool.close();

    QStringList args;
    if (!target.name.isEmpty())
        args << QStringLiteral("-d") << target.name;
    args << QStringLiteral("-o") << QStringLiteral("raw") << QFileInfo(spool.fileName()).absoluteFilePath();
    QProcess lp;
    lp.setProgram(settings.lpProgram);
    lp.setArguments(args);
    lp.start(QIODevice::ReadOnly);
    if (!lp.waitForStarted(settings.spoolerTimeoutMs))
        throw Exception(QStringLiteral("Não foi possível enviar à impressora %1: o programa \"%2\" não iniciou (%3).")
                            .arg(target.describe(), settings.lpProgram, lp.errorString()));
    lp.closeWriteChannel();
    if (!lp.waitForFinished(settings.spoolerTimeoutMs)) {
        lp.kill();
        lp.waitForFinished(5000);
        throw Exception(QStringLiteral("Não foi possível enviar à impressora %1: o programa \"%2\" não terminou.")
                            .arg(target.describe(), settings.lpProgram));
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        const QString reason = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        throw Exception(QStringLiteral("A impressora %1 recusou o trabalho (código %2)%3")
                            .arg(target.describe())
                            .arg(lp.exitCode())
                            .arg(reason.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + reason));
    }
}

}  // namespace

QString PrinterTarget::describe() const
{
    switch (kind) {
    case Kind::File: return QStringLiteral("(arquivo %1)").arg(name);
    case Kind::DeviceNode: return QStringLiteral("(dispositivo %1)").arg(name);
    case Kind::Queue: return name.isEmpty() ? QStringLiteral("(fila padrão)") : QStringLiteral("(fila %1)").arg(name);
    }
    return name;
}

bool isValidQueueName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('-')) || name.size() > 127)
        return false;
    for (QChar c : name)
        if (c.isSpace() || c == u'/' || c == u'#' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

namespace {

// The target a text names; none when it is of no form.
std::optional<PrinterTarget> readTarget(const QString& text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const QString kind = text.left(colon).trimmed().toLower();
    const QString value = colon < 0 ? QString() : text.mid(colon + 1).trimmed();
    if (colon > 0 && !value.isEmpty()) {
        if (kind == u"file")
            return PrinterTarget::file(value);
        if (kind == u"device")
            return PrinterTarget::device(value);
        if (kind == u"queue" && isValidQueueName(value))
            return PrinterTarget::queue(value);
    }
    return std::nullopt;
}

// The refusal of a target of no form; where names the variable it came from, if any.
[[noreturn]] void refuseTarget(const QString& text, const QString& where)
{
    throw Exception(QStringLiteral("Destino de impressora inválido%1: \"%2\" (use file:CAMINHO, device:CAMINHO ou queue:FILA).")
                        .arg(where.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(where), shownInRefusal(text)));
}

}  // namespace

PrinterTarget parsePrinterTarget(const QString& text)
{
    if (const std::optional<PrinterTarget> target = readTarget(text))
        return *target;
    refuseTarget(text, QString());
}

PrinterSettings PrinterSettings::fromEnvironment()
{
    PrinterSettings s;
    s.defaultQueue = installationSetting("TAVRO_PRINTER_QUEUE", QString()).trimmed();
    for (const auto& [port, text] : printerPortVariables()) {
        const std::optional<PrinterTarget> target = readTarget(text);
        if (!target)
            refuseTarget(text, kPortPrefix + shownInRefusal(port));
        s.ports.insert(port.toUpper(), *target);
    }
    if (const std::optional<double> inches = numericSetting(kPrinterCarriage))
        s.carriage = int(std::lround(*inches * kPaperUnitsPerInch));
    return s;
}

const PrinterSettings& PrinterSettings::current()
{
    auto& s = installed();
    if (!s)
        s = fromEnvironment();
    return *s;
}

void PrinterSettings::setCurrent(const PrinterSettings& settings)
{
    installed() = settings;
}

PrinterTarget PrinterSettings::resolvePort(const QString& port) const
{
    const QString key = port.trimmed().toUpper();
    const auto it = ports.constFind(key);
    if (it != ports.constEnd())
        return *it;
    if (key == u"PRN")
        return PrinterTarget::queue(defaultQueue);
    throw Exception(QStringLiteral("A porta de impressão \"%1\" não está configurada (variável %2%3).")
                        .arg(port, kPortPrefix, key.isEmpty() ? QStringLiteral("<PORTA>") : key));
}

PrinterTarget PrinterSettings::spoolerQueue(const QString& chosenPrinter) const
{
    return PrinterTarget::queue(chosenPrinter.trimmed().isEmpty() ? defaultQueue : chosenPrinter.trimmed());
}

void sendToPrinter(const PrinterTarget& target, const QByteArray& data, const PrinterSettings& settings)
{
    if (target.kind == PrinterTarget::Kind::Queue)
        submitToSpooler(target, data, settings);
    else
        writeToFile(target, data);
}

void SendFileToPrinter(const QString& path, const QString& port, const PrinterSettings& settings)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo de impressão \"%1\": %2").arg(path, file.errorString()));
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("Não foi possível ler o arquivo de impressão \"%1\": %2").arg(path, file.errorString()));
    sendToPrinter(settings.resolvePort(port), data, settings);
}

}  // namespace tavro::report
