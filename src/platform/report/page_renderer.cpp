/*
 * Turns report pages into pictures and puts finished bytes into files. paintPage does the drawing
 * for both renderPageImage and paintPdf, and both size their surface with pageSizeInches, so the
 * two must agree on line height and units. The writePdf, writePng and writeText functions build
 * their whole output in memory and end in writeBytes, so a rendering error leaves the target file
 * untouched. writePdf takes the bytes of pdfBytes and paints the pages itself only when those come
 * back empty.
 */
#include "platform/report/page_renderer.h"

#include "platform/core/exceptions.h"
#include "platform/report/pdf_writer.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace tavro::report {

namespace {

// Fonts of the eight style combinations at one pixel size, with their natural advance.
class FontSet {
public:
    // The index of a font is its style flags taken as bits, so paintPage can look one up with
    // run.style directly. Metrics are taken for the given device, the one the text is then drawn
    // on.
    FontSet(double pixelSize, QPaintDevice* device)
    {
        for (int style = 0; style < 8; ++style) {
            QFont font(QStringLiteral("DejaVu Sans Mono"));
            font.setStyleHint(QFont::Monospace);
            font.setFixedPitch(true);
            // Whole pixels, at least one: at 100 dpi and 6 lines per inch 13.33 becomes 13.
            // pageContent in pdf_writer.cpp rounds the same way and has to follow any change here.
            font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
            font.setBold(style & Fonte::Negrito);
            font.setItalic(style & Fonte::Italico);
            font.setUnderline(style & Fonte::Sublinhado);
            font.setKerning(false);
            m_fonts[std::size_t(style)] = font;
            const QFontMetricsF metrics(font, device);
            // One letter stands for all, as the font is monospaced. The floor keeps paintPage from
            // dividing by zero.
            m_advance[std::size_t(style)] = std::max(0.01, metrics.horizontalAdvance(QLatin1Char('M')));
            m_ascent[std::size_t(style)] = metrics.ascent();
        }
    }
    // The mask drops style bits above the lowest three, so the index stays within the eight fonts.
    const QFont& font(int style) const { return m_fonts[std::size_t(style & 7)]; }
    double advance(int style) const { return m_advance[std::size_t(style & 7)]; }
    double ascent(int style) const { return m_ascent[std::size_t(style & 7)]; }

private:
    std::array<QFont, 8> m_fonts;
    std::array<double, 8> m_advance{};
    std::array<double, 8> m_ascent{};
};

}  // namespace

QSizeF pageSizeInches(const PageGeometry& geometry, const PaperPage& paper)
{
    // Wider than the form's columns where a text runs on past them.
    const int units = std::max(std::max(geometry.columns, 1) * characterWidth(geometry.pitch, 0), paper.rightmost());
    const double width = units / double(kPaperUnitsPerInch);
    // Any spacing other than 8 counts as 6, here and in paintPage: 66 lines are 11 inches at 6 and
    // 8.25 at 8. An empty page is still one line high.
    const double height = std::max(paper.lines(), 1) / double(geometry.linesPerInch == 8 ? 8 : 6);
    return {width, height};
}

void paintPage(QPainter& painter, const PageGeometry& geometry, const PaperPage& paper, double dpi)
{
    const double lineHeight = dpi / (geometry.linesPerInch == 8 ? 8.0 : 6.0);
    const double unit = dpi / kPaperUnitsPerInch;
    const FontSet fonts(lineHeight * 0.8, painter.device());
    painter.setPen(Qt::black);
    for (int line = 1; line <= paper.lines(); ++line) {
        const double baseline = (line - 1) * lineHeight + lineHeight * 0.78;
        for (const PaperPage::Run& run : paper.runs(line)) {
            // Only the width is stretched. A character meant to take 60 pixels in a font whose own
            // advance is 48 gives 1.25, and the letters keep their height.
            const double scale = run.advance * unit / fonts.advance(run.style);
            // Translation and scale add up on the painter, so without save and restore each run
            // would be placed relative to the one before.
            painter.save();
            painter.setFont(fonts.font(run.style));
            // Moved before scaling, or the run's x would be stretched along with its letters.
            painter.translate(run.x * unit, baseline);
            painter.scale(scale, 1.0);
            painter.drawText(QPointF(0, 0), run.text);
            painter.restore();
        }
    }
}

