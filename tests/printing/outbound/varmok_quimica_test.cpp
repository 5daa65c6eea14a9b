// Varmok's chemicals form: the hand-over from the varmok export, the cells of a note, the carry-over
// pages of 15 rows, the due dates and the tail abroad, and what is recorded.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "printing/common/campos.h"
#include "printing/outbound/layouts.h"

namespace outbound_test {
namespace {

using tavro::printing::Mascara;

class VarmokQuimica : public OutboundFixture {
protected:
    // The series update has no WHERE clause, so it comes after both companies are set up. A
    // company that a test adds later has to set its own series if it needs a particular one.
    VarmokQuimica()
    {
        empresa(1, 100);
        empresa(6, 600);
        exec("UPDATE tavro_ven.parametros SET serie = 'Q', percentual_base = 0");
        exec("INSERT INTO tavro_ven.tipo_faturamento (id_tipo_faturamento, porta_impressora) VALUES (3, 'LPT1')");
    }
    // A stored-number note of `produtos` products (codes 11...) of the company, each of total `total`.
    void notaQuimica(double sequencial, int produtos, double empresaCodigo = 6, double total = 100)
    {
        // The number is fixed at 600 plus the sequential, so note 10 is 610. The tests use this
        // rule to work out the printed number and the recorded one, and the run must keep the
        // stored number.
        Nota n = NotaDeProdutos(sequencial, produtos, total, QStringLiteral("SOLVENTE"));
        n.empresa = empresaCodigo;
        n.numero = 600 + sequencial;
        nota(n);
    }
    // The run as the varmok export makes it, the user standing on the first note (of company 6): the
    // chemicals form prints it, then the export ends with the silent abort.
    void imprime(const QList<double>& notas, const QString& mensagem = {})
    {
        seleciona(notas);
        // Earlier reports are dropped so that doc() and the size checks see only this run, which
        // matters in the tests that print once per case.
        output.reports.clear();
        expectSetup();
        // An expected message is queued before the run, as the dialog opens in the middle of it.
        // The EAbort is expected either way, with or without a message, and verify() then checks
        // the dialogs against what was queued.
        if (!mensagem.isEmpty())
            dialogs.expect(mensagem, tavro::ui::Button::OK);
        EXPECT_THROW(impressao_nota_saida_varmok(&referencia), EAbort);
        EXPECT_TRUE(dialogs.verify());
    }
    const tavro::report::ReportDocument& doc(int i = 0) { return output.reports.at(i).document; }
};

// One expected text at a line and column of the form, both counted from 1. The length of the text
// also sets how many cells are compared, so leading blanks in it check the alignment of a number.
struct Cell {
    int linha;
    int coluna;
    QString texto;
};

// The company of the note the user stands on picks the form for the whole run. The companies of
// the other selected notes do not split it, so a company 1 note can come out on the chemicals form
// and a company 6 note on varmok's.
TEST_F(VarmokQuimica, TheRunGoesToTheChemicalsFormWhenTheUserStandsOnACompany6Note)
{
    struct Case {
        const char* nome;
        double empresaCursor;
        double empresaOutra;
        bool confirma;
        const char* form;  // "quimica", "varmok" or nullptr: nothing printed
    };
    const Case cases[] = {
        {"on company 6, a company 1 note too: both on the chemicals form", 6, 1, true, "quimica"},
        {"on company 1, a company 6 note too: both on varmok's form", 1, 6, true, "varmok"},
        {"print dialog cancelled: nothing", 6, 6, false, nullptr},
    };
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        notaQuimica(sequencial, 2, c.empresaCursor);
        notaQuimica(sequencial + 1, 2, c.empresaOutra);
        const bool quimica = c.empresaCursor == 6;
        // The first note in the selection is the one the cursor stands on, so the order of this
        // list is what makes the cases differ.
        seleciona({sequencial, sequencial + 1});
        output.reports.clear();
        // Only the chemicals path expects a print dialog and ends in EAbort, even when the dialog
        // is confirmed. Varmok's own form must return normally and ask nothing.
        if (quimica) {
            expectSetup(c.confirma);
            EXPECT_THROW(impressao_nota_saida_varmok(&referencia), EAbort);
        } else {
            impressao_nota_saida_varmok(&referencia);
        }
        EXPECT_TRUE(dialogs.verify());
        if (!c.form) {
            EXPECT_TRUE(output.reports.empty());
            // The record reads as state, number, series and date, with "-" for a field not filled.
            // After a cancelled dialog both notes keep state G and the number they were stored
            // with, but have no series or date.
            EXPECT_EQ(registro(sequencial), QString("G/%1/-/-").arg(600 + sequencial));
            EXPECT_EQ(registro(sequencial + 1), QString("G/%1/-/-").arg(601 + sequencial));
        } else {
            // Each note comes out as its own report here, so two notes give two documents, and the
            // form's mark is looked for on page 0 of both.
            ASSERT_EQ(output.reports.size(), 2u);
            for (const auto& r : output.reports) {
                // the chemicals form's mark at 108 through the spooler, varmok's at 106 on the port
                EXPECT_EQ(cells(r.document, 0, 4, quimica ? 108 : 106, 2), "XX");
                EXPECT_EQ(r.job.useSpooler, quimica);
            }
            EXPECT_EQ(registro(sequencial), QString("I/%1/Q/data").arg(600 + sequencial));
            EXPECT_EQ(registro(sequencial + 1), QString("I/%1/Q/data").arg(601 + sequencial));
        }
        sequencial += 2;
    }
}

TEST_F(VarmokQuimica, TheCellsOfANote)
{
    Nota n(10);
    n.empresa = 6;
    n.numero = 610;
    n.romaneio = 77;
    // The two products differ on purpose: quantity 2 prints as "002" while quantity 0 leaves its
    // cells blank, and the rates 12 and 7 show that each row prints its own.
    n.itens.push_back({11, "SOLVENTE A", 2, 10, 10, 100, 12});
    n.itens.push_back({12, "SOLVENTE B", 0, 5, 20, 100, 7});
    nota(n);
    // the seal row without a number follows the products and prints nothing
    exec("UPDATE tavro_ven.romaneio SET numero_lacre = '.' WHERE sequencial_romaneio = 77");
    exec("UPDATE tavro_ven.item_saida_produto SET aliquota_ipi = 5, valor_ipi = 5 WHERE sequencial_nota_saida = 10");
    exec(
        "UPDATE tavro_mat.nota_saida SET observacoes = 'OBSERVACAO DA NOTA', valor_total_ipi = 10 "
        "WHERE sequencial_nota_saida = 10");
    // The order's category, the products' ICMS group and the region of the customer's state must
    // all match the item_grupo_icms row inserted below, or its observation is not found. The
    // repeated letters are longer than the form's limits of 140 and 150.
    exec(
        "UPDATE tavro_ven.pedido SET observacao_corpo_nota = repeat('P', 150), sequencial_categoria_pedido = 1 "
        "WHERE sequencial_pedido = 10");
    // the ICMS observation of the products' group for the customer's region
    exec(
        "INSERT INTO tavro_mat.estado (uf, codigo_regiao_uf) VALUES ('SC', 4) "
        "ON CONFLICT (uf) DO UPDATE SET codigo_regiao_uf = 4");
    // Without a WHERE clause, so both products of the note fall into group 1.
    exec("UPDATE tavro_ven.produto SET sequencial_grupo_icms = 1");
    exec(
        "INSERT INTO tavro_ven.item_grupo_icms (sequencial_grupo_icms, sequencial_categoria_pedido, destino, aliquota, "
        "reducao, observacao, regime_ricms_decreto_49113) VALUES (1, 1, 4, 12, 0, repeat('I', 160), 0)");
    imprime({10});
    ASSERT_EQ(output.reports.size(), 1u);
    const auto& d = doc();
    EXPECT_EQ(d.geometry.lines, 66);
    EXPECT_EQ(d.geometry.columns, 166);
    EXPECT_EQ(d.pages.size(), 1u);
    const std::vector<Cell> esperadas = {
        {4, 108, "XX"},
        {4, 144, "000610"},
        {9, 5, "VENDA DE PRODUCAO DO ESTABELECIMENTO"},
        {9, 50, "5.101"},
        {12, 5, "CLIENTE UM"},
        {12, 105, "12.345.678/0001-95"},
        {12, 148, "15/12/2026"},
        {14, 5, "RUA A, 10"},
        {14, 90, "CENTRO"},
        {14, 124, "88000-000"},
        {16, 5, "BRUSQUE"},
        {16, 66, "4733330000"},
        {16, 96, "SC"},
        {16, 106, "123.456.789"},
        {20, 6, "     11"},
        {20, 22, "SOLVENTE A"},
        {20, 75, "KG"},
        {20, 82, "    002"},
        {20, 97, "     10,00"},
        {20, 112, "    100,00"},
        {20, 135, "12"},
        {20, 142, "5"},
        {20, 150, "5,00"},
        {21, 6, "     12"},
        {21, 82, "       "},  // no quantity
        {21, 135, "7"},
        {22, 2, "NCM:"},
        // the ICMS observation cut to 150 by its statement, the order's body observation to 140
        {36, 3, QString(150, 'I')},
        {37, 3, QString(140, 'P')},
        {38, 40, "OBSERVACAO DA NOTA"},
        {39, 12, "200,00"},
        {39, 80, "0,00"},
        {39, 110, "0,00"},
        {39, 138, "200,00"},
        {41, 12, "0,00"},
        {41, 44, "0,00"},
        {41, 110, "10,00"},
        {44, 4, "TRANSPORTES SUL"},
        {44, 104, "ABC1234"},
        {46, 84, "ITAJAI"},
        {48, 12, "3"},
        {48, 22, "CAIXAS"},
        {48, 52, "BRQ"},
        {48, 118, "120,00"},
        {48, 144, "100,00"},
        {50, 30, "Pedido No. - 7010"},
        {51, 3, "Nat. Op. Base Calculo ICMS"},
        {56, 5, "Data Vencimento:"},
        {61, 31, "Cliente: CLIENTE UM"},
        {61, 96, "Valor Total: 200,00"},
        {62, 142, "000610"},
    };
    for (const Cell& c : esperadas)
        EXPECT_EQ(cells(d, 0, c.linha, c.coluna, int(c.texto.size())), c.texto) << c.linha << "," << c.coluna;
    // With no number, the seal row must leave neither its label nor a line of its own, and a note
    // of one page carries no page count.
    EXPECT_EQ(line(d, 0, 22).indexOf("LACRE"), -1);
    EXPECT_EQ(line(d, 0, 23).trimmed(), "");
    EXPECT_EQ(line(d, 0, 56).indexOf("Folha"), -1);
    EXPECT_EQ(registro(10), "I/610/Q/data");
}

TEST_F(VarmokQuimica, CarryOverPagesOfFifteenRows)
{
    struct Case {
        int linhas;
        double total;
        int paginas;
        int ultimaNaPagina;  // rows on the last page
    };
    const Case cases[] = {
        {15, 100, 1, 15}, {16, 100, 2, 1}, {29, 100, 2, 14},
        {30, 100, 3, 1},  {30, 0, 2, 15},  // a zero total carries in no line: the next page holds 15 rows again
    };
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.linhas << " rows of " << c.total);
        notaQuimica(sequencial, c.linhas, 6, c.total);
        imprime({sequencial});
        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = doc();
        ASSERT_EQ(int(d.pages.size()), c.paginas);
        const QString paginas = QString::number(c.paginas).rightJustified(2, '0');
        const QString numero = QString::number(600 + sequencial).rightJustified(6, '0');
        // Covers the pages that have a successor, so p + 1 is always a valid page and the last
        // page is checked separately after the loop.
        for (int p = 0; p + 1 < c.paginas; ++p) {
            SCOPED_TRACE(p);
            // The amount carried adds up all rows so far, not those of one page: at 100 a row,
            // page 0 carries 15 rows or 1.500 and page 1 carries 29 rows or 2.900.
            const QString total = Mascara("##,###,##0.00", c.total * (15 + 14 * p));
            EXPECT_EQ(cells(d, p, 35, 28, 21 + int(total.size())), "A TRANSPORTAR....    " + total);
            EXPECT_EQ(cells(d, p, 56, 3, 27),
                      "Folha " + QString::number(p + 1).rightJustified(2, '0') + " / " + paginas + " - Continua...");
            // Asterisks stand in place of the totals, carrier and weight until the last page, so
            // that no unfinished page can be read as a complete note.
            EXPECT_EQ(cells(d, p, 39, 12, 6), "******");
            EXPECT_EQ(cells(d, p, 44, 100, 2), "**");
            EXPECT_EQ(cells(d, p, 48, 144, 7), "*******");
            EXPECT_EQ(cells(d, p, 62, 142, 6), numero);
            EXPECT_EQ(cells(d, p + 1, 4, 144, 6), numero);
            if (c.total > 0)
                EXPECT_EQ(cells(d, p + 1, 20, 10, 21), "DE TRANSPORTE .....  ");
            else
                EXPECT_EQ(line(d, p + 1, 20).indexOf("DE TRANSPORTE"), -1);
        }
        const int ultima = c.paginas - 1;
        const int linhaUltima = 19 + (ultima > 0 && c.total > 0 ? 1 : 0) + c.ultimaNaPagina;
        EXPECT_EQ(cells(d, ultima, linhaUltima, 22, 11), QString("SOLVENTE %1").arg(c.linhas - 1).leftJustified(11));
        EXPECT_EQ(cells(d, ultima, linhaUltima + 1, 2, 4), "NCM:");
        EXPECT_EQ(line(d, ultima, linhaUltima + 1).indexOf("A TRANSPORTAR"), -1);
        // The last page has its count at column 45 rather than 3, since the due dates take the
        // start of that line. A single page prints no count.
        EXPECT_EQ(cells(d, ultima, 56, 45, 13), c.paginas > 1 ? "Folha " + paginas + " / " + paginas : QString());
        EXPECT_EQ(cells(d, ultima, 39, 138, 12).trimmed(), Mascara("###,###,##0.00", c.total * c.linhas));
        EXPECT_EQ(registro(sequencial), QString("I/%1/Q/data").arg(600 + sequencial));
        sequencial += 1;
    }
}

