// Varmok's layout: the cells of a note, the tail by the client's state, the carry-over pages and what
// is recorded after the run.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "printing/common/campos.h"
#include "printing/outbound/layouts.h"

namespace outbound_test {
namespace {

using tavro::printing::Mascara;

// The tests share a company with series A and a base percentage of 0. They store notes with
// notaVarmok, run the layout through imprime and read the captured report by page, line and
// column; pages are counted from 0 and columns from 1. registro gives what a run left in the
// database, as status/number/series/print date, with a dash for a null.
class Varmok : public OutboundFixture {
protected:
    Varmok()
    {
        empresa(1, 100);
        // The ICMS summary appears only while the base percentage is 0; the tail test sets 50 to
        // suppress it. Series A is the one the runs record on the notes.
        exec("UPDATE tavro_ven.parametros SET serie = 'A', percentual_base = 0");
        // The two types differ in port, so a test can tell which one a note was sent under: an
        // ordinary note goes to LPT1, one of species NS to LPT2.
        exec("INSERT INTO tavro_ven.tipo_faturamento (id_tipo_faturamento, porta_impressora) VALUES (3, 'LPT1'), (4, 'LPT2')");
    }
    // A stored-number note of `produtos` products (codes 11...), each of total `total`.
    void notaVarmok(double sequencial, int produtos, double total = 100)
    {
        Nota n = NotaDeProdutos(sequencial, produtos, total);
        // The number follows from the key: note 10 is stored as 510 and printed as 000510. The run
        // keeps this number.
        n.numero = 500 + sequencial;
        nota(n);
    }
    // Earlier reports are dropped first, so doc() reads this run even when a test prints several
    // times. If the layout throws, the reports sent before that remain for the test to inspect.
    void imprime(const QList<double>& notas)
    {
        seleciona(notas);
        output.reports.clear();
        impressao_nota_saida_varmok(&referencia);
    }
    // Needs at least one report, so the tests assert the count before reading cells.
    const tavro::report::ReportDocument& doc() { return output.reports.at(0).document; }
};

// The length of texto decides how many cells are compared. Leading blanks in it check right
// alignment, and whatever follows the text on the line is not looked at.
struct Cell {
    int linha;
    int coluna;
    QString texto;
};

TEST_F(Varmok, TheCellsOfANoteWithGuidelineReductionAndTwoSummaryRows)
{
    // Nine products of 100 make the 900,00 of the totals, and nine is one more than the
    // classification codes the foot has room for.
    notaVarmok(10, 9);
    exec("UPDATE tavro.config_tavro SET tabela_pauta = 1");
    exec("INSERT INTO tavro_ven.item_tabela_preco SELECT 1, sequencial_produto, 200 FROM tavro_ven.produto");
    for (int i = 1; i <= 9; ++i)
        exec(QString("INSERT INTO tavro_fis.classificacao_fiscal VALUES (%1, 'C%1', '0201000%1') ON CONFLICT DO NOTHING").arg(i));
    // Product codes 11 to 19 less 10 give classifications 1 to 9, so each product brings its own
    // code to the NCM line.
    exec("UPDATE tavro_ven.produto SET id_classificacao_fiscal = codigo_produto - 10, sequencial_grupo_icms = 1");
    // An SC row that already exists must be changed too, because the tax row below is tied to
    // region 4 by its destination.
    exec(
        "INSERT INTO tavro_mat.estado (uf, codigo_regiao_uf) VALUES ('SC', 4) "
        "ON CONFLICT (uf) DO UPDATE SET codigo_regiao_uf = 4");
    // The guideline difference is 10 x 200 less the total of 100, that is 1.900. The reduction of
    // 10% leaves 1.710,00, and 12% of that is 205,20.
    exec(
        "INSERT INTO tavro_ven.item_grupo_icms (sequencial_grupo_icms, sequencial_categoria_pedido, destino, aliquota, reducao) "
        "VALUES (1, 1, 4, 12, 10)");
    exec("INSERT INTO tavro_fis.tributacao_saida VALUES (10, 1, 1, '5101', 800, 12, 96, 'ICMS')");
    exec("INSERT INTO tavro_fis.tributacao_saida VALUES (10, 1, 1, '6101', 100, 7, 7, 'ICMS FORA')");
    exec("UPDATE tavro_mat.nota_saida SET observacoes = 'OBSERVACAO DA NOTA' WHERE sequencial_nota_saida = 10");
    imprime({10});
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(doc().geometry.lines, 66);
    EXPECT_EQ(doc().geometry.columns, 166);
    EXPECT_EQ(output.reports[0].job.port, "LPT1");
    EXPECT_FALSE(output.reports[0].job.useSpooler);
    EXPECT_EQ(doc().pages.size(), 1u);

    // 10 rows of 1 kg at 200 a guideline, against a total of 100: difference 1900, 10% reduced,
    // 12% ICMS.
    const std::vector<Cell> esperadas = {
        {4, 106, "XX"},
        {4, 144, "000510"},
        {9, 2, "VENDA DE PRODUCAO DO ESTABELECIMENTO"},
        {9, 49, "5.101"},
        {12, 2, "CLIENTE UM"},
        {12, 104, "12.345.678/0001-95"},
        {12, 148, "15/12/2026"},
        {14, 4, "RUA A, 10"},
        {14, 90, "CENTRO"},
        {14, 124, "88000-000"},
        {14, 148, "16/12/2026"},
        {16, 4, "BRUSQUE"},
        {16, 95, "SC"},
        {16, 106, "123.456.789"},
        {20, 2, "     11"},
        {20, 12, "CORTE 0"},
        {20, 58, "  10,00"},
        {20, 75, "000"},
        {20, 87, "    001"},
        {20, 100, "     10,00"},
        {20, 120, "    100,00"},
        {20, 136, "12,0"},
        {28, 12, "CORTE 8"},
        {29, 2, "NCM: 02010001 / 02010002 / 02010003 / 02010004 / 02010005 / 02010006 / 02010007 / 02010008 / 02010009"},
        {38, 40, "OBSERVACAO DA NOTA"},
        {39, 12, "900,00"},
        {39, 44, "108,00"},
        {39, 80, "0,00"},
        {39, 138, "900,00"},
        {41, 12, "0,00"},
        {41, 44, "0,00"},
        {41, 138, "900,00"},
        {44, 2, "TRANSPORTES SUL"},
        {44, 99, "1"},
        {44, 102, "ABC1234"},
        {46, 2, "RODOVIA 1"},
        {48, 12, "3"},
        {48, 20, "CAIXAS"},
        {48, 50, "BRQ"},
        {48, 116, "120,00"},
        {49, 30, "Pedido No. - 7010"},
        {50, 2, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"},
        {51, 2, "   5101"},
        {51, 11, "      800,00"},
        {51, 24, "ICMS"},
        {52, 2, "   6101"},
        {52, 66, "7,00"},
        {53, 2, "Pauta Fiscal:   Produto   Base Calculo   ICMS"},
        {54, 16, "     11"},
        {54, 28, "    1.710,00 205,20"},  // the ICMS cell over the base's last columns, as the form has them
        {56, 16, "     13"},
        {57, 2, "C1-02010001"},
        {57, 50, "C4-02010004"},
        {58, 2, "C5-02010005"},
        {58, 50, "C8-02010008"},
        {61, 30, "Cliente: CLIENTE UM"},
        {61, 95, "Valor Total: 900,00"},
        {62, 144, "000510"},
    };
    for (const Cell& c : esperadas)
        EXPECT_EQ(cells(doc(), 0, c.linha, c.coluna, int(c.texto.size())), c.texto) << c.linha << "," << c.coluna;
    EXPECT_EQ(line(doc(), 0, 57).indexOf("14"), -1);  // only three guideline rows fit before line 56
    EXPECT_EQ(line(doc(), 0, 58).indexOf("C9-"), -1);
    // The page count and the EMISSAO text belong to notes of more than one page, as CarryOverPages
    // checks.
    EXPECT_EQ(line(doc(), 0, 56).indexOf("Folha"), -1);
    EXPECT_EQ(line(doc(), 0, 36).indexOf("EMISSAO"), -1);
    EXPECT_EQ(registro(10), "I/510/A/data");
}

TEST_F(Varmok, TheTailByTheClientsState)
{
    struct Case {
        const char* nome;
        const char* uf;  // of the client; nullptr: none
        double percentualBase;
        int resumos;     // summary rows
        // The head stands on the larger of 52 and 51 plus the printed summary rows: 0 or 1 rows
        // give 52, 2 give 53. With a reduced base the two stored rows are not printed and the head
        // stays on 52.
        int linhaPauta;  // the guideline block's head, 0: none
        const char* especie;
        bool marca;
    };
    const Case cases[] = {
        {"a client in the country, no summary row", "SC", 0, 0, 52, "NF", true},
        {"one summary row", "SC", 0, 1, 52, "NF", true},
        {"two summary rows", "SC", 0, 2, 53, "NF", true},
        {"a reduced base: no summary", "SC", 50, 2, 52, "NF", true},
        {"a client abroad", nullptr, 0, 2, 0, "NF", true},
        {"species NS", "SC", 0, 0, 52, "NS", false},
    };
    exec("UPDATE tavro.config_tavro SET tabela_pauta = 1");
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        notaVarmok(sequencial, 2);
        exec(QString("UPDATE tavro_mat.nota_saida SET especie = '%1' WHERE sequencial_nota_saida = %2")
                 .arg(c.especie)
                 .arg(sequencial));
        // There is no WHERE, so all clients take the state of this case and nothing remains from
        // the one before. A null state is what makes the client count as abroad.
        exec(QString("UPDATE tavro_fin.cliente SET uf = %1").arg(c.uf ? QString("'%1'").arg(c.uf) : QString("NULL")));
        exec(QString("UPDATE tavro_ven.parametros SET percentual_base = %1").arg(c.percentualBase));
        // Notes of earlier cases stay in the database. The key range, 1000 to 1099 for note 10,
        // limits the insert to this note's products, so earlier ones are not priced a second time.
        exec(QString("INSERT INTO tavro_ven.item_tabela_preco SELECT 1, sequencial_produto, 200 FROM tavro_ven.produto "
                     "WHERE sequencial_produto BETWEEN %1 AND %2")
                 .arg(sequencial * 100)
                 .arg(sequencial * 100 + 99));
        for (int r = 0; r < c.resumos; ++r)
            exec(QString("INSERT INTO tavro_fis.tributacao_saida VALUES (%1, 1, 1, '510%2', 100, 12, 12, 'ICMS')")
                     .arg(sequencial)
                     .arg(r + 1));
        exec(QString("INSERT INTO tavro_pcp.contrato_nota VALUES (%1, 'CT-%1')").arg(sequencial));
        exec(QString(
                 "UPDATE tavro_ven.pedido SET observacao_nota = repeat('A', 73) || repeat('B', 10) WHERE sequencial_pedido = %1")
                 .arg(sequencial));
        exec(QString("INSERT INTO tavro_fin.indice VALUES (%1, 'DOLAR') ON CONFLICT DO NOTHING").arg(sequencial));
        exec(QString("INSERT INTO tavro_ven.ordem_venda VALUES (%1, %1)").arg(sequencial));
        exec(QString("INSERT INTO tavro_ven.invoice VALUES (%1, %1)").arg(sequencial));
        // The rate has four decimals, while the 21 cells read below end at the third, R$5,123.
        exec(QString("INSERT INTO tavro_ven.container VALUES (%1, %1, %1, 5.1234)").arg(sequencial));
        exec(QString("INSERT INTO tavro_ven.container_produto VALUES (%1, %1)").arg(sequencial));
        imprime({sequencial});
        ASSERT_EQ(output.reports.size(), 1u);
        const bool exterior = !c.uf;
        const bool resumo = !exterior && c.percentualBase == 0;
        EXPECT_EQ(cells(doc(), 0, 50, 2, 8), exterior ? "AAAAAAAA" : resumo ? "Nat. Op." : "");
        EXPECT_EQ(cells(doc(), 0, 51, 2, 7), exterior ? "BBBBBBB" : resumo && c.resumos > 0 ? "   5101" : "");
        EXPECT_EQ(cells(doc(), 0, 49, 60, 5), exterior ? "CT-" + QString::number(sequencial) : "");
        if (exterior) {
            EXPECT_EQ(cells(doc(), 0, 53, 2, 21), "COTACAO DOLAR R$5,123");
        }
        if (c.linhaPauta) {
            EXPECT_EQ(cells(doc(), 0, c.linhaPauta, 2, 13), "Pauta Fiscal:");
            EXPECT_EQ(cells(doc(), 0, c.linhaPauta + 1, 16, 7), "     11");
            EXPECT_EQ(cells(doc(), 0, c.linhaPauta + 2, 16, 7), "     12");
            // no reduction row: the whole difference, no ICMS
            EXPECT_EQ(cells(doc(), 0, c.linhaPauta + 1, 28, 19), "    1.900,00   0,00");
        } else {
            EXPECT_EQ(line(doc(), 0, 52).indexOf("Pauta"), -1);
        }
        EXPECT_EQ(cells(doc(), 0, 48, 50, 3), c.marca ? "BRQ" : "   ");
        EXPECT_EQ(registro(sequencial), QString("I/%1/A/data").arg(500 + sequencial));
        // A new key gives the next case its own note number, products and order.
        sequencial += 1;
    }
}

TEST_F(Varmok, CarryOverPages)
{
    struct Case {
        int linhas;
        double total;  // of each row
        int paginas;
        int ultimaNaPagina;  // the rows on the last page
    };
    const Case cases[] = {
        {14, 100, 1, 14}, {15, 100, 2, 1}, {27, 100, 2, 13},
        {28, 100, 3, 1},  {28, 0, 2, 14},  // a zero total carries in no line: the next page holds 14 rows again
    };
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.linhas << " rows of " << c.total);
        notaVarmok(sequencial, c.linhas, c.total);
        imprime({sequencial});
        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = doc();
        ASSERT_EQ(int(d.pages.size()), c.paginas);
        const QString paginas = QString::number(c.paginas).rightJustified(2, '0');
        for (int p = 0; p + 1 < c.paginas; ++p) {
            SCOPED_TRACE(p);
            // The carried total is cumulative: 1.400,00 after 14 rows, 2.700,00 after 27. When the
            // rows total zero, the row count in the formula makes no difference.
            const QString total = Mascara("##,###,##0.00", c.total * (14 + 13 * p));
            EXPECT_EQ(cells(d, p, 34, 28, 21 + int(total.size())), "A TRANSPORTAR....    " + total);
            EXPECT_EQ(cells(d, p, 56, 2, 27),
                      "Folha " + QString::number(p + 1).rightJustified(2, '0') + " / " + paginas + " - Continua...");
            // The note's totals appear on the last page; earlier pages fill those cells with
            // asterisks.
            EXPECT_EQ(cells(d, p, 39, 12, 6), "******");
            EXPECT_EQ(cells(d, p, 48, 142, 7), "*******");
            EXPECT_EQ(cells(d, p, 36, 12, 9), "EMISSAO A");
            EXPECT_EQ(cells(d, p, 62, 144, 6), QString::number(500 + sequencial).rightJustified(6, '0'));
            EXPECT_EQ(cells(d, p + 1, 4, 144, 6), QString::number(500 + sequencial).rightJustified(6, '0'));
            if (c.total > 0)
                EXPECT_EQ(cells(d, p + 1, 20, 10, 21), "DE TRANSPORTE .....  ");
            else
                EXPECT_EQ(line(d, p + 1, 20).indexOf("DE TRANSPORTE"), -1);
        }
        const int ultima = c.paginas - 1;
        // the last row, then the NCM line after it
        const int linhaUltima = 19 + (ultima > 0 && c.total > 0 ? 1 : 0) + c.ultimaNaPagina;
        EXPECT_EQ(cells(d, ultima, linhaUltima, 12, 8), QString("CORTE %1").arg(c.linhas - 1).leftJustified(8));
        EXPECT_EQ(cells(d, ultima, linhaUltima + 1, 2, 4), "NCM:");
        EXPECT_EQ(line(d, ultima, linhaUltima + 1).indexOf("A TRANSPORTAR"), -1);
        EXPECT_EQ(cells(d, ultima, 56, 2, 13), c.paginas > 1 ? "Folha " + paginas + " / " + paginas : QString());
        // On the last page the EMISSAO text stands at column 88 instead of 12.
        EXPECT_EQ(cells(d, ultima, 36, 88, 9), c.paginas > 1 ? "EMISSAO A" : "");
        // This total covers the rows of all pages, not just the last: 1.500,00 for 15 rows of 100.
        const QString produtos = Mascara("###,###,##0.00", c.total * c.linhas);
        EXPECT_EQ(cells(d, ultima, 39, 138, 12), produtos);
        EXPECT_EQ(registro(sequencial), QString("I/%1/A/data").arg(500 + sequencial));
        sequencial += 1;
    }
}

