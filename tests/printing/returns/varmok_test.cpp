// Varmok's return forms (varmok and its chemicals twin): pages of 14 and 13 rows with the carried
// and brought-forward totals, the page labels at line 56, the referred notes' body observations as
// item notes, the IPI columns of the twin and the hand-over by the company the screen stands on.

#include "returns_fixture.h"

#include "platform/core/exceptions.h"
#include "printing/returns/layouts.h"

namespace returns_test {
namespace {

class Varmok : public ReturnsFixture {
protected:
    Varmok()
    {
        // Company 6 leads to the chemicals form and company 20 to the other one; both counters
        // start at 100.
        empresa(6, 100);
        empresa(20, 100);
        exec("UPDATE tavro_ven.item_saida_produto SET valor_ipi = 0");
    }
    // The entry number is 400 + id, so the number on a page also tells which return it belongs to:
    // return 2 prints 000402.
    void devolucaoCom(double id, double empresaDevolucao, int itens)
    {
        Devolucao d(id);
        d.empresa = empresaDevolucao;
        d.numeroEntrada = 400 + id;
        d.notas = {{}};
        for (int i = 1; i <= itens; ++i)
            d.notas[0].push_back(Item{double(i), QString("PRODUTO %1").arg(i, 2, 10, QChar(u'0'))});
        devolucao(d);
    }
    // Prints through the export's routine; true when the run ended with the silent abort.
    bool imprime(bool confirma = true)
    {
        expectSetup(confirma);  // the host's print dialog
        // Only EAbort is caught, so an exception of another type still fails the test. The
        // chemicals form ends in this abort even after printing, so the result tells which route
        // was taken, not whether the run succeeded.
        try {
            impressao_nota_devolucao_varmok(devolucoes.get(), devolucoes->RDprint1);
        } catch (const EAbort&) {
            return true;
        }
        return false;
    }
    const tavro::report::ReportDocument& doc(int report = 0) { return output.reports.at(report).document; }
};

// The two forms' places of what the tests read.
struct Forma {
    double empresa;
    bool abort;         // reached through the hand-over
    int descricao;      // column of a product's description
    int xx;             // column of "XX" on line 4
    int folha;          // column of the page label
    int numero;         // column of N at line 62
    int trazida;        // line of the brought-forward line on a continuation page
    int levadaSegunda;  // line of the carried-forward line on a continuation page
};
// On a continuation page 13 rows stand between the two total lines: 21 and 35 here, 20 and 34 on
// the chemicals form.
const Forma kVarmok = {20, false, 12, 123, 2, 144, 21, 35};
const Forma kQuimica = {6, true, 22, 108, 3, 142, 20, 34};

TEST_F(Varmok, RowsCarryOverWithPageLabels)
{
    struct Case {
        const Forma* forma;
        int itens;
        QStringList rotulos;  // line 56 of each page
    };
    // The first page holds 14 rows and a later one 13, and a full page opens the next even with no
    // row left. So 14 rows already make two pages and 27 make three.
    const Case cases[] = {
        {&kVarmok, 13, {""}},
        {&kVarmok, 14, {"Folha 01 / 02 - Continua...", "Folha 02 / 02"}},
        {&kVarmok, 27, {"Folha 01 / 03 - Continua...", "Folha 02 / 03 - Continua...", "Folha 03 / 03"}},
        {&kQuimica, 13, {""}},
        {&kQuimica, 14, {"Folha 01 / 02 - Continua...", "Folha 02 / 02"}},
        {&kQuimica, 27, {"Folha 01 / 03 - Continua...", "Folha 02 / 03 - Continua...", "Folha 03 / 03"}},
    };
    double id = 0;
    for (const Case& c : cases) {
        const Forma& f = *c.forma;
        SCOPED_TRACE(QString("company %1, %2 rows").arg(f.empresa).arg(c.itens).toStdString());
        ++id;
        devolucaoCom(id, f.empresa, c.itens);
        selecionaDevolucoes({id});
        output.reports.clear();
        // An abort is part of the normal end of the chemicals form: the report must exist all the
        // same, and the return must be recorded as printed at the end of the loop.
        EXPECT_EQ(imprime(), f.abort);
        ASSERT_EQ(output.reports.size(), 1u);
        ASSERT_EQ(doc().pages.size(), c.rotulos.size());
        EXPECT_EQ(cells(doc(), 0, 20, f.descricao, 10), "PRODUTO 01");
        EXPECT_EQ(cells(doc(), 0, 19 + std::min(c.itens, 14), f.descricao, 10),
                  QString("PRODUTO %1").arg(std::min(c.itens, 14), 2, 10, QChar(u'0')));
        for (int p = 0; p < c.rotulos.size(); ++p) {
            EXPECT_EQ(cells(doc(), p, 56, f.folha, 30).trimmed(), c.rotulos[p]) << "page " << p;
            EXPECT_EQ(cells(doc(), p, 4, f.xx, 2), "XX") << "page " << p;
            // id is a double, so the sum is formatted with 'f' and no decimals: 401 becomes
            // 000401.
            EXPECT_EQ(cells(doc(), p, 4, 144, 6), QString("%1").arg(400 + id, 6, 'f', 0, QChar(u'0'))) << "page " << p;
            EXPECT_EQ(cells(doc(), p, 62, f.numero, 6), QString("%1").arg(400 + id, 6, 'f', 0, QChar(u'0'))) << "page " << p;
            EXPECT_EQ(cells(doc(), p, 12, 148, 10), "15/12/2026");
        }
        const int ultima = int(c.rotulos.size()) - 1;
        EXPECT_EQ(cells(doc(), ultima, 48, f.empresa == 6 ? 52 : 50, 6), "VARMOK");
        EXPECT_EQ(cells(doc(), ultima, 53, 23, 30), "ENTRADA DEVOLUCAO REFERENTE A:");
        if (c.itens > 13) {
            EXPECT_EQ(cells(doc(), 0, 34, 28, 27), "A TRANSPORTAR....    700,00");
            EXPECT_EQ(cells(doc(), 0, 39, 12, 6), "******") << "the totals belong to the last page";
            EXPECT_EQ(cells(doc(), 0, 53, 23, 30).trimmed(), "") << "the reference notes belong to the last page";
        }
        if (c.itens == 14) {
            EXPECT_EQ(line(doc(), 1, f.trazida).trimmed(), "") << "a page after the last row holds no row";
        }
        // The second page brings 700,00, adds 13 rows of 50,00 and carries 1.350,00 to a third
        // page that holds no product.
        if (c.itens == 27) {
            EXPECT_EQ(cells(doc(), 1, f.trazida, 10, 27), "DE TRANSPORTE .....  700,00");
            EXPECT_EQ(cells(doc(), 1, f.trazida + 1, f.descricao, 10), "PRODUTO 15");
            EXPECT_EQ(cells(doc(), 1, f.trazida + 13, f.descricao, 10), "PRODUTO 27");
            EXPECT_EQ(cells(doc(), 1, f.levadaSegunda, 28, 29), "A TRANSPORTAR....    1.350,00");
        }
        EXPECT_EQ(situacaoDevolucao(id), "I");
    }
}

TEST_F(Varmok, TwoReturnsOfTwoPagesEachRestartTheLabel)
{
    // 20 rows are 14 on the first page and 6 on the second. Both returns go into one report, so
    // the label has to count the pages of the return and not those of the report.
    devolucaoCom(1, 20, 20);
    devolucaoCom(2, 20, 20);
    selecionaDevolucoes({1, 2});
    EXPECT_FALSE(imprime());
    ASSERT_EQ(output.reports.size(), 1u);
    ASSERT_EQ(doc().pages.size(), 4);
    const char* rotulos[] = {"Folha 01 / 02 - Continua...", "Folha 02 / 02", "Folha 01 / 02 - Continua...", "Folha 02 / 02"};
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(cells(doc(), p, 56, 2, 30).trimmed(), rotulos[p]) << "page " << p;
    // Index 2 is the third page, the first one of the second return, so the number has to change
    // there along with the label.
    EXPECT_EQ(cells(doc(), 2, 4, 144, 6), "000402");
}

TEST_F(Varmok, BodyObservationsOfTheReferredNotesPrintInSlices)
{
    struct Case {
        const Forma* forma;
        int tamanho;
        std::vector<int> pedacos;  // lengths of the item notes after the two products
    };
    // At most three slices of 130 are printed, so 400 characters lose their last 10. The chemicals
    // form cuts the text in the same way.
    const Case cases[] = {
        {&kVarmok, 300, {130, 130, 40}},
        {&kVarmok, 400, {130, 130, 130}},
        {&kQuimica, 300, {130, 130, 40}},
    };
    double id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tamanho);
        ++id;
        devolucaoCom(id, c.forma->empresa, 2);
        QString corpo;
        for (int i = 0; i < c.tamanho; ++i)
            corpo += QChar(u'A' + i / 130);
        exec(QString("UPDATE tavro_mat.nota_saida SET observacoes_corpo = '%1' WHERE sequencial_nota_saida = %2")
                 .arg(corpo)
                 .arg(id * 10 + 1));
        // The range covers this return's products alone, 1100 to 1199 for id 1. Together with the
        // 12.5 set below, it fills the IPI columns that are checked on the chemicals form.
        exec(QString("UPDATE tavro_ven.produto SET aliquota_ipi = 10 WHERE sequencial_produto BETWEEN %1 AND %2")
                 .arg(id * 1000 + 100)
                 .arg(id * 1000 + 199));
        exec(QString("UPDATE tavro_ven.item_saida_produto SET valor_ipi = 12.5 WHERE sequencial_nota_saida = %1")
                 .arg(id * 10 + 1));
        selecionaDevolucoes({id});
        output.reports.clear();
        // The result is not checked because the cases mix both forms, and one of them ends in the
        // abort.
        imprime();
        ASSERT_EQ(output.reports.size(), 1u);
        EXPECT_EQ(cells(doc(), 0, 21, c.forma->descricao, 10), "PRODUTO 02");
        for (int i = 0; i < int(c.pedacos.size()); ++i) {
            // Trimming the whole line and measuring it shows that the slice stands alone there,
            // with no amounts beside it.
            EXPECT_EQ(line(doc(), 0, 22 + i).trimmed().size(), c.pedacos[i]) << "slice " << i;
            EXPECT_EQ(cells(doc(), 0, 22 + i, 2, 1), QString(QChar(u'A' + i))) << "slice " << i;
        }
        EXPECT_EQ(line(doc(), 0, 22 + int(c.pedacos.size())).trimmed(), "");
        // The two forms differ in their columns and in the ICMS rate, which is 12 on the chemicals
        // form and 12,0 on the other.
        if (c.forma == &kQuimica) {
            EXPECT_EQ(cells(doc(), 0, 20, 142, 2), "10");
            EXPECT_EQ(cells(doc(), 0, 20, 150, 5), "12,50");
            EXPECT_EQ(cells(doc(), 0, 20, 135, 2), "12");
            EXPECT_EQ(cells(doc(), 0, 48, 96, 30).trimmed(), "") << "no weights on the chemicals form";
        } else {
            EXPECT_EQ(cells(doc(), 0, 20, 55, 12), "      10,000");
            EXPECT_EQ(cells(doc(), 0, 20, 136, 4), "12,0");
            EXPECT_EQ(cells(doc(), 0, 48, 96, 9), "  120,000");
        }
    }
}

