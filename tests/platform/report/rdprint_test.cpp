/*
 * Drives one report object through open, set-up, text placement, new page and close, and checks
 * the documents and jobs that come out. The fixture gives the report a recorder in place of a
 * printer, and a script answers the dialogs, so an expected dialog has to be queued before the
 * call that raises it. Refusals are checked through return values, error boxes, the error event or
 * exceptions, depending on the operation. Two tests detach the recorder so that the close goes on
 * to a device mapped to a file in a temporary folder. The printer settings are shared by the whole
 * process, and the fixture puts them back after each test.
 */
#include "platform/report/rdprint.h"

#include "platform/core/exceptions.h"
#include "platform/report/escp_encoder.h"
#include "platform/report/preview_window.h"
#include "platform/report/refusals.h"
#include "platform/ui/scripted_dialogs.h"
#include "recording_output.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace tavro::report;
using tavro::ui::Button;
using tavro::ui::PrintAnswer;
using tavro::ui::ScopedDialogs;
using tavro::ui::ScriptedDialogs;

namespace {

// Shared set-up: a tiny page of 6 lines by 20 columns, small enough for expected pages to be
// written out in full, with error events collected in a list and cancel events counted.
class RDprintTest : public ::testing::Test {
protected:
    RDprintTest()
    {
        // Turns a mismatch between the script and the dialogs raised into a test failure.
        // ADD_FAILURE does not stop the test, so the checks after it still run.
        ScriptedDialogs::SetReporter([](const QString& failure) { ADD_FAILURE() << failure.toStdString(); });
        rd.SetOutput(&output);
        rd.TamanhoQteLinhas = 6;
        rd.TamanhoQteColunas = 20;
        rd.OnError = [this](const QString& message) { errors << message; };
        rd.OnCancel = [this] { ++cancels; };
    }
    // Several tests replace the current printer settings, which outlive the fixture. Without this
    // reset, a narrow carriage or a mapped port would carry over into the next test.
    ~RDprintTest() override { PrinterSettings::setCurrent(PrinterSettings::fromEnvironment()); }
    // Expects one error box with exactly this text.
    void expectErrorBox(const QString& text) { dialogs.expect(text, Button::OK); }
    // The ASSERT returns from this helper only, not from the test that calls it. It guards last(),
    // which needs at least one box seen.
    void checkLastBox(const QString& text)
    {
        ASSERT_FALSE(dialogs.seen().isEmpty());
        EXPECT_EQ(dialogs.last().text, text);
        EXPECT_EQ(dialogs.last().kind, tavro::ui::MsgKind::Error);
    }

