#include "platform/report/report_output.h"

#include "platform/core/exceptions.h"
#include "platform/report/escp_encoder.h"
#include "platform/report/page_renderer.h"
#include "platform/report/preview_window.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tavro::report {

namespace {

DeviceOutput& deviceOutput()
{
    static DeviceOutput output;
    return output;
}

ReportOutput*& installedOutput()
{
    static ReportOutput* output = nullptr;
    return output;
}

// Windows-1252's characters at 0x80..0x9F (0: none).
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

}  // namespace

QByteArray ToWindows1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        const auto* it = std::find(std::begin(kWindows1252), std::end(kWindows1252), u);
        out += it != std::end(kWindows1252) && u != 0 ? char(0x80 + (it - std::begin(kWindows1252))) : '?';
    }
    return out;
}

QStringList RawTextLines(const QByteArray& bytes)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            lines << line;
            line.clear();
            ++i;
        } else if (b == 0x1B) {
            ++i;  // ESC and its command byte
        } else if (b >= 0x80 && b < 0xA0) {
            if (kWindows1252[b - 0x80])
                line += QChar(kWindows1252[b - 0x80]);
        } else if (b >= 0x20) {
            line += QChar(char16_t(b));
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

void ReportOutput::printRaw(const QByteArray&, const QString& port)
{
    throw Exception(QStringLiteral("Esta saída de impressão não envia texto à impressora \"%1\".").arg(port));
}

PrinterTarget PrintJob::target(const PrinterSettings& settings) const
{
    return useSpooler ? settings.spoolerQueue(printer) : settings.resolvePort(port);
}

ReportDocument PrintJob::selectedPages(const ReportDocument& document) const
{
    ReportDocument out;
    out.geometry = document.geometry;
    const qsizetype first = std::max(firstPage, 1);
    const qsizetype last = lastPage > 0 ? std::min<qsizetype>(lastPage, document.pages.size()) : document.pages.size();
    for (qsizetype p = first; p <= last; ++p)
        out.pages.append(document.pages[p - 1]);
    return out;
}

ReportOutput::~ReportOutput() = default;

void DeviceOutput::print(const ReportDocument& document, const PrintJob& job)
{
    const PrinterSettings& settings = PrinterSettings::current();
    const PrinterTarget target = job.target(settings);
    sendToPrinter(target, encodeEscp(job.selectedPages(document), {job.copies}), settings);
}

bool DeviceOutput::preview(const ReportDocument& document, const PrintJob&, PrintButton button)
{
    TPreviewWindow window(document, button);
    window.ShowModal();
    return window.PrintPressed();
}

void DeviceOutput::printRaw(const QByteArray& bytes, const QString& port)
{
    const PrinterSettings& settings = PrinterSettings::current();
    sendToPrinter(settings.resolvePort(port), bytes, settings);
}

ExportFilesOutput::ExportFilesOutput(QString directory, QString prefix, int written)
    : m_directory(std::move(directory)), m_prefix(std::move(prefix)), m_count(written)
{
}

ExportFilesOutput::~ExportFilesOutput()
{
    for (const int fd : std::as_const(m_claims))
        ::close(fd);
}

namespace {

Exception writeError(const QString& path, int error)
{
    return Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, qt_error_string(error)));
}

// Creates the name exclusively, already locked: a file made and locked beside it, then linked to
// the name (which fails when the name exists). The locked descriptor, or -1 when the name is taken.
int claimLocked(const QString& claim)
{
    static std::atomic<unsigned> serial{0};
    const QByteArray name = QFile::encodeName(claim);
    for (;;) {
        const QByteArray temp =
            name + ".tmp-claim-" + QByteArray::number(qint64(::getpid())) + '-' + QByteArray::number(++serial);
        const int fd = ::open(temp.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            throw writeError(claim, errno);
        if (::flock(fd, LOCK_EX) != 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(temp.constData());
            throw writeError(claim, error);
        }
        const int linked = ::link(temp.constData(), name.constData());
        const int error = errno;
        ::unlink(temp.constData());
        if (linked == 0)
            return fd;
        ::close(fd);
        if (error == EEXIST)
            return -1;
        if (error == ENOENT)
            continue;  // a sweep took the file before it was locked
        if (error != EPERM && error != EOPNOTSUPP && error != EXDEV)
            throw writeError(claim, error);
        // A file system without links: created exclusively, then locked.
        const int own = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (own < 0) {
            if (errno == EEXIST)
                return -1;
            throw writeError(claim, errno);
        }
        ::flock(own, LOCK_EX);
        return own;
    }
}

}  // namespace

QString ExportFilesOutput::nextBase()
{
    if (!QDir().mkpath(m_directory))
        throw Exception(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(m_directory));
    // The name is claimed by creating its .txt exclusively: a name another process took (or any
    // file already there) moves the report to the next N.
    for (;;) {
        ++m_count;
        const QString base = QDir(m_directory).filePath(QStringLiteral("%1-%2").arg(m_prefix).arg(m_count));
        const int fd = claimLocked(base + QStringLiteral(".txt"));
        if (fd >= 0) {
            m_claims.insert(base, fd);
            m_lastBase = base;
            return base;
        }
    }
}

void ExportFilesOutput::release(const QString& base)
{
    const auto it = m_claims.find(base);
    if (it == m_claims.end())
        return;
    ::close(*it);
    m_claims.erase(it);
}

