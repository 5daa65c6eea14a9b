// Primora's layout: the note's own number, pages of 17 item lines, the lower blocks, the recording.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "printing/outbound/layouts.h"

namespace outbound_test {
namespace {

// Runs Primora's layout against notes stored in a test database and compares the printed cells and
// the stored state with expected text. A test sets up the company first, stores notes, selects
// them and queues the printer answer, because the run consumes both the selection and the answer.
// The layout's pages land in the fixture's captured reports, which the tests read by page, row,
// column and width. The database is then queried to see whether a run marked its note or left it
// alone.
class Primora : public OutboundFixture {
protected:
    // Item i gets code 11 + i and description "CORTE i", counted from 0, so the seventeenth item
    // is "CORTE 16". The number is set beforehand because this layout throws for a note that has
    // none.
    void notaPrimora(double sequencial, int produtos, double numero = 3001)
    {
        Nota n(sequencial);
        n.numero = numero;
        for (int i = 0; i < produtos; ++i)
            n.itens.push_back({double(11 + i), QString("CORTE %1").arg(i)});
        nota(n);
    }
    void run() { impressao_nota_saida_primora(&referencia); }
    // Joins state and series into one string, such as "I/1" after printing and "G/-" before.
    // COALESCE is needed because a NULL series would make the whole concatenation NULL.
    QString situacao(double sequencial)
    {
        return scalar(QString("SELECT situacao || '/' || COALESCE(serie, '-') FROM tavro_mat.nota_saida "
                              "WHERE sequencial_nota_saida = %1")
                          .arg(sequencial))
            .toString();
    }
};

TEST_F(Primora, SeventeenLinesFitOnePageAndEighteenTakeTwo)
{
    struct Case {
        int produtos;
        int paginas;
    };
    // The two sides of the page limit: 17 items fill the first page, and one more forces a second.
    const Case cases[] = {{17, 1}, {18, 2}};
    empresa(1, 100);
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.produtos << " products");
        notaPrimora(sequencial, c.produtos, 3000 + sequencial);
        seleciona({sequencial});
        expectSetup();
        // Captured reports pile up across the loop, so index 0 would otherwise still be the
        // previous case's report.
        output.reports.clear();
        run();
        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = output.reports[0].document;
        ASSERT_EQ(d.pages.size(), c.paginas);
        EXPECT_EQ(cells(d, 0, 3, 103, 2), "XX");
        EXPECT_EQ(cells(d, 0, 3, 144, 6), QString("%1").arg(3000 + sequencial, 6, 'f', 0, QChar('0')));
        EXPECT_EQ(cells(d, 0, 19, 2, 7), "     11");
        EXPECT_EQ(cells(d, 0, 19, 14, 13), "CORTE 0 - 001");
        EXPECT_EQ(cells(d, 0, 19, 91, 12), "      10,000");
        EXPECT_EQ(cells(d, 0, 19, 106, 10), "   10,0000");
        EXPECT_EQ(cells(d, 0, 19, 126, 10), "    100,00");
        // Items start at row 19, so the seventeenth stands at 19 + 16 = 35.
        EXPECT_EQ(cells(d, 0, 35, 14, 8), "CORTE 16");
        EXPECT_EQ(cells(d, c.paginas - 1, 63, 105, 13), "Valor Total: ");
        if (c.paginas == 2) {
            // The carried sum is 17 items at 100,00 each. It is repeated at row 19 of page two,
            // which pushes the eighteenth item down to row 20.
            EXPECT_EQ(cells(d, 0, 36, 28, 29), "A TRANSPORTAR....    1.700,00");
            EXPECT_EQ(cells(d, 0, 42, 12, 6), "******");
            EXPECT_EQ(cells(d, 0, 59, 2, 27), "Folha 01 / 02 - Continua...");
            EXPECT_EQ(cells(d, 0, 63, 144, 6), "003011");
            EXPECT_EQ(cells(d, 1, 3, 144, 6), "003011");
            EXPECT_EQ(cells(d, 1, 19, 10, 29), "DE TRANSPORTE .....  1.700,00");
            EXPECT_EQ(cells(d, 1, 20, 14, 8), "CORTE 17");
            EXPECT_EQ(cells(d, 1, 39, 12, 20), "EMISSAO AUTORIZADA P");
            EXPECT_EQ(cells(d, 1, 55, 2, 13), "Folha 02 / 02");
            // The grand total, 18 x 100,00, appears on the last page only; page one has asterisks
            // in that row.
            EXPECT_EQ(cells(d, 1, 42, 138, 8), "1.800,00");
        } else {
            EXPECT_EQ(line(d, 0, 36), "");
            EXPECT_EQ(cells(d, 0, 42, 138, 8), "1.700,00");
        }
        EXPECT_EQ(situacao(sequencial), "I/1");
        sequencial += 1;
    }
}

