// Serquim's layout: the cells of a note on its 72 x 83 sheet, the bills three a line, the sheets of
// 11 rows with carried totals, the row kinds, the tax line and the observations, and what is recorded.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "printing/common/campos.h"
#include "printing/outbound/layouts.h"

namespace outbound_test {
namespace {

using tavro::printing::Mascara;

// The text expected from a line and column of the sheet. Leading blanks belong to it: they pin
// down the width and right alignment of a number, as in "    100,00".
struct Cell {
    int linha;
    int coluna;
    QString texto;
};

// Sets up a company whose notes are numbered with series S and whose invoicing types 3 and 4 have
// ports. A test that needs another series, category or port changes the rows before it prints.
class Serquim : public OutboundFixture {
protected:
    Serquim()
    {
        empresa(1, 100);
        // The series shows up as the third part of registro(). It applies because numbering
        // control is on; WhatIsRecorded switches that off and gets series "1" instead.
        exec("UPDATE tavro_ven.parametros SET serie = 'S', controla_numeracao_nota = 1");
        // An ordinary note goes to LPT1, and an NS note of category 99 to LPT2. A type left out of
        // this list has no port, which AnInvoicingTypeWithoutPort relies on.
        exec("INSERT INTO tavro_ven.tipo_faturamento (id_tipo_faturamento, porta_impressora) VALUES (3, 'LPT1'), (4, 'LPT2')");
    }
    // The total is the amount of one row, not of the note: 12 rows of 100 make a note of 1.200,00.
    // The number follows from the sequence, so note 10 is 71010 and prints as 071010.
    void notaSerquim(double sequencial, int produtos, double total = 100)
    {
        Nota n = NotaDeProdutos(sequencial, produtos, total);
        n.numero = 71000 + sequencial;
        nota(n);
    }
    void imprime(const QList<double>& notas, bool previa = false) { imprimeNotas(impressao_nota_saida_serquim, notas, previa); }
    // A missing report makes at() throw rather than read past the end. The reference points into
    // output.reports, so take it again after another run.
    const tavro::report::ReportDocument& doc(std::size_t i = 0) { return output.reports.at(i).document; }
    // Compares as many characters as the expected text has, so longer printed text still passes.
    // An empty expectation would match whatever is there; check for blanks with line() or cells()
    // instead. EXPECT lets one run report each wrong cell with its position.
    void confere(const tavro::report::ReportDocument& d, int pagina, const std::vector<Cell>& esperadas)
    {
        for (const Cell& c : esperadas)
            EXPECT_EQ(placed(d, pagina, c.linha, c.coluna).left(c.texto.size()), c.texto) << c.linha << "," << c.coluna;
    }
};

TEST_F(Serquim, TheCellsOfANote)
{
    Nota n(10);
    n.numero = 71010;
    // The figures tie together: 30,5 kg at 10 is 305 and 4 boxes at 5 is 20, which gives the
    // note's 325,00. The first row is priced by its net weight, the second by its quantity.
    n.itens = {{11, "CORTE TRASEIRO BOVINO RESFRIADO", 2.5, 30.5, 10, 305}, {12, "CAIXA", 4, 1, 5, 20}};
    // Four bills, one more than a line holds, and they add up to the same 325 as the items.
    n.titulos = {{"71010-1", 100}, {"71010-2", 100}, {"71010-3", 60}, {"71010-4", 65}};
    nota(n);
    // Product keys are the note's sequence times 100 plus the row, so 1002 is the second row of
    // note 10. It leaves one row in KG and one in CX, whose names and quantities are laid out
    // differently.
    exec("UPDATE tavro_ven.item_saida_produto SET codigo_unidade_medida = 'CX' WHERE sequencial_produto = 1002");
    // Feeds three places of the sheet: the discount row below the products on 27, the loading
    // order as Seq.003 on 58, and the seller's line on 57.
    exec(
        "UPDATE tavro_ven.pedido SET percentual_desconto = 5, valor_desconto = 10, ordem_carregamento = 3, "
        "codigo_representante = 1 WHERE sequencial_pedido = 10");
    exec(
        "INSERT INTO tavro_ven.representante (codigo_representante, nome, nome_fantasia, fone) "
        "VALUES (1, 'REPRESENTANTE', 'ZECA', '4799990000')");
    imprime({10});
    ASSERT_EQ(output.reports.size(), 1u);
    const auto& d = doc();
    EXPECT_EQ(d.geometry.lines, 72);
    EXPECT_EQ(d.geometry.columns, 83);
    EXPECT_EQ(output.reports[0].job.port, "LPT1");
    ASSERT_EQ(d.pages.size(), 1u);
    // Bills repeat every 26 columns, with due dates at 8, 34 and 60 and the amount 11 columns
    // after its date. The fourth bill starts again at column 8, one line down.
    confere(d, 0,
            {
                {6, 52, "XX"},
                {6, 70, "071010"},
                {11, 2, "VENDA DE PRODUCAO DO ESTABELECIMENTO"},
                {11, 28, "5.101"},
                {14, 2, "CLIENTE UM"},
                {14, 53, "12.345.678/0001-95"},
                {14, 73, "15/12/2026"},
                {16, 2, "RUA A, 10"},
                {16, 49, "CENTRO"},
                {16, 62, "88000-000"},
                {16, 73, "16/12/2026"},
                {18, 2, "BRUSQUE"},
                {18, 38, "4733330000"},
                {18, 49, "SC"},
                {18, 53, "123.456.789"},
                // bills three a line, the fourth on the next
                {21, 8, "16/01/2027"},
                {21, 19, "    100,00"},
                {21, 34, "17/01/2027"},
                {21, 60, "18/01/2027"},
                {21, 71, "     60,00"},
                {22, 8, "19/01/2027"},
                {22, 19, "     65,00"},
                // a KG product: 20 characters of the name and the quantity, the net weight
                {25, 2, "   11"},
                {25, 8, "CORTE TRASEIRO BOVIN - 002,5"},
                {25, 40, "000"},
                {25, 44, "KG"},
                {25, 45, "      30,500"},
                {25, 55, "    10,00"},
                {25, 65, "    305,00"},
                {25, 76, "12"},
                // another unit: 27 characters and the quantity
                {26, 8, "CAIXA"},
                {26, 44, "CX"},
                {26, 45, "       4,000"},
                {26, 65, "     20,00"},
                {27, 8, "DESCONTO CONCEDIDO.......:  5"},
                {47, 3, "    325,00"},
                {47, 70, "    325,00"},
                {49, 3, "      0,00"},
                {52, 2, "TRANSPORTES SUL"},
                {52, 50, "1"},
                {52, 53, "ABC1234"},
                {52, 65, "11.222.333/0001-44"},
                {54, 2, "RODOVIA 1"},
                {54, 44, "ITAJAI"},
                {54, 63, "SC"},
                {54, 66, "999"},
                {56, 6, "3"},
                {56, 19, "CAIXAS"},
                {56, 33, "BRQ"},
                {56, 70, "    100,00"},
                {57, 13, "Vendedor: ZECA4799990000"},
                {58, 7, "7010"},
                {58, 28, "1"},
                {58, 35, "Seq.003"},
                {69, 24, "CLIENTE UM"},
                {69, 57, "    325,00"},
                {69, 71, "071010"},
            });
    // the discount's negative amount prints nothing; no gross weight but for a foreign client
    EXPECT_EQ(cells(d, 0, 27, 65, 10).trimmed(), "");
    EXPECT_EQ(cells(d, 0, 56, 56, 10).trimmed(), "");
    EXPECT_EQ(line(d, 0, 37).trimmed(), "");
    EXPECT_EQ(line(d, 0, 65).trimmed(), "");
    // The parts are the note's situation, number and series, then whether the order has a print
    // date. Before printing the same note reads G/71010/-/-.
    EXPECT_EQ(registro(10), "I/71010/S/data");
}

// Prints one note per case and checks first the sheets that carry on, then the last one, since
// totals and page marks differ between them.
TEST_F(Serquim, SheetsOfElevenRows)
{
    struct Case {
        int linhas;
        // The amount of each row; the note's total is this times linhas.
        double total;
        int folhas;
        int ultimaLinha;  // the line of the last row on the last sheet
    };
    const Case cases[] = {
        {11, 100, 1, 35}, {12, 100, 2, 26},  // carried-in line on 25, the row on 26
        {22, 100, 2, 36},                    // the last sheet holds 11 rows below the carried-in line
        {23, 100, 3, 27},                    // a sheet that carries on again holds 10: its carry line stays on 36
        {12, 0, 2, 25},                      // a zero total brings no line in
    };
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.linhas << " rows of " << c.total);
        notaSerquim(sequencial, c.linhas, c.total);
        imprime({sequencial});
        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = doc();
        ASSERT_EQ(int(d.pages.size()), c.folhas);
        const QString folhas = QString::number(c.folhas).rightJustified(2, '0');
        const QString numero = QString::number(71000 + sequencial).rightJustified(6, '0');
        // Rows printed up to and including the current sheet, so the carried amount is cumulative:
        // for 23 rows of 100 it is 1.100,00 after the first sheet and 2.100,00 after the second.
        int levadas = 0;
        // Stops before the last sheet, so p + 1 is a valid page in the body, and a note of one
        // sheet skips the loop.
        for (int p = 0; p + 1 < c.folhas; ++p) {
            SCOPED_TRACE(p);
            // Sheets after the first lose a row to the carried-in line. With a zero total that
            // line is missing and they keep 11.
            levadas += p == 0 || c.total == 0 ? 11 : 10;
            const QString total = Mascara("##,###,##0.00", c.total * levadas);
            // The 13 characters of the label and 43 dots fill columns 8 to 63, ahead of the
            // amount. DE TRANSPORTE is just as long, so both carry lines share the arithmetic.
            EXPECT_EQ(cells(d, p, 36, 8, 13 + 43), "A TRANSPORTAR" + QString(43, '.'));
            EXPECT_EQ(cells(d, p, 36, 66, 9), total.rightJustified(9));
            EXPECT_EQ(cells(d, p, 65, 13, 27),
                      "Folha " + QString::number(p + 1).rightJustified(2, '0') + " / " + folhas + " - Continua...");
            EXPECT_EQ(cells(d, p, 37, 8, 9), "EMISSAO A");
            // A sheet that carries on shows asterisks where the totals and weights go; the real
            // figures wait for the last sheet.
            EXPECT_EQ(cells(d, p, 47, 2, 10), "**********");
            EXPECT_EQ(cells(d, p, 56, 71, 10), "**********");
            EXPECT_EQ(cells(d, p, 69, 71, 6), numero);
            EXPECT_EQ(cells(d, p + 1, 6, 70, 6), numero);
            EXPECT_EQ(cells(d, p + 1, 14, 2, 10), "CLIENTE UM");
            EXPECT_EQ(line(d, p + 1, 21).trimmed(), "");  // bills on the first sheet only
            if (c.total > 0) {
                EXPECT_EQ(cells(d, p + 1, 25, 8, 13 + 43), "DE TRANSPORTE" + QString(43, '.'));
                // The amount carried in equals the one carried out of the sheet before. It is one
                // column wider and starts one column earlier, so both end on column 74.
                EXPECT_EQ(cells(d, p + 1, 25, 65, 10), Mascara("###,###,##0.00", c.total * levadas).rightJustified(10));
            }
        }
        const int ultima = c.folhas - 1;
        // Product names count from 0, so the last of 12 rows is CORTE 11, followed by its quantity
        // in the form used for KG rows.
        EXPECT_EQ(placed(d, ultima, c.ultimaLinha, 8), QString("CORTE %1 - 001").arg(c.linhas - 1));
        EXPECT_EQ(cells(d, ultima, c.ultimaLinha + 1, 2, 5).trimmed(), "");
        // Reads the full 27 columns that the longer text would take, so a stray "Continua..." on
        // the last sheet would fail here.
        EXPECT_EQ(cells(d, ultima, 65, 13, 27).trimmed(), c.folhas > 1 ? "Folha " + folhas + " / " + folhas : QString());
        EXPECT_EQ(cells(d, ultima, 37, 8, 9), c.folhas > 1 ? "EMISSAO A" : "");
        EXPECT_EQ(cells(d, ultima, 47, 70, 10).trimmed(), Mascara("###,###,##0.00", c.total * c.linhas));
        EXPECT_EQ(registro(sequencial), QString("I/%1/S/data").arg(71000 + sequencial));
        // A fresh note for each case: printing the same one twice would be a reprint, which
        // records nothing.
        sequencial += 1;
    }
}

