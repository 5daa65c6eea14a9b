/*
 * Carries finished printer bytes to their destination and finds that destination from the
 * settings. SendFileToPrinter reads a file, turns its port name into a target with resolvePort and
 * hands both to sendToPrinter. There the target's kind decides: a queue goes through a temporary
 * file to the lp program, the rest is opened and written directly. The settings in force live in
 * one process-wide slot, filled from the environment at first use unless setCurrent came earlier.
 * A failure to open, write or submit is raised as an Exception, so a normal return means the bytes
 * were handed over.
 */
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

// Empty until the first current() or setCurrent(). Being local to the function, it is constructed
// at the first call, whatever the order in which static objects start.
std::optional<PrinterSettings>& installed()
{
    static std::optional<PrinterSettings> settings;
    return settings;
}

// The two kinds differ only in how they are opened; the write and its checks below are shared.
void writeToFile(const PrinterTarget& target, const QByteArray& data)
{
    QFile file;
    bool opened = false;
    if (target.kind == PrinterTarget::Kind::DeviceNode) {
        // A device node must exist and is never truncated or created.
        const int fd = ::open(QFile::encodeName(target.name).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        // O_NOCTTY keeps a terminal device from becoming the process's controlling terminal, and
        // O_CLOEXEC keeps the descriptor out of child processes such as lp.
        if (fd < 0)
            throw Exception(QStringLiteral("Não foi possível abrir a impressora %1: %2")
                                .arg(target.describe(), QString::fromLocal8Bit(std::strerror(errno))));
        // On success the QFile owns the descriptor and closes it; on failure it does not, hence
        // the close by hand.
        opened = file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
        if (!opened)
            ::close(fd);
    } else {
        // An empty name is refused before the open. An existing file is replaced, so it holds the
        // last job alone.
        file.setFileName(target.name);
        opened = !target.name.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    if (!opened)
        throw Exception(QStringLiteral("Não foi possível abrir a impressora %1: %2").arg(target.describe(), file.errorString()));
    // A short write counts as a failure, and the flush brings out errors that the buffer would
    // otherwise hide until the close.
    if (file.write(data) != data.size() || !file.flush()) {
        // Taken before close(), which may reset the error.
        const QString reason = file.errorString();
        file.close();
        throw Exception(QStringLiteral("Não foi possível gravar na impressora %1: %2").arg(target.describe(), reason));
    }
    // Closing can itself fail, so the error state is looked at once more afterwards.
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw Exception(
            QStringLiteral("Não foi possível gravar na impressora %1: %2").arg(target.describe(), file.errorString()));
}

// The variables lp and the CUPS library read: the search path, the user's name and folder (its
// ~/.cups), the language, the time zone, the folder of temporary files, the destination (LPDEST,
// PRINTER), the server's port and CUPS's own (CUPS_SERVER, CUPS_USER, CUPS_ENCRYPTION...), and a
// Kerberos ticket for a server that asks for one. No other goes to lp: none of the secrets of the
// process (the passwords, the CEP credential, TAVRO_DB, libpq's PG* variables).
QProcessEnvironment spoolerEnvironment()
{
    static const QStringList names = {QStringLiteral("PATH"),    QStringLiteral("HOME"),     QStringLiteral("USER"),
                                      QStringLiteral("LOGNAME"), QStringLiteral("LANG"),     QStringLiteral("LANGUAGE"),
                                      QStringLiteral("TZ"),      QStringLiteral("TMPDIR"),   QStringLiteral("LPDEST"),
                                      QStringLiteral("PRINTER"), QStringLiteral("IPP_PORT"), QStringLiteral("KRB5CCNAME")};
    const QProcessEnvironment all = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment environment;
    // A variable passes by its exact name, as LPDEST does, or by one of the two prefixes, as
    // LC_ALL does; another one that lp should see must be added to the list.
    for (const QString& name : all.keys())
        if (names.contains(name) || name.startsWith(QLatin1String("LC_")) || name.startsWith(QLatin1String("CUPS_")))
            environment.insert(name, all.value(name));
    return environment;
}

// The spooler's answer on stderr as a message shows it, its blanks around it left out: at most its
// first kSpoolerAnswerLimit bytes, cut where a UTF-8 character begins, with a note that it was cut;
// escaped as a refusal escapes it.
constexpr qsizetype kSpoolerAnswerLimit = 4096;

QString spoolerAnswer(const QByteArray& output)
{
    const QByteArray bytes = output.trimmed();
    qsizetype end = bytes.size();
    // bytes[end] is the first byte left out. If it is a UTF-8 continuation byte (0x80 to 0xBF),
    // the cut falls inside a character and moves back: for a two-byte character at offsets 4095
    // and 4096, end goes from 4096 to 4095 and the whole character is dropped.
    if (end > kSpoolerAnswerLimit) {
        end = kSpoolerAnswerLimit;
        while (end > 0 && (uchar(bytes[end]) & 0xC0) == 0x80)
            --end;
    }
    QString answer = shownInRefusal(QString::fromLocal8Bit(bytes.first(end)));
    // Both numbers count bytes of the trimmed answer, the first one after any step back.
    if (end < bytes.size())
        answer += QStringLiteral(" [resposta cortada: os primeiros %1 de %2 bytes]").arg(end).arg(bytes.size());
    return answer;
}

// lp gets the data as a file name, so the temporary file must outlive the process; that is why the
// function waits for lp to end before returning. Exit code 0 means that the spooler took the job,
// not that paper came out.
void submitToSpooler(const PrinterTarget& target, const QByteArray& data, const PrinterSettings& settings)
{
    // The name becomes an argument of lp, so it is checked before anything is written. An empty
    // one leaves out -d, and lp picks its default destination.
    if (!target.name.isEmpty())
        checkQueueName(target.name);
    QTemporaryFile spool;
    spool.setFileTemplate(QDir::tempPath() + QStringLiteral("/tavro-print-XXXXXX.prn"));
    if (!spool.open() || spool.write(data) != data.size() || !spool.flush())
        throw Exception(
            QStringLiteral("Não foi possível preparar a impressão para %1: %2").arg(target.describe(), spool.errorString()));
    // Closing keeps the file on disk; QTemporaryFile deletes it when spool goes out of scope.
    spool.close();

    QStringList args;
    if (!target.name.isEmpty())
        args << QStringLiteral("-d") << target.name;
    // The raw option asks the spooler to pass the bytes on unfiltered, printer codes included.
    args << QStringLiteral("-o") << QStringLiteral("raw") << QFileInfo(spool.fileName()).absoluteFilePath();
    QProcess lp;
    lp.setProgram(settings.lpProgram);
    lp.setArguments(args);
    lp.setProcessEnvironment(spoolerEnvironment());
    lp.start(QIODevice::ReadOnly);
    // The time limit applies separately to the start and to the finish, so the default of 60000 ms
    // can add up to two minutes.
    if (!lp.waitForStarted(settings.spoolerTimeoutMs))
        throw Exception(QStringLiteral("Não foi possível enviar à impressora %1: o programa \"%2\" não iniciou (%3).")
                            .arg(target.describe(), settings.lpProgram, lp.errorString()));
    lp.closeWriteChannel();
    if (!lp.waitForFinished(settings.spoolerTimeoutMs)) {
        // The second wait lets the killed process be collected before its QProcess is destroyed.
        lp.kill();
        lp.waitForFinished(5000);
        throw Exception(QStringLiteral("Não foi possível enviar à impressora %1: o programa \"%2\" não terminou.")
                            .arg(target.describe(), settings.lpProgram));
    }
    // The exit code means nothing after a crash, so the exit status is tested as well.
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        const QString reason = spoolerAnswer(lp.readAllStandardError());
        throw Exception(QStringLiteral("A impressora %1 recusou o trabalho (código %2)%3")
                            .arg(target.describe())
                            .arg(lp.exitCode())
                            .arg(reason.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + reason));
    }
}

}  // namespace