// Notes are printed and recorded one at a time, so the abort at note 12 does not undo notes 10 and
// 11.
TEST_F(Varmok, EachNoteToThePortOfItsTypeAndAMissingSeriesStopsAtTheNote)
{
    notaVarmok(10, 2);
    notaVarmok(11, 2);
    exec("UPDATE tavro_mat.nota_saida SET especie = 'NS' WHERE sequencial_nota_saida = 11");
    exec("UPDATE tavro_ven.pedido SET categoria_pedido_nota = 99 WHERE sequencial_pedido = 11");
    // Series U of this category is not the one recorded: note 11 ends with A, the series of the
    // company's parameters.
    exec("INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, serie, especie) VALUES (99, 'U', 'NS')");
    empresa(2, 0);
    exec("UPDATE tavro_ven.parametros SET serie = NULL WHERE codigo_empresa = 2");
    // The note is built like the others, then moved with its order to company 2, whose series is
    // null.
    notaVarmok(12, 2);
    exec("UPDATE tavro_mat.nota_saida SET codigo_empresa = 2 WHERE sequencial_nota_saida = 12");
    exec("UPDATE tavro_ven.pedido SET codigo_empresa = 2 WHERE sequencial_pedido = 12");
    dialogs.expect("É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, para a empresa 2.",
                   tavro::ui::Button::OK);
    EXPECT_THROW(imprime({10, 11, 12}), EAbort);
    EXPECT_TRUE(dialogs.verify());
    ASSERT_EQ(output.reports.size(), 2u);
    EXPECT_EQ(output.reports[0].job.port, "LPT1");
    EXPECT_EQ(output.reports[1].job.port, "LPT2");
    EXPECT_EQ(cells(output.reports[1].document, 0, 48, 50, 3), "   ");  // NS: no mark
    EXPECT_EQ(registro(10), "I/510/A/data");
    EXPECT_EQ(registro(11), "I/511/A/data");
    EXPECT_EQ(registro(12), "G/512/-/-");
}

