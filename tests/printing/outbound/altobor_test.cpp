// Altobor's layout: the cells of a note on its 96 x 175 page, every bill two a line, the pages of 20
// rows with carried totals, stars and counter, the classification column, and what is recorded.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "printing/common/campos.h"
#include "printing/outbound/layouts.h"

namespace outbound_test {
namespace {

using tavro::printing::Mascara;

// An expected text and where it starts; the comparison takes it as a prefix of what was placed.
struct Cell {
    int linha;
    int coluna;
    QString texto;
};

// Notes here are stored with their number, 71100 plus the key, and printing keeps it; what a run
// adds is the state, the series and the print date.
class Altobor : public OutboundFixture {
protected:
    Altobor()
    {
        empresa(1, 100);
        exec("UPDATE tavro_ven.parametros SET serie = 'A', controla_numeracao_nota = 1");
        // Three classifications with ids 1 to 3, matched to the product codes 11 to 13 by
        // subtracting 10.
        for (int i = 1; i <= 3; ++i)
            exec(QString("INSERT INTO tavro_fis.classificacao_fiscal VALUES (%1, 'C%1', '0201000%1')").arg(i));
    }
    void notaAltobor(double sequencial, int produtos, double total = 100)
    {
        Nota n = NotaDeProdutos(sequencial, produtos, total);
        n.numero = 71100 + sequencial;
        nota(n);
        // Codes from 14 up get no classification, as only three are stored.
        exec("UPDATE tavro_ven.produto SET id_classificacao_fiscal = codigo_produto - 10 WHERE codigo_produto < 14");
    }
    void imprime(const QList<double>& notas, bool previa = false) { imprimeNotas(impressao_nota_saida_altobor, notas, previa); }
    // Report 0 is the one of the latest run, as imprime leaves no reports of earlier runs behind.
    const tavro::report::ReportDocument& doc() { return output.reports.at(0).document; }
};

TEST_F(Altobor, TheCellsOfANote)
{
    // Three bills, for a table of two a line, and two items of 305 and 20, for the total of 325.
    Nota n(10);
    n.numero = 71110;
    n.tipoPessoa = "E";
    n.itens = {{11, "CORTE TRASEIRO BOVINO RESFRIADO", 2.5, 30.5, 10, 305}, {12, "CAIXA", 4, 1, 5, 20}};
    n.titulos = {{"71110-1", 100}, {"71110-2", 100}, {"71110-3", 60}};
    nota(n);
    exec("UPDATE tavro_ven.produto SET id_classificacao_fiscal = codigo_produto - 10");
    exec("UPDATE tavro_ven.pedido SET percentual_desconto = 5, valor_desconto = 10 WHERE sequencial_pedido = 10");
    exec("UPDATE tavro_fin.cliente SET nome_fantasia = 'PRODUTOR'");
    exec("UPDATE tavro_mat.nota_saida SET observacoes_corpo = 'ENTREGAR NA DOCA 3' WHERE sequencial_nota_saida = 10");
    imprime({10});
    ASSERT_EQ(output.reports.size(), 1u);
    const auto& d = doc();
    EXPECT_EQ(d.geometry.lines, 96);
    EXPECT_EQ(d.geometry.columns, 175);
    EXPECT_EQ(d.geometry.linesPerInch, 8);
    ASSERT_EQ(d.pages.size(), 1u);
    const std::vector<Cell> esperadas = {
        {4, 110, "XX"},
        {4, 155, "071110"},
        {11, 2, "VENDA DE PRODUCAO DO ESTABELECIMENTO"},
        {11, 62, "5.101"},
        {15, 2, "PRODUTOR DOIS"},
        {15, 110, "00.000.000/0000-00"},
        {15, 151, "15/12/2026"},
        {17, 151, "16/12/2026"},
        {20, 2, "BRUSQUE"},
        {20, 103, "SC"},
        {20, 115, "ISENTO"},
        // bills two a line
        {25, 52, "    100,00"},
        {25, 90, "16/01/2027"},
        {25, 120, "    100,00"},
        {25, 149, "17/01/2027"},
        {26, 52, "     60,00"},
        {26, 90, "18/01/2027"},
        // rows from 32
        {32, 1, "   11"},
        {32, 11, "CORTE TRASEIRO BOVINO RESFR"},
        {32, 69, "      30,500"},
        {32, 87, "C1"},
        {32, 93, "000"},
        {32, 100, "KG"},
        {32, 103, "       2,500"},
        {32, 122, "    10,00"},
        {32, 145, "    305,00"},
        {32, 160, "12"},
        {33, 11, "CAIXA"},
        {34, 2, "DESCONTO CONCEDIDO.......:  5"},
        {35, 2, "ENTREGAR NA DOCA 3"},
        // boxes
        {60, 3, "    325,00"},
        {60, 145, "    325,00"},
        {63, 3, "      0,00"},
        {63, 145, "    325,00"},
        {67, 2, "TRANSPORTES SUL"},
        {67, 89, "1"},
        {67, 105, "ABC1234"},
        {67, 135, "11.222.333/0001-44"},
        {69, 2, "RODOVIA 1"},
        {69, 75, "ITAJAI"},
        {69, 124, "SC"},
        {69, 135, "999"},
        {72, 6, "3"},
        {72, 30, "CAIXAS"},
        {72, 50, "BRQ"},
        {72, 90, "    120,00"},
        {72, 150, "    100,00"},
        {77, 2, "C1-02010001"},
        {78, 2, "C2-02010002"},
        {90, 80, "PRODUTOR"},
        {90, 132, "ABC1234"},
        {90, 151, "071110"},
    };
    for (const Cell& c : esperadas)
        EXPECT_EQ(placed(d, 0, c.linha, c.coluna).left(c.texto.size()), c.texto) << c.linha << "," << c.coluna;
    // The repeated call is made for its last parameter, which returns the attributes of the
    // placement.
    int atributos = 0;
    placed(d, 0, 35, 2, &atributos);
    EXPECT_EQ(atributos, 128);
    EXPECT_EQ(placed(d, 0, 34, 65), "");  // a negative amount is not printed
    // A note of a single page has no page counter.
    EXPECT_EQ(line(d, 0, 89).trimmed(), "");
    EXPECT_EQ(registro(10), "I/71110/A/data");
}

TEST_F(Altobor, PagesOfTwentyRows)
{
    struct Case {
        int linhas;
        double total;
        int paginas;
        int ultimaLinha;  // the line of the last row on the last page, 0: none
    };
    const Case cases[] = {
        {0, 0, 1, 0},     {20, 100, 1, 51}, {21, 100, 2, 33},  // carried-in line on 32
        {40, 100, 2, 52}, {41, 100, 3, 33}, {21, 0, 2, 32},    // a zero total carries no line in
    };
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.linhas << " rows of " << c.total);
        notaAltobor(sequencial, c.linhas, c.total);
        imprime({sequencial});
        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = doc();
        ASSERT_EQ(int(d.pages.size()), c.paginas);
        const QString paginas = QString::number(c.paginas).rightJustified(2, '0');
        const QString numero = QString::number(71100 + sequencial).rightJustified(6, '0');
        for (int p = 0; p + 1 < c.paginas; ++p) {
            SCOPED_TRACE(p);
            const int linhaTransportar = p == 0 || c.total == 0 ? 52 : 53;
            int atributos = -1;
            EXPECT_EQ(placed(d, p, linhaTransportar, 8, &atributos), "A TRANSPORTAR" + QString(43, '.'));
            EXPECT_EQ(atributos, 0);  // at the page's pitch: the total at 66 stays clear of the points
            // The total runs from the first page: with rows of 100, page 2 carries 100 x 20 x 2 =
            // 4000.
            EXPECT_EQ(placed(d, p, linhaTransportar, 66), Mascara("##,###,##0.00", c.total * 20 * (p + 1)).rightJustified(9));
            // The total boxes hold stars on every page but the last, which alone shows the real
            // figures.
            EXPECT_EQ(placed(d, p, 60, 3), "**********");
            EXPECT_EQ(placed(d, p, 72, 150), "**********");
            EXPECT_EQ(placed(d, p, 89, 153), QString::number(p + 1).rightJustified(2, '0') + " / " + paginas);
            EXPECT_EQ(placed(d, p, 90, 151), numero);
            // The counter sits at the foot of each page when there are several, two digits a side,
            // as in 01 / 03.
            EXPECT_EQ(placed(d, p + 1, 4, 155), numero);
            if (c.total > 0)
                EXPECT_EQ(placed(d, p + 1, 32, 8), "DE TRANSPORTE" + QString(43, '.'));
            else
                EXPECT_EQ(placed(d, p + 1, 32, 8), "");
        }
        const int ultima = c.paginas - 1;
        if (c.ultimaLinha) {
            // Rows are named from 0, so the last of 41 is CORTE 40; the case without rows has no
            // line to look at.
            EXPECT_EQ(placed(d, ultima, c.ultimaLinha, 11), QString("CORTE %1").arg(c.linhas - 1));
        }
        EXPECT_EQ(placed(d, ultima, 89, 153), c.paginas > 1 ? paginas + " / " + paginas : QString());
        EXPECT_EQ(placed(d, ultima, 60, 145).trimmed(), Mascara("###,###,##0.00", c.total * c.linhas));
        // the classification column moves down a line under the counter
        if (c.linhas > 0) {
            EXPECT_EQ(placed(d, ultima, c.paginas > 1 ? 78 : 77, 2), "C1-02010001");
        }
        EXPECT_EQ(registro(sequencial), QString("I/%1/A/data").arg(71100 + sequencial));
        // A new key for each case, since the note of the case before stays stored.
        sequencial += 1;
    }
}