TEST_F(Varmok, ABroughtForwardLineWaitsForAPositiveTotal)
{
    Devolucao d(1);
    d.empresa = 20;
    d.notas = {{}};
    for (int i = 1; i <= 17; ++i) {
        Item item{double(i), QString("PRODUTO %1").arg(i, 2, 10, QChar(u'0'))};
        // Products 1 to 15 cost nothing and the last two come to 50,00 each. The running total is
        // therefore still 0 when the second page begins and turns positive only with its second
        // row.
        item.unitario = i <= 15 ? 0 : 5;
        d.notas[0].push_back(item);
    }
    devolucao(d);
    selecionaDevolucoes({1});
    imprime();
    ASSERT_EQ(output.reports.size(), 1u);
    ASSERT_EQ(doc().pages.size(), 2);
    EXPECT_EQ(cells(doc(), 0, 34, 28, 25), "A TRANSPORTAR....    0,00");
    EXPECT_EQ(cells(doc(), 1, 21, 12, 10), "PRODUTO 15") << "no brought-forward line while the total is 0";
    EXPECT_EQ(cells(doc(), 1, 22, 12, 10), "PRODUTO 16");
    EXPECT_EQ(cells(doc(), 1, 23, 10, 26), "DE TRANSPORTE .....  50,00");
    EXPECT_EQ(cells(doc(), 1, 24, 12, 10), "PRODUTO 17");
    EXPECT_EQ(cells(doc(), 1, 56, 2, 13), "Folha 02 / 02");
}

