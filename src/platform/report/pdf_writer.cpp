/*
 * Builds a whole PDF in memory, with the report's characters as real text in embedded TrueType
 * fonts. pdfBytes first lays out every page through pageContent, while Fonts gathers the faces and
 * glyphs drawn; only then is it known whether a glyph is missing, which ends in empty bytes, and
 * which glyphs to embed. After that PdfOut numbers and writes the objects. Font files and reduced
 * font programs are kept for the life of the process in tables behind mutexes. Positions and sizes
 * repeat the arithmetic of paintPage and FontSet at 600 dpi, so a change on one side needs the
 * same on the other.
 */
#include "platform/report/pdf_writer.h"

#include "platform/report/page_renderer.h"

#include <QFont>
#include <QHash>
#include <QMutex>
#include <QPageSize>
#include <QRawFont>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace tavro::report {

namespace {

constexpr double kDeviceDpi = 600.0;  // the resolution paintPage lays the page out in
// Points in one device pixel, 0.12.
constexpr double kPoint = 72.0 / kDeviceDpi;

QByteArray deflate(const QByteArray& data)
{
    return qCompress(data, 6).mid(4);  // qCompress puts the length before the zlib stream
}

// A number as PDF syntax takes it, never with an exponent. Four decimals are always written first,
// so cutting zeros stops at the point: 12.5000 gives 12.5 and 100.0000 gives 100. A tiny negative
// value ends as -0 and becomes 0.
QByteArray num(double v)
{
    QByteArray s = QByteArray::number(v, 'f', 4);
    while (s.endsWith('0'))
        s.chop(1);
    if (s.endsWith('.'))
        s.chop(1);
    return s == "-0" ? QByteArray("0") : s;
}

// Big-endian, as TrueType stores its numbers. Reading past the end gives 0, so an absent or short
// table yields zeros; the position must not be negative.
int u16(const QByteArray& t, int at)
{
    return at + 2 <= t.size() ? (uchar(t[at]) << 8) | uchar(t[at + 1]) : 0;
}

// The step through qint16 brings the sign back: 0xFFFE is -2.
int s16(const QByteArray& t, int at)
{
    return int(qint16(quint16(u16(t, at))));
}

void put16(QByteArray& out, int v)
{
    out += char((v >> 8) & 0xFF);
    out += char(v & 0xFF);
}

void put32(QByteArray& out, quint32 v)
{
    put16(out, int(v >> 16));
    put16(out, int(v & 0xFFFF));
}

// A deflated TrueType file and its length.
struct Program {
    QByteArray stream;
    qsizetype length = 0;
};

// A face's tables and metrics in the units of its em.
struct FontFile {
    QByteArray name;
    std::vector<std::pair<QByteArray, QByteArray>> tables;  // by tag, in tag order
    std::set<quint32> common;                               // the glyphs of Latin-1, Latin Extended-A and the box drawings
    Program commonProgram;                                  // the face with those glyphs
    int unitsPerEm = 1000;
    std::vector<int> advances;  // by glyph
    int bbox[4] = {0, 0, 0, 0};
    int ascent = 0;
    int descent = 0;
    int capHeight = 0;
    double italicAngle = 0;
    int underlinePosition = 0;
    int underlineThickness = 0;