namespace {

// Removes the files of a report that could not be written whole, so that no part of it stands
// for a report (a .txt without a .prn reads as a preview); the .txt, which holds the claim, last.
void removeReport(const QString& base, bool keepPreview)
{
    static const char* const kAll[] = {".prn", ".pdf", ".png", ".txt"};
    for (const char* ext : kAll) {
        if (keepPreview && QLatin1String(ext) != QLatin1String(".prn"))
            continue;
        QFile::remove(base + QLatin1String(ext));
    }
}

template <typename Write, typename Release>
void writeReport(const QString& base, bool keepPreview, Write&& write, Release&& release)
{
    try {
        write();
    } catch (...) {
        removeReport(base, keepPreview);
        if (!keepPreview)
            release();
        throw;
    }
}

}  // namespace

void ExportFilesOutput::print(const ReportDocument& document, const PrintJob& job)
{
    const bool again = job.fromPreview && !m_lastBase.isEmpty();
    const QString base = again ? m_lastBase : nextBase();
    ReportDocument selected = job.selectedPages(document);
    writeReport(
        base, again,
        [&] {
            writeCommon(document, base);
            // The printer bytes last: a .prn stands for pages that reached the printer.
            writeBytes(encodeEscp(selected, {job.copies}), base + QStringLiteral(".prn"));
        },
        [&] { release(base); });
    // Kept past the library that placed them: texts of its literals are copied.
    for (ReportPage& page : selected.pages)
        for (Placement& p : page.placements)
            p.text.detach();
    const WrittenReport report{base, int(document.pages.size()), true, std::move(selected), job.copies};
    if (again && !m_written.isEmpty() && m_written.last().base == base)
        m_written.last() = report;
    else
        m_written.append(report);
}

bool ExportFilesOutput::preview(const ReportDocument& document, const PrintJob&, PrintButton button)
{
    const QString base = nextBase();
    writeReport(
        base, false, [&] { writeCommon(document, base); }, [&] { release(base); });
    m_written.append({base, int(document.pages.size()), false, {}, 1});
    TPreviewWindow window(document, button);
    window.ShowModal();
    return window.PrintPressed();
}

void ExportFilesOutput::printRaw(const QByteArray& bytes, const QString&)
{
    const QString base = nextBase();
    ReportDocument document;
    document.geometry.lines = kRawPageLines;
    document.geometry.columns = kRawPageColumns;
    const QStringList lines = RawTextLines(bytes);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i % kRawPageLines == 0)
            document.pages.append(ReportPage{});
        if (!lines[i].isEmpty())
            document.pages.last().placements.append({int(i % kRawPageLines) + 1, 1, lines[i], 0});
    }
    writeReport(
        base, false,
        [&] {
            writeCommon(document, base);
            writeBytes(bytes, base + QStringLiteral(".prn"));
        },
        [&] { release(base); });
    m_written.append({base, int(document.pages.size()), true, {}, 1});
}

void ExportFilesOutput::writeCommon(const ReportDocument& document, const QString& base)
{
    // The text takes the claim's place under a lock of its own.
    const int fd = writeBytesLocked(documentText(document).toUtf8(), base + QStringLiteral(".txt"));
    release(base);
    m_claims.insert(base, fd);
    writePdf(document, base + QStringLiteral(".pdf"));
    if (m_firstPagePicture && !document.pages.isEmpty())
        writePng(document, 0, base + QStringLiteral(".png"));
}

void RemoveAbandonedReports(const QString& directory)
{
    static const QRegularExpression report(QStringLiteral("^(.+-[0-9]+)\\.(txt|pdf|png|prn)(\\.tmp-.*)?$"));
    struct Files {
        bool txt = false;
        bool pdf = false;
        QStringList temps;
    };
    QMap<QString, Files> bases;
    const QDir dir(directory);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = report.match(name);
        if (!m.hasMatch())
            continue;
        Files& f = bases[m.captured(1)];
        if (m.hasCaptured(3) && !m.captured(3).isEmpty())
            f.temps << name;
        else if (m.captured(2) == u"txt")
            f.txt = true;
        else if (m.captured(2) == u"pdf")
            f.pdf = true;
    }
    // Taken while nobody else holds it: the lock of a dead process is gone with it.
    const auto unlocked = [](const QString& path) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return -1;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    };
    for (auto it = bases.cbegin(); it != bases.cend(); ++it) {
        const Files& f = it.value();
        const QString base = dir.filePath(it.key());
        if (!f.txt) {
            // A claim being made, or one whose process died before it was linked.
            for (const QString& temp : f.temps) {
                const int fd = unlocked(dir.filePath(temp));
                if (fd >= 0) {
                    QFile::remove(dir.filePath(temp));
                    ::close(fd);
                }
            }
            continue;
        }
        if (f.pdf && f.temps.isEmpty())
            continue;
        const int fd = unlocked(base + QStringLiteral(".txt"));
        if (fd < 0)
            continue;
        for (const QString& temp : f.temps)
            QFile::remove(dir.filePath(temp));
        if (!f.pdf) {
            QFile::remove(base + QStringLiteral(".prn"));
            QFile::remove(base + QStringLiteral(".png"));
            QFile::remove(base + QStringLiteral(".txt"));
        }
        ::close(fd);
    }
}

ReportOutput& DefaultReportOutput()
{
    ReportOutput* output = installedOutput();
    return output ? *output : deviceOutput();
}

ReportOutput* SetDefaultReportOutput(ReportOutput* output)
{
    ReportOutput* previous = installedOutput();
    installedOutput() = output;
    return previous;
}

}  // namespace tavro::report
