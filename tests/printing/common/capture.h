#pragma once
// What the print families' tests share: the reports closed during a test, captured with how they
// were closed, and the text of a captured page's cells.

#include "platform/report/report_output.h"

#include <QString>
#include <functional>
#include <vector>

namespace printing_test {

struct Captured {
    tavro::report::ReportDocument document;
    bool previewed = false;
    tavro::report::PrintButton button = tavro::report::PrintButton::Active;
    bool fromPreview = false;     // printed by the preview's print button
    tavro::report::PrintJob job;  // where the report went
};

class CaptureOutput : public tavro::report::ReportOutput {
public:
    void print(const tavro::report::ReportDocument& document, const tavro::report::PrintJob& job) override;
    bool preview(const tavro::report::ReportDocument& document, const tavro::report::PrintJob& job,
                 tavro::report::PrintButton button) override;
    void printRaw(const QByteArray& bytes, const QString& port) override;
    std::vector<Captured> reports;
    std::vector<std::pair<QByteArray, QString>> raw;  // printer bytes and port
    std::function<void()> onPrint;                    // runs inside print, before the pages are taken
    std::function<bool()> onPreview;                  // runs while the preview is shown; true presses its print button
};

// The text of a report page's row (trailing blanks kept as the grid has them; empty past the page).
QString line(const tavro::report::ReportDocument& d, int page, int row);
// The text of a report page at row, column, length characters.
QString cells(const tavro::report::ReportDocument& d, int page, int row, int column, int length);

}  // namespace printing_test
