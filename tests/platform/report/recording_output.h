/*
 * Records reports instead of showing or printing them: print and preview append to one list, in
 * call order, with a flag telling the two apart.
 */
#pragma once
// A report output that keeps what it was given.

#include "platform/report/report_output.h"

#include <QList>

struct RecordedReport {
    bool previewed = false;
    tavro::report::ReportDocument document;
    tavro::report::PrintJob job;
    tavro::report::PrintButton button = tavro::report::PrintButton::Active;
};

class RecordingOutput : public tavro::report::ReportOutput {
public:
    void print(const tavro::report::ReportDocument& document, const tavro::report::PrintJob& job) override
    {
        // print takes no button, so the entry carries Active as a filler.
        reports.append({false, document, job, tavro::report::PrintButton::Active});
    }
    bool preview(const tavro::report::ReportDocument& document, const tavro::report::PrintJob& job,
                 tavro::report::PrintButton button) override
    {
        reports.append({true, document, job, button});
        // Read at the call, so set it beforehand.
        return pressPrint;
    }
    QList<RecordedReport> reports;
    bool pressPrint = false;  // the preview's print button is pressed
};