TEST_F(VarmokQuimica, DueDatesAndTheTailAbroad)
{
    struct Case {
        const char* nome;
        int titulos;
        bool exterior;
        QString linha56;
    };
    // A single date stands alone, but with several titles a bar comes before each date, the first
    // included, hence the two blanks after the colon.
    const Case cases[] = {
        {"no title", 0, false, "Data Vencimento: "},
        {"one title: its date alone", 1, false, "Data Vencimento: 16/01/2027"},
        {"three titles: each after the bar", 3, false, "Data Vencimento:  / 16/01/2027 / 17/01/2027 / 18/01/2027"},
        {"a client abroad: no due dates", 1, true, ""},
    };
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        Nota n(sequencial);
        n.empresa = 6;
        n.numero = 600 + sequencial;
        n.itens.push_back({11, "SOLVENTE A"});
        for (int t = 0; t < c.titulos; ++t)
            n.titulos.push_back({QString("T%1-%2").arg(sequencial).arg(t + 1), 100});
        nota(n);
        // The due dates are reached through this link, so each title of the order is tied to the
        // note before the run.
        exec(QString("UPDATE tavro_fin.relacionamento_titulo_receber SET sequencial_nota_saida = %1 WHERE sequencial_pedido = %1")
                 .arg(sequencial));
        // A client without a state counts as abroad. The update touches every client, so each case
        // sets the value again and does not inherit it from the case before.
        exec(QString("UPDATE tavro_fin.cliente SET uf = %1").arg(c.exterior ? "NULL" : "'SC'"));
        if (c.exterior) {
            exec(QString("INSERT INTO tavro_pcp.contrato_nota VALUES (%1, 'CT-%1')").arg(sequencial));
            // 150 characters are stored but two lines of 73 hold 146, so the last four B's must
            // not appear. The change of letter at 74 shows where the first line ends.
            exec(
                QString(
                    "UPDATE tavro_ven.pedido SET observacao_nota = repeat('A', 73) || repeat('B', 77) WHERE sequencial_pedido = %1")
                    .arg(sequencial));
            exec("INSERT INTO tavro_fin.indice VALUES (1, 'DOLAR') ON CONFLICT DO NOTHING");
            // The dollar quotation is found through the order, its invoice and the container, so
            // these rows must all exist for the note. They take the note's sequential in their
            // keys.
            exec(QString("INSERT INTO tavro_ven.ordem_venda VALUES (%1, 1)").arg(sequencial));
            exec(QString("INSERT INTO tavro_ven.invoice VALUES (%1, %1)").arg(sequencial));
            exec(QString("INSERT INTO tavro_ven.container VALUES (%1, %1, %1, 5.1234)").arg(sequencial));
            exec(QString("INSERT INTO tavro_ven.container_produto VALUES (%1, %1)").arg(sequencial));
        }
        imprime({sequencial});
        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = doc();
        // The first four columns are left out and both sides trimmed, because the label without
        // dates ends in a blank. The client abroad does have a title, so the empty text shows that
        // its date is held back.
        EXPECT_EQ(line(d, 0, 56).mid(4).trimmed(), c.linha56.trimmed());
        if (c.exterior) {
            EXPECT_EQ(cells(d, 0, 50, 60, 5), "CT-" + QString::number(sequencial));
            EXPECT_EQ(cells(d, 0, 51, 2, 73), QString(73, 'A'));
            EXPECT_EQ(line(d, 0, 52).trimmed(), QString(73, 'B'));  // 146 characters on two lines
            EXPECT_EQ(cells(d, 0, 53, 2, 21), "COTACAO DOLAR R$5,123");
            // The contract, observation and quotation take the lines where the tax summary stands
            // for a client in the country, so the two tails must not appear together.
            EXPECT_EQ(line(d, 0, 51).indexOf("Nat. Op."), -1);
        } else {
            EXPECT_EQ(cells(d, 0, 51, 3, 8), "Nat. Op.");
        }
        sequencial += 1;
    }
}

TEST_F(VarmokQuimica, AMissingSeriesStopsAtItsNoteAfterTheEarlierOnesWereRecorded)
{
    empresa(2, 0);
    // Only company 2 loses its series. Note 10 belongs to company 6, which keeps series Q and also
    // sends the run to the chemicals form.
    exec("UPDATE tavro_ven.parametros SET serie = NULL WHERE codigo_empresa = 2");
    notaQuimica(10, 2);
    notaQuimica(11, 2, 2);
    imprime({10, 11}, "É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, para a empresa 2.");
    // Each note is recorded as it is printed, not at the end of the run. The stop at note 11
    // therefore leaves note 10 printed with its series and date, while note 11 has no report and
    // keeps state G.
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(registro(10), "I/610/Q/data");
    EXPECT_EQ(registro(11), "G/611/-/-");
}

}  // namespace
}  // namespace outbound_test
