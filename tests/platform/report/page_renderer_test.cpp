#include "platform/report/page_renderer.h"

#include "platform/core/exceptions.h"
#include "platform/report/escp_encoder.h"
#include "platform/report/preview_window.h"
#include "platform/report/rdprint.h"
#include "platform/ui/scripted_dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <limits>
#include <utility>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <unistd.h>

using namespace tavro::report;

namespace {

ReportDocument sampleDocument()
{
    ReportDocument doc;
    doc.geometry = {66, 80, 6, Pitch::Cpi10};
    doc.pages = {ReportPage{{{1, 1, QStringLiteral("NOTA FISCAL"), Fonte::Negrito}, {33, 41, QStringLiteral("X"), 0}}},
                 ReportPage{{{70, 1, QStringLiteral("depois do fim"), 0}}}};
    return doc;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool inkIn(const QImage& image, QRect area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

TEST(PageRenderer, ImagesHaveTheFormsGeometry)
{
    const ReportDocument doc = sampleDocument();
    const QImage first = renderPageImage(doc, 0, 100);
    EXPECT_EQ(first.size(), QSize(800, 1100));  // 80 columns at 10 cpi, 66 lines at 6 lpi
    // Ink in the cell of line 33, column 41 (4.0" x 5.33"), none in the empty cell beside it.
    EXPECT_TRUE(inkIn(first, QRect(400, 534, 10, 16)));
    EXPECT_FALSE(inkIn(first, QRect(412, 534, 6, 16)));
    EXPECT_TRUE(inkIn(first, QRect(0, 0, 100, 16)));
    // A line placed past the form's length makes the page taller.
    EXPECT_EQ(renderPageImage(doc, 1, 100).height(), 1167);
    EXPECT_THROW(renderPageImage(doc, 2), Exception);

    // Expanded text is twice as wide as its pitch, except at 5 cpi, which the printer already
    // prints double wide: the picture keeps to the paper.
    ReportDocument wide;
    wide.geometry = {1, 8, 6, Pitch::Cpi10};
    wide.pages = {ReportPage{{{1, 1, QStringLiteral("XX"), Fonte::Expandido}}}};
    EXPECT_TRUE(inkIn(renderPageImage(wide, 0, 100), QRect(22, 0, 16, 16)));  // 10 cpi doubled: 20 px
    wide.geometry.pitch = Pitch::Cpi5;
    const QImage five = renderPageImage(wide, 0, 100);
    EXPECT_EQ(five.width(), 160);
    EXPECT_TRUE(inkIn(five, QRect(22, 0, 16, 16)));  // still 20 px a character
    EXPECT_FALSE(inkIn(five, QRect(42, 0, 38, 16)));

    ReportDocument narrow = doc;
    narrow.geometry = {64, 165, 8, Pitch::Cpi20};
    EXPECT_EQ(renderPageImage(narrow, 0, 80).size(), QSize(660, 640));
}

TEST(PageRenderer, PdfHasOnePagePerReportPage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    writePdf(sampleDocument(), path);
    const QByteArray pdf = readAll(path);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
    EXPECT_THROW(writePdf(sampleDocument(), dir.filePath(QStringLiteral("nao/existe.pdf"))), Exception);
}

TEST(PageRenderer, PngAndTextFiles)
{
    QTemporaryDir dir;
    writePng(sampleDocument(), 0, dir.filePath(QStringLiteral("p.png")));
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("p.png"))).size(), QSize(800, 1100));
    writeText(sampleDocument(), dir.filePath(QStringLiteral("p.txt")));
    EXPECT_EQ(QString::fromUtf8(readAll(dir.filePath(QStringLiteral("p.txt")))), documentText(sampleDocument()));
    EXPECT_THROW(writePng(sampleDocument(), 0, dir.filePath(QStringLiteral("x/p.png"))), Exception);
    EXPECT_THROW(writeText(sampleDocument(), dir.filePath(QStringLiteral("x/p.txt"))), Exception);
}

