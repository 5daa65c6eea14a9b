// Tipomax's standalone form: its cells, the payment block (six titles), products and services in
// two areas carried over, the discount rows of each area, the observations of 48 and 49
// characters, the number masks, the tax observations whose failure is not reported, and the
// preview it always opens.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "platform/report/rdprint.h"
#include "printing/standalone/layouts.h"

namespace standalone_test {
namespace {

class Tipomax : public StandaloneFixture {
protected:
    // Prints from the preview; the document shown.
    const tavro::report::ReportDocument& imprime(bool imprimir = true)
    {
        output.reports.clear();
        output.onPreview = [imprimir] { return imprimir; };
        expectPrintDialog();
        impressao_nota_avulsa_tipomax(tela.get(), tela->RDprint);
        EXPECT_TRUE(output.reports.at(0).previewed);
        return output.reports.at(0).document;
    }
    static Nota Servicos(int produtos, int servicos)
    {
        Nota n = NotaComServicos(10, produtos, servicos);
        n.numero = 321;
        return n;
    }
};

TEST_F(Tipomax, PrintsItsFormsCells)
{
    empresa(1, 100);
    Nota n = Servicos(2, 1);
    n.titulos = {"1-1", "1-2", "1-3", "1-4", "1-5", "1-6", "1-7"};
    n.observacoesCorpo = "OBSERVACAO DO CORPO";
    nota(n);
    exec(
        "INSERT INTO tavro_ven.condicao_pagamento (codigo_condicao_pagamento, descricao, sequencial_condicao_pagamento) "
        "VALUES (1, '30/60/90 DIAS', 7)");
    exec("UPDATE tavro_mat.nota_saida SET sequencial_condicao_pagamento = 7");
    seleciona({10});
    const auto& d = imprime();
    EXPECT_EQ(d.geometry.lines, 88);
    EXPECT_EQ(d.geometry.columns, 166);
    ASSERT_EQ(d.pages.size(), 1);
    const std::vector<TextoEm> celulas = {
        {3, 86, "000321"},
        {4, 63, "XX"},
        {11, 1, "5101-VENDA DE PRODUCAO DO EST"},
        {11, 33, "5101"},
        {14, 2, "CLIENTE UM LTDA"},
        {14, 63, "12.345.678/0001-95"},
        {14, 86, "15/12/2026"},
        {16, 86, "16/12/2026"},
        {18, 2, "BRUSQUE"},
        {18, 59, "SC"},
        {18, 63, "123456789"},
        // six of the seven titles, by due date, two a column
        {21, 1, "Condicao.:30/60/90 DIAS"},
        {21, 28, "31/01/2027"},
        {21, 43, "100,00"},
        {22, 28, "02/03/2027"},
        {21, 51, "01/04/2027"},
        {22, 51, "01/05/2027"},
        {21, 74, "31/05/2027"},
        {22, 74, "30/06/2027"},
        // a product line and a service line
        {26, 1, "   101"},
        {26, 8, "ITEM 1"},
        {26, 57, "000"},
        {26, 62, "KG"},
        {26, 65, "    002"},
        {26, 74, "    5,0000"},
        {26, 84, "     10,00"},
        {26, 95, "12"},
        {27, 8, "ITEM 2"},
        {29, 7, "OBSERVACAO DO CORPO"},
        {42, 5, "SERVICO 1"},
        {42, 50, "    002"},
        {42, 75, "     1,00"},
        {53, 84, "      1,00"},
        {58, 82, "30,00"},
        {58, 50, "0,00"},
        {60, 82, "31,00"},
        {63, 4, "TRANSPORTES SUL"},
        {63, 56, "2"},
        {63, 60, "ABC1234"},
        {63, 75, "11222333000144"},
        {65, 70, "SC"},
        {67, 10, "3"},
        {67, 72, "120,000"},
        {84, 87, "000321"},
    };
    ConfereTextos(d, celulas);
    EXPECT_FALSE(line(d, 0, 22).contains("30/07/2027"));  // the seventh title
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(titulos(10), "321-1,321-2,321-3,321-4,321-5,321-6,321-7");
    EXPECT_EQ(sequencia(), 100);  // the form keeps no last number
}

// 12 products fit a page; the 13th carries over: the carry line at 38, the foot voided (no service
// boxes), the number without leading zeros; the next page carries in at 26 and goes on at 27.
TEST_F(Tipomax, ProductsCarryOver)
{
    empresa(1, 100);
    Nota n = Servicos(12, 0);
    n.observacoesCorpo = "OBSERVACAO DO CORPO";
    nota(n);
    seleciona({10});
    tavro::report::ReportDocument d = imprime();
    ASSERT_EQ(d.pages.size(), 1);
    EXPECT_EQ(cells(d, 0, 37, 8, 7), "ITEM 12");
    EXPECT_EQ(cells(d, 0, 39, 7, 19), "OBSERVACAO DO CORPO");

    apagaNotas();
    n = Servicos(13, 0);
    n.numero = 1234567;
    nota(n);
    d = imprime();
    ASSERT_EQ(d.pages.size(), 2);
    EXPECT_EQ(line(d, 0, 38).trimmed(), "A TRANSPORTAR....    780,00");
    EXPECT_EQ(cells(d, 0, 38, 28, 4), "A TR");
    EXPECT_EQ(cells(d, 0, 58, 8, 6), "******");
    EXPECT_EQ(cells(d, 0, 67, 85, 7), "*******");
    EXPECT_TRUE(cells(d, 0, 48, 86, 6).trimmed().isEmpty());
    EXPECT_EQ(cells(d, 0, 84, 87, 6), "234567");
    EXPECT_EQ(cells(d, 0, 3, 86, 7), "1234567");
    EXPECT_EQ(cells(d, 1, 11, 1, 25), "5101-VENDA DE PRODUCAO DO");
    EXPECT_EQ(line(d, 1, 26).trimmed(), "DE TRANSPORTE ..... 780,00");
    EXPECT_EQ(cells(d, 1, 27, 8, 7), "ITEM 13");
    EXPECT_EQ(cells(d, 1, 84, 87, 7), "1234567");
}

// 15 services: 13 lines from 42 and the carry line at 55; the next page carries in at 42, the last
// two follow and the body observation below them. A service of 100 characters takes three lines,
// its amounts on the first.
TEST_F(Tipomax, ServicesCarryOver)
{
    empresa(1, 100);
    Nota n = Servicos(0, 15);
    n.observacoesCorpo = "OBSERVACAO DO CORPO";
    nota(n);
    seleciona({10});
    tavro::report::ReportDocument d = imprime();
    ASSERT_EQ(d.pages.size(), 2);
    EXPECT_EQ(cells(d, 0, 54, 5, 10), "SERVICO 13");
    EXPECT_EQ(line(d, 0, 55).trimmed(), "A TRANSPORTAR....    91,00");
    EXPECT_EQ(cells(d, 0, 48, 86, 6), "******");
    EXPECT_EQ(line(d, 1, 42).trimmed(), "DE TRANSPORTE ..... 91,00");
    EXPECT_EQ(cells(d, 1, 43, 5, 10), "SERVICO 14");
    EXPECT_EQ(cells(d, 1, 44, 5, 10), "SERVICO 15");
    EXPECT_EQ(cells(d, 1, 46, 7, 19), "OBSERVACAO DO CORPO");
    EXPECT_EQ(cells(d, 1, 53, 84, 10), "    120,00");

    apagaNotas();
    n = Servicos(0, 0);
    n.itens.push_back({QString(45, 'A') + QString(45, 'B') + QString(10, 'C'), 50, QStringLiteral("S")});
    nota(n);
    d = imprime();
    EXPECT_EQ(cells(d, 0, 42, 5, 45), QString(45, 'A'));
    EXPECT_EQ(cells(d, 0, 42, 75, 9), "    50,00");  // right 10 from 74, over the unit value's last column
    EXPECT_EQ(line(d, 0, 43).trimmed(), QString(45, 'B'));
    EXPECT_EQ(line(d, 0, 44).trimmed(), QString(10, 'C'));
}

// Discount rows: with services, in the service area a line below the last service (their product
// line left empty); without services, in the product area after the products.
TEST_F(Tipomax, DiscountRows)
{
    empresa(1, 100);
    nota(Servicos(1, 1));
    exec("INSERT INTO tavro_mat.nota_saida_desconto (sequencial_nota_saida, tipo, percentual, valor) VALUES (10, 'PR', 5, 2)");
    seleciona({10});
    tavro::report::ReportDocument d = imprime();
    EXPECT_TRUE(line(d, 0, 27).trimmed().isEmpty());
    EXPECT_EQ(cells(d, 0, 42, 5, 9), "SERVICO 1");
    EXPECT_EQ(cells(d, 0, 44, 8, 20), "DESCONTO PROMOCIONAL");
    EXPECT_EQ(cells(d, 0, 44, 65, 10), "     5,00%");
    EXPECT_EQ(cells(d, 0, 44, 75, 9), "     2,00");

    exec("DELETE FROM tavro_mat.item_nota_servico WHERE tipo = 'S'");
    exec("UPDATE tavro_mat.nota_saida SET situacao = 'G'");
    d = imprime();
    EXPECT_EQ(cells(d, 0, 27, 8, 20), "DESCONTO PROMOCIONAL");
    EXPECT_EQ(cells(d, 0, 27, 74, 10), "     5,00%");
    EXPECT_EQ(cells(d, 0, 27, 84, 10), "      2,00");
}

// An observation of 48 characters prints whole at 70; one of 49 at 12 per inch in slices of 45;
// the tax observations follow, and their failure is not reported.
TEST_F(Tipomax, Observations)
{
    empresa(1, 100);
    Nota n = Servicos(1, 0);
    n.observacoesAdicionais = QString(48, 'A');
    nota(n);
    exec(
        "INSERT INTO tavro_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao, "
        "codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado) VALUES (10, 1, 1, '5101', 10, 12, 1.2)");
    exec(QString("INSERT INTO tavro_mat.observacao_imposto (sequencial_natureza_operacao, codigo_tipo_imposto, observacao) "
                 "VALUES ('5101', 1, '%1')")
             .arg(QString(46, 'T') + "UU"));
    seleciona({10});
    tavro::report::ReportDocument d = imprime();
    EXPECT_EQ(line(d, 0, 70).trimmed(), QString(48, 'A'));
    EXPECT_EQ(line(d, 0, 71).trimmed(), QString(46, 'T'));
    EXPECT_EQ(line(d, 0, 72).trimmed(), "UU");
    for (const auto& p : d.pages[0].placements) {
        if (p.line == 70) {
            EXPECT_EQ(p.attributes, 0);
        }
    }

    exec("UPDATE tavro_mat.nota_saida SET situacao = 'G', observacoes_adicionais = '" + QString(45, 'B') + "XXXX'");
    d = imprime();
    EXPECT_EQ(line(d, 0, 70).trimmed(), QString(45, 'B'));
    EXPECT_EQ(line(d, 0, 71).trimmed(), "XXXX");
    EXPECT_EQ(line(d, 0, 72).trimmed(), QString(46, 'T'));
    for (const auto& p : d.pages[0].placements) {
        if (p.line == 70) {
            EXPECT_EQ(p.attributes, 32);
        }
    }

    exec("UPDATE tavro_mat.nota_saida SET situacao = 'G'");
    exec("ALTER TABLE tavro_mat.observacao_imposto RENAME COLUMN observacao TO texto");
    d = imprime();
    EXPECT_TRUE(line(d, 0, 72).trimmed().isEmpty());
    EXPECT_EQ(cells(d, 0, 84, 87, 6), "000321");
    EXPECT_EQ(situacao(10), "I");
    EXPECT_FALSE(database->InTransaction());
}

// The preview closed without printing records nothing; a cancelled print dialog prints nothing; a
// company without a sequence row prints and records its notes.
TEST_F(Tipomax, PreviewAndDialog)
{
    empresa(1, 100);
    Nota n = Servicos(1, 0);
    n.titulos = {"1-1"};
    nota(n);
    seleciona({10});
    imprime(false);
    EXPECT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(situacao(10), "G");
    EXPECT_EQ(titulos(10), "1-1");

    output.reports.clear();
    expectPrintDialog(false);
    impressao_nota_avulsa_tipomax(tela.get(), tela->RDprint);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacao(10), "G");

    exec("DELETE FROM tavro_mat.nota_saida_sequencia");
    imprime();
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(titulos(10), "321-1");
}

}  // namespace
}  // namespace standalone_test
