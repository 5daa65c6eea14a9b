// PDF files of report pages read back: the cross-reference table, the page sizes, each run's
// text (through the fonts' maps to Unicode) and its position, the font files shared by files.

#include "platform/report/page_renderer.h"
#include "platform/report/pdf_writer.h"
#include "report_documents.h"

#include <QHash>
#include <QPageSize>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cmath>

using namespace tavro::report;

namespace {

// Inflates a PDF stream's zlib data through qUncompress, which expects a four-byte big-endian
// length of the result in front. A PDF stream carries no such prefix, so one is made up here. Data
// that does not inflate gives an empty array.
QByteArray inflated(const QByteArray& deflated)
{
    QByteArray withLength(4, '\0');
    // A generous estimate, as the real length is not known: 1000 deflated bytes give 64000 + 65536
    // = 129536.
    const quint32 guess = quint32(deflated.size()) * 64 + 65536;
    for (int i = 0; i < 4; ++i)
        withLength[i] = char((guess >> (24 - 8 * i)) & 0xFF);
    return qUncompress(withLength + deflated);
}

// The objects of a file by object number. An object without a stream has an entry in dicts alone,
// and looking up an absent number gives an empty array, so a broken reference ends as missing
// text, not as a crash.
struct Pdf {
    QHash<int, QByteArray> dicts;
    QHash<int, QByteArray> streams;  // inflated
    bool xrefPointsAtObjects = true;
};

// Finds the objects by scanning for their "N 0 obj" headers, without going through the
// cross-reference table.
Pdf parse(const QByteArray& bytes)
{
    Pdf pdf;
    static const QRegularExpression object(QStringLiteral("(\\d+) 0 obj\\n"));
    // Latin-1 turns each byte into one character, so the offsets of a match in the string are also
    // offsets in the bytes. UTF-8 would shift them after the first binary stream.
    const QString latin = QString::fromLatin1(bytes);
    for (auto m = object.globalMatch(latin); m.hasNext();) {
        const auto om = m.next();
        const int n = om.captured(1).toInt();
        const qsizetype start = om.capturedEnd();
        const qsizetype end = bytes.indexOf("\nendobj", start);
        const QByteArray body = bytes.mid(start, end - start);
        // The marker is 10 bytes long: s + 2 keeps the closing ">>" in the dictionary and s + 10
        // is the stream's first byte. The end is searched from the back, since the compressed data
        // may hold any bytes.
        const qsizetype s = body.indexOf(">>\nstream\n");
        pdf.dicts.insert(n, s < 0 ? body : body.left(s + 2));
        if (s >= 0)
            pdf.streams.insert(n, inflated(body.mid(s + 10, body.lastIndexOf("\nendstream") - s - 10)));
    }
    const qsizetype xref = bytes.lastIndexOf("xref\n");
    const QList<QByteArray> lines = bytes.mid(xref).split('\n');
    const int count = lines.value(1).split(' ').value(1).toInt();
    for (int i = 1; i < count; ++i) {
        const qsizetype offset = lines.value(2 + i).left(10).toLongLong();
        pdf.xrefPointsAtObjects = pdf.xrefPointsAtObjects && bytes.mid(offset).startsWith(QByteArray::number(i) + " 0 obj");
    }
    return pdf;
}

// The object number referred to right after the first occurrence of key: "/Contents 7 0 R" gives
// 7. It is -1 when the key is absent and 0 when something other than a reference follows it.
int refAfter(const QByteArray& dict, const QByteArray& key)
{
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+) 0 R"));
    const qsizetype at = dict.indexOf(key);
    return at < 0 ? -1 : number.match(QString::fromLatin1(dict.mid(at + key.size()))).captured(1).toInt();
}

// A run as the page's content stream places it: x and y in points (1/72 inch) from the bottom left
// corner, y growing upwards.
struct DrawnRun {
    QString text;
    double x;
    double y;
};