TEST(ExportFiles, NamesReportsInOrderAndWritesWhatEachRouteProduced)
{
    tavro::ui::ScriptedDialogs::SetReporter([](const QString& failure) { ADD_FAILURE() << failure.toStdString(); });
    tavro::ui::ScriptedDialogs dialogs;
    tavro::ui::ScopedDialogs scoped(dialogs);
    QTemporaryDir dir;
    ExportFilesOutput output(dir.filePath(QStringLiteral("out")), QStringLiteral("ImpressaoNotaSaidaBrusqal"));
    const ReportDocument doc = sampleDocument();
    ReportDocument impresso = doc;
    impresso.pages.removeLast();
    output.print(doc, PrintJob{true, QString(), QString(), 2});
    // A preview closed, then one printed from its print button (with other pages).
    dialogs.expectForm(QStringLiteral("Visualização"), [](tavro::ui::TForm& f) { f.Close(); });
    EXPECT_FALSE(output.preview(doc, PrintJob{}, PrintButton::Disabled));
    dialogs.expectForm(QStringLiteral("Visualização"),
                       [](tavro::ui::TForm& f) { static_cast<TPreviewWindow&>(f).PrintButtonWidget()->click(); });
    EXPECT_TRUE(output.preview(doc, PrintJob{}, PrintButton::Active));
    PrintJob doPreview;
    doPreview.fromPreview = true;
    output.print(impresso, doPreview);
    EXPECT_TRUE(dialogs.verify());

    const QString base = dir.filePath(QStringLiteral("out/ImpressaoNotaSaidaBrusqal-"));
    EXPECT_EQ(readAll(base + QStringLiteral("1.prn")), encodeEscp(doc, {2}));
    EXPECT_EQ(QString::fromUtf8(readAll(base + QStringLiteral("1.txt"))), documentText(doc));
    EXPECT_TRUE(readAll(base + QStringLiteral("1.pdf")).startsWith("%PDF-"));
    EXPECT_FALSE(QFile::exists(base + QStringLiteral("2.prn")));  // a preview prints nothing
    EXPECT_TRUE(QFile::exists(base + QStringLiteral("2.txt")));
    EXPECT_TRUE(QFile::exists(base + QStringLiteral("2.pdf")));
    ASSERT_EQ(output.written().size(), 3);
    EXPECT_TRUE(output.written()[0].printed);
    EXPECT_FALSE(output.written()[1].printed);
    EXPECT_TRUE(output.written()[2].printed);  // printed from its preview
    EXPECT_EQ(output.written()[2].pages, impresso.pages.size());
    EXPECT_FALSE(QFile::exists(base + QStringLiteral("1.png")));  // no picture unless asked for
    // The print from the preview replaces the preview's files of its report.
    EXPECT_EQ(readAll(base + QStringLiteral("3.prn")), encodeEscp(impresso));
    EXPECT_EQ(QString::fromUtf8(readAll(base + QStringLiteral("3.txt"))), documentText(impresso));
    EXPECT_FALSE(QFile::exists(base + QStringLiteral("4.txt")));
    EXPECT_EQ(output.count(), 3);
}

// A full disk (here: a file-size limit of the process) fails every file, and no file is left
// half written.
TEST(ExportFiles, AFullDiskFailsTheReport)
{
    QTemporaryDir dir;
    const ReportDocument doc = sampleDocument();
    struct rlimit antes {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit pequeno = antes;
    pequeno.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &pequeno), 0);
    ExportFilesOutput output(dir.path(), QStringLiteral("P"));
    const struct {
        const char* name;
        std::function<void()> write;
    } cases[] = {
        {"text", [&] { writeText(doc, dir.filePath(QStringLiteral("t.txt"))); }},
        {"pdf", [&] { writePdf(doc, dir.filePath(QStringLiteral("t.pdf"))); }},
        {"bytes", [&] { writeBytes(QByteArray(4096, 'x'), dir.filePath(QStringLiteral("t.prn"))); }},
        {"report", [&] { output.print(doc, PrintJob{}); }},
    };
    for (const auto& c : cases) {
        bool raised = false;
        try {
            c.write();
        } catch (const Exception& e) {
            raised = e.Message().startsWith(QStringLiteral("Não foi possível gravar o arquivo"));
        }
        EXPECT_TRUE(raised) << c.name;
    }
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, previousHandler);
    for (const QString& f : QDir(dir.path()).entryList(QDir::Files))
        EXPECT_GT(QFileInfo(dir.filePath(f)).size(), 0) << f.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("P-1.prn"))));
}

// A document whose printer bytes outgrow its text and its PDF: many short texts a line, every
// other one in bold.
ReportDocument largeDocument()
{
    ReportDocument doc;
    doc.geometry = {66, 80, 6, Pitch::Cpi10};
    for (int page = 0; page < 30; ++page) {
        ReportPage p;
        for (int line = 1; line <= 60; ++line)
            for (int k = 0; k < 8; ++k)
                p.placements.append({line, 1 + 10 * k, QStringLiteral("%1%2%3").arg(page).arg(line).arg(k * 7919 % 1000),
                                     k % 2 ? Fonte::Negrito : 0});
        doc.pages.append(p);
    }
    return doc;
}

