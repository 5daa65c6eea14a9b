#include "platform/report/report_output.h"

#include "platform/core/exceptions.h"
#include "platform/report/escp_encoder.h"
#include "platform/report/page_renderer.h"
#include "platform/report/preview_window.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>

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

}  // namespace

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

void DeviceOutput::preview(const ReportDocument& document, const PrintJob& job, PrintButton button)
{
    TPreviewWindow window(document, button, [this, &document, &job] { print(document, job); });
    window.ShowModal();
}

ExportFilesOutput::ExportFilesOutput(QString directory, QString prefix, int written)
    : m_directory(std::move(directory)), m_prefix(std::move(prefix)), m_count(written)
{
}

QString ExportFilesOutput::nextBase()
{
    if (!QDir().mkpath(m_directory))
        throw Exception(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(m_directory));
    ++m_count;
    m_lastBase = QDir(m_directory).filePath(QStringLiteral("%1-%2").arg(m_prefix).arg(m_count));
    return m_lastBase;
}

void ExportFilesOutput::print(const ReportDocument& document, const PrintJob& job)
{
    const QString base = nextBase();
    QSaveFile prn(base + QStringLiteral(".prn"));
    const QByteArray bytes = encodeEscp(job.selectedPages(document), {job.copies});
    if (!prn.open(QIODevice::WriteOnly) || prn.write(bytes) != bytes.size() || !prn.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(prn.fileName(), prn.errorString()));
    writeCommon(document, base, true);
}

void ExportFilesOutput::preview(const ReportDocument& document, const PrintJob&, PrintButton)
{
    writeCommon(document, nextBase(), false);
}

void ExportFilesOutput::writeCommon(const ReportDocument& document, const QString& base, bool printed)
{
    writeText(document, base + QStringLiteral(".txt"));
    writePdf(document, base + QStringLiteral(".pdf"));
    if (m_firstPagePicture && !document.pages.isEmpty())
        writePng(document, 0, base + QStringLiteral(".png"));
    m_written.append({base, int(document.pages.size()), printed});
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