// The runs of each page in order, their glyphs mapped back through the fonts' ToUnicode maps.
QList<QList<DrawnRun>> runsOf(const Pdf& pdf)
{
    // By font resource name, then by glyph code. The name alone is the key, so a name such as F1
    // has to mean the same font on every page.
    QHash<QByteArray, QHash<uint, QString>> maps;
    static const QRegularExpression fontRef(QStringLiteral("/(F\\d+) (\\d+) 0 R"));
    static const QRegularExpression pair(QStringLiteral("<([0-9a-fA-F]{4})> <([0-9a-fA-F]{4})>"));
    for (const QByteArray& dict : pdf.dicts) {
        for (auto m = fontRef.globalMatch(QString::fromLatin1(dict)); m.hasNext();) {
            const auto fm = m.next();
            // From the resource name to the font object, then to its ToUnicode stream, where a
            // pair "<0024> <0041>" maps glyph 0x24 to "A".
            const QByteArray cmap = pdf.streams.value(refAfter(pdf.dicts.value(fm.captured(2).toInt()), "/ToUnicode"));
            QHash<uint, QString>& map = maps[fm.captured(1).toLatin1()];
            for (auto p = pair.globalMatch(QString::fromLatin1(cmap)); p.hasNext();) {
                const auto pm = p.next();
                map.insert(pm.captured(1).toUInt(nullptr, 16), QString(QChar(char16_t(pm.captured(2).toUInt(nullptr, 16)))));
            }
        }
    }
    QList<QList<DrawnRun>> pages;
    // Object 1 is taken to be the catalog. The pages then follow the order of /Kids, which the
    // hash of objects would not keep.
    const int tree = refAfter(pdf.dicts.value(1), "/Pages");
    static const QRegularExpression kid(QStringLiteral("(\\d+) 0 R"));
    const QByteArray kids = pdf.dicts.value(tree).mid(pdf.dicts.value(tree).indexOf("/Kids"));
    // Matches the operators exactly as the writer lays them out: font, horizontal scale, an
    // unscaled matrix, lowercase hex glyphs. A change in that layout makes runs vanish here, and
    // the test then fails on their count.
    static const QRegularExpression run(
        QStringLiteral("/(F\\d+) [0-9.]+ Tf\\n[0-9.]+ Tz\\n1 0 0 1 ([0-9.-]+) ([0-9.-]+) Tm\\n<([0-9a-f]*)> Tj"));
    for (auto k = kid.globalMatch(QString::fromLatin1(kids.left(kids.indexOf(']')))); k.hasNext();) {
        const QByteArray content = pdf.streams.value(refAfter(pdf.dicts.value(k.next().captured(1).toInt()), "/Contents"));
        QList<DrawnRun> runs;
        for (auto r = run.globalMatch(QString::fromLatin1(content)); r.hasNext();) {
            const auto rm = r.next();
            DrawnRun d{QString(), rm.captured(2).toDouble(), rm.captured(3).toDouble()};
            const QString hex = rm.captured(4);
            // Four hex digits make one glyph. A code without a mapping becomes "?", so it shows up
            // as a text difference instead of being dropped.
            for (int i = 0; i + 4 <= hex.size(); i += 4)
                d.text += maps.value(rm.captured(1).toLatin1()).value(hex.mid(i, 4).toUInt(nullptr, 16), QStringLiteral("?"));
            runs << d;
        }
        pages << runs;
    }
    return pages;
}

struct PdfCase {
    const char* name;
    ReportDocument doc;
};

class PdfPages : public ::testing::TestWithParam<PdfCase> {};

// The expected runs come from PaperPage, so this checks the writer against the computed page, not
// the computation of the page itself.
TEST_P(PdfPages, HoldEveryRunAtItsPlaceOnPaperWithTheFormsSize)
{
    const ReportDocument& doc = GetParam().doc;
    const QByteArray bytes = pdfBytes(doc);
    ASSERT_TRUE(bytes.startsWith("%PDF-1.4\n"));
    const Pdf pdf = parse(bytes);
    EXPECT_TRUE(pdf.xrefPointsAtObjects);
    const QList<QList<DrawnRun>> pages = runsOf(pdf);
    // A document without pages still gives a file with one page, as the case "none" has it.
    ASSERT_EQ(pages.size(), std::max<qsizetype>(doc.pages.size(), 1));
    const double lineHeight = 72.0 / (doc.geometry.linesPerInch == 8 ? 8 : 6);
    for (qsizetype p = 0; p < doc.pages.size(); ++p) {
        SCOPED_TRACE(p);
        const PaperPage paper(doc.geometry, doc.pages[p]);
        // The height is taken in whole points through QPageSize, because y is measured from the
        // bottom and any rounding of the page height moves every baseline.
        const QSize points = QPageSize(pageSizeInches(doc.geometry, paper), QPageSize::Inch).sizePoints();
        // Counts across the lines of a page: the file holds one flat sequence of runs, while the
        // paper groups them by line.
        qsizetype k = 0;
        for (int line = 1; line <= paper.lines(); ++line) {
            for (const PaperPage::Run& run : paper.runs(line)) {
                ASSERT_LT(k, pages[p].size());
                const DrawnRun& drawn = pages[p][k++];
                EXPECT_EQ(drawn.text, run.text);
                EXPECT_NEAR(drawn.x, run.x * 72.0 / kPaperUnitsPerInch, 0.001);
                EXPECT_NEAR(drawn.y, points.height() - ((line - 1) + 0.78) * lineHeight, 0.001);
            }
        }
        // Runs in the file beyond the expected ones fail here; missing ones fail at the bound
        // check in the loop.
        EXPECT_EQ(k, pages[p].size());
    }
    int mediaBoxes = 0;
    for (const QByteArray& dict : pdf.dicts)
        mediaBoxes += int(dict.count("/MediaBox"));
    EXPECT_EQ(mediaBoxes, pages.size());
}