// A run killed when a file of its report grows past `limit` bytes (the size limit's signal), the
// report numbered `number` in the folder.
void printKilledPast(const QString& directory, qint64 number, rlim_t limit)
{
    const ReportDocument doc = largeDocument();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(60);
        struct rlimit small {
            limit, limit
        };
        ::setrlimit(RLIMIT_FSIZE, &small);
        std::signal(SIGXFSZ, SIG_DFL);
        try {
            ExportFilesOutput(directory, QStringLiteral("P"), number - 1).print(doc, PrintJob{});
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
}

// A run removes only what it can prove a dead run of its own left: the files of a report under
// its mark (PREFIX-N.gravando) of a name it writes, whose writer died, of the files being written
// those of the writer the mark names; of a mark whose run had not yet found the name free, or that
// names no writer, the mark alone (and its writer's files being written); a mark under its
// temporary name that names the writer its name names. The user's files stay, so do names without
// the mark, files named like those being written that the mark's writer did not write, a complete
// report whose .pdf was deleted, a complete preview whose print died (its .prn alone goes), and a
// report a live run is writing. Every number a run can write is swept.
TEST(ExportFiles, ARunRemovesOnlyWhatADeadRunOfItsOwnLeft)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const auto file = [&](const QString& name) {
        QFile f(folder.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
        f.write("x");
    };
    const auto present = [&](const QString& pattern) { return folder.entryList({pattern}, QDir::Files | QDir::Hidden); };

    // How big each file of the large report is: the kills fall in the text, the PDF, the bytes.
    QTemporaryDir sizes;
    ExportFilesOutput(sizes.path(), QStringLiteral("P")).print(largeDocument(), PrintJob{});
    const auto size = [&](const char* ext) {
        return rlim_t(QFileInfo(QDir(sizes.path()).filePath(QStringLiteral("P-1") + ext)).size());
    };
    const rlim_t text = size(".txt"), pdf = size(".pdf"), prn = size(".prn");
    ASSERT_GT(prn, std::max(text, pdf)) << text << " " << pdf << " " << prn;
    printKilledPast(dir.path(), 1, text / 2);          // died writing its text
    printKilledPast(dir.path(), 2, (text + pdf) / 2);  // died writing its PDF (text < pdf)
    ASSERT_LT(text, pdf);
    printKilledPast(dir.path(), 3, (std::max(text, pdf) + prn) / 2);  // died writing its printer bytes
    const qint64 largest = std::numeric_limits<qint64>::max();
    const QStringList large = {QStringLiteral("P-2147483648"), QStringLiteral("P-%1").arg(largest)};
    printKilledPast(dir.path(), 2147483648, text / 2);  // under numbers past 32 bits
    printKilledPast(dir.path(), largest, text / 2);
    ASSERT_EQ(present("P-1.txt.tmp-*").size(), 1);
    ASSERT_EQ(present("P-2.pdf.tmp-*").size(), 1);
    ASSERT_EQ(present("P-3.prn.tmp-*").size(), 1);
    for (const QString& base : large)
        ASSERT_EQ(present(base + ".txt.tmp-*").size(), 1) << base.toStdString();
    ASSERT_TRUE(QFile::exists(folder.filePath("P-3.pdf")) && !QFile::exists(folder.filePath("P-3.prn")));
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(QFile::exists(folder.filePath(QStringLiteral("P-%1.gravando").arg(n)))) << n;
    // Each dead run's mark names it as its files being written do.
    const QString deadFile = present("P-1.txt.tmp-*").value(0);
    const QByteArray deadWriter = readAll(folder.filePath("P-1.gravando"));
    ASSERT_TRUE(deadFile.startsWith("P-1.txt.tmp-" + QString::fromLatin1(deadWriter) + "-")) << deadFile.toStdString();
    ASSERT_NE(deadWriter, WriterTag());

    // A complete report whose PDF the user deleted.
    ExportFilesOutput(dir.path(), QStringLiteral("P"), 7).print(sampleDocument(), PrintJob{});
    ASSERT_TRUE(QFile::remove(folder.filePath("P-8.pdf")));

    const struct {
        const char* name;
        bool stays;
    } files[] = {
        {"contrato-2024.txt", true},
        {"viagem-3.png", true},
        {"viagem-3.txt", true},
        {"impressora-3.prn", true},
        {"impressora-3.txt", true},
        {"backup-2.txt.tmp-old", true},
        {"P-7.txt", true},           // named like a report, without the mark
        {"P-9.txt.tmp-12-3", true},  // named like a file being written, without the mark
        {"Q-1.gravando", true},      // the mark of a name this program does not write
        {"Q-1.txt", true},
        {"P-4.txt", true},  // a complete preview ...
        {"P-4.pdf", true},
        {"P-4.prn.gravando", false},                   // ... whose print died
        {"P-4.prn.tmp-99-00000000000000ab-1", false},  // ... writing its printer bytes
        {"P-4.prn.tmp-99-1", true},                    // the user's, named like one
        {"P-5.gravando", true},                        // a live run is writing it
        {"P-5.txt", true},
        {"P-5.pdf.tmp-98-00000000000000ba-1", true},
        {"P-1.txt.tmp-1-1", true},                   // the user's, beside a dead run's mark
        {"P-2.pdf.tmp-7-00000000000000cd-1", true},  // a writer the mark does not name
        {"P-6.gravando", false},                     // a mark made by hand, naming no writer: none of its name's files go
        {"P-6.txt", true},
        {"P-6.txt.tmp-1-1", true},
        {"P-6.pdf.tmp-3-00000000000000ef-1", true},
        {"P-10.gravando", false},  // a dead run's mark before it found the name free: beside another's report
        {"P-10.txt", true},
        {"P-10.pdf", true},
        {"P-10.prn", true},
        {"P-10.txt.tmp-95-00000000000000f1-1", false},           // named as its writer's
        {"P-11.gravando.tmp-94-00000000000000f2-3", false},      // a dead run's mark under its temporary name
        {"P-11.prn.gravando.tmp-94-00000000000000f2-4", false},  // ... of a preview's printer bytes
        {"P-11.gravando.tmp-93-00000000000000f3-1", true},       // naming another writer
        {"P-11.gravando.tmp-92-00000000000000f4-1", true},       // empty
        {"P-11.gravando.tmp-91-00000000000000f5-1", true},       // a live run's
        {"Q-1.gravando.tmp-94-00000000000000f2-5", true},        // of a name this program does not write
    };
    for (const auto& f : files)
        file(QLatin1String(f.name));
    // The marks of the writers of those files being written.
    for (const auto& [name, writer] : {std::pair{"P-4.prn.gravando", "99-00000000000000ab"},
                                       {"P-5.gravando", "98-00000000000000ba"},
                                       {"P-10.gravando", "95-00000000000000f1 checking"},
                                       {"P-11.gravando.tmp-94-00000000000000f2-3", "94-00000000000000f2 checking"},
                                       {"P-11.prn.gravando.tmp-94-00000000000000f2-4", "94-00000000000000f2"},
                                       {"P-11.gravando.tmp-93-00000000000000f3-1", "90-00000000000000f6"},
                                       {"P-11.gravando.tmp-92-00000000000000f4-1", ""},
                                       {"P-11.gravando.tmp-91-00000000000000f5-1", "91-00000000000000f5 checking"},
                                       {"Q-1.gravando.tmp-94-00000000000000f2-5", "94-00000000000000f2"}}) {
        QFile mark(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(mark.open(QIODevice::WriteOnly | QIODevice::Truncate));
        mark.write(writer);
    }
    int live[2];
    for (int i = 0; i < 2; ++i) {
        const char* name = i == 0 ? "P-5.gravando" : "P-11.gravando.tmp-91-00000000000000f5-1";
        live[i] = ::open(QFile::encodeName(folder.filePath(name)).constData(), O_RDONLY);
        ASSERT_GE(live[i], 0);
        ASSERT_EQ(::flock(live[i], LOCK_EX), 0);
    }

    const auto isReport = [](const QString& prefix) { return prefix == u"P"; };
    RemoveAbandonedReports(dir.path(), isReport);
    for (const auto& f : files)
        EXPECT_EQ(QFile::exists(folder.filePath(QLatin1String(f.name))), f.stays) << f.name;
    EXPECT_TRUE(QFile::exists(folder.filePath("P-8.txt")) && QFile::exists(folder.filePath("P-8.prn")));
    // Every file of the dead runs' reports went, their marks last; the user's stayed.
    EXPECT_EQ(present("P-1.*"), QStringList{"P-1.txt.tmp-1-1"});
    EXPECT_EQ(present("P-2.*"), QStringList{"P-2.pdf.tmp-7-00000000000000cd-1"});
    EXPECT_EQ(present("P-3.*"), QStringList{});
    for (const QString& base : large)
        EXPECT_EQ(present(base + ".*"), QStringList{}) << base.toStdString();
    for (const char* name : {"P-1.txt.tmp-1-1", "P-2.pdf.tmp-7-00000000000000cd-1"})
        ASSERT_TRUE(QFile::remove(folder.filePath(name)));

    // The next run takes the first name set free; its mark goes once its report is complete.
    {
        ExportFilesOutput output(dir.path(), QStringLiteral("P"));
        output.print(sampleDocument(), PrintJob{});
        EXPECT_EQ(output.lastBase(), folder.filePath("P-1"));
        EXPECT_EQ(present("P-1.*"), (QStringList{"P-1.pdf", "P-1.prn", "P-1.txt"}));
        RemoveAbandonedReports(dir.path(), isReport);
        EXPECT_TRUE(QFile::exists(folder.filePath("P-1.prn")));
    }
    // Once its writer is gone, the report it was writing goes.
    for (const int fd : live)
        ::close(fd);
    RemoveAbandonedReports(dir.path(), isReport);
    EXPECT_EQ(present("P-5.*"), QStringList{});
    EXPECT_EQ(present("P-11.*"),
              (QStringList{"P-11.gravando.tmp-92-00000000000000f4-1", "P-11.gravando.tmp-93-00000000000000f3-1"}));
    EXPECT_TRUE(QFile::exists(folder.filePath("P-7.txt")));
    EXPECT_TRUE(QFile::exists(folder.filePath("P-4.pdf")));
}

// Sets the hook at the steps of making a mark for the lifetime of the object.
class ScopedMarkStepHook {
public:
    explicit ScopedMarkStepHook(MarkStepHook hook) : m_previous(SetMarkStepHook(std::move(hook))) {}
    ~ScopedMarkStepHook() { SetMarkStepHook(std::move(m_previous)); }
    ScopedMarkStepHook(const ScopedMarkStepHook&) = delete;
    ScopedMarkStepHook& operator=(const ScopedMarkStepHook&) = delete;

private:
    MarkStepHook m_previous;
};

ReportDocument oneLine(const QString& text)
{
    ReportDocument doc;
    doc.geometry = {66, 80, 6, Pitch::Cpi10};
    doc.pages = {ReportPage{{{1, 1, text, 0}}}};
    return doc;
}

// A run held, or killed, at a step of making its mark, another run's report having completed under
// the name the mark goes to once it was locked under its temporary name: a run that starts on the
// folder meanwhile (held) or afterwards (killed) sweeps it and prints. That report keeps every file;
// the run held goes on to a free name; nothing of the run killed stays.
TEST(ExportFiles, ARunHeldOrKilledMakingItsMarkCostsNoOtherReport)
{
    const auto isReport = [](const QString& prefix) { return prefix == u"P"; };
    const struct {
        const char* name;
        MarkStep step;
        const char* mark;  // the mark the run is at then
        const char* held;  // there, while it is held
        int heldRun;       // the N of the run held, and of the run started meanwhile
        int started;
    } cases[] = {
        {"locked under its temporary name", MarkStep::Prepared, "P-1", "P-1.gravando.tmp-*", 3, 2},
        {"in place beside the report completed meanwhile", MarkStep::InPlace, "P-1", "P-1.gravando", 3, 2},
        {"on a name of its own", MarkStep::Claimed, "P-2", "P-2.gravando", 2, 3},
    };
    for (const auto& c : cases) {
        for (const bool killed : {false, true}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(killed ? "killed" : "held");
            QTemporaryDir dir;
            const QDir folder(dir.path());
            const auto present = [&] { return folder.entryList(QDir::Files | QDir::Hidden); };
            const auto complete = [&](int n, const char* text) {
                const QString base = folder.filePath(QStringLiteral("P-%1").arg(n));
                EXPECT_EQ(QString::fromUtf8(readAll(base + ".txt")), documentText(oneLine(QLatin1String(text)))) << n;
                EXPECT_TRUE(QFile::exists(base + ".pdf") && QFile::exists(base + ".prn")) << n;
            };
            const auto start = [&] {
                RemoveAbandonedReports(dir.path(), isReport);
                ExportFilesOutput run(dir.path(), QStringLiteral("P"));
                run.print(oneLine(QStringLiteral("D")), PrintJob{});
                return run.lastBase();
            };
            // What happens at the case's step of the run; the other runs' steps pass.
            std::function<void()> atStep;
            bool armed = true;
            bool nested = false;
            QStringList claimed;  // the names the run claimed
            ScopedMarkStepHook hook([&](MarkStep step, const QString& mark) {
                if (!armed || nested)
                    return;
                nested = true;
                if (step == MarkStep::Claimed)
                    claimed << QFileInfo(mark).fileName();
                if (step == MarkStep::Prepared && mark == folder.filePath("P-1.gravando"))
                    ExportFilesOutput(dir.path(), QStringLiteral("P")).print(oneLine(QStringLiteral("C")), PrintJob{});
                if (step == c.step && mark == folder.filePath(QLatin1String(c.mark) + ".gravando"))
                    atStep();
                nested = false;
            });
            const QStringList reports = {"P-1.pdf", "P-1.prn", "P-1.txt", "P-2.pdf", "P-2.prn", "P-2.txt"};
            if (killed) {
                atStep = [] { ::_exit(0); };
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    ::alarm(60);
                    try {
                        ExportFilesOutput(dir.path(), QStringLiteral("P")).print(oneLine(QStringLiteral("A")), PrintJob{});
                    } catch (...) {
                    }
                    ::_exit(1);
                }
                armed = false;
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
                ASSERT_FALSE(folder.entryList({QStringLiteral("P-*.gravando*")}, QDir::Files).isEmpty());
                EXPECT_EQ(start(), folder.filePath("P-2"));
                complete(1, "C");
                complete(2, "D");
                EXPECT_EQ(present(), reports);
                continue;
            }
            QString started;
            atStep = [&] {
                started = start();
                complete(1, "C");
                EXPECT_FALSE(folder.entryList({QLatin1String(c.held)}, QDir::Files).isEmpty());
            };
            ExportFilesOutput run(dir.path(), QStringLiteral("P"));
            run.print(oneLine(QStringLiteral("A")), PrintJob{});
            armed = false;
            EXPECT_EQ(started, folder.filePath(QStringLiteral("P-%1").arg(c.started)));
            EXPECT_EQ(run.lastBase(), folder.filePath(QStringLiteral("P-%1").arg(c.heldRun)));
            EXPECT_EQ(claimed, QStringList{QStringLiteral("P-%1.gravando").arg(c.heldRun)});
            complete(1, "C");
            complete(c.started, "D");
            complete(c.heldRun, "A");
            EXPECT_EQ(present(), (reports + QStringList{"P-3.pdf", "P-3.prn", "P-3.txt"}));
        }
    }
}

// A run walking past names makes no mark under one that any file of the name holds (a complete
// report, a preview, a report part of which was deleted, the user's file) or another's mark holds,
// that mark having appeared before the run looked or since; those files stay as they were.
TEST(ExportFiles, AMarkIsMadeOnlyWhereNoFileOfTheNameIs)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const char* const taken[] = {
        "P-1.txt",      "P-1.pdf", "P-1.prn",  // a complete report
        "P-2.txt",      "P-2.pdf",             // a preview
        "P-3.prn",                             // a report whose .txt and .pdf were deleted
        "P-4.png",
        "P-5.txt",       // the user's
        "P-6.gravando",  // a live run's mark
        "P-7.gravando",  // ... made once the run found the name free
    };
    const auto make = [&](const char* name) {
        QFile f(folder.filePath(QLatin1String(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << name;
        f.write(name);
        const int fd = ::open(QFile::encodeName(f.fileName()).constData(), O_RDONLY);
        EXPECT_EQ(::flock(fd, LOCK_EX), 0) << name;
        return fd;
    };
    QList<int> live;
    for (const char* name : taken)
        if (QLatin1String(name) != QLatin1String("P-7.gravando"))
            live << make(name);
    QStringList marks;
    ScopedMarkStepHook hook([&](MarkStep step, const QString& mark) {
        marks << QFileInfo(mark).fileName();
        if (step == MarkStep::Prepared && marks.size() == 1)
            live << make("P-7.gravando");
    });
    ExportFilesOutput run(dir.path(), QStringLiteral("P"));
    for (const int n : {8, 9}) {
        run.print(sampleDocument(), PrintJob{});
        EXPECT_EQ(run.lastBase(), folder.filePath(QStringLiteral("P-%1").arg(n)));
    }
    EXPECT_EQ(marks, (QStringList{"P-7.gravando", "P-8.gravando", "P-8.gravando", "P-8.gravando", "P-9.gravando", "P-9.gravando",
                                  "P-9.gravando"}));
    for (const char* name : taken)
        EXPECT_EQ(readAll(folder.filePath(QLatin1String(name))), QByteArray(name)) << name;
    EXPECT_TRUE(folder.entryList({QStringLiteral("P-7.*")}, QDir::Files).size() == 1);
    for (const int fd : live)
        ::close(fd);
}

// Reports are numbered on past 32 bits up to the largest 64-bit number; the report after it is
// refused, naming the folder and the prefix, and writes nothing.
TEST(ExportFiles, NumbersGoOnPastThirtyTwoBitsUpToTheLargest)
{
    const qint64 largest = std::numeric_limits<qint64>::max();
    const struct {
        qint64 written;
        const char* name;  // the report's name, nullptr: refused
    } cases[] = {
        {2147483647, "P-2147483648"},
        {largest - 1, "P-9223372036854775807"},
        {largest, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        QTemporaryDir dir;
        ExportFilesOutput output(dir.path(), QStringLiteral("P"), c.written);
        QString message;
        try {
            output.print(sampleDocument(), PrintJob{});
        } catch (const Exception& e) {
            message = e.Message();
        }
        const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        if (c.name) {
            EXPECT_EQ(message, QString());
            EXPECT_EQ(files,
                      (QStringList{QString("%1.pdf").arg(c.name), QString("%1.prn").arg(c.name), QString("%1.txt").arg(c.name)}));
        } else {
            EXPECT_TRUE(message.contains(QStringLiteral("\"P\" na pasta \"%1\"").arg(dir.path()))) << message.toStdString();
            EXPECT_EQ(files, QStringList{});
        }
    }
}

TEST(ExportFiles, TheFirstPagePictureWhenAskedFor)
{
    QTemporaryDir dir;
    ExportFilesOutput output(dir.path(), QStringLiteral("P"), 4);
    output.setFirstPagePicture(true);
    ReportDocument doc = sampleDocument();
    ReportDocument twice = doc;
    twice.pages.append(doc.pages);
    output.print(twice, PrintJob{});
    const QImage picture(dir.filePath(QStringLiteral("P-5.png")));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), renderPageImage(twice, 0).convertToFormat(QImage::Format_RGB32));
    ASSERT_EQ(output.written().size(), 1);
    EXPECT_EQ(output.written()[0].pages, 2 * doc.pages.size());
}

TEST(ExportFiles, AComponentRoutedToFiles)
{
    QTemporaryDir dir;
    ExportFilesOutput output(dir.path(), QStringLiteral("EXPORT"));
    ReportOutput* previous = SetDefaultReportOutput(&output);
    TRDprint rd;
    rd.TamanhoQteColunas = 10;
    rd.Abrir();
    rd.Imp(2, 3, QStringLiteral("oi"));
    rd.Fechar();
    SetDefaultReportOutput(previous);
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("EXPORT-1.txt"))).left(6), QByteArray("\n  oi\n"));
}