// Both notes need two sheets, 11 + 1 and 11 + 2 rows. A sheet counter kept across the run would
// number the second note's sheets 03 and 04.
TEST_F(Serquim, TwoNotesNumberTheirSheetsFromOne)
{
    notaSerquim(10, 12);
    notaSerquim(11, 13);
    imprime({10, 11});
    ASSERT_EQ(output.reports.size(), 2u);
    for (std::size_t r = 0; r < 2; ++r) {
        ASSERT_EQ(doc(r).pages.size(), 2u);
        EXPECT_EQ(cells(doc(r), 0, 65, 13, 27), "Folha 01 / 02 - Continua...");
        EXPECT_EQ(cells(doc(r), 1, 65, 13, 13), "Folha 02 / 02");
    }
}

TEST_F(Serquim, AForeignClientOnEverySheet)
{
    Nota n(10);
    n.numero = 71010;
    n.tipoPessoa = "E";
    // Twelve rows, one more than a sheet holds, to get a second sheet on which the client's block
    // is repeated.
    for (int i = 0; i < 12; ++i)
        n.itens.push_back({double(11 + i), "CORTE"});
    nota(n);
    imprime({10});
    ASSERT_EQ(doc().pages.size(), 2u);
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(cells(doc(), p, 14, 53, 18), "00.000.000/0000-00");
        EXPECT_EQ(cells(doc(), p, 18, 53, 6), "ISENTO");
    }
    // The gross weight stands on the last sheet, with the other totals.
    EXPECT_EQ(cells(doc(), 1, 56, 56, 10), "    120,00");
}