TEST_F(Primora, ACustomerAbroadGetsTheContractAndTheOrdersText)
{
    empresa(1, 100);
    notaPrimora(10, 1);
    // A customer without a state counts as abroad, which brings out the contract and the order's
    // text.
    exec("UPDATE tavro_fin.cliente SET uf = NULL");
    exec("INSERT INTO tavro_pcp.contrato_nota VALUES (10, 'CT-2026/15')");
    exec(QString("UPDATE tavro_ven.pedido SET observacao_nota = '%1'").arg(QString(100, 'B')));
    seleciona({10});
    expectSetup();
    run();
    ASSERT_EQ(output.reports.size(), 1u);
    const auto& d = output.reports[0].document;
    EXPECT_EQ(cells(d, 0, 52, 60, 10), "CT-2026/15");
    // the order's text in pieces of 79 characters from row 54
    EXPECT_EQ(line(d, 0, 54), QString(79, 'B'));
    // 100 characters leave 100 - 79 = 21 for the second row.
    EXPECT_EQ(line(d, 0, 55), QString(21, 'B'));
}

TEST_F(Primora, TheTaxSummaryRowsAndTheCarriersDocumentByItsKind)
{
    struct Case {
        const char* nome;
        const char* tipo;  // the carrier's kind of person
        const char* cgc;
        const char* impresso;
    };
    // Punctuation depends on both kind and content: "J" and "F" get their own masks, while a lone
    // dot or an unknown kind prints unchanged.
    const Case cases[] = {
        {"a company", "J", "11222333000144", "11.222.333/0001-44"},
        {"a person", "F", "12345678901", "123.456.789-01"},
        {"a dot as stored", "J", ".", "."},
        {"another kind as stored", "X", "11222333000144", "11222333000144"},
    };
    empresa(1, 100);
    exec("UPDATE tavro_ven.parametros SET percentual_base = 0");
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        notaPrimora(sequencial, 1, 3000 + sequencial);
        // Two tax rows with codes 5101 and 5102, expected on consecutive rows under the heading.
        for (int r = 0; r < 2; ++r)
            exec(QString("INSERT INTO tavro_fis.tributacao_saida VALUES (%1, 1, 1, '510%2', 100, 12, 12, 'ICMS')")
                     .arg(sequencial)
                     .arg(r + 1));
        exec(QString("UPDATE tavro_ven.transportadora SET tipo_pessoa = '%1', cgc = '%2'").arg(c.tipo, c.cgc));
        const auto& d = imprimeRelatorio(impressao_nota_saida_primora, {sequencial});
        EXPECT_EQ(cells(d, 0, 54, 1, 8), "Nat. Op.");
        EXPECT_EQ(cells(d, 0, 55, 1, 7), "   5101");
        EXPECT_EQ(cells(d, 0, 56, 1, 7), "   5102");
        EXPECT_EQ(cells(d, 0, 55, 10, 12), "      100,00");
        EXPECT_EQ(cells(d, 0, 55, 65, 5), "12,00");
        // The width follows the expected text, since the printed forms run from 1 to 18
        // characters.
        EXPECT_EQ(cells(d, 0, 47, 128, int(QString(c.impresso).size())), c.impresso);
        ++sequencial;
    }
}

TEST_F(Primora, NothingHappensWithoutThePrinterAndNoNoteGoesWithoutNumber)
{
    empresa(1, 100);
    notaPrimora(10, 1);
    seleciona({10});
    // Left at its defaults, the answer stands for a cancelled dialog; the run then returns without
    // throwing.
    tavro::ui::PrintAnswer cancel;
    dialogs.expectPrint("Imprimir", cancel);
    run();
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacao(10), "G/-");

    // The cancelled run left the note in state G, so the same note can be selected again, now
    // without its number.
    exec("UPDATE tavro_mat.nota_saida SET nota_saida = NULL");
    seleciona({10});
    expectSetup();
    EXPECT_THROW(run(), Exception);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacao(10), "G/-");
}

// The printer chosen in the print dialog, shown once, is the queue of every note's report.
TEST_F(Primora, ThePrintDialogsPrinterIsEveryReportsQueue)
{
    empresa(1, 100);
    notaPrimora(10, 1, 3001);
    notaPrimora(11, 1, 3002);
    seleciona({10, 11});
    tavro::ui::PrintAnswer fila;
    fila.accepted = true;
    fila.printerName = "FILA_NOTAS";
    dialogs.expectPrint("Imprimir", fila);
    run();
    // Checked first because the loop below would pass on an empty list.
    ASSERT_EQ(output.reports.size(), 2u);
    for (const auto& relatorio : output.reports)
        EXPECT_EQ(relatorio.job.printer, "FILA_NOTAS");
}

}  // namespace
}  // namespace outbound_test
