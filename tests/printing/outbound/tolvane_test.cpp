// Tolvane's layout: the cells of a note, the carry-over pages of 13 rows, the tail by the client's
// state and the firm's fixed lines, and what is recorded.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "printing/common/campos.h"
#include "printing/outbound/layouts.h"

namespace outbound_test {
namespace {

using tavro::printing::Mascara;

// Sets up a company with series T and two ports. Its imprime() also covers a cancelled setup
// dialog, which the other layouts' tests do not exercise.
class Tolvane : public OutboundFixture {
protected:
    Tolvane()
    {
        empresa(1, 100);
        exec("UPDATE tavro_ven.parametros SET serie = 'T', percentual_base = 0");
        exec("INSERT INTO tavro_ven.tipo_faturamento (id_tipo_faturamento, porta_impressora) VALUES (3, 'LPT1'), (4, 'LPT2')");
    }
    // As in Serquim, the total is per row. Note 10 gets number 710, printed as 000710.
    void notaTolvane(double sequencial, int produtos, double total = 100)
    {
        Nota n = NotaDeProdutos(sequencial, produtos, total);
        n.numero = 700 + sequencial;
        nota(n);
    }
    // Refused: the setup dialog cancelled, the run ends with the silent abort.
    void imprime(const QList<double>& notas, bool aceita = true, bool previa = false)
    {
        // The accepted path leaves the dialogs to the fixture; what follows is for the cancelled
        // one.
        if (aceita)
            return imprimeNotas(impressao_nota_saida_tolvane, notas, previa);
        seleciona(notas);
        output.reports.clear();
        // One dialog is expected however many notes are selected, because cancelling it ends the
        // run.
        expectSetup(false, previa);
        EXPECT_THROW(impressao_nota_saida_tolvane(&referencia), EAbort);
        EXPECT_TRUE(dialogs.verify());
    }
    const tavro::report::ReportDocument& doc() { return output.reports.at(0).document; }
};

// Compared over exactly the columns the text covers, so blanks inside it count, while what follows
// it on the line goes unnoticed.
struct Cell {
    int linha;
    int coluna;
    QString texto;
};

TEST_F(Tolvane, TheCellsOfANote)
{
    notaTolvane(10, 2);
    // a text row with an amount, after the products
    exec("UPDATE tavro_ven.pedido SET percentual_desconto = 5, valor_desconto = 10 WHERE sequencial_pedido = 10");
    // Three observations with different sources, each with its own place: the group's on 37, the
    // note's on 38 from column 40, and the order's body text on 39.
    exec("UPDATE tavro_mat.nota_saida SET observacoes = 'OBSERVACAO DA NOTA' WHERE sequencial_nota_saida = 10");
    exec("UPDATE tavro_ven.pedido SET observacao_corpo_nota = 'CORPO DO PEDIDO' WHERE sequencial_pedido = 10");
    observacaoGrupo(10, "OBSERVACAO DO GRUPO");
    exec("INSERT INTO tavro_fis.tributacao_saida VALUES (10, 1, 1, '5101', 200, 12, 24, 'ICMS')");
    imprime({10});
    ASSERT_EQ(output.reports.size(), 1u);
    const auto& d = doc();
    EXPECT_EQ(d.geometry.lines, 66);
    EXPECT_EQ(d.geometry.columns, 166);
    EXPECT_EQ(output.reports[0].job.port, "LPT1");
    EXPECT_EQ(d.pages.size(), 1u);
    // The NCM line has no fixed place: it comes right after the last body row, here on 28 below
    // two products and the discount.
    const std::vector<Cell> esperadas = {
        {4, 144, "000710"},
        {8, 102, "XX"},
        {14, 2, "VENDA DE PRODUCAO DO ESTABELECIMENTO"},
        {14, 49, "5.101"},
        {17, 2, "CLIENTE UM"},
        {17, 104, "12.345.678/0001-95"},
        {17, 148, "15/12/2026"},
        {19, 4, "RUA A, 10"},
        {19, 79, "CENTRO"},
        {19, 124, "88000-000"},
        {19, 148, "16/12/2026"},
        {21, 4, "BRUSQUE"},
        {21, 66, "4733330000"},
        {21, 95, "SC"},
        {21, 106, "123.456.789"},
        {25, 2, "     11"},
        {25, 12, "CORTE 0"},
        {25, 72, "  10,00"},
        {25, 88, "000"},
        {25, 94, "KG"},
        {25, 99, "    001"},
        {25, 119, "     10,00"},
        {25, 145, "    100,00"},
        {25, 156, "12,0"},
        {26, 12, "CORTE 1"},
        {27, 12, "DESCONTO CONCEDIDO.......:  5"},
        {28, 2, "NCM:"},
        {37, 3, "OBSERVACAO DO GRUPO"},
        {38, 40, "OBSERVACAO DA NOTA"},
        {39, 3, "CORPO DO PEDIDO"},
        {42, 12, "200,00"},
        {42, 80, "0,00"},
        {42, 138, "200,00"},
        {44, 12, "0,00"},
        {44, 44, "0,00"},
        {47, 2, "TRANSPORTES SUL"},
        {47, 102, "ABC1234"},
        {49, 82, "ITAJAI"},
        {51, 12, "3"},
        {51, 20, "CAIXAS"},
        {51, 50, "BRQ"},
        {51, 116, "120,00"},
        {51, 142, "100,00"},
        {52, 30, "Pedido No. - 7010"},
        {53, 2, "Nat. Op. Base Calculo ICMS"},
        {54, 2, "   5101"},
        {54, 11, "      200,00"},
        {63, 63, "Cliente: CLIENTE UM"},
        {63, 115, "Total: 200,00"},
        {63, 144, "000710"},
    };
    for (const Cell& c : esperadas)
        EXPECT_EQ(cells(d, 0, c.linha, c.coluna, int(c.texto.size())), c.texto) << c.linha << "," << c.coluna;
    // a negative total on a text row prints no amount
    EXPECT_EQ(cells(d, 0, 27, 120, 10).trimmed(), "");
    // Page marks belong to notes of several pages; with one page neither the EMISSAO nor the Folha
    // text appears.
    EXPECT_EQ(line(d, 0, 39).indexOf("EMISSAO"), -1);
    EXPECT_EQ(line(d, 0, 52).indexOf("Folha"), -1);
    EXPECT_EQ(registro(10), "I/710/T/data");
}

TEST_F(Tolvane, CarryOverPagesOfThirteenRows)
{
    struct Case {
        int linhas;
        // The amount of each row, as passed to notaTolvane.
        double total;
        int paginas;
        int ultimaNaPagina;  // rows on the last page
    };
    // The counts sit on the boundaries: 13 still fits one page, 14 needs a second, and 25 is 13 +
    // 12. With a zero total 26 rows fit two pages of 13.
    const Case cases[] = {
        {13, 100, 1, 13}, {14, 100, 2, 1}, {25, 100, 2, 12},  // row 25 fills page 2: no page of only the tail
        {39, 100, 4, 2},                                      // 13 + 12 + 12 + 2
        {26, 0, 2, 13},  // a zero total carries in no line: the next page holds 13 rows again
    };
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.linhas << " rows of " << c.total);
        notaTolvane(sequencial, c.linhas, c.total);
        imprime({sequencial});
        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = doc();
        ASSERT_EQ(int(d.pages.size()), c.paginas);
        const QString paginas = QString::number(c.paginas).rightJustified(2, '0');
        const QString numero = QString::number(700 + sequencial).rightJustified(6, '0');
        // Leaves out the last page, so p + 1 exists and the head of the following page can be
        // checked together with the foot of this one.
        for (int p = 0; p + 1 < c.paginas; ++p) {
            SCOPED_TRACE(p);
            // Rows up to this page, 13 on the first and 12 on each later one: for 39 rows of 100
            // the amounts are 1.300,00, 2.500,00 and 3.700,00. With a zero total the row count
            // drops out of the product.
            const QString total = Mascara("##,###,##0.00", c.total * (13 + 12 * p));
            // The label with its dots and blanks is 21 characters long and the amount follows
            // without right alignment, so the width read depends on the amount.
            EXPECT_EQ(cells(d, p, 38, 28, 21 + int(total.size())), "A TRANSPORTAR....    " + total);
            EXPECT_EQ(cells(d, p, 52, 2, 27),
                      "Folha " + QString::number(p + 1).rightJustified(2, '0') + " / " + paginas + " - Continua...");
            // On a page that carries on this text starts at column 12; on the last page it is at
            // column 88.
            EXPECT_EQ(cells(d, p, 39, 12, 9), "EMISSAO A");
            // Totals and weights are starred out until the last page, where the note's real
            // figures appear.
            EXPECT_EQ(cells(d, p, 42, 12, 6), "******");
            EXPECT_EQ(cells(d, p, 51, 142, 7), "*******");
            EXPECT_EQ(cells(d, p, 63, 115, 13), "Valor Total: ");
            EXPECT_EQ(cells(d, p, 63, 144, 6), numero);
            EXPECT_EQ(cells(d, p + 1, 4, 144, 6), numero);
            EXPECT_EQ(line(d, p + 1, 22).indexOf("SELO"), -1);
            if (c.total > 0) {
                EXPECT_EQ(cells(d, p + 1, 25, 10, 21), "DE TRANSPORTE .....  ");
            }
        }
        const int ultima = c.paginas - 1;
        // The last row's line, counted from 24: 14 rows give 24 + 1 + 1 = 26, 25 rows give 24 + 1
        // + 12 = 37, and 26 rows without an amount give 24 + 0 + 13 = 37.
        const int linhaUltima = 24 + (ultima > 0 && c.total > 0 ? 1 : 0) + c.ultimaNaPagina;
        EXPECT_EQ(cells(d, ultima, linhaUltima, 12, 8), QString("CORTE %1").arg(c.linhas - 1).leftJustified(8).left(8));
        // On a full last page this falls on 38, the line that holds A TRANSPORTAR on the pages
        // before.
        EXPECT_EQ(cells(d, ultima, linhaUltima + 1, 2, 4), "NCM:");
        EXPECT_EQ(line(d, ultima, 38).indexOf("A TRANSPORTAR"), -1);
        EXPECT_EQ(cells(d, ultima, 52, 2, 13).trimmed(), c.paginas > 1 ? "Folha " + paginas + " / " + paginas : QString());
        EXPECT_EQ(cells(d, ultima, 39, 88, 9), c.paginas > 1 ? "EMISSAO A" : "");
        EXPECT_EQ(cells(d, ultima, 42, 138, 12).trimmed(), Mascara("###,###,##0.00", c.total * c.linhas));
        EXPECT_EQ(registro(sequencial), QString("I/%1/T/data").arg(700 + sequencial));
        sequencial += 1;
    }
}