// Two notes of one load: the seal belongs to the load, so the loading order decides which note
// shows it.
TEST_F(Serquim, TheSealOnlyOnTheFirstLoadingOrderAndSuframa)
{
    Nota a(10);
    a.numero = 71010;
    a.romaneio = 5;
    a.itens = {{11, "CORTE"}};
    nota(a);
    Nota b(11);
    b.numero = 71011;
    b.romaneio = 5;
    b.itens = {{11, "CORTE"}};
    nota(b);
    exec("UPDATE tavro_ven.romaneio SET numero_lacre = '4455' WHERE sequencial_romaneio = 5");
    // Gives order 10 the loading order 1 and order 11 the loading order 2.
    exec("UPDATE tavro_ven.pedido SET ordem_carregamento = sequencial_pedido - 9");
    // Valid beyond the notes' issue date of 15/12/2026, so the registration counts.
    suframa("2027-12-31");
    exec("UPDATE tavro_mat.nota_saida SET desconto_suframa = 7 WHERE sequencial_nota_saida = 11");
    exec("INSERT INTO tavro_mat.nota_saida_desconto (sequencial_nota_saida, tipo, percentual, valor) VALUES (11, 'SF', 7, 7)");
    imprime({10, 11});
    ASSERT_EQ(output.reports.size(), 2u);
    EXPECT_EQ(cells(doc(0), 0, 26, 8, 33), "NUMERO DO LACRE..........:  4455");
    // the later order: the seal's line stays empty, the SUFRAMA rows follow it
    EXPECT_EQ(line(doc(1), 0, 26).trimmed(), "");
    EXPECT_EQ(placed(doc(1), 0, 27, 2), "Desconto de 7,00% (Art. 84 do anexo I do RICMS)");
    EXPECT_EQ(cells(doc(1), 0, 27, 65, 10), "      7,00");
    EXPECT_EQ(cells(doc(1), 0, 28, 2, 17), "Cod. Suframa: 123");
    // a valid SUFRAMA registration hides the ICMS rate
    EXPECT_EQ(placed(doc(1), 0, 25, 76), "");
}