    // Glyphs past the last entry share its advance, which is how the hmtx table shortens runs of
    // equal widths. Without entries half an em is taken.
    int advance(quint32 glyph) const
    {
        if (advances.empty())
            return unitsPerEm / 2;
        return advances[std::min<std::size_t>(glyph, advances.size() - 1)];
    }
};

// Null when the face lacks the table. The pointer is into the face's own list, so it holds only
// while that list is unchanged.
const QByteArray* table(const FontFile& f, const char* tag)
{
    for (const auto& [t, data] : f.tables)
        if (t == tag)
            return &data;
    return nullptr;
}

// The glyphs and the glyphs their composites are made of.
std::set<quint32> withComponents(const FontFile& f, std::set<quint32> glyphs)
{
    const QByteArray* head = table(f, "head");
    const QByteArray* loca = table(f, "loca");
    const QByteArray* glyf = table(f, "glyf");
    if (!head || !loca || !glyf)
        return glyphs;
    // This field of head tells how loca stores offsets: 0 means 16-bit values holding half the
    // offset, otherwise full 32-bit ones.
    const bool longOffsets = u16(*head, 50) != 0;
    const auto offset = [&](quint32 g) -> qsizetype {
        return longOffsets ? (qsizetype(u16(*loca, int(4 * g))) << 16) | u16(*loca, int(4 * g + 2))
                           : qsizetype(u16(*loca, int(2 * g))) * 2;
    };
    // Entries of loca, one more than there are glyphs, because a glyph ends where the next one
    // begins.
    const quint32 count = quint32(longOffsets ? loca->size() / 4 : loca->size() / 2);
    std::vector<quint32> pending(glyphs.begin(), glyphs.end());
    while (!pending.empty()) {
        const quint32 g = pending.back();
        pending.pop_back();
        if (g + 1 >= count)
            continue;
        int at = int(offset(g));
        // Equal offsets mean an empty outline, and a contour count of 0 or more a simple one; only
        // a negative count marks a composite.
        if (offset(g + 1) <= at || s16(*glyf, at) >= 0)
            continue;
        // Past the glyph's header: the contour count and four bounds, two bytes each.
        at += 10;
        // Bit 0x20 says that another component follows; starting with it set lets the first one be
        // read.
        for (int flags = 0x20; flags & 0x20;) {
            flags = u16(*glyf, at);
            const quint32 component = quint32(u16(*glyf, at + 2));
            // A component record has no fixed length: 4 bytes of flags and glyph number, 2 or 4 of
            // arguments, then 0, 2, 4 or 8 of scale. Flags 0x0021 give 4 + 4 = 8 bytes.
            at += 4 + ((flags & 0x0001) ? 4 : 2) + ((flags & 0x0008) ? 2 : 0) + ((flags & 0x0040) ? 4 : 0) +
                  ((flags & 0x0080) ? 8 : 0);
            // Only a glyph not yet in the set is queued, so composites naming each other cannot
            // keep the loop running.
            if (glyphs.insert(component).second)
                pending.push_back(component);
            if (at >= glyf->size())
                break;
        }
    }
    return glyphs;
}

// The face as one TrueType file holding the outlines of the given glyphs only (the others empty,
// every glyph keeping its number), deflated.
Program program(const FontFile& f, const std::set<quint32>& wanted)
{
    const std::set<quint32> keep = withComponents(f, wanted);
    const QByteArray* head = table(f, "head");
    const QByteArray* loca = table(f, "loca");
    const QByteArray* glyf = table(f, "glyf");
    std::vector<std::pair<QByteArray, QByteArray>> tables = f.tables;
    if (head && loca && glyf) {
        const bool longOffsets = u16(*head, 50) != 0;
        const quint32 count = quint32(longOffsets ? loca->size() / 4 : loca->size() / 2);
        const auto offset = [&](quint32 g) -> qsizetype {
            return longOffsets ? (qsizetype(u16(*loca, int(4 * g))) << 16) | u16(*loca, int(4 * g + 2))
                               : qsizetype(u16(*loca, int(2 * g))) * 2;
        };
        QByteArray newGlyf, newLoca;
        // Writes as many offsets as the old loca had, the closing one included. A glyph left out
        // gets the same offset as its follower, which means an empty outline.
        for (quint32 g = 0; g < count; ++g) {
            if (longOffsets)
                put32(newLoca, quint32(newGlyf.size()));
            else
                put16(newLoca, int(newGlyf.size() / 2));
            if (g + 1 < count && keep.count(g)) {
                newGlyf += glyf->mid(offset(g), offset(g + 1) - offset(g));
                // Padded to four bytes, 10 becoming 12. Short offsets are stored halved, so an odd
                // length could not be expressed.
                newGlyf += QByteArray((4 - newGlyf.size() % 4) % 4, '\0');
            }
        }
        for (auto& [tag, data] : tables) {
            if (tag == "glyf")
                data = newGlyf;
            else if (tag == "loca")
                data = newLoca;
        }
    }
    const int n = int(tables.size());
    // The largest power of two not above the number of tables, and its exponent, for the search
    // fields of the header: 13 tables give 8 and 3, written as 128, 3 and 80.
    int power = 1, log = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log;
    }
    QByteArray out;
    put32(out, 0x00010000);
    put16(out, n);
    put16(out, power * 16);
    put16(out, log);
    put16(out, n * 16 - power * 16);
    // Data starts after the 12-byte header and 16 bytes for each table: at 220 for 13 tables.
    quint32 at = quint32(12 + 16 * n);
    for (const auto& [tag, data] : tables) {
        // The table's checksum: its big-endian 32-bit words added with overflow dropped, a short
        // last word filled with zeros.
        quint32 sum = 0;
        for (qsizetype i = 0; i < data.size(); i += 4) {
            quint32 word = 0;
            for (int k = 0; k < 4; ++k)
                word = (word << 8) | (i + k < data.size() ? uchar(data[i + k]) : 0);
            sum += word;
        }
        out += tag;
        put32(out, sum);
        put32(out, at);
        put32(out, quint32(data.size()));
        // Counts the padded length, 5 bytes as 8, and must agree with the padding the next loop
        // writes, or the later tables would be looked for in the wrong place.
        at += quint32((data.size() + 3) & ~3);
    }
    for (const auto& [tag, data] : tables) {
        out += data;
        out += QByteArray((4 - data.size() % 4) % 4, '\0');
    }
    return Program{deflate(out), out.size()};
}