TEST_F(Varmok, DiscountRowsNoteLinesAndReferenceNotes)
{
    struct Case {
        Desconto desconto;
        const char* valor;   // at column 120 of the discount row
        QString observacao;  // the ICMS group's note, an item note of the body observation
        int notas;           // referred notes
        int impressas;       // reference lines printed below the heading
    };
    const Case cases[] = {
        {{"PR", 3, 10}, "     10,00", "LINHA UM\r\nLINHA DOIS", 5, 4},
        {{"CO", 1.5, 0}, "", "", 1, 1},
    };
    double id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notas);
        ++id;
        Devolucao d(id);
        d.empresa = 20;
        d.notas = {{{11, "PICANHA"}, {12, "ALCATRA"}}};
        d.notas.resize(c.notas);
        d.descontos = {c.desconto};
        devolucao(d);
        // The note keeps its real line-break characters. Its lines are item notes, so they start
        // at 23, right below the discount row.
        if (!c.observacao.isEmpty())
            exec(QString("UPDATE tavro_mat.nota_saida SET observacoes_corpo = E'%1' WHERE sequencial_nota_saida = %2")
                     .arg(c.observacao)
                     .arg(id * 10 + 1));
        selecionaDevolucoes({id});
        output.reports.clear();
        imprime();
        ASSERT_EQ(output.reports.size(), 1u);
        EXPECT_EQ(cells(doc(), 0, 22, 12, 20),
                  QString(c.desconto.tipo == "PR" ? "DESCONTO PROMOCIONAL" : "DESCONTO CONCEDIDO.."));
        EXPECT_EQ(cells(doc(), 0, 22, 120, 10).trimmed(), QString(c.valor).trimmed());
        if (!c.observacao.isEmpty()) {
            EXPECT_EQ(cells(doc(), 0, 23, 2, 10).trimmed(), "LINHA UM");
            EXPECT_EQ(cells(doc(), 0, 24, 2, 10).trimmed(), "LINHA DOIS") << "a carriage return starts a line";
        }
        EXPECT_EQ(cells(doc(), 0, 53, 23, 30), "ENTRADA DEVOLUCAO REFERENTE A:");
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(cells(doc(), 0, 54 + i, 23, 17) == "NOTA FISCAL Nro. ", i < c.impressas) << "line " << 54 + i;
    }
}