// The program name and the time limit keep the defaults of the struct; the environment does not
// set them.
PrinterSettings PrinterSettings::fromEnvironment()
{
    PrinterSettings s;
    PrinterValues values = printerValues();
    s.defaultQueue = std::move(values.defaultQueue);
    s.ports = std::move(values.ports);
    // Inches become units of 1/120 inch: 13.6 gives 1632. Rounding matters because a decimal such
    // as 13.6 has no exact binary form and a plain cast could lose a unit. Unset, the carriage
    // stays 0.
    if (const std::optional<double> inches = numericSetting(kPrinterCarriage))
        s.carriage = int(std::lround(*inches * kPaperUnitsPerInch));
    return s;
}

// The environment is read once, at the first call; later changes to it are not seen.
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

// Names are compared trimmed and in upper case, so " lpt1 " finds the entry LPT1. The table comes
// first, which lets an entry for PRN override the default queue.
PrinterTarget PrinterSettings::resolvePort(const QString& port) const
{
    const QString key = port.trimmed().toUpper();
    const auto it = ports.constFind(key);
    if (it != ports.constEnd())
        return *it;
    if (key == u"PRN")
        return PrinterTarget::queue(defaultQueue);
    throw Exception(QStringLiteral("A porta de impressão \"%1\" não está configurada (variável %2).")
                        .arg(shownPortName(port), key.isEmpty() ? QLatin1String(kPrinterPortPrefix) + QStringLiteral("<PORTA>")
                                                                : shownPortVariable(key)));
}

// The default queue may be empty too; submitToSpooler then names no queue at all.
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

// The file is opened without text translation, so printer codes arrive unchanged. It is read whole
// before the port is resolved, and an unreadable file is therefore reported ahead of an unknown
// port.
void SendFileToPrinter(const QString& path, const QString& port, const PrinterSettings& settings)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo de impressão \"%1\": %2").arg(path, file.errorString()));
    const QByteArray data = file.readAll();
    // readAll() returns whatever it got and gives no sign of a failure, so the error state is the
    // only way to notice a partial read.
    if (file.error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("Não foi possível ler o arquivo de impressão \"%1\": %2").arg(path, file.errorString()));
    sendToPrinter(settings.resolvePort(port), data, settings);
}

}  // namespace tavro::report
