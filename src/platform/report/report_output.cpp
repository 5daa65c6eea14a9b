#include "platform/report/report_output.h"

#include "platform/core/exceptions.h"
#include "platform/report/escp_encoder.h"
#include "platform/report/page_renderer.h"
#include "platform/report/preview_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

ExportFilesOutput::ExportFilesOutput(QString directory, QString prefix, qint64 written)
    : m_directory(std::move(directory)), m_prefix(std::move(prefix)), m_count(written)
{
}

ExportFilesOutput::~ExportFilesOutput()
{
    for (const int fd : std::as_const(m_marks))
        ::close(fd);
}

namespace {

Exception writeError(const QString& path, int error)
{
    return Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, qt_error_string(error)));
}

// The mark of a report being written, beside its files: BASE.gravando from before its first file
// until its last one is in place, BASE.prn.gravando while the printer bytes of a complete preview
// are written. Its writer holds it locked (flock): a mark nobody holds was left by a dead run. It is
// made under a temporary name (TemporaryName), locked and naming its writer there, and only then
// moved into place: no mark is ever seen unlocked while its writer lives.
const QString kMark = QStringLiteral(".gravando");
const QString kPrinterBytesMark = QStringLiteral(".prn.gravando");
// What a report's mark reads after its writer (WriterTag) until its run found none of the name's
// files there: a mark reading so, or naming no writer, stands for no file of the name.
const QByteArray kChecking = QByteArrayLiteral(" checking");

MarkStepHook& markStepHook()
{
    static MarkStepHook hook;
    return hook;
}

void markStep(MarkStep step, const QString& mark)
{
    if (markStepHook())
        markStepHook()(step, mark);
}

// The descriptor is still the file the name holds (a sweep may have removed the one opened).
bool namesFile(int fd, const QByteArray& name)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(name.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// The mark at path, locked, reading text; replace: over a file of that name, else only when the
// name is free (-1 when it is taken).
int makeMark(const QString& path, const QByteArray& text, bool replace)
{
    const QByteArray name = QFile::encodeName(path);
    const QByteArray temp = TemporaryName(name);
    const int fd = ::open(temp.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        throw writeError(path, errno);
    const auto fail = [&](int error) {
        ::unlink(temp.constData());
        ::close(fd);
        return writeError(path, error);
    };
    if (::flock(fd, LOCK_EX) != 0)
        throw fail(errno);
    const ssize_t written = ::pwrite(fd, text.constData(), size_t(text.size()), 0);
    if (written != text.size())
        throw fail(written < 0 ? errno : EIO);
    markStep(MarkStep::Prepared, path);
    if (replace) {
        if (::rename(temp.constData(), name.constData()) != 0)
            throw fail(errno);
        return fd;
    }
    if (::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE) == 0)
        return fd;
    int error = errno;
    if (error == EINVAL || error == ENOSYS) {
        // A file system that moves no name without replacing: linked, then the temporary name goes.
        if (::link(temp.constData(), name.constData()) == 0) {
            ::unlink(temp.constData());
            return fd;
        }
        error = errno;
    }
    if (error != EEXIST)
        throw fail(error);
    ::unlink(temp.constData());
    ::close(fd);
    return -1;
}

struct MarkText {
    QString writer;        // WriterTag, empty when it names none (a mark made by hand)
    bool claimed = false;  // its run found the name free: the name's files are its writer's
};

MarkText markText(int fd)
{
    char text[64] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    static const QRegularExpression tag(QStringLiteral("^([0-9]+-[0-9a-f]{16})(%1)?$").arg(QString::fromLatin1(kChecking)));
    const QRegularExpressionMatch m = tag.match(n > 0 ? QString::fromLatin1(text, n) : QString());
    return m.hasMatch() ? MarkText{m.captured(1), m.captured(2).isEmpty()} : MarkText{};
}

// The extensions of a report's files, the .txt (its claim) last.
constexpr const char* kReportFiles[] = {".prn", ".pdf", ".png", ".txt"};

// Some file of the report's name is there.
bool reportFilesThere(const QString& base)
{
    return std::any_of(std::begin(kReportFiles), std::end(kReportFiles),
                       [&](const char* ext) { return QFileInfo::exists(base + QLatin1String(ext)); });
}

}  // namespace

MarkStepHook SetMarkStepHook(MarkStepHook hook)
{
    return std::exchange(markStepHook(), std::move(hook));
}