// Reads the face's raw tables at their fixed offsets. The tables and the common glyphs have to be
// filled in before program is called at the end, as it works from them.
std::shared_ptr<const FontFile> makeFontFile(const QRawFont& raw)
{
    auto f = std::make_shared<FontFile>();
    const QByteArray head = raw.fontTable("head");
    const QByteArray hhea = raw.fontTable("hhea");
    const QByteArray hmtx = raw.fontTable("hmtx");
    const QByteArray post = raw.fontTable("post");
    const QByteArray os2 = raw.fontTable("OS/2");
    // Other code divides by this, so a missing head table must not leave it at 0.
    f->unitsPerEm = std::max(16, u16(head, 18));
    for (int i = 0; i < 4; ++i)
        f->bbox[i] = s16(head, 36 + 2 * i);
    f->ascent = s16(hhea, 4);
    f->descent = s16(hhea, 6);
    // The count of width entries in hmtx, each 4 bytes with the advance first. The loop also stops
    // at the table's real end.
    const int metrics = u16(hhea, 34);
    for (int g = 0; g < metrics && 4 * g + 2 <= hmtx.size(); ++g)
        f->advances.push_back(u16(hmtx, 4 * g));
    // A 16.16 fixed-point number, signed whole part and unsigned fraction: -11.5 is stored as -12
    // and 0.5.
    f->italicAngle = s16(post, 4) + u16(post, 6) / 65536.0;
    f->underlinePosition = s16(post, 8);
    f->underlineThickness = s16(post, 10);
    // OS/2 has the capital height from version 2 on, in bytes 88 and 89; the ascent stands in for
    // it otherwise.
    f->capHeight = u16(os2, 0) >= 2 && os2.size() >= 90 ? s16(os2, 88) : f->ascent;
    // This goes into the PDF after a slash, where spaces and delimiters would end the name:
    // "DejaVu Sans Mono-Bold" becomes DejaVuSansMono-Bold.
    QByteArray name = (raw.familyName() + QLatin1Char('-') + raw.styleName()).toLatin1();
    name.replace(' ', "");
    for (char& c : name)
        if (!std::isalnum(uchar(c)) && c != '-')
            c = '_';
    f->name = name;
    // Sorted by byte value, capitals first, as the table directory must be; program keeps this
    // order.
    static const char* const kTags[] = {"OS/2", "cmap", "cvt ", "fpgm", "glyf", "head", "hhea",
                                        "hmtx", "loca", "maxp", "name", "post", "prep"};
    for (const char* tag : kTags) {
        // The length of 4 keeps the space in "cvt ", since each directory record needs a tag of
        // exactly four bytes.
        const QByteArray data = raw.fontTable(tag);
        if (!data.isEmpty())
            f->tables.emplace_back(QByteArray(tag, 4), data);
    }
    QString common;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        common += QChar(c);
    for (char16_t c = 0xA0; c < 0x180; ++c)
        common += QChar(c);
    for (char16_t c = 0x2500; c <= 0x25A0; ++c)
        common += QChar(c);
    common += QStringLiteral("\u0192\u2017\u20AC");
    for (quint32 g : raw.glyphIndexesForString(common))
        f->common.insert(g);
    // Glyph 0 is the one shown for a missing character, and a TrueType font has to hold it.
    f->common.insert(0);
    f->commonProgram = program(*f, f->common);
    return f;
}

