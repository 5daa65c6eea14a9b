#pragma once
// A report document of one geometry from each page's placements.

#include "platform/report/report_page.h"

inline tavro::report::ReportDocument document(tavro::report::PageGeometry geometry, QList<QList<tavro::report::Placement>> pages)
{
    tavro::report::ReportDocument doc;
    doc.geometry = geometry;
    for (const auto& placements : pages)
        doc.pages.append(tavro::report::ReportPage{placements});
    return doc;
}
