// 1,000 pages of 66 x 160 cells through the ESC/P encoder, against writing the same bytes to a
// file (and pages whose texts overlap on paper); and through the PDF renderer. One note's page as PDF, against a bare QPdfWriter page of
// its lines. Prints the ratios.

#include "platform/report/escp_encoder.h"
#include "platform/report/page_renderer.h"
#include "../ratio_reporter.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace tavro::report;

namespace {

constexpr int kPages = 1000;

// Every place on paper filled: per line eight texts, each as wide on paper as 20 cells of the 20 cpi
// page (20 characters, 12 in 12 cpi, 10 expanded), some bold, expanded, underlined or in 12 cpi.
// With `cells`, each text of 20 characters instead: the 12 cpi and expanded ones then run over the
// next text on paper, and every page is composed.
ReportDocument benchDocument(bool cells)
{
    ReportDocument d;
    d.geometry = {66, 160, 6, Pitch::Cpi20};
    const int attributes[] = {0, Fonte::Negrito, 0, Fonte::Cpp12, 0, Fonte::Expandido, 0, Fonte::Sublinhado};
    const int lengths[] = {20, 20, 20, 12, 20, 10, 20, 20};
    for (int p = 0; p < kPages; ++p) {
        ReportPage page;
        for (int line = 1; line <= 66; ++line)
            for (int k = 0; k < 8; ++k)
                page.placements.append({line, 1 + k * 20,
                                        QStringLiteral("%1 AÇÃO%2 ")
                                            .arg(p, 6)
                                            .arg(line * 100 + k, 8)
                                            .leftJustified(20, u'.')
                                            .left(cells ? 20 : lengths[k]),
                                        attributes[k]});
        d.pages.append(page);
    }
    return d;
}

const ReportDocument& fullDocument()
{
    static const ReportDocument doc = benchDocument(false);
    return doc;
}

const ReportDocument& overlappingDocument()
{
    static const ReportDocument doc = benchDocument(true);
    return doc;
}

void BM_EscpEncoder(benchmark::State& state)
{
    const ReportDocument& doc = fullDocument();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const QByteArray out = encodeEscp(doc);
        bytes = std::size_t(out.size());
        benchmark::DoNotOptimize(out.constData());
    }
    state.counters["pages/s"] = benchmark::Counter(double(kPages) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_EscpEncoder)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Pages whose texts overlap on paper, each composed as its paper.
void BM_EscpEncoderOverlapping(benchmark::State& state)
{
    const ReportDocument& doc = overlappingDocument();
    for (auto _ : state) {
        const QByteArray out = encodeEscp(doc);
        benchmark::DoNotOptimize(out.constData());
    }
}
BENCHMARK(BM_EscpEncoderOverlapping)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The composition alone: the overlapping pages composed one after the other in one paper.
void BM_ComposePapers(benchmark::State& state)
{
    const ReportDocument& doc = overlappingDocument();
    PaperPage paper;
    for (auto _ : state) {
        for (const ReportPage& page : doc.pages) {
            paper.compose(doc.geometry, page);
            benchmark::DoNotOptimize(paper.glyphs(1).data());
        }
    }
}
BENCHMARK(BM_ComposePapers)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The encoder's bytes written to a file and closed.
void BM_WriteEscpBytes(benchmark::State& state)
{
    const QByteArray bytes = encodeEscp(fullDocument());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.prn"));
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            state.SkipWithError("write failed");
        file.close();
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_WriteEscpBytes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PdfRenderer(benchmark::State& state)
{
    const ReportDocument& doc = fullDocument();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.pdf"));
    for (auto _ : state)
        writePdf(doc, path);
    state.counters["pages/s"] = benchmark::Counter(double(kPages) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_PdfRenderer)->Unit(benchmark::kMillisecond)->Iterations(2);

// One note's report: a page of 66 x 80 with bold, expanded and condensed texts, as a print run
// writes one per note.
const ReportDocument& notePage()
{
    static const ReportDocument doc = [] {
        ReportDocument d;
        d.geometry = {66, 80, 6, Pitch::Cpi10};
        ReportPage page;
        page.placements.append({1, 1, QStringLiteral("FRIGORÍFICO EXEMPLO LTDA"), Fonte::Negrito | Fonte::Expandido});
        page.placements.append({2, 50, QStringLiteral("NOTA FISCAL Nº 123456"), Fonte::Negrito});
        for (int line = 5; line <= 60; ++line)
            page.placements.append({line, 1,
                                    QStringLiteral("%1 CORTE BOVINO DIANTEIRO   KG %2   R$ %3")
                                        .arg(line, 4)
                                        .arg(line * 12.5, 9, 'f', 3)
                                        .arg(line * 31.75, 10, 'f', 2),
                                    line % 7 == 0 ? Fonte::Cpp17 : 0});
        page.placements.append({64, 1, QStringLiteral("─────────────── Ç ã õ º ª"), Fonte::Sublinhado | Fonte::Italico});
        d.pages.append(page);
        return d;
    }();
    return doc;
}

void BM_PdfPerNote(benchmark::State& state)
{
    QTemporaryDir dir;
    int n = 0;
    for (auto _ : state)
        writePdf(notePage(), dir.filePath(QStringLiteral("note-%1.pdf").arg(++n)));
}
BENCHMARK(BM_PdfPerNote)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The baseline: the same page's lines drawn as they are, one drawText a line, on a bare QPdfWriter.
void BM_BarePdfWriterPerNote(benchmark::State& state)
{
    QTemporaryDir dir;
    const PageGrid grid(notePage().geometry, notePage().pages.first());
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(80);
    int n = 0;
    for (auto _ : state) {
        QPdfWriter writer(dir.filePath(QStringLiteral("bare-%1.pdf").arg(++n)));
        writer.setResolution(600);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        painter.setFont(font);
        for (int line = 1; line <= grid.lines(); ++line)
            painter.drawText(QPointF(0, line * 100.0), grid.lineText(line));
        painter.end();
    }
}
BENCHMARK(BM_BarePdfWriterPerNote)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const double r = reporter.ratio("BM_EscpEncoder", "BM_WriteEscpBytes"))
        std::printf("ESC/P encoder / writing its bytes: %.2fx\n", r);
    if (const double r = reporter.ratio("BM_PdfPerNote", "BM_BarePdfWriterPerNote"))
        std::printf("PDF of a note / a bare QPdfWriter page of its lines: %.2fx\n", r);
    benchmark::Shutdown();
    return 0;
}