// Gives every case the same contract, exchange rate, prices and long observation, so that what
// appears in the tail depends on the client's state, the kind of note and the number of summary
// rows.
TEST_F(Tolvane, TheTailByTheClientsState)
{
    struct Case {
        const char* nome;
        const char* uf;
        double percentualBase;
        int resumos;
        const char* especie;
        int categoria;
        int linhaPauta;  // the guideline block's head, 0: none
        int linhaFixa;   // the first of the firm's three lines, 0: none
    };
    // The summary's heading is on 53 and its rows on 54 and 55. With none or one the guideline
    // block starts on 55; a second row pushes it to 56. The service note of category 99 gets the
    // fixed lines in that place, and the client abroad gets neither.
    const Case cases[] = {
        {"no summary row: the guideline block at 55", "SC", 0, 0, "NF", 1, 55, 0},
        {"two summary rows end at 55: the block moves to 56", "SC", 0, 2, "NF", 1, 56, 0},
        {"one summary row", "SC", 0, 1, "NF", 1, 55, 0},
        {"service note of category 99: the fixed lines after the summary", "SC", 0, 1, "NS", 99, 0, 55},
        {"service note of category 150: the guideline block", "SC", 0, 0, "NS", 150, 55, 0},
        {"a client abroad", nullptr, 0, 1, "NF", 1, 0, 0},
    };
    exec("UPDATE tavro.config_tavro SET tabela_pauta = 1");
    // The firm's three lines come from this table, keyed by the layout's name and their order.
    exec(
        "INSERT INTO tavro.texto_layout VALUES ('tolvane', 1, 'NOVA INSCRICAO ESTADUAL 111.222.333.444'), "
        "('tolvane', 2, 'RUA NOVA, 100'), ('tolvane', 3, 'DISTRITO INDUSTRIAL - JUNDIAI - SP - 13200-000')");
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        notaTolvane(sequencial, 2);
        exec(QString("UPDATE tavro_mat.nota_saida SET especie = '%1' WHERE sequencial_nota_saida = %2")
                 .arg(c.especie)
                 .arg(sequencial));
        // Six pieces of 73 characters and two more make 440. A different letter for each piece
        // shows on which line it lands and whether the cut is off by one.
        exec(
            QString(
                "UPDATE tavro_ven.pedido SET categoria_pedido_nota = %1, observacao_nota = repeat('A', 73) || repeat('B', 73) || "
                "repeat('C', 73) || repeat('D', 73) || repeat('E', 73) || repeat('F', 73) || 'GG' WHERE sequencial_pedido = %2")
                .arg(c.categoria)
                .arg(sequencial));
        exec(QString("INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, serie, especie) VALUES (%1, 'U', 'NS') "
                     "ON CONFLICT DO NOTHING")
                 .arg(c.categoria));
        exec(QString("UPDATE tavro_fin.cliente SET uf = %1").arg(c.uf ? QString("'%1'").arg(c.uf) : QString("NULL")));
        // Prices just this note's products, whose keys run from 1000 to 1099 for note 10. The
        // ranges of two cases do not overlap, so no conflict clause is needed.
        exec(QString("INSERT INTO tavro_ven.item_tabela_preco SELECT 1, sequencial_produto, 200 FROM tavro_ven.produto "
                     "WHERE sequencial_produto BETWEEN %1 AND %2")
                 .arg(sequencial * 100)
                 .arg(sequencial * 100 + 99));
        // Different operation codes, 5101 and 5102, give separate summary rows.
        for (int r = 0; r < c.resumos; ++r)
            exec(QString("INSERT INTO tavro_fis.tributacao_saida VALUES (%1, 1, 1, '510%2', 100, 12, 12, 'ICMS')")
                     .arg(sequencial)
                     .arg(r + 1));
        exec(QString("INSERT INTO tavro_pcp.contrato_nota VALUES (%1, 'CT-%1')").arg(sequencial));
        exec("INSERT INTO tavro_fin.indice VALUES (1, 'DOLAR') ON CONFLICT DO NOTHING");
        // Order, invoice, container and product are linked by the note's own sequence, and the
        // container holds the rate of 5.1234 that prints as 5,123.
        exec(QString("INSERT INTO tavro_ven.ordem_venda VALUES (%1, 1)").arg(sequencial));
        exec(QString("INSERT INTO tavro_ven.invoice VALUES (%1, %1)").arg(sequencial));
        exec(QString("INSERT INTO tavro_ven.container VALUES (%1, %1, %1, 5.1234)").arg(sequencial));
        exec(QString("INSERT INTO tavro_ven.container_produto VALUES (%1, %1)").arg(sequencial));
        imprime({sequencial});
        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = doc();
        if (c.linhaPauta) {
            EXPECT_EQ(cells(d, 0, c.linhaPauta, 2, 13), "Pauta Fiscal:");
            EXPECT_EQ(cells(d, 0, c.linhaPauta + 1, 16, 7), "     11");
            // The 1.900,00 agrees with 10 at the table's price of 200 less the 100 charged on the
            // row.
            EXPECT_EQ(cells(d, 0, c.linhaPauta + 1, 28, 19), "    1.900,00   0,00");
        } else {
            for (int l = 53; l <= 60; ++l)
                EXPECT_EQ(line(d, 0, l).indexOf("Pauta"), -1) << l;
        }
        if (c.linhaFixa) {
            EXPECT_EQ(cells(d, 0, c.linhaFixa, 2, 39), "NOVA INSCRICAO ESTADUAL 111.222.333.444");
            EXPECT_EQ(cells(d, 0, c.linhaFixa + 1, 2, 13), "RUA NOVA, 100");
            EXPECT_EQ(cells(d, 0, c.linhaFixa + 2, 2, 19), "DISTRITO INDUSTRIAL");
        }
        // Abroad, the observation's pieces take the lines from 53 on, where a domestic note has
        // its summary, and the contract is printed on 52. The summary row inserted for this case
        // must not show.
        if (!c.uf) {
            EXPECT_EQ(cells(d, 0, 52, 60, 5), "CT-" + QString::number(sequencial));
            EXPECT_EQ(cells(d, 0, 53, 2, 73), QString(73, 'A'));
            EXPECT_EQ(cells(d, 0, 54, 2, 73), QString(73, 'B'));
            // over the third piece: the rate's blanks leave the piece's characters
            EXPECT_EQ(cells(d, 0, 55, 2, 21), "COTACAOCDOLARCR$5,123");
            // Pieces take consecutive lines from 53, so the sixth is on 58.
            EXPECT_EQ(cells(d, 0, 58, 2, 73), QString(73, 'F'));
            EXPECT_EQ(line(d, 0, 59).trimmed(), "GG");  // the seventh piece: characters 439 and 440
            EXPECT_EQ(line(d, 0, 53).indexOf("Nat. Op."), -1);
        } else {
            EXPECT_EQ(cells(d, 0, 53, 2, 8), "Nat. Op.");
            EXPECT_EQ(line(d, 0, 52).indexOf("CT-"), -1);
        }
        // Service notes leave the brand blank. The std::string makes this a comparison of text;
        // two char pointers would compare addresses.
        EXPECT_EQ(cells(d, 0, 51, 50, 3).trimmed(), std::string(c.especie) == "NS" ? "" : "BRQ");
        sequencial += 1;
    }
}

