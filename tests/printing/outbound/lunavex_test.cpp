// Lunavex's two forms: one report per run, the six-digit number, the rows the item count gives, and
// the run recorded all or nothing.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "printing/outbound/layouts.h"

// Exercises both Lunavex forms, whose runs gather the selected notes into one report with a page
// for each. A test sets up the company and notes, selects keys, queues the dialog answer with
// expectSetup and only then calls the layout, as the dialog opens during the call. Afterwards it
// reads the captured pages and the database together: a completed run stores the numbers it
// printed, while a failed or previewed one leaves notes and sequence as they were.
extern "C" void ex_impressao_nota_saida_lunavex(TF_Nota_Faturada** tela);

namespace outbound_test {
namespace {

class Lunavex : public OutboundFixture {
protected:
    // Each note carries a body text, which the row checks look for below the items. The company is
    // a parameter so that one run can mix notes of two companies.
    void notaLunavex(double sequencial, int produtos, double empresaCodigo = 1)
    {
        Nota n(sequencial);
        n.empresa = empresaCodigo;
        n.observacoesCorpo = "TEXTO DO CORPO";
        for (int i = 0; i < produtos; ++i)
            n.itens.push_back({double(11 + i), QString("CORTE %1").arg(i)});
        nota(n);
    }
};

// Called through its export, the run's warning box of the texts the carriage cut names the export
// before each notice, as the host's lines do; the layout called by itself names none.
TEST_F(Lunavex, TheCutBoxNamesTheExportThePrintRunsUnder)
{
    empresa(1, 100);
    exec(
        "UPDATE tavro_fin.cliente SET endereco = 'AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA, 12345 - BLOCO B - "
        "SALA 1201' WHERE codigo_cliente = 1");
    const struct {
        const char* name;
        void (*print)(TF_Nota_Faturada**);
        const char* before;  // before each notice
    } ways[] = {
        {"its export", ex_impressao_nota_saida_lunavex, "ex_impressao_nota_saida_lunavex: "},
        {"the layout", impressao_nota_saida_lunavex, ""},
    };
    double sequencial = 10;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        notaLunavex(sequencial, 1);
        notaLunavex(sequencial + 1, 1);
        seleciona({sequencial, sequencial + 1});
        sequencial += 2;
        expectSetup();
        const QString notice = QLatin1String(way.before) + "O texto \"AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA";
        dialogs.expect(notice, tavro::ui::Button::OK);
        way.print(&referencia);
        ASSERT_TRUE(dialogs.verify());
        const QStringList lines = dialogs.last().text.split(u'\n');
        // Both notes print the same overlong address and each cut gets its own line in a single
        // box, so two notes give two lines.
        ASSERT_EQ(lines.size(), 2) << dialogs.last().text.toStdString();
        for (const QString& line : lines)
            EXPECT_TRUE(line.startsWith(notice) && line.contains("foi cortado pela impressora")) << line.toStdString();
    }
}

TEST_F(Lunavex, BothFormsPrintTheRunInOneReportAndRecordEveryNote)
{
    struct Case {
        const char* name;
        void (*layout)(TF_Nota_Faturada**);
        bool norte;
        int columns;
        int numberRow;
        int firstItem;
        // The body text's row moves with the number of items: 11 items put it at 36 here and 10
        // items at 35 in the next test, for the lunavex form; the north form prints it one row
        // higher, at 35 and 34.
        int bodyRowFor11;
        int stubRow;
    };
    const Case cases[] = {
        {"lunavex", impressao_nota_saida_lunavex, false, 96, 3, 19, 36, 62},
        {"lunavexnorte", impressao_nota_saida_lunavexnorte, true, 166, 2, 23, 35, 61},
    };
    empresa(1, 100);
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notaLunavex(sequencial, 11);
        notaLunavex(sequencial + 1, 2);
        seleciona({sequencial, sequencial + 1});
        expectSetup();  // the print dialog (lunavex) or the setup (north)
        output.reports.clear();
        c.layout(&referencia);
        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = output.reports[0].document;
        EXPECT_EQ(d.geometry.columns, c.columns);
        ASSERT_EQ(d.pages.size(), 2);
        // The north form expects 103 because it runs second, after the first case took 101 and 102
        // from the same sequence. Reordering the cases, or adding one between them, changes these
        // numbers.
        const int primeiro = c.norte ? 103 : 101;
        EXPECT_EQ(cells(d, 0, c.numberRow, 60, 2), "XX");
        EXPECT_EQ(cells(d, 0, c.numberRow, 86, 6), QString("%1").arg(primeiro, 6, 10, QChar('0')));
        EXPECT_EQ(cells(d, 1, c.numberRow, 86, 6), QString("%1").arg(primeiro + 1, 6, 10, QChar('0')));
        EXPECT_EQ(cells(d, 0, c.firstItem, 7, 7), "CORTE 0");
        EXPECT_EQ(cells(d, 0, c.firstItem + 10, 7, 8), "CORTE 10");
        EXPECT_EQ(cells(d, 0, c.bodyRowFor11, 11, 14), "TEXTO DO CORPO");
        EXPECT_EQ(cells(d, 0, c.stubRow, 54, 3), "RG:");
        EXPECT_EQ(cells(d, 0, c.stubRow, 86, 6), QString("%1").arg(primeiro, 6, 10, QChar('0')));
        EXPECT_EQ(numero(sequencial).toInt(), primeiro);
        EXPECT_EQ(numero(sequencial + 1).toInt(), primeiro + 1);
        EXPECT_EQ(scalar("SELECT situacao FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = " + QString::number(sequencial))
                      .toString(),
                  "I");
        EXPECT_FALSE(database->InTransaction());
        sequencial += 2;
    }
}