TEST_F(Serquim, TheTaxLineAndTheObservations)
{
    // Region 2 matches the destino of the rate row inserted below, which gives 12% with a
    // reduction of 10 for these products.
    exec("UPDATE tavro_mat.estado SET codigo_regiao_uf = 2 WHERE uf = 'SC'");
    exec(
        "INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, serie, especie, venda_orgao_publico) VALUES (2, 'U', 'NF', 'S')");
    exec(
        "INSERT INTO tavro_ven.item_grupo_icms (sequencial_grupo_icms, sequencial_categoria_pedido, destino, aliquota, reducao) "
        "VALUES (9, 1, 2, 12, 10)");
    for (double s : {10.0, 11.0}) {
        notaSerquim(s, 2);
        exec(QString("UPDATE tavro_ven.pedido SET sequencial_categoria_pedido = 1 WHERE sequencial_pedido = %1").arg(s));
    }
    exec("UPDATE tavro_ven.produto SET sequencial_grupo_icms = 9");
    exec("UPDATE tavro_ven.item_saida_produto SET base_calculo = 100");
    // Category 2 is the one marked venda_orgao_publico. Note 11 keeps its own category and so gets
    // no discounted ICMS text.
    exec("UPDATE tavro_ven.pedido SET categoria_pedido_nota = 2 WHERE sequencial_pedido = 10");
    // Inserted with 12% first, yet expected with 7% on the left: the printed order goes by rate,
    // not by insertion.
    exec(
        "INSERT INTO tavro_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao, "
        "base_calculo, aliquota, observacoes) VALUES (11, 1, 1, 150, 12, 'RED'), (11, 1, 2, 50, 7, 'RED')");
    // the products' total differs from the ICMS base: the observation of 150 as 70, 70 and 10
    observacaoGrupo(11, QString(70, 'A') + QString(70, 'B') + QString(10, 'C'));
    exec("UPDATE tavro_ven.produto SET codigo_grupo_icms = 11");
    // Two products of 100 make 200, which no longer equals this base of 150. That difference
    // brings out the group's observation on note 11.
    exec("UPDATE tavro_mat.nota_saida SET base_icms = 150 WHERE sequencial_nota_saida = 11");
    imprime({10, 11});
    ASSERT_EQ(output.reports.size(), 2u);
    // a public body: the ICMS spared, (100 - 10) x 12% a product
    EXPECT_EQ(cells(doc(0), 0, 59, 2, 33), "Valor do ICMS descontado R$ 21,60");
    EXPECT_EQ(line(doc(0), 0, 60).trimmed(), "");  // its total equals its base: no observation
    // the reduced bases of two rates
    confere(doc(1), 0,
            {
                {59, 2, "Base C.Reduz.7%.R$"},
                {59, 15, "     50,00"},
                {59, 27, "Base C.Reduz.12%.R$"},
                {59, 40, "    150,00"},
                {60, 2, QString(70, 'A')},
                {61, 2, QString(70, 'B')},
                {62, 2, QString(10, 'C')},
            });
    EXPECT_EQ(line(doc(1), 0, 63).trimmed(), "");
}