// The steps build on one another: note 10 is printed, reprinted, reset and then used to show which
// runs leave it untouched.
TEST_F(Tolvane, WhatIsRecorded)
{
    // two notes to the ports of their invoicing types
    notaTolvane(10, 1);
    notaTolvane(11, 1);
    // Species NS with category 99 selects the second invoicing type and with it LPT2.
    exec("UPDATE tavro_mat.nota_saida SET especie = 'NS' WHERE sequencial_nota_saida = 11");
    exec("UPDATE tavro_ven.pedido SET categoria_pedido_nota = 99 WHERE sequencial_pedido = 11");
    exec("INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, serie, especie) VALUES (99, 'U', 'NS')");
    imprime({10, 11});
    ASSERT_EQ(output.reports.size(), 2u);
    EXPECT_EQ(output.reports[0].job.port, "LPT1");
    EXPECT_EQ(output.reports[1].job.port, "LPT2");
    EXPECT_EQ(registro(10), "I/710/T/data");
    EXPECT_EQ(registro(11), "I/711/T/data");

    // a reprint is recorded again; a preview records nothing; a cancelled setup neither
    exec("UPDATE tavro_mat.nota_saida SET serie = 'Z' WHERE sequencial_nota_saida = 10");
    imprime({10});
    EXPECT_EQ(registro(10), "I/710/T/data");
    // Back to the state before printing, so a write by the preview or the cancelled run would be
    // visible.
    exec("UPDATE tavro_mat.nota_saida SET situacao = 'G', serie = NULL WHERE sequencial_nota_saida = 10");
    exec("UPDATE tavro_ven.pedido SET data_impressao_nota = NULL WHERE sequencial_pedido = 10");
    imprime({10}, true, true);
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_TRUE(output.reports[0].previewed);
    EXPECT_EQ(registro(10), "G/710/-/-");
    imprime({10}, false);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(registro(10), "G/710/-/-");

    // a company without series: the earlier note printed and recorded, this one not output
    empresa(2, 0);
    // Limited to company 2; note 10 stays with company 1 and its series T.
    exec("UPDATE tavro_ven.parametros SET serie = NULL WHERE codigo_empresa = 2");
    notaTolvane(12, 1);
    // Note and order both move to company 2, so the two agree on whose parameters apply.
    exec("UPDATE tavro_mat.nota_saida SET codigo_empresa = 2 WHERE sequencial_nota_saida = 12");
    exec("UPDATE tavro_ven.pedido SET codigo_empresa = 2 WHERE sequencial_pedido = 12");
    seleciona({10, 12});
    output.reports.clear();
    // Two setups: the missing series is found after the second note's dialog has been accepted. In
    // Serquim a missing port stops the run before that dialog.
    expectSetup();
    expectSetup();
    dialogs.expect("É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, para a empresa 2.",
                   tavro::ui::Button::OK);
    EXPECT_THROW(impressao_nota_saida_tolvane(&referencia), EAbort);
    EXPECT_TRUE(dialogs.verify());
    EXPECT_EQ(output.reports.size(), 1u);
    // Note 10 had been reset to G, so this result comes from the present run and survives the
    // abort caused by note 12.
    EXPECT_EQ(registro(10), "I/710/T/data");
    EXPECT_EQ(registro(12), "G/712/-/-");
}

}  // namespace
}  // namespace outbound_test