// The face of a style, its file made once a process.
struct Face {
    QRawFont raw;
    std::shared_ptr<const FontFile> file;
};

// Asks for the font as FontSet does, so that text and painted pages use the same face. The pixel
// size does not matter here, as the metrics are read from the tables in em units.
Face faceOf(int style)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(100);
    font.setBold(style & Fonte::Negrito);
    font.setItalic(style & Fonte::Italico);
    Face face{QRawFont::fromFont(font), nullptr};
    // The key describes the face found and not the style asked for, so styles that resolve to the
    // same face share one file.
    const QString key = face.raw.familyName() + QLatin1Char('/') + face.raw.styleName() + QLatin1Char('/') +
                        QString::number(face.raw.weight()) + QLatin1Char('/') + QString::number(int(face.raw.style()));
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const FontFile>> files;
    // Held while the file is made as well: a second thread waits and then finds it instead of
    // building it again.
    const QMutexLocker lock(&mutex);
    auto it = files.find(key);
    if (it == files.end())
        it = files.insert(key, makeFontFile(face.raw));
    face.file = *it;
    return face;
}

// The faces a document uses, numbered in the order of first use, with the glyphs drawn.
class Fonts {
public:
    int index(int style)
    {
        // Only bold and italic choose a face. Underlines are drawn as rectangles and widths set by
        // scaling, so bold and bold underlined share an entry.
        const int key = style & (Fonte::Negrito | Fonte::Italico);
        auto it = m_byStyle.find(key);
        if (it != m_byStyle.end())
            return it->second;
        const int i = int(m_faces.size());
        m_faces.push_back(faceOf(key));
        // Grows together with m_faces, as both are read with the same index.
        m_used.emplace_back();
        m_byStyle.emplace(key, i);
        return i;
    }
    // The reference lasts until index adds another face, which may move the vector; the FontFile
    // behind its shared pointer stays where it is.
    const Face& face(int i) const { return m_faces[std::size_t(i)]; }
    int count() const { return int(m_faces.size()); }
    QList<quint32> glyphs(int i, const QString& text)
    {
        const QList<quint32> glyphs = m_faces[std::size_t(i)].raw.glyphIndexesForString(text);
        auto& used = m_used[std::size_t(i)];
        for (qsizetype k = 0; k < glyphs.size() && k < text.size(); ++k) {
            // When two characters share a glyph the first one seen is kept, and copied text will
            // show that one.
            used.emplace(glyphs[k], text[k].unicode());
            m_missing = m_missing || glyphs[k] == 0;
        }
        // A character outside the 16-bit range takes two units of the text but one glyph, so the
        // counts differ and it is treated as missing. Once set, the flag stays for the whole
        // document.
        m_missing = m_missing || glyphs.size() != text.size();
        return glyphs;
    }
    // Whether a character had no glyph in its face (a painter would take it from another font).
    bool missing() const { return m_missing; }
    const std::map<quint32, char16_t>& used(int i) const { return m_used[std::size_t(i)]; }

private:
    std::map<int, int> m_byStyle;
    std::vector<Face> m_faces;
    std::vector<std::map<quint32, char16_t>> m_used;
    bool m_missing = false;
};