    // Member order matters here: scoped refers to dialogs and rd holds a pointer to output.
    // Members are destroyed in reverse order, so each user goes before what it refers to.
    ScriptedDialogs dialogs;
    ScopedDialogs scoped{dialogs};
    RecordingOutput output;
    TRDprint rd;
    QStringList errors;
    int cancels = 0;
};

TEST_F(RDprintTest, PrintsPagesAtClose)
{
    ASSERT_TRUE(rd.Abrir());
    dialogs.expectPrint(QStringLiteral("Imprimir"), PrintAnswer{true, QStringLiteral("matricial"), 2, false});
    // Setup asks for the print options while the report is already open; the answer queued above
    // is applied to the job at the close.
    EXPECT_TRUE(rd.Setup());
    EXPECT_TRUE(rd.Imp(1, 1, QStringLiteral("CLIENTE")));
    EXPECT_TRUE(rd.ImpF(1, 15, QStringLiteral("123"), 8, 0x1FFFFFFF));
    // NovaPagina returns the number of the page it starts, so the first call on a fresh report
    // gives 2. A refused call gives 0.
    EXPECT_EQ(rd.NovaPagina(), 2);
    EXPECT_TRUE(rd.Imp(6, 20, QStringLiteral("Z")));
    EXPECT_TRUE(output.reports.isEmpty());  // nothing before the close
    EXPECT_TRUE(rd.Fechar());
    EXPECT_TRUE(dialogs.verify());

    ASSERT_EQ(output.reports.size(), 1);
    const RecordedReport& r = output.reports[0];
    EXPECT_FALSE(r.previewed);
    EXPECT_EQ(r.job.printer, QStringLiteral("matricial"));
    EXPECT_EQ(r.job.copies, 2);
    EXPECT_TRUE(r.job.useSpooler);
    EXPECT_EQ(documentText(r.document), QStringLiteral("CLIENTE       123\n\n\n\n\n\n\f\n\n\n\n\n\n                   Z\n"));
    // The attributes stay with their own placement; index 1 is the ImpF text, the second one
    // placed on the page.
    EXPECT_EQ(r.document.pages[0].placements[1].attributes, 8);
    EXPECT_FALSE(rd.Aberto());
    EXPECT_TRUE(rd.Abrir());  // a closed report can be opened again
    EXPECT_EQ(rd.PaginaAtual(), 1);
}

TEST_F(RDprintTest, PreviewChosenInSetupPreviewsWithTheButtonState)
{
    struct Case {
        int botao;
        PrintButton expected;
    };
    for (const Case& c :
         {Case{Ativo, PrintButton::Active}, Case{Inativo, PrintButton::Disabled}, Case{Invisivel, PrintButton::Hidden}}) {
        // Setup writes the chosen preview into this option and the same report object serves each
        // round, so it is cleared to prove that the set-up turned it on again.
        rd.OpcoesPreview.Preview = false;
        rd.OpcoesPreview.BotaoImprimir = c.botao;
        ASSERT_TRUE(rd.Abrir());
        dialogs.expectPrint(QStringLiteral("Imprimir"), PrintAnswer{true, QString(), 1, true});
        EXPECT_TRUE(rd.Setup());
        EXPECT_TRUE(rd.OpcoesPreview.Preview);
        EXPECT_FALSE(rd.Fechar());  // previewed, not printed
        ASSERT_FALSE(output.reports.isEmpty());
        // The recordings pile up over the three rounds, so the last one belongs to the current
        // round.
        EXPECT_TRUE(output.reports.last().previewed);
        EXPECT_EQ(output.reports.last().button, c.expected);
    }
}

TEST_F(RDprintTest, PreviewSetBeforeOpenWithoutSetupPreviews)
{
    // The option alone is enough: Setup is not called and no print dialog is queued.
    rd.OpcoesPreview.Preview = true;
    ASSERT_TRUE(rd.Abrir());
    EXPECT_FALSE(rd.Fechar());
    ASSERT_EQ(output.reports.size(), 1);
    EXPECT_TRUE(output.reports[0].previewed);
}

// The close tells whether the pages went out; the preview's print button prints the previewed
// pages, or the report its handler builds again, with the printer chosen in the setup.
TEST_F(RDprintTest, ThePreviewsPrintButtonPrintsWithTheSetupsChoices)
{
    struct Case {
        const char* name;
        bool handler;
        bool handlerPrints;
        const char* printed;  // the text of the printed report, nullptr: none
    };
    const Case cases[] = {
        {"previewed pages", false, false, "PREVIA"},
        {"built again", true, true, "NOVA"},
        {"handler prints nothing", true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        output.reports.clear();
        output.pressPrint = true;
        // Drops the handler of the previous round, whose captured reference to c ended with that
        // round.
        rd.OnImprimirPreview = nullptr;
        if (c.handler)
            rd.OnImprimirPreview = [&] {
                // Returning false means nothing was printed, and the outer close passes that on:
                // only the preview is recorded and Fechar returns false.
                if (!c.handlerPrints)
                    return false;
                // The handler runs inside the outer Fechar, yet the open succeeds, so the
                // previewed report must already have ended by then. An open on a report still open
                // would be refused with error #01.
                EXPECT_TRUE(rd.Abrir());
                rd.Imp(1, 1, QStringLiteral("NOVA"));
                // The preview option is still on from the set-up, but a report built from the
                // print button goes straight to the printer; otherwise this close would open a
                // second preview.
                return rd.Fechar();
            };
        ASSERT_TRUE(rd.Abrir());
        dialogs.expectPrint(QStringLiteral("Imprimir"), PrintAnswer{true, QStringLiteral("matricial"), 2, true});
        EXPECT_TRUE(rd.Setup());
        rd.Imp(1, 1, QStringLiteral("PREVIA"));
        EXPECT_EQ(rd.Fechar(), c.printed != nullptr);
        // With printing there are two recordings, the preview first and the printed report second;
        // without it only the preview.
        ASSERT_EQ(output.reports.size(), c.printed ? 2 : 1);
        EXPECT_TRUE(output.reports[0].previewed);
        if (c.printed) {
            const RecordedReport& r = output.reports[1];
            EXPECT_FALSE(r.previewed);
            EXPECT_TRUE(r.job.fromPreview);
            EXPECT_EQ(r.job.printer, QStringLiteral("matricial"));
            EXPECT_EQ(r.job.copies, 2);
            EXPECT_TRUE(documentText(r.document).startsWith(QString::fromLatin1(c.printed)));
        }
        EXPECT_FALSE(rd.Aberto());
    }
    // The next report is a report of its own again.
    output.reports.clear();
    // The recorder's button press, the handler and the preview option would all persist on the
    // shared objects, so each is undone before the plain report.
    output.pressPrint = false;
    rd.OnImprimirPreview = nullptr;
    rd.OpcoesPreview.Preview = false;
    ASSERT_TRUE(rd.Abrir());
    EXPECT_TRUE(rd.Fechar());
    ASSERT_EQ(output.reports.size(), 1);
    EXPECT_FALSE(output.reports[0].job.fromPreview);
    // The printer chosen in the earlier set-ups does not carry over to a report opened without
    // one.
    EXPECT_TRUE(output.reports[0].job.printer.isEmpty());
}

TEST_F(RDprintTest, CancelledSetupAbandonsTheReport)
{
    ASSERT_TRUE(rd.Abrir());
    EXPECT_TRUE(rd.Imp(1, 1, QStringLiteral("antes")));
    dialogs.expectPrint(QStringLiteral("Imprimir"), PrintAnswer{false, QString(), 1, false});
    EXPECT_FALSE(rd.Setup());
    EXPECT_EQ(cancels, 1);
    // The cancel itself ends the report; no Fechar or Descartar is needed before the next open.
    EXPECT_FALSE(rd.Aberto());

    // Later prints and new pages fail as on a report that is not open; the close is quiet.
    expectErrorBox(TRDprint::ErroNaoAberto(QStringLiteral("IMP/IMPF")));
    EXPECT_FALSE(rd.Imp(2, 1, QStringLiteral("depois")));
    checkLastBox(QStringLiteral("Erro #06 - (IMP/IMPF) Relatório não foi aberto..."));
    expectErrorBox(TRDprint::ErroNaoAberto(QStringLiteral("NOVA PÁGINA")));
    EXPECT_EQ(rd.NovaPagina(), 0);
    checkLastBox(QStringLiteral("Erro #04 - (NOVA PÁGINA) Relatório não foi aberto..."));
    // The close after a cancel adds no box, unlike the close of a report that was never opened,
    // which shows error #02. Counting the boxes before and after proves the silence.
    const auto boxes = dialogs.seen().size();
    EXPECT_FALSE(rd.Fechar());
    EXPECT_EQ(dialogs.seen().size(), boxes);
    EXPECT_TRUE(output.reports.isEmpty());  // nothing printed

    // The next run opens it again.
    EXPECT_TRUE(rd.Abrir());
    EXPECT_EQ(rd.PaginaAtual(), 1);
    // The text placed before the cancel is gone: the new open starts from an empty first page.
    EXPECT_TRUE(rd.Documento().pages[0].placements.isEmpty());
    EXPECT_TRUE(dialogs.verify());
}

// The set-up a run shows once for its whole selection: while a host keeps the printer answers of
// its calls, the first answer (the printer, the copies, the preview or the cancel) holds for every
// later report without asking; the scope's end restores asking; without a host each report asks.
TEST_F(RDprintTest, TheSetupOfASelectionAsksOnceWhileAHostKeepsTheAnswer)
{
    const struct {
        const char* name;
        PrintAnswer answer;
    } cases[] = {
        {"OK", PrintAnswer{true, QStringLiteral("matricial"), 2, false}},
        {"Preview", PrintAnswer{true, QString(), 1, true}},
        {"Cancel", PrintAnswer{false, QString(), 1, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        output.reports.clear();
        cancels = 0;
        {
            // Keeps the first answer until the end of this block. Only one prompt is queued for
            // the three calls below, so a second prompt would find no scripted answer.
            ScopedPrinterChoice host;
            dialogs.expectPrint(QStringLiteral("Imprimir"), c.answer);
            for (int call = 0; call < 3; ++call) {
                // Cleared in each round, so the value checked after SetupDaSelecao comes from the
                // kept answer and not from the round before.
                rd.OpcoesPreview.Preview = false;
                ASSERT_TRUE(rd.Abrir());
                EXPECT_EQ(rd.SetupDaSelecao(), c.answer.accepted) << call;
                EXPECT_EQ(rd.OpcoesPreview.Preview, c.answer.preview) << call;
                // The result is not checked because it differs by case: true when printed, false
                // when previewed or cancelled. The recordings are checked after the loop instead.
                rd.Fechar();
            }
            EXPECT_TRUE(dialogs.verify()) << "one prompt for the three reports";
            // A kept cancel still cancels each report on its own, so one prompt leads to three
            // cancel events.
            EXPECT_EQ(cancels, c.answer.accepted ? 0 : 3);
            ASSERT_EQ(output.reports.size(), c.answer.accepted ? 3 : 0);
            for (const RecordedReport& r : output.reports) {
                EXPECT_EQ(r.previewed, c.answer.preview);
                EXPECT_EQ(r.job.copies, c.answer.copies);
                EXPECT_EQ(r.job.printer, c.answer.printerName);
            }
        }
        // Without a host keeping it, each report asks.
        for (int call = 0; call < 2; ++call) {
            // The two calls get opposite answers, accepted and then cancelled. If the first answer
            // were kept, the second call would return true and its prompt would stay unused.
            dialogs.expectPrint(QStringLiteral("Imprimir"), PrintAnswer{call == 0, QString(), 1, false});
            rd.OpcoesPreview.Preview = false;
            ASSERT_TRUE(rd.Abrir());
            EXPECT_EQ(rd.SetupDaSelecao(), call == 0);
            rd.Fechar();
            EXPECT_TRUE(dialogs.verify()) << call;
        }
    }
}

TEST_F(RDprintTest, OperationsOnAReportNotOpenShowTheirErrors)
{
    struct Case {
        std::function<void()> call;
        const char* text;
    };
    // Each operation has its own error number, except that Imp and ImpF share #06. Setup is
    // refused before it asks anything: the script holds an error box for it, not a print dialog.
    const QList<Case> cases = {
        {[&] { EXPECT_FALSE(rd.Imp(1, 1, QStringLiteral("x"))); }, "Erro #06 - (IMP/IMPF) Relatório não foi aberto..."},
        {[&] { EXPECT_FALSE(rd.ImpF(1, 1, QStringLiteral("x"), 1)); }, "Erro #06 - (IMP/IMPF) Relatório não foi aberto..."},
        {[&] { EXPECT_EQ(rd.NovaPagina(), 0); }, "Erro #04 - (NOVA PÁGINA) Relatório não foi aberto..."},
        {[&] { EXPECT_FALSE(rd.Setup()); }, "Erro #05 - (SETUP) Relatório não foi aberto..."},
        {[&] { EXPECT_FALSE(rd.Fechar()); }, "Erro #02 - (FECHAR) Relatório não foi aberto..."},
    };
    for (const Case& c : cases) {
        expectErrorBox(QString::fromUtf8(c.text));
        c.call();
        checkLastBox(QString::fromUtf8(c.text));
    }
    EXPECT_TRUE(dialogs.verify());
    EXPECT_TRUE(output.reports.isEmpty());
}

TEST_F(RDprintTest, OpenTwiceIsRefused)
{
    ASSERT_TRUE(rd.Abrir());
    EXPECT_TRUE(rd.Imp(1, 1, QStringLiteral("mantido")));
    expectErrorBox(QStringLiteral("Erro #01 - (ABRIR) Relatório já foi aberto..."));
    EXPECT_FALSE(rd.Abrir());
    checkLastBox(QStringLiteral("Erro #01 - (ABRIR) Relatório já foi aberto..."));
    EXPECT_TRUE(rd.Aberto());
    EXPECT_EQ(rd.Documento().pages[0].placements.size(), 1);  // the open report is untouched
}

TEST_F(RDprintTest, InvalidPositionsGoOnlyToTheErrorEvent)
{
    ASSERT_TRUE(rd.Abrir());
    struct Case {
        int line, column;
        bool accepted;
    };
    for (const Case& c : {Case{0, 1, false}, Case{1, 0, false}, Case{1000, 1, false}, Case{1, 21, false}, Case{-3, 5, false},
                          Case{999, 20, true}, Case{7, 1, true}}) {
        EXPECT_EQ(rd.Imp(c.line, c.column, QStringLiteral("t")), c.accepted) << c.line << "," << c.column;
    }
    EXPECT_EQ(errors, (QStringList{QStringLiteral("Erro #09 - (POSIÇÃO INVÁLIDA) Linha 0, Coluna 1"),
                                   QStringLiteral("Erro #09 - (POSIÇÃO INVÁLIDA) Linha 1, Coluna 0"),
                                   QStringLiteral("Erro #09 - (POSIÇÃO INVÁLIDA) Linha 1000, Coluna 1"),
                                   QStringLiteral("Erro #09 - (POSIÇÃO INVÁLIDA) Linha 1, Coluna 21"),
                                   QStringLiteral("Erro #09 - (POSIÇÃO INVÁLIDA) Linha -3, Coluna 5")}));
    EXPECT_TRUE(dialogs.seen().isEmpty());  // no box
    EXPECT_EQ(rd.Documento().pages[0].placements.size(), 2);
    rd.OnError = nullptr;
    EXPECT_FALSE(rd.Imp(1, 99, QStringLiteral("t")));  // no handler: silently refused
}

TEST_F(RDprintTest, DiscardEndsTheReportWithoutOutput)
{
    ASSERT_TRUE(rd.Abrir());
    rd.Imp(1, 1, QStringLiteral("x"));
    // Unlike Fechar, this sends nothing to the output, and the object can be opened again at once.
    rd.Descartar();
    EXPECT_FALSE(rd.Aberto());
    EXPECT_TRUE(output.reports.isEmpty());
    EXPECT_TRUE(rd.Abrir());
}

TEST_F(RDprintTest, PropertiesBecomeTheGeometryAndTheJob)
{
    rd.TamanhoQteLinhas = 66;
    rd.TamanhoQteColunas = 160;
    rd.TamanhoQteLPP = Oito;
    rd.FonteTamanhoPadrao = S20cpp;
    rd.UsaGerenciadorImpr = false;
    rd.PortaComunicacao = QString();
    ASSERT_TRUE(rd.Abrir());
    // The open writes the default back into the property itself, so later readers see PRN and not
    // the empty text.
    EXPECT_EQ(rd.PortaComunicacao, QStringLiteral("PRN"));  // an empty port is the default printer
    EXPECT_TRUE(rd.Fechar());
    ASSERT_EQ(output.reports.size(), 1);
    const RecordedReport& r = output.reports[0];
    EXPECT_EQ(r.document.geometry.lines, 66);
    EXPECT_EQ(r.document.geometry.columns, 160);
    EXPECT_EQ(r.document.geometry.linesPerInch, 8);
    EXPECT_EQ(r.document.geometry.pitch, Pitch::Cpi20);
    EXPECT_FALSE(r.job.useSpooler);
    EXPECT_EQ(r.job.port, QStringLiteral("PRN"));

    // 9 is no known pitch. The open throws instead of showing a box, and does so without leaving
    // the report open.
    rd.FonteTamanhoPadrao = 9;
    EXPECT_THROW(rd.Abrir(), Exception);
    EXPECT_FALSE(rd.Aberto());
}

// On a form the carriage holds (here 2 inches, the 20 columns of the 10 cpi page) a long text
// prints up to the carriage: the characters past it are on no paper and in no cell, and once the
// pages went out each line of a text so cut is named in one warning box (after the export the print
// runs under), or to the receiver installed. Blanks past the carriage cut nothing.
TEST_F(RDprintTest, ALongTextPrintsUpToTheCarriageAndEachCutIsNamed)
{
    PrinterSettings settings;
    // Two inches at 10 characters per inch make 20 columns, exactly the fixture's form, so the
    // form is accepted and only texts can run over.
    settings.carriage = 2 * kPaperUnitsPerInch;
    PrinterSettings::setCurrent(settings);
    const QString carro = QStringLiteral("passou do carro, de 2 polegadas (TAVRO_PRINTER_CARRIAGE).");
    // The notice names the first lost character that is not blank: ABCD from column 18 loses D at
    // 21, while "ABC E" has its blank at 21 and loses E at 22. Columns are counted by character
    // from the start, so the expanded B is at 19 + 1 = 20 although the wide A fills the rest of
    // the carriage. At 20 per inch, ten letters from column 15 take half an inch after 1.4 inches
    // and end at 1.9, so nothing is cut.
    const struct {
        const char* name;
        int page;
        int column;
        const char* text;
        int attributes;
        QString paper;   // line 2 of the page on paper (line 3 for the text of two lines)
        QString cells;   // that line's cells
        QString notice;  // empty: none
    } cases[] = {
        {"up to the carriage", 1, 18, "ABC", 0, "ABC", "                 ABC", {}},
        {"blanks past it", 1, 18, "ABC   ", 0, "ABC", "                 ABC", {}},
        {"a character past it", 1, 18, "ABCD", 0, "ABC", "                 ABC",
         "O texto \"ABCD\" da página 1, linha 2, coluna 18 foi cortado pela impressora: \"D\", da coluna 21 em diante, " + carro},
        {"a blank, then a character past it", 1, 18, "ABC E", 0, "ABC", "                 ABC",
         "O texto \"ABC E\" da página 1, linha 2, coluna 18 foi cortado pela impressora: \"E\", da coluna 22 em diante, " +
             carro},
        {"expanded, cut inside the last column", 1, 19, "AB", Fonte::Expandido, "A", "                  A",
         "O texto \"AB\" da página 1, linha 2, coluna 19 foi cortado pela impressora: \"B\", da coluna 20 em diante, " + carro},
        {"a narrower pitch fits more", 1, 15, "ABCDEFGHIJ", Fonte::Cpp20, "ABCDEFGHIJ", "              ABCDEF", {}},
        {"the second line of a text, on the second page", 2, 1, "A\r\nABCDEFGHIJKLMNOPQRSTUV", 0, "ABCDEFGHIJKLMNOPQRST",
         "ABCDEFGHIJKLMNOPQRST",
         "O texto \"ABCDEFGHIJKLMNOPQRSTUV\" da página 2, linha 3, coluna 1 foi cortado pela impressora: \"UV\", da coluna "
         "21 em diante, " +
             carro},
    };
    // The box of a print run under an export names it before the notice; a receiver gets the notice.
    const struct {
        const char* name;
        bool receiver;
        const char* exportName;  // nullptr: none
        const char* before;      // what the box shows before the notice
    } ways[] = {
        {"the warning box", false, nullptr, ""},
        {"the warning box of an export", false, "ex_impressao_teste", "ex_impressao_teste: "},
        {"a receiver", true, "ex_impressao_teste", ""},
    };
    for (const auto& way : ways) {
        const bool receiver = way.receiver;
        // Lives for the whole round of this way, so the export name is in force for all its cases.
        // It stays empty when there is no export.
        std::optional<ScopedExportName> named;
        if (way.exportName)
            named.emplace(way.exportName);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(way.name);
            output.reports.clear();
            QStringList received;
            // Declared after the list its callback fills, so the receiver is removed before the
            // list is destroyed at the end of each case.
            std::optional<ScopedCutNotices> scopedNotices;
            const QString shown = QLatin1String(way.before) + c.notice;
            if (receiver)
                scopedNotices.emplace([&](const QStringList& notices) { received << notices; });
            else if (!c.notice.isEmpty())
                dialogs.expect(shown, Button::OK);
            ASSERT_TRUE(rd.Abrir());
            rd.Imp(1, 1, QStringLiteral("CABECALHO"));
            if (c.page == 2)
                rd.NovaPagina();
            ASSERT_TRUE(rd.ImpF(2, c.column, QString::fromLatin1(c.text), c.attributes));
            // Does not throw here: cutting a text is no refusal, only a form wider than the
            // carriage is.
            rd.ConfereCarro();
            EXPECT_TRUE(rd.Fechar());
            EXPECT_TRUE(dialogs.verify());
            ASSERT_EQ(output.reports.size(), 1);
            const ReportDocument& d = output.reports[0].document;
            const int line = c.page == 2 ? 3 : 2;
            // Paper and cells are checked apart because they can differ. With the narrow pitch the
            // paper holds all ten letters, while the grid has one cell per column and keeps only
            // the six in columns 15 to 20.
            const PaperPage paper(d.geometry, d.pages[c.page - 1]);
            QString onPaper;
            for (const PaperPage::Run& run : paper.runs(line))
                onPaper += run.text;
            // Trimming removes the blanks around the text, so the expected value does not depend
            // on how the runs are padded.
            EXPECT_EQ(onPaper.trimmed(), c.paper);
            EXPECT_EQ(PageGrid(d.geometry, d.pages[c.page - 1]).lineText(line), c.cells);
            if (receiver) {
                EXPECT_EQ(received, c.notice.isEmpty() ? QStringList() : QStringList{c.notice});
            } else if (!c.notice.isEmpty()) {
                EXPECT_EQ(dialogs.last().text, shown);
                EXPECT_EQ(dialogs.last().kind, tavro::ui::MsgKind::Warning);
            }
        }
    }
}

// A form wider than the printer's carriage (its columns at its pitch) is not printed, whatever its
// texts: ConfereCarro refuses the open report, FECHAR ends it without output. The default carriage
// holds every form.
TEST_F(RDprintTest, AFormWiderThanTheCarriageIsNotPrinted)
{
    // Width is columns divided by pitch: 21 at 10 per inch is 2.1 inches against 2, 156 at 17 is
    // over 9 against 8, and 999 at 5 is nearly 200 inches, which the default carriage still holds.
    const struct {
        const char* name;
        int columns;
        int pitch;
        double carriage;      // inches; 0: unset
        const char* refusal;  // nullptr: printed
    } cases[] = {
        {"as wide as the carriage", 20, S10cpp, 2, nullptr},
        {"a tenth of an inch wider", 21, S10cpp, 2,
         "O formulário, de 21 colunas a 10 caracteres por polegada, tem 2,1 polegadas de largura e não cabe no carro "
         "da impressora, de 2 polegadas (TAVRO_PRINTER_CARRIAGE). Nada foi impresso; informe em TAVRO_PRINTER_CARRIAGE "
         "a largura de impressão da impressora, em polegadas."},
        {"condensed", 156, S17cpp, 8, "de 156 colunas a 17 caracteres por polegada, tem 9,1 polegadas de largura"},
        {"the widest form at the default carriage", 999, S05cpp, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrinterSettings settings;
        settings.carriage = int(c.carriage * kPaperUnitsPerInch);
        PrinterSettings::setCurrent(settings);
        output.reports.clear();
        rd.TamanhoQteColunas = c.columns;
        rd.FonteTamanhoPadrao = c.pitch;
        ASSERT_TRUE(rd.Abrir());
        // One letter at column 1 would fit on its own, which shows that the refusal depends on the
        // width of the form and not on what is printed.
        rd.Imp(1, 1, QStringLiteral("A"));
        if (!c.refusal) {
            rd.ConfereCarro();
            EXPECT_TRUE(rd.Fechar());
            EXPECT_EQ(output.reports.size(), 1);
            continue;
        }
        // Runs a step that has to throw ECarroEstreito. Only part of the message is compared, so a
        // row of the table may give just the piece that matters; another kind of exception would
        // escape and fail the test.
        const auto refused = [&](const std::function<void()>& step) {
            try {
                step();
                ADD_FAILURE() << "not refused";
            } catch (const ECarroEstreito& e) {
                EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.refusal))) << e.Message().toStdString();
            }
        };
        refused([&] { rd.ConfereCarro(); });
        // The check leaves the report open, so the caller still has to end it. Fechar throws the
        // same refusal but ends the report first.
        EXPECT_TRUE(rd.Aberto());
        refused([&] { rd.Fechar(); });
        EXPECT_FALSE(rd.Aberto());
        EXPECT_TRUE(output.reports.isEmpty());
    }
}

TEST_F(RDprintTest, APrinterThatCannotBeWrittenFailsTheClose)
{
    QTemporaryDir dir;
    PrinterSettings settings;
    // The folders sem/pasta are not created in the temporary directory, so the file standing in
    // for the port cannot be opened.
    settings.ports.insert(QStringLiteral("LPT1"), PrinterTarget::file(dir.filePath(QStringLiteral("sem/pasta/lpt1"))));
    PrinterSettings::setCurrent(settings);
    rd.SetOutput(nullptr);  // the standard output: printer bytes to the device
    // Without the spooler the job goes to the named port, which the settings above map to the
    // file.
    rd.UsaGerenciadorImpr = false;
    rd.PortaComunicacao = QStringLiteral("LPT1");
    ASSERT_TRUE(rd.Abrir());
    rd.Imp(1, 1, QStringLiteral("x"));
    try {
        rd.Fechar();
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Não foi possível abrir a impressora (arquivo ")))
            << e.Message().toStdString();
    }
    EXPECT_FALSE(rd.Aberto());  // ended all the same
}

}  // namespace

namespace {

TEST_F(RDprintTest, PrintingFromThePreviewWindowSendsTheBytesToTheDevice)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lpt1.prn"));
    PrinterSettings settings;
    settings.ports.insert(QStringLiteral("LPT1"), PrinterTarget::file(path));
    PrinterSettings::setCurrent(settings);
    rd.SetOutput(nullptr);
    // No port is set in this test, so it relies on a new report's default port leading to the LPT1
    // mapped above.
    rd.UsaGerenciadorImpr = false;
    rd.OpcoesPreview.Preview = true;
    ASSERT_TRUE(rd.Abrir());
    rd.Imp(1, 1, QStringLiteral("visto"));
    // The callback acts as the user while the preview is shown: it clicks the print button and
    // then sets the modal result so that Fechar can return. A failed ASSERT inside it leaves only
    // the callback.
    dialogs.expectForm(QStringLiteral("Visualização"), [](tavro::ui::TForm& form) {
        auto* window = dynamic_cast<TPreviewWindow*>(&form);
        ASSERT_NE(window, nullptr);
        window->PrintButtonWidget()->click();
        window->SetModalResult(tavro::ui::mrOk);
    });
    // True although the report was previewed, because the pages were printed from the window.
    EXPECT_TRUE(rd.Fechar());
    EXPECT_TRUE(dialogs.verify());
    QFile printed(path);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    // The document can still be read after the close. The file is compared with a fresh encoding
    // of it, so this checks that the bytes arrive whole, not that the encoding itself is right.
    EXPECT_EQ(printed.readAll(), encodeEscp(rd.Documento()));
}

}  // namespace

namespace {

TEST_F(RDprintTest, PageSetWhileOpenAppliesToTheReport)
{
    ASSERT_TRUE(rd.Abrir());
    // These three are set after the open and still count: column 90 would be refused under the 20
    // columns in force at the open, but lies within the 94 set here.
    rd.TamanhoQteLinhas = 44;
    rd.TamanhoQteColunas = 94;
    rd.FonteTamanhoPadrao = S10cpp;
    EXPECT_TRUE(rd.Imp(1, 90, QStringLiteral("X")));  // beyond the 20 columns set at the open
    EXPECT_TRUE(rd.Fechar());
    ASSERT_EQ(output.reports.size(), 1);
    const PageGeometry& g = output.reports[0].document.geometry;
    EXPECT_EQ(g.lines, 44);
    EXPECT_EQ(g.columns, 94);
    EXPECT_EQ(g.pitch, Pitch::Cpi10);
    // A refused position would have been reported to the error event, so an empty list confirms
    // that the new width was already in use when the text was placed.
    EXPECT_TRUE(errors.isEmpty());
}

}  // namespace