TEST(PreviewWindow, PrintButtonStatesAndPages)
{
    struct Case {
        PrintButton button;
        bool enabled, visible;
    };
    for (const Case& c : {Case{PrintButton::Active, true, true}, Case{PrintButton::Disabled, false, true},
                          Case{PrintButton::Hidden, false, false}}) {
        TPreviewWindow window(sampleDocument(), c.button);
        window.show();
        EXPECT_EQ(window.PrintButtonWidget()->isEnabled(), c.enabled);
        EXPECT_EQ(window.PrintButtonWidget()->isVisible(), c.visible);
        window.PrintButtonWidget()->click();
        EXPECT_EQ(window.PrintPressed(), c.enabled);  // only the active button asks for the print
        EXPECT_EQ(window.isVisible(), !c.enabled);
    }

    TPreviewWindow window(sampleDocument(), PrintButton::Active);
    EXPECT_EQ(window.PageLabel()->text(), QStringLiteral("Página 1 de 2"));
    EXPECT_FALSE(window.PreviousButton()->isEnabled());
    window.NextButton()->click();
    EXPECT_EQ(window.CurrentPage(), 1);
    EXPECT_EQ(window.PageLabel()->text(), QStringLiteral("Página 2 de 2"));
    EXPECT_FALSE(window.NextButton()->isEnabled());
    EXPECT_FALSE(window.PageImage()->pixmap().isNull());
}

