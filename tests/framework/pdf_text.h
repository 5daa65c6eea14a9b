#pragma once
// The text of a PDF written by Qt: the strings of its content streams, decoded through the fonts'
// ToUnicode maps, one text per page in order.

#include <QString>

namespace fwtest {
QString PdfText(const QString& fileName);
}