TEST_F(Varmok, AReprintIsUpdatedAgainAPreviewRecordsNothingAndANoteWithoutNumberIsRefused)
{
    notaVarmok(10, 2);
    // The status is already I, so it is the change of series from Z to A that proves the reprint
    // was recorded.
    exec("UPDATE tavro_mat.nota_saida SET situacao = 'I', serie = 'Z' WHERE sequencial_nota_saida = 10");
    imprime({10});
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(registro(10), "I/510/A/data");

    // What the first run recorded is undone by hand, so that anything written by the preview would
    // show.
    exec("UPDATE tavro_mat.nota_saida SET situacao = 'G', serie = NULL");
    exec("UPDATE tavro_ven.pedido SET data_impressao_nota = NULL");
    tela->RDprint->OpcoesPreview.Preview = true;
    imprime({10});
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_TRUE(output.reports[0].previewed);
    EXPECT_EQ(cells(doc(), 0, 4, 144, 6), "000510");
    EXPECT_EQ(registro(10), "G/510/-/-");
    // The flag belongs to the form and outlives the run; left on, it would turn the next run into
    // a preview as well.
    tela->RDprint->OpcoesPreview.Preview = false;

    exec("UPDATE tavro_mat.nota_saida SET nota_saida = NULL");
    // The refusal comes before any output: no report exists and the status stays G.
    EXPECT_THROW(imprime({10}), Exception);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(scalar("SELECT situacao FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = 10").toString(), "G");
}