TEST(SetupDialog, AnswersWhatWasChosen)
{
    TSetupDialog dialog(QStringLiteral("matricial"), false, 1);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Imprimir"));
    dialog.PreviewBox()->setChecked(true);
    dialog.CopiesBox()->setValue(3);
    dialog.SetModalResult(tavro::ui::mrOk);
    const tavro::ui::PrintAnswer answer = dialog.Answer();
    EXPECT_TRUE(answer.accepted);
    EXPECT_TRUE(answer.preview);
    EXPECT_EQ(answer.copies, 3);
    EXPECT_EQ(answer.printerName, QStringLiteral("matricial"));
    EXPECT_EQ(dialog.FirstPage(), 1);  // all pages unless others are chosen
    EXPECT_EQ(dialog.LastPage(), 0);
    dialog.FromPageBox()->setValue(2);
    dialog.ToPageBox()->setValue(3);
    EXPECT_EQ(dialog.FirstPage(), 2);
    EXPECT_EQ(dialog.LastPage(), 3);
}

TEST(PrintJob, PrintsThePagesChosen)
{
    ReportDocument doc;
    doc.geometry = {1, 10, 6, Pitch::Cpi10};
    for (const char* text : {"um", "dois", "tres"})
        doc.pages.append(ReportPage{{{1, 1, QString::fromLatin1(text), 0}}});
    struct Case {
        int first, last;
        const char* text;
    };
    for (const Case& c : {Case{1, 0, "um\n\f\ndois\n\f\ntres\n"}, Case{2, 0, "dois\n\f\ntres\n"}, Case{2, 2, "dois\n"},
                          Case{1, 9, "um\n\f\ndois\n\f\ntres\n"}, Case{3, 2, ""}, Case{5, 0, ""}}) {
        PrintJob job;
        job.firstPage = c.first;
        job.lastPage = c.last;
        EXPECT_EQ(documentText(job.selectedPages(doc)), QString::fromLatin1(c.text)) << c.first << ".." << c.last;
    }

    // The printer bytes hold only the chosen pages.
    QTemporaryDir dir;
    ExportFilesOutput output(dir.path(), QStringLiteral("P"));
    PrintJob job;
    job.firstPage = 3;
    output.print(doc, job);
    ReportDocument last = doc;
    last.pages = {doc.pages[2]};
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("P-1.prn"))), encodeEscp(last));
}

}  // namespace