QImage renderPageImage(const ReportDocument& document, int pageIndex, double dpi)
{
    // The index counts from 0 and the message from 1: index 5 is reported as page 6.
    if (pageIndex < 0 || pageIndex >= document.pages.size())
        throw Exception(QStringLiteral("Página %1 não existe no relatório.").arg(pageIndex + 1));
    const PaperPage paper(document.geometry, document.pages[pageIndex]);
    const QSizeF inches = pageSizeInches(document.geometry, paper);
    // Rounded up so that a part of a pixel at the right or bottom edge is not cut off.
    QImage image(std::max(1, int(std::ceil(inches.width() * dpi))), std::max(1, int(std::ceil(inches.height() * dpi))),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    // Dots per metre, 3937 for 100 dpi; a saved PNG carries it, so its physical size is that of
    // the page.
    const int dpm = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(painter, document.geometry, paper, dpi);
    return image;
}

namespace {

// Every page painted on a PDF device, for characters the form's font has no glyph for; rendered in
// memory, so that the file is written once and checked.
QByteArray paintPdf(const ReportDocument& document, const QString& path)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        constexpr int kDpi = 600;
        QPdfWriter writer(&buffer);
        writer.setResolution(kDpi);
        writer.setCreator(QStringLiteral("tavro"));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // Declared after the writer, so it is destroyed first, while its device still exists.
        QPainter painter;
        // A document without pages gives one blank page, as in pdfBytes.
        const qsizetype pages = std::max<qsizetype>(document.pages.size(), 1);
        for (qsizetype p = 0; p < pages; ++p) {
            const ReportPage empty;
            const PaperPage paper(document.geometry, p < document.pages.size() ? document.pages[p] : empty);
            const QSizeF inches = pageSizeInches(document.geometry, paper);
            // Set before begin for the first page and before newPage for the others, because a
            // layout applies to the page started next; each page may have its own size.
            writer.setPageLayout(QPageLayout(QPageSize(inches, QPageSize::Inch), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
            if (p == 0) {
                if (!painter.begin(&writer))
                    throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
            } else if (!writer.newPage()) {
                painter.end();
                throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
            }
            paintPage(painter, document.geometry, paper, kDpi);
        }
        if (!painter.end())
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
    }
    return buffer.data();
}

}  // namespace

void writePdf(const ReportDocument& document, const QString& path)
{
    QByteArray bytes = pdfBytes(document);
    // Empty bytes are the sign of pdfBytes that a character has no glyph; a document without pages
    // still gives bytes.
    if (bytes.isEmpty())
        bytes = paintPdf(document, path);
    writeBytes(bytes, path);
}

void writePng(const ReportDocument& document, int pageIndex, const QString& path, double dpi)
{
    const QImage image = renderPageImage(document, pageIndex, dpi);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
    writeBytes(buffer.data(), path);
}

void writeText(const ReportDocument& document, const QString& path)
{
    writeBytes(documentText(document).toUtf8(), path);
}

QByteArray WriterTag()
{
    // Drawn on the first call and kept; the zeros on the left hold it at 16 digits when the number
    // is small.
    static const QByteArray token = QByteArray::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0');
    return QByteArray::number(qint64(::getpid())) + '-' + token;
}

QByteArray TemporaryName(const QByteArray& path)
{
    // Atomic, so threads writing the same path at once still get different names; the first number
    // is 1.
    static std::atomic<unsigned> serial{0};
    return path + ".tmp-" + WriterTag() + '-' + QByteArray::number(++serial);
}

void writeBytes(const QByteArray& bytes, const QString& path)
{
    // Written beside the file, synced, then renamed over it: the file is either the old one or
    // all of the new one. The reason of a failure is the system's (a full disk, a size limit).
    const QByteArray target = QFile::encodeName(path);
    // The name only adds to the target's, so both are in one directory, which the rename needs to
    // replace the file in a single step.
    const QByteArray temp = TemporaryName(target);
    // Takes the error as an argument because unlink may change errno before the message is made.
    auto failed = [&](int error) {
        ::unlink(temp.constData());
        return Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, qt_error_string(error)));
    };
    // O_EXCL refuses a name that exists already, so two writers cannot share one file.
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        throw failed(errno);
    // A write may take fewer bytes than asked; the loop goes on from what was done. Empty bytes
    // skip it and leave an empty file.
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, hence EIO. The error is kept before close can
            // overwrite it.
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            throw failed(error);
        }
        done += n;
    }
    // Synced before the rename, or a crash could leave the new name on data that never reached the
    // disk.
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        throw failed(error);
    }
    // Some file systems report a failed write only at close, so the rename happens only after
    // close succeeded.
    if (::close(fd) != 0 || ::rename(temp.constData(), target.constData()) != 0)
        throw failed(errno);
}

}  // namespace tavro::report