TEST_F(Varmok, OversizedTextsStayInTheirCells)
{
    notaVarmok(10, 1);
    exec(
        "UPDATE tavro_mat.nota_saida SET descricao_natureza_operacao = repeat('O', 100), base_icms = 50 "
        "WHERE sequencial_nota_saida = 10");
    exec("UPDATE tavro_fin.cliente SET nome = repeat('N', 100)");
    // The text has 3 x 143 + 71 = 500 characters. Three lines of 143 hold 429, so the Ds get no
    // line, and the change of letter shows where each break falls.
    observacaoGrupo(10, QString(143, 'A') + QString(143, 'B') + QString(143, 'C') + QString(71, 'D'));
    imprime({10});
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(cells(doc(), 0, 9, 1, 42), " " + QString(40, 'O') + " ");  // 40 characters from column 2
    EXPECT_EQ(cells(doc(), 0, 12, 2, 102), QString(100, 'N') + "  ");    // clear of the document at 104
    EXPECT_EQ(cells(doc(), 0, 34, 2, 143), QString(143, 'A'));
    EXPECT_EQ(cells(doc(), 0, 35, 2, 143), QString(143, 'B'));
    EXPECT_EQ(cells(doc(), 0, 36, 2, 143), QString(143, 'C'));
    EXPECT_EQ(line(doc(), 0, 37).indexOf('D'), -1);  // past the 429th character
    // The 60 cells are 9 of label and 51 of name. They cover columns 30 to 89, short of the
    // total's text at column 95.
    EXPECT_EQ(cells(doc(), 0, 61, 30, 60), "Cliente: " + QString(51, 'N'));
}

}  // namespace
}  // namespace outbound_test