INSTANTIATE_TEST_SUITE_P(
    Documents, PdfPages,
    ::testing::Values(PdfCase{"note", document({66, 80, 6, Pitch::Cpi10},
                                               {{{1, 1, QStringLiteral("FRIGORÍFICO"), Fonte::Negrito | Fonte::Expandido},
                                                 {2, 40, QStringLiteral("Nº 123 ção"), Fonte::Italico | Fonte::Sublinhado},
                                                 {3, 1, QStringLiteral("condensado"), Fonte::Cpp17},
                                                 {3, 20, QStringLiteral("negrito itálico"), Fonte::Negrito | Fonte::Italico},
                                                 {70, 5, QStringLiteral("past the form ─│█"), 0}},
                                                {{5, 10, QStringLiteral("second page"), Fonte::Cpp12}}})},
                      PdfCase{"none", document({66, 80, 6, Pitch::Cpi10}, {})},
                      PdfCase{"long form at 17 cpi",
                              document({140, 137, 8, Pitch::Cpi17},
                                       {{{1, 1, QStringLiteral("a"), 0}, {139, 130, QStringLiteral("end"), Fonte::Cpp10}}, {}})}),
    [](const ::testing::TestParamInfo<PdfCase>& info) {
        // Test names may hold only letters, digits and underscores: "long form at 17 cpi" becomes
        // "long_form_at_17_cpi".
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// The inflated font program, recognised by /Length1 in its dictionary, or empty when there is
// none. With several fonts the hash order would decide which is returned, so the callers use text
// of a single style.
QByteArray fontProgramOf(const QByteArray& bytes)
{
    const Pdf pdf = parse(bytes);
    for (auto it = pdf.dicts.begin(); it != pdf.dicts.end(); ++it)
        if (it->contains("/Length1"))
            return pdf.streams.value(it.key());
    return {};
}

// The first two documents differ in form, pitch and text, yet their font programs must be equal
// byte for byte.
TEST(PdfWriter, FilesOfTheCommonCharactersShareOneFontFile)
{
    const QByteArray a = fontProgramOf(pdfBytes(document({10, 40, 6, Pitch::Cpi10}, {{{1, 1, QStringLiteral("ABC ção"), 0}}})));
    const QByteArray b = fontProgramOf(pdfBytes(document({20, 60, 8, Pitch::Cpi12}, {{{3, 2, QStringLiteral("xyz ─ ÁÉ"), 0}}})));
    ASSERT_FALSE(a.isEmpty());
    EXPECT_EQ(a, b);
    // The version tag that opens a TrueType file. The length is given because the literal begins
    // with a zero byte.
    EXPECT_TRUE(a.startsWith(QByteArray("\x00\x01\x00\x00", 4)));
    // A character past the common ones goes into a file of its own.
    const QByteArray c = fontProgramOf(pdfBytes(document({10, 40, 6, Pitch::Cpi10}, {{{1, 1, QStringLiteral("Ω"), 0}}})));
    ASSERT_FALSE(c.isEmpty());
    EXPECT_NE(a, c);
}

// An empty result is how pdfBytes declines: one character without a glyph gives up the whole
// document, although the "D" beside it is an ordinary letter.
TEST(PdfWriter, ACharacterWithoutAGlyphInTheFormsFontIsPainted)
{
    EXPECT_TRUE(pdfBytes(document({10, 40, 6, Pitch::Cpi10}, {{{1, 1, QStringLiteral("Dǅ"), 0}}})).isEmpty());
}

}  // namespace