// Follows the record through a preview, a first print, a reprint and a print without numbering
// control. The order matters, as the reprint step needs note 10 already printed.
TEST_F(Serquim, WhatIsRecorded)
{
    notaSerquim(10, 1);
    notaSerquim(11, 1);
    // Species NS together with category 99 moves note 11 to the second invoicing type, hence to
    // LPT2.
    exec("UPDATE tavro_mat.nota_saida SET especie = 'NS' WHERE sequencial_nota_saida = 11");
    exec("UPDATE tavro_ven.pedido SET categoria_pedido_nota = 99 WHERE sequencial_pedido = 11");
    exec("INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, serie, especie) VALUES (99, 'U', 'NS')");
    // a preview records nothing
    imprime({10}, true);
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_TRUE(output.reports[0].previewed);
    EXPECT_EQ(registro(10), "G/71010/-/-");
    // two notes to the ports of their invoicing types; the preview's print button as the host set it
    tela->RDprint->OpcoesPreview.BotaoImprimir = Inativo;
    imprime({10, 11});
    EXPECT_EQ(tela->RDprint->OpcoesPreview.BotaoImprimir, Inativo);
    ASSERT_EQ(output.reports.size(), 2u);
    EXPECT_EQ(output.reports[0].job.port, "LPT1");
    EXPECT_EQ(output.reports[1].job.port, "LPT2");
    EXPECT_EQ(registro(10), "I/71010/S/data");
    EXPECT_EQ(registro(11), "I/71011/S/data");
    // a reprint writes nothing
    exec("UPDATE tavro_mat.nota_saida SET serie = 'Z' WHERE sequencial_nota_saida = 10");
    exec("UPDATE tavro_ven.pedido SET data_impressao_nota = NULL WHERE sequencial_pedido = 10");
    imprime({10});
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(registro(10), "I/71010/Z/-");
    // without numbering control the series is "1"
    exec("UPDATE tavro_ven.parametros SET controla_numeracao_nota = 0");
    notaSerquim(12, 1);
    imprime({12});
    EXPECT_EQ(registro(12), "I/71012/1/data");
}