TEST_F(Varmok, TheCompanyOfTheReturnUnderTheCursorChoosesTheForm)
{
    devolucaoCom(1, 6, 2);
    devolucaoCom(2, 20, 2);
    struct Case {
        QList<double> selecao;  // the screen stands on the first
        bool abort;
        int xx;
    };
    // Both cases select the same two returns and only the order differs: the company of the first
    // decides the form for the whole run.
    const Case cases[] = {
        {{1, 2}, true, 108},
        {{2, 1}, false, 123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xx);
        // The first case leaves both returns in state I. They go back to G so that the second case
        // has to record them anew.
        exec("UPDATE tavro_ven.devolucao_cliente SET situacao = 'G'");
        selecionaDevolucoes(c.selecao);
        output.reports.clear();
        EXPECT_EQ(imprime(), c.abort);
        ASSERT_EQ(output.reports.size(), 1u);
        ASSERT_EQ(doc().pages.size(), 2);
        for (int p = 0; p < 2; ++p)
            EXPECT_EQ(cells(doc(), p, 4, c.xx, 2), "XX") << "both returns on one form, page " << p;
        EXPECT_EQ(situacaoDevolucao(1), "I");
        EXPECT_EQ(situacaoDevolucao(2), "I");
    }
}

TEST_F(Varmok, AnEntryNotePrintedOrCancelledPrintsAndRecordsNothing)
{
    for (const char* situacao : {"I", "C"}) {
        SCOPED_TRACE(situacao);
        exec("DELETE FROM tavro_ven.devolucao_cliente");
        Devolucao d(situacao[0] == 'I' ? 1 : 2);
        d.empresa = 20;
        d.situacaoEntrada = situacao;
        devolucao(d);
        selecionaDevolucoes({d.id});
        output.reports.clear();
        imprime();
        ASSERT_EQ(output.reports.size(), 1u);
        // The form still prints with its rows. What the entry note's state prevents is the
        // recording, so the return stays at G.
        EXPECT_EQ(cells(doc(), 0, 20, 12, 7), "PICANHA");
        EXPECT_EQ(situacaoDevolucao(d.id), "G");
    }
}

TEST_F(Varmok, NothingHappensWhenThePrintDialogIsNotConfirmed)
{
    for (double empresaDevolucao : {20.0, 6.0}) {
        SCOPED_TRACE(empresaDevolucao);
        // The company number doubles as the return's key, which keeps the two returns apart.
        const double id = empresaDevolucao;
        devolucaoCom(id, empresaDevolucao, 2);
        selecionaDevolucoes({id});
        // The chemicals route ends in the abort even when the dialog is refused, while the other
        // form returns normally.
        EXPECT_EQ(imprime(false), empresaDevolucao == 6);
        EXPECT_TRUE(output.reports.empty());
        EXPECT_FALSE(devolucoes->RDprint1->Aberto());
        EXPECT_EQ(situacaoDevolucao(id), "G");
    }
}

// The printer chosen in the host's print dialog is the report's queue.
TEST_F(Varmok, ThePrintDialogsPrinterIsTheReportsQueue)
{
    devolucaoCom(20, 20, 2);
    selecionaDevolucoes({20});
    tavro::ui::PrintAnswer fila;
    fila.accepted = true;
    fila.printerName = "FILA_DEVOLUCOES";
    // The answer is queued here and not by imprime(), which has no way to name a printer. Company
    // 20's form does not abort, so the routine can be called without a catch.
    dialogs.expectPrint("Imprimir", fila);
    impressao_nota_devolucao_varmok(devolucoes.get(), devolucoes->RDprint1);
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(output.reports[0].job.printer, "FILA_DEVOLUCOES");
    EXPECT_EQ(situacaoDevolucao(20), "I");
}

}  // namespace
}  // namespace returns_test