TEST_F(Lunavex, ABodyTextIsNoItemLine)
{
    struct Case {
        const char* name;
        void (*layout)(TF_Nota_Faturada**);
        int firstItem;
        int bodyRowFor10;
        int volumesRow;
    };
    const Case cases[] = {
        {"lunavex", impressao_nota_saida_lunavex, 19, 35, 50},
        {"lunavexnorte", impressao_nota_saida_lunavexnorte, 23, 34, 49},
    };
    empresa(1, 100);
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Nota n(sequencial);
        n.observacoesCorpo = "TEXTO DO CORPO";
        // Only the tenth product has quantity 2, the other nine have 1, so the volumes check below
        // depends on the last product's own line.
        for (int i = 0; i < 10; ++i)
            n.itens.push_back({double(11 + i), QString("CORTE %1").arg(i), i == 9 ? 2.0 : 1.0});
        nota(n);
        seleciona({sequencial});
        expectSetup();
        output.reports.clear();
        c.layout(&referencia);
        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = output.reports[0].document;
        EXPECT_EQ(cells(d, 0, c.firstItem + 9, 7, 7), "CORTE 9");
        // Ten items starting at row 19 end at row 28, so row 29 must be blank (23, 32 and 33 on
        // the north form). The body text belongs further down, at its own row.
        EXPECT_EQ(line(d, 0, c.firstItem + 10), "");  // no line of zeros for the body text
        EXPECT_EQ(cells(d, 0, c.bodyRowFor10, 11, 14), "TEXTO DO CORPO");
        EXPECT_EQ(cells(d, 0, c.volumesRow, 20, 8), "DIVERSOS");  // the last product's quantity is 2
        sequencial += 1;
    }
}