namespace {

// Printer bytes a form made itself: sent unchanged to the port's printer; written as .prn, their
// text lines as .txt and pages of 36 lines as .pdf.
TEST(RawPrinterBytes, GoOutUnchangedAndAreWrittenAsText)
{
    QByteArray bytes =
        "\x1b"
        "0\r\n"
        "\x1b\x12"
        "  NOTA 1\r\n";
    bytes += ToWindows1252(QString::fromUtf8("AÇÚCAR – “R$ 5”\r\n"));
    for (int i = 0; i < 40; ++i)
        bytes += "\r\n";
    bytes += "FIM\r\n";
    EXPECT_EQ(ToWindows1252(QString::fromUtf8("–")), QByteArray("\x96"));
    EXPECT_EQ(ToWindows1252(QString::fromUtf8("日")), QByteArray("?"));
    const QStringList linhas = RawTextLines(bytes);
    ASSERT_EQ(linhas.size(), 44);
    EXPECT_EQ(linhas[0], "");
    EXPECT_EQ(linhas[1], "  NOTA 1");
    EXPECT_EQ(linhas[2], QString::fromUtf8("AÇÚCAR – “R$ 5”"));
    EXPECT_EQ(linhas[43], "FIM");

    QTemporaryDir dir;
    ExportFilesOutput files(dir.path(), QStringLiteral("G"));
    files.printRaw(bytes, QStringLiteral("PRN"));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("G-1.prn"))), bytes);
    const QString texto = QString::fromUtf8(readAll(dir.filePath(QStringLiteral("G-1.txt"))));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("AÇÚCAR – “R$ 5”")));
    EXPECT_FALSE(texto.contains(QChar(0x1b)));
    EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("G-1.pdf"))).startsWith("%PDF-"));
    ASSERT_EQ(files.written().size(), 1);
    EXPECT_EQ(files.written()[0].pages, 2);  // 44 lines: pages of 36
    EXPECT_TRUE(files.written()[0].printed);

    PrinterSettings settings;
    settings.ports.insert(QStringLiteral("PRN"), PrinterTarget::file(dir.filePath(QStringLiteral("prn.out"))));
    const PrinterSettings anterior = PrinterSettings::current();
    PrinterSettings::setCurrent(settings);
    DeviceOutput().printRaw(bytes, QStringLiteral("prn"));
    PrinterSettings::setCurrent(anterior);
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("prn.out"))), bytes);
}

}  // namespace
