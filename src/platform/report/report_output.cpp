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

bool DeviceOutput::preview(const ReportDocument& document, const PrintJob&, PrintButton button)
{
    TPreviewWindow window(document, button);
    window.ShowModal();
    return window.PrintPressed();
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
    const bool again = job.fromPreview && !m_lastBase.isEmpty();
    const QString base = again ? m_lastBase : nextBase();
    writeCommon(document, base);
    // The printer bytes last: a .prn stands for pages that reached the printer.
    writeBytes(encodeEscp(job.selectedPages(document), {job.copies}), base + QStringLiteral(".prn"));
    if (again && !m_written.isEmpty() && m_written.last().base == base)
        m_written.last() = {base, int(document.pages.size()), true};
    else
        m_written.append({base, int(document.pages.size()), true});
}

bool ExportFilesOutput::preview(const ReportDocument& document, const PrintJob&, PrintButton button)
{
    const QString base = nextBase();
    writeCommon(document, base);
    m_written.append({base, int(document.pages.size()), false});
    TPreviewWindow window(document, button);
    window.ShowModal();
    return window.PrintPressed();
}

void ExportFilesOutput::writeCommon(const ReportDocument& document, const QString& base)
{
    writeText(document, base + QStringLiteral(".txt"));
    writePdf(document, base + QStringLiteral(".pdf"));
    if (m_firstPagePicture && !document.pages.isEmpty())
        writePng(document, 0, base + QStringLiteral(".png"));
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