// The face's file for the glyphs a document uses: the common one when they are all in it, else
// one with the common glyphs and the others, kept for the next documents that use the same.
Program programOf(const FontFile& file, const std::map<quint32, char16_t>& used)
{
    std::set<quint32> extra;
    for (const auto& entry : used)
        if (!file.common.count(entry.first))
            extra.insert(entry.first);
    if (extra.empty())
        return file.commonProgram;
    // The set is in ascending order, so the same extra glyphs give the same key whatever order
    // they were drawn in.
    QByteArray key = file.name;
    for (quint32 g : extra)
        key += ' ' + QByteArray::number(g);
    static QMutex mutex;
    static QHash<QByteArray, Program> programs;
    const QMutexLocker lock(&mutex);
    auto it = programs.find(key);
    if (it == programs.end()) {
        // Bounds the memory: with 65 programs kept, the next new one empties the table first.
        // Callers hold their own copy of a Program, so clearing does not touch them.
        if (programs.size() > 64)
            programs.clear();
        std::set<quint32> glyphs = file.common;
        glyphs.insert(extra.begin(), extra.end());
        it = programs.insert(key, program(file, glyphs));
    }
    return *it;
}

struct PageOut {
    QSize points;
    QByteArray content;
};

// A page's runs as paintPage draws them, in points from the bottom left.
PageOut pageContent(const PageGeometry& geometry, const PaperPage& paper, Fonts& fonts)
{
    PageOut out;
    // Whole points, 612 by 792 for 8.5 by 11 inches. The height also serves to turn the y axis, so
    // it must be the one written in the MediaBox.
    out.points = QPageSize(pageSizeInches(geometry, paper), QPageSize::Inch).sizePoints();
    const double height = out.points.height();
    const double lineHeight = kDeviceDpi / (geometry.linesPerInch == 8 ? 8.0 : 6.0);
    const double unit = kDeviceDpi / kPaperUnitsPerInch;
    // Rounded in pixels first, as FontSet does, and then turned into points: 80 pixels at 6 lines
    // per inch are 9.6 points.
    const double size = std::max(1, int(std::lround(lineHeight * 0.8))) * kPoint;
    QByteArray& c = out.content;
    // Kept apart from the text because no text operator may stand between building a path and
    // filling it; a single fill at the end paints all of them.
    QByteArray underlines;
    for (int line = 1; line <= paper.lines(); ++line) {
        const double baseline = ((line - 1) * lineHeight + lineHeight * 0.78) * kPoint;
        for (const PaperPage::Run& run : paper.runs(line)) {
            const double advance = run.advance * unit * kPoint;
            const int f = fonts.index(run.style);
            const FontFile& file = *fonts.face(f).file;
            const QList<quint32> glyphs = fonts.glyphs(f, run.text);
            // The width a character has by itself, in points, taken from the first glyph for the
            // whole run, as the face is monospaced. An advance of 1233 in an em of 2048 at 9.6
            // points gives 5.78; a place 7.2 points wide then needs a scale of 124.57 percent.
            const double natural = size * file.advance(glyphs.isEmpty() ? 0 : glyphs.first()) / file.unitsPerEm;
            const double x = run.x * unit * kPoint;
            // Tz is a percentage that outlasts ET, so each run sets its own. Tm places the run
            // absolutely, with y measured up from the bottom of the page.
            c += "BT\n/F" + QByteArray::number(f + 1) + ' ' + num(size) + " Tf\n" + num(100.0 * advance / natural) +
                 " Tz\n1 0 0 1 " + num(x) + ' ' + num(height - baseline) + " Tm\n<";
            // Four hexadecimal digits a glyph, since the Identity-H encoding reads the string two
            // bytes at a time: glyph 36 is 0024.
            for (quint32 g : glyphs)
                c += QByteArray::number(g, 16).rightJustified(4, '0');
            c += "> Tj\nET\n";
            if (run.style & Fonte::Sublinhado) {
                // In device pixels as the painter draws it: from the whole pixel below the font's
                // underline position, as thick as the font's line rounded to pixels.
                const double pixels = size / kPoint;
                // The font gives a position below the baseline as a negative number: -130 in an em
                // of 2048 at 80 pixels is 5.08, so the line starts 6 pixels down.
                const double top = std::ceil(-file.underlinePosition * pixels / file.unitsPerEm) * kPoint;
                const double thickness = std::max(1.0, std::round(file.underlineThickness * pixels / file.unitsPerEm)) * kPoint;
                // A rectangle is given by its lower left corner, hence the thickness is taken off
                // too. Its width covers every character of the run, spaces included.
                underlines += num(x) + ' ' + num(height - baseline - top - thickness) + ' ' +
                              num(advance * double(run.text.size())) + ' ' + num(thickness) + " re\n";
            }
        }
    }
    if (!underlines.isEmpty())
        c += underlines + "f\n";
    return out;
}