QString ExportFilesOutput::nextBase()
{
    if (!QDir().mkpath(m_directory))
        throw Exception(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(m_directory));
    // A name is claimed by its mark, made only where no file of the name is and read again once in
    // place, then by creating its .txt exclusively: a name another process took, or any file of that
    // name already there, moves the report to the next N.
    const QByteArray writer = WriterTag();
    for (;;) {
        if (m_count == std::numeric_limits<qint64>::max())
            throw Exception(
                QStringLiteral("Não há número para o próximo relatório \"%1\" na pasta \"%2\": o número %3 já foi usado.")
                    .arg(m_prefix, m_directory)
                    .arg(m_count));
        ++m_count;
        const QString base = QDir(m_directory).filePath(QStringLiteral("%1-%2").arg(m_prefix).arg(m_count));
        const QString mark = base + kMark;
        if (QFileInfo::exists(mark) || reportFilesThere(base))
            continue;
        const int fd = makeMark(mark, writer + kChecking, false);
        if (fd < 0)
            continue;
        markStep(MarkStep::InPlace, mark);
        const QByteArray markName = QFile::encodeName(mark);
        const auto drop = [&] {
            if (namesFile(fd, markName))
                ::unlink(markName.constData());
            ::close(fd);
        };
        // Another run's report completed before the mark took the name.
        if (reportFilesThere(base)) {
            drop();
            continue;
        }
        if (::ftruncate(fd, writer.size()) != 0) {
            const int error = errno;
            drop();
            throw writeError(mark, error);
        }
        markStep(MarkStep::Claimed, mark);
        const QString text = base + QStringLiteral(".txt");
        const int claim = ::open(QFile::encodeName(text).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (claim < 0) {
            const int error = errno;
            drop();
            if (error == EEXIST)
                continue;
            throw writeError(text, error);
        }
        ::close(claim);
        m_marks.insert(base, fd);
        m_markNames.insert(base, mark);
        m_lastBase = base;
        return base;
    }
}

void ExportFilesOutput::markPrinterBytes(const QString& base)
{
    const QString mark = base + kPrinterBytesMark;
    m_marks.insert(base, makeMark(mark, WriterTag(), true));
    m_markNames.insert(base, mark);
}

void ExportFilesOutput::finish(const QString& base)
{
    const auto it = m_marks.find(base);
    if (it == m_marks.end())
        return;
    // The mark goes while it is still held: nobody can take it for a dead run's.
    ::unlink(QFile::encodeName(m_markNames.value(base)).constData());
    ::close(*it);
    m_marks.erase(it);
    m_markNames.remove(base);
}

namespace {

// Removes the files of a report that could not be written whole, so that no part of it stands
// for a report (a .txt without a .prn reads as a preview); the .txt, its claim, last. keepPreview:
// the printer bytes only, of a complete preview.
void removeReport(const QString& base, bool keepPreview)
{
    for (const char* ext : kReportFiles) {
        if (keepPreview && QLatin1String(ext) != QLatin1String(".prn"))
            continue;
        QFile::remove(base + QLatin1String(ext));
    }
}

// The report's files written under its mark, which goes once they are all in place or removed.
template <typename Write, typename Finish> void writeReport(const QString& base, bool keepPreview, Write&& write, Finish&& finish)
{
    try {
        write();
    } catch (...) {
        removeReport(base, keepPreview);
        finish();
        throw;
    }
    finish();
}

}  // namespace

void ExportFilesOutput::print(const ReportDocument& document, const PrintJob& job)
{
    const bool again = job.fromPreview && !m_lastBase.isEmpty();
    const QString base = again ? m_lastBase : nextBase();
    if (again)
        markPrinterBytes(base);
    ReportDocument selected = job.selectedPages(document);
    writeReport(
        base, again,
        [&] {
            writeCommon(document, base);
            // The printer bytes last: a .prn stands for pages that reached the printer.
            writeBytes(encodeEscp(selected, {job.copies}), base + QStringLiteral(".prn"));
        },
        [&] { finish(base); });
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
        base, false, [&] { writeCommon(document, base); }, [&] { finish(base); });
    m_written.append({base, int(document.pages.size()), false, {}, 1});
    const qsizetype shown = m_written.size() - 1;
    TPreviewWindow window(document, button);
    window.ShowModal();
    m_written[shown].closed = !window.PrintPressed();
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
        [&] { finish(base); });
    m_written.append({base, int(document.pages.size()), true, {}, 1});
}

void ExportFilesOutput::writeCommon(const ReportDocument& document, const QString& base)
{
    writeBytes(documentText(document).toUtf8(), base + QStringLiteral(".txt"));
    writePdf(document, base + QStringLiteral(".pdf"));
    if (m_firstPagePicture && !document.pages.isEmpty())
        writePng(document, 0, base + QStringLiteral(".png"));
}

namespace {

// The mark at path, locked, when nobody held it (its writer died); -1 otherwise.
int takeAbandoned(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // Taken while nobody else holds it: the lock of a dead process is gone with it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !namesFile(fd, path)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

void RemoveAbandonedReports(const QString& directory, const std::function<bool(const QString& prefix)>& isReportPrefix)
{
    static const QRegularExpression mark(QStringLiteral("^((.+)-[0-9]+)(\\.prn)?\\.gravando$"));
    static const QRegularExpression temp(
        QStringLiteral("^(.+-[0-9]+)\\.(?:txt|pdf|png|prn)\\.tmp-([0-9]+-[0-9a-f]{16})-[0-9]+$"));
    static const QRegularExpression tempMark(
        QStringLiteral("^((.+)-[0-9]+)(?:\\.prn)?\\.gravando\\.tmp-([0-9]+-[0-9a-f]{16})-[0-9]+$"));
    const QDir dir(directory);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        // A mark a dead run was making, still under its temporary name: only when it names the
        // writer its name names.
        const QRegularExpressionMatch t = tempMark.match(name);
        if (t.hasMatch() && isReportPrefix(t.captured(2))) {
            const int fd = takeAbandoned(path);
            if (fd >= 0 && markText(fd).writer == t.captured(3))
                ::unlink(path.constData());
            if (fd >= 0)
                ::close(fd);
            continue;
        }
        const QRegularExpressionMatch m = mark.match(name);
        if (!m.hasMatch() || !isReportPrefix(m.captured(2)))
            continue;
        const int fd = takeAbandoned(path);
        if (fd < 0)
            continue;
        const QString base = m.captured(1);
        const bool printerBytesOnly = !m.captured(3).isEmpty();
        // The files its writer was writing (a mark naming none takes none), then those in place (of a
        // complete preview, the printer bytes alone) once its run had the name.
        const MarkText text = markText(fd);
        for (const QString& other : names) {
            const QRegularExpressionMatch w = temp.match(other);
            if (!text.writer.isEmpty() && w.hasMatch() && w.captured(1) == base && w.captured(2) == text.writer)
                QFile::remove(dir.filePath(other));
        }
        if (text.claimed)
            removeReport(dir.filePath(base), printerBytesOnly);
        ::unlink(path.constData());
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
