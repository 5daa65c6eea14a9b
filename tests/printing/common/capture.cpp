/*
 * Stands in for the report output: print and preview append the document and its job to reports,
 * raw bytes go to raw, and line and cells read a captured page's text back, with pages counted
 * from 0 and rows and columns from 1.
 */
#include "printing/common/capture.h"

namespace printing_test {

void CaptureOutput::print(const tavro::report::ReportDocument& document, const tavro::report::PrintJob& job)
{
    // Runs before the capture, so a hook that throws leaves no report recorded.
    if (onPrint)
        onPrint();
    reports.push_back({document, false, tavro::report::PrintButton::Active, job.fromPreview, job});
}

bool CaptureOutput::preview(const tavro::report::ReportDocument& document, const tavro::report::PrintJob& job,
                            tavro::report::PrintButton button)
{
    reports.push_back({document, true, button, false, job});
    // Without a hook the preview counts as closed without printing.
    return onPreview && onPreview();
}

void CaptureOutput::printRaw(const QByteArray& bytes, const QString& port)
{
    if (onPrint)
        onPrint();
    raw.emplace_back(bytes, port);
}

QString line(const tavro::report::ReportDocument& d, int page, int row)
{
    const tavro::report::PageGrid grid(d.geometry, d.pages.at(page));
    return row <= grid.lines() ? grid.lineText(row) : QString();
}

QString cells(const tavro::report::ReportDocument& d, int page, int row, int column, int length)
{
    return line(d, page, row).mid(column - 1, length);
}

}  // namespace printing_test