// Maps glyph numbers back to characters, so that a viewer can search and copy text that is stored
// as glyph numbers.
QByteArray toUnicodeMap(const std::map<quint32, char16_t>& used)
{
    QByteArray m =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<std::pair<quint32, char16_t>> entries(used.begin(), used.end());
    // A block may hold at most 100 entries: 250 glyphs are written as 100, 100 and 50.
    for (std::size_t from = 0; from < entries.size(); from += 100) {
        const std::size_t to = std::min(entries.size(), from + 100);
        m += QByteArray::number(qulonglong(to - from)) + " beginbfchar\n";
        for (std::size_t i = from; i < to; ++i)
            m += '<' + QByteArray::number(entries[i].first, 16).rightJustified(4, '0') + "> <" +
                 QByteArray::number(uint(entries[i].second), 16).rightJustified(4, '0') + ">\n";
        m += "endbfchar\n";
    }
    m += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return m;
}

// Collects the file and notes where each object starts. Numbers are reserved before the objects
// are written, so one can refer to another that comes later; every reserved number must be written
// once before finish.
class PdfOut {
public:
    // The second line is a comment of bytes above 127, the customary sign to other programs that
    // the file is binary.
    PdfOut() { m_bytes = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; }
    int reserve() { return ++m_count; }
    void object(int number, const QByteArray& body)
    {
        begin(number);
        m_bytes += body + "\nendobj\n";
    }
    void stream(int number, QByteArray dictionary, const QByteArray& data)
    {
        begin(number);
        // The length counts the data alone, without the line break before endstream.
        m_bytes += "<< " + dictionary + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n";
        m_bytes += data;
        m_bytes += "\nendstream\nendobj\n";
    }
    QByteArray finish(int root, int info)
    {
        const qsizetype xref = m_bytes.size();
        // Each entry must be exactly 20 bytes, which the ten digits and the space before the line
        // break provide. Entry 0 is the head of the free list, hence one more than the objects.
        m_bytes += "xref\n0 " + QByteArray::number(m_count + 1) + "\n0000000000 65535 f \n";
        for (int i = 1; i <= m_count; ++i)
            m_bytes += QByteArray::number(m_offsets.value(i)).rightJustified(10, '0') + " 00000 n \n";
        m_bytes += "trailer\n<< /Size " + QByteArray::number(m_count + 1) + " /Root " + QByteArray::number(root) + " 0 R /Info " +
                   QByteArray::number(info) + " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        return m_bytes;
    }

private:
    void begin(int number)
    {
        // The offset has to be noted before the object's first byte is added, as the table points
        // at its number.
        m_offsets.insert(number, m_bytes.size());
        m_bytes += QByteArray::number(number) + " 0 obj\n";
    }
    QByteArray m_bytes;
    QHash<int, qsizetype> m_offsets;
    int m_count = 0;
};

QByteArray ref(int number)
{
    return QByteArray::number(number) + " 0 R";
}

}  // namespace