TEST_F(Altobor, SuframaAndTheSealOfALaterOrder)
{
    struct Case {
        const char* validade;
        bool aliquota;
    };
    // A registration valid until 2027-12-31 removes the tax rate and adds the CODIGO SUFRAMA line;
    // the one of 2026-12-01 counts as run out, and both are the other way round.
    const Case cases[] = {{"2027-12-31", false}, {"2026-12-01", true}};
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.validade);
        suframa(c.validade);
        Nota n(sequencial);
        n.numero = 71100 + sequencial;
        // Both notes belong to load 5 and get their key as loading order, 10 then 11, so the first
        // is the one that prints the seal.
        n.romaneio = 5;
        n.itens = {{11, "CORTE"}};
        nota(n);
        exec("UPDATE tavro_ven.romaneio SET numero_lacre = '4455'");
        exec(QString("UPDATE tavro_ven.pedido SET ordem_carregamento = %1 WHERE sequencial_pedido = %2")
                 .arg(sequencial)
                 .arg(sequencial));
        imprime({sequencial});
        const auto& d = doc();
        EXPECT_EQ(placed(d, 0, 32, 160), c.aliquota ? "12" : "");
        // the first note of the load prints the seal; the second leaves its line empty
        EXPECT_EQ(placed(d, 0, 33, 11), sequencial == 10 ? "NUMERO DO LACRE..........:  4455" : "");
        EXPECT_EQ(placed(d, 0, 34, 2).startsWith("CODIGO SUFRAMA"), !c.aliquota);
        sequencial += 1;
    }
}

TEST_F(Altobor, WhatIsRecorded)
{
    notaAltobor(10, 1);
    imprime({10}, true);
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_TRUE(output.reports[0].previewed);
    EXPECT_EQ(registro(10), "G/71110/-/-");
    imprime({10});
    EXPECT_EQ(registro(10), "I/71110/A/data");
    // a reprint writes nothing
    exec("UPDATE tavro_ven.pedido SET data_impressao_nota = NULL");
    // The print date was emptied just before, so a reprint that wrote it again would end in data
    // instead of a dash.
    imprime({10});
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(registro(10), "I/71110/A/-");
    // a cancelled setup prints and records nothing
    notaAltobor(11, 1);
    // The selection is made directly because imprime has no parameter for a cancelled setup.
    seleciona({11});
    output.reports.clear();
    expectSetup(false);
    // EAbort is the silent exception: the cancel ends the run without an error message.
    EXPECT_THROW(impressao_nota_saida_altobor(&referencia), EAbort);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(registro(11), "G/71111/-/-");
}

}  // namespace
}  // namespace outbound_test