TEST_F(Serquim, AnInvoicingTypeWithoutPort)
{
    notaSerquim(10, 1);
    notaSerquim(11, 1);
    exec("UPDATE tavro_mat.nota_saida SET especie = 'NA' WHERE sequencial_nota_saida = 11");
    exec("UPDATE tavro_ven.pedido SET categoria_pedido_nota = 150 WHERE sequencial_pedido = 11");
    exec("INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, serie, especie) VALUES (150, 'U', 'NA')");
    // Spelled out instead of calling imprime(), because this run ends in EAbort.
    seleciona({10, 11});
    output.reports.clear();
    // One setup for two notes: the missing port stops the second before its own dialog opens.
    expectSetup();
    dialogs.expect("Não há cadastro de porta para impressão para o tipo de faturamento.", tavro::ui::Button::OK);
    EXPECT_THROW(impressao_nota_saida_serquim(&referencia), EAbort);
    EXPECT_TRUE(dialogs.verify());
    ASSERT_EQ(output.reports.size(), 1u);
    // The abort does not undo the note before it: 10 stays printed and recorded, while 11 keeps
    // the state it had.
    EXPECT_EQ(registro(10), "I/71010/S/data");
    EXPECT_EQ(registro(11), "G/71011/-/-");
}

TEST_F(Serquim, AnEmptySelectionPrintsNothingAndThePreviewIsOffered)
{
    // Starts switched off, so the final check shows that the layout turns the preview on even with
    // nothing to print.
    tela->RDprint->OpcoesPreview.Preview = false;
    seleciona({});
    output.reports.clear();
    impressao_nota_saida_serquim(&referencia);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_TRUE(tela->RDprint->OpcoesPreview.Preview);
}

}  // namespace
}  // namespace outbound_test