QByteArray pdfBytes(const ReportDocument& document)
{
    Fonts fonts;
    std::vector<PageOut> pages;
    const qsizetype count = std::max<qsizetype>(document.pages.size(), 1);
    PaperPage paper;
    const ReportPage empty;
    for (qsizetype p = 0; p < count; ++p) {
        // One PaperPage is used again for each page; pageContent has taken what it needs before
        // the next compose.
        paper.compose(document.geometry, p < document.pages.size() ? document.pages[p] : empty);
        pages.push_back(pageContent(document.geometry, paper, fonts));
    }
    // Tested after the last page, because a missing glyph can turn up on any of them. writePdf
    // takes the empty result as its cue to paint.
    if (fonts.missing())
        return {};

    PdfOut pdf;
    // These four get numbers 1 to 4 but are written after the fonts or the pages, when the lists
    // they hold are complete.
    const int catalog = pdf.reserve();
    const int tree = pdf.reserve();
    const int info = pdf.reserve();
    const int resources = pdf.reserve();
    QByteArray fontList;
    for (int f = 0; f < fonts.count(); ++f) {
        const FontFile& file = *fonts.face(f).file;
        // PDF font metrics are in thousandths of the em: 1233 of 2048 units is written as
        // 602.0508.
        const auto scaled = [&file](double v) { return num(v * 1000.0 / file.unitsPerEm); };
        const int type0 = pdf.reserve(), cid = pdf.reserve(), descriptor = pdf.reserve(), fontProgram = pdf.reserve(),
                  toUnicode = pdf.reserve();
        fontList += " /F" + QByteArray::number(f + 1) + ' ' + ref(type0);
        pdf.object(type0, "<< /Type /Font /Subtype /Type0 /BaseFont /" + file.name + " /Encoding /Identity-H /DescendantFonts [" +
                              ref(cid) + "] /ToUnicode " + ref(toUnicode) + " >>");
        QByteArray widths;
        // Lists widths for the drawn glyphs only; others would get the default width, that of
        // glyph 0.
        for (const auto& [glyph, ch] : fonts.used(f))
            widths += QByteArray::number(glyph) + " [" + scaled(file.advance(glyph)) + "] ";
        // The identity map from character codes to glyphs holds because program leaves every glyph
        // at its own number.
        pdf.object(cid, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + file.name +
                            " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
                            ref(descriptor) + " /DW " + scaled(file.advance(0)) + " /W [" + widths.trimmed() +
                            "] /CIDToGIDMap /Identity >>");
        // Fixed pitch (1) and nonsymbolic (32), with 64 added for an italic face: 33 or 97.
        const int flags = 1 | 32 | (file.italicAngle != 0 ? 64 : 0);
        pdf.object(descriptor, "<< /Type /FontDescriptor /FontName /" + file.name + " /Flags " + QByteArray::number(flags) +
                                   " /FontBBox [" + scaled(file.bbox[0]) + ' ' + scaled(file.bbox[1]) + ' ' +
                                   scaled(file.bbox[2]) + ' ' + scaled(file.bbox[3]) + "] /ItalicAngle " + num(file.italicAngle) +
                                   " /Ascent " + scaled(file.ascent) + " /Descent " + scaled(file.descent) + " /CapHeight " +
                                   scaled(file.capHeight) + " /StemV 80 /FontFile2 " + ref(fontProgram) + " >>");
        const Program embedded = programOf(file, fonts.used(f));
        // Length1 is the size of the font file before compression, which is why Program carries it
        // beside the stream.
        pdf.stream(fontProgram, "/Filter /FlateDecode /Length1 " + QByteArray::number(embedded.length), embedded.stream);
        pdf.stream(toUnicode, "/Filter /FlateDecode", deflate(toUnicodeMap(fonts.used(f))));
    }
    // All pages share these resources, so a name such as F1 must mean the same face throughout;
    // the single Fonts object sees to that.
    pdf.object(resources, "<< /ProcSet [/PDF /Text] /Font <<" + fontList + " >> >>");
    QByteArray kids;
    for (const PageOut& page : pages) {
        const int number = pdf.reserve(), content = pdf.reserve();
        kids += ref(number) + ' ';
        pdf.object(number, "<< /Type /Page /Parent " + ref(tree) + " /MediaBox [0 0 " + QByteArray::number(page.points.width()) +
                               ' ' + QByteArray::number(page.points.height()) + "] /Resources " + ref(resources) + " /Contents " +
                               ref(content) + " >>");
        pdf.stream(content, "/Filter /FlateDecode", deflate(page.content));
    }
    // Written only now, when every page has its number; the pages have pointed to it by the number
    // reserved at the start.
    pdf.object(tree,
               "<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " + QByteArray::number(qsizetype(pages.size())) + " >>");
    pdf.object(catalog, "<< /Type /Catalog /Pages " + ref(tree) + " >>");
    pdf.object(info, "<< /Creator (tavro) /Producer (tavro) >>");
    return pdf.finish(catalog, info);
}

}  // namespace tavro::report