TEST_F(Lunavex, AnEmptySelectionShowsTheDialogAndPrintsNothing)
{
    struct Case {
        const char* name;
        void (*layout)(TF_Nota_Faturada**);
        bool accepted;
        bool aborts;
    };
    // With nothing selected, an accepted dialog lets the layout return quietly, while a cancelled
    // one raises EAbort. Either way no report, open printer or transaction may be left behind.
    const Case cases[] = {
        {"lunavexnorte", impressao_nota_saida_lunavexnorte, true, false},
        {"lunavexnorte, setup cancelled", impressao_nota_saida_lunavexnorte, false, true},
        {"lunavex", impressao_nota_saida_lunavex, true, false},
    };
    empresa(1, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seleciona({});
        expectSetup(c.accepted);
        if (c.aborts)
            EXPECT_THROW(c.layout(&referencia), EAbort);
        else
            c.layout(&referencia);
        dialogs.verify();  // the dialog was shown
        EXPECT_TRUE(output.reports.empty());
        EXPECT_FALSE(tela->RDprint->Aberto());
        EXPECT_FALSE(tela->RDprint4->Aberto());
        EXPECT_FALSE(database->InTransaction());
    }
}

TEST_F(Lunavex, ANumberBeyondSixDigitsPrintsItsLastSix)
{
    struct Case {
        double ultimo;
        double numero;
        const char* impresso;
    };
    // The paper has room for six digits, but the note stores the whole number: after 1234566 it
    // holds 1234567 and prints 234567. After 999999 the number expected is 1000001, so 1000000,
    // whose last six digits are all zeros, is passed over.
    const Case cases[] = {{999999, 1000001, "000001"}, {1234566, 1234567, "234567"}};
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.impresso);
        // The company is created again in each case with another last number, so its earlier rows
        // go first. The notes of earlier cases stay, which is why the key still advances.
        exec("DELETE FROM tavro_mat.nota_saida_sequencia");
        exec("DELETE FROM tavro_fis.empresa");
        exec("DELETE FROM tavro_ven.parametros");
        empresa(1, c.ultimo);
        notaLunavex(sequencial, 1);
        seleciona({sequencial});
        expectSetup();
        output.reports.clear();
        impressao_nota_saida_lunavex(&referencia);
        ASSERT_EQ(output.reports.size(), 1u);
        EXPECT_EQ(cells(output.reports[0].document, 0, 3, 86, 6), c.impresso);
        EXPECT_EQ(numero(sequencial).toDouble(), c.numero);
        sequencial += 1;
    }
}

TEST_F(Lunavex, AFailingNoteLeavesTheWholeRunUnrecordedAndUnprinted)
{
    empresa(1, 100);
    empresa(3, 0, false);
    notaLunavex(10, 1);
    // The note of company 3 is the one that fails, and it is selected after a good one. Had it
    // come first, the sequence of company 1 would still be at 100 even without a rollback; in this
    // order the number taken for note 10 has to be undone.
    notaLunavex(11, 1, 3);
    seleciona({10, 11});
    expectSetup();
    EXPECT_THROW(impressao_nota_saida_lunavexnorte(&referencia), Exception);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_TRUE(numero(10).isNull());
    EXPECT_EQ(scalar("SELECT sequencia_nota FROM tavro_mat.nota_saida_sequencia WHERE codigo_empresa = 1").toInt(), 100);
    EXPECT_FALSE(database->InTransaction());
}

TEST_F(Lunavex, APreviewRecordsNothing)
{
    empresa(1, 100);
    notaLunavex(10, 1);
    notaLunavex(11, 1);
    seleciona({10, 11});
    // The second argument asks for a preview. Numbers still count up from page to page, 000101
    // then 000102, yet they are provisional: the notes stay without a number and the sequence
    // remains at 100.
    expectSetup(true, true);
    impressao_nota_saida_lunavexnorte(&referencia);
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_TRUE(output.reports[0].previewed);
    // each shows the number it would get
    EXPECT_EQ(cells(output.reports[0].document, 0, 2, 86, 6), "000101");
    EXPECT_EQ(cells(output.reports[0].document, 1, 2, 86, 6), "000102");
    EXPECT_TRUE(numero(10).isNull());
    EXPECT_EQ(scalar("SELECT sequencia_nota FROM tavro_mat.nota_saida_sequencia WHERE codigo_empresa = 1").toInt(), 100);
}

}  // namespace
}  // namespace outbound_test
