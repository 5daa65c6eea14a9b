// Tolvane's standalone form: its cells, the carry-over pages (10 body lines, then 9), a unit '0'
// item, the ICMS summary and the additional observation after it, and what a run leaves alone.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "platform/report/rdprint.h"
#include "printing/standalone/layouts.h"

namespace standalone_test {
namespace {

class Tolvane : public StandaloneFixture {
protected:
    const tavro::report::ReportDocument& imprime()
    {
        output.reports.clear();
        expectPrintDialog();
        impressao_nota_avulsa_tolvane(tela.get(), tela->RDprint);
        EXPECT_EQ(output.reports.size(), 1u);
        return output.reports.at(0).document;
    }
    Nota padrao(int itens)
    {
        Nota n = NotaDe(10, itens);
        n.numero = 800;
        n.titulos = {"1-1"};
        n.observacoesCorpo = "OBSERVACAO DO CORPO";
        return n;
    }
    void resumo()
    {
        exec(
            "INSERT INTO tavro_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao, "
            "codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado, observacoes) VALUES "
            "(10, 1, 1, '5101', 1234.5, 12, 148.14, 'TRIBUTADA')");
    }
};

TEST_F(Tolvane, PrintsItsFormsCells)
{
    empresa(1, 100);
    nota(padrao(2));
    seleciona({10});
    const auto& d = imprime();
    EXPECT_EQ(d.geometry.lines, 66);
    EXPECT_EQ(d.geometry.columns, 166);
    ASSERT_EQ(d.pages.size(), 1);
    const std::vector<TextoEm> celulas = {
        {4, 144, "000800"},
        {8, 102, "XX"},
        {14, 2, "VENDA DE PRODUCAO DO ESTABELECIMENTO"},
        {14, 49, "5.101"},
        {17, 2, "77 - CLIENTE UM LTDA"},
        {17, 104, "12.345.678/0001-95"},
        {17, 148, "15/12/2026"},
        {19, 4, "RUA A 10"},
        {19, 79, "CENTRO"},
        {19, 124, "88000-000"},
        {19, 148, "16/12/2026"},
        {21, 4, "BRUSQUE"},
        {21, 66, "4733330000"},
        {21, 95, "SC"},
        {21, 106, "123456789"},
        {24, 2, "    101"},
        {24, 12, "ITEM 1"},
        {24, 72, " 10,00"},
        {24, 88, "000"},
        {24, 94, "KG"},
        {24, 99, "    002"},
        {24, 119, "    5,0000"},
        {24, 145, "     10,00"},
        {24, 156, "12,0"},
        {25, 12, "ITEM 2"},
        {38, 2, "OBSERVACAO DO CORPO"},
        {42, 138, "30,00"},
        {42, 80, "0,00"},
        {42, 110, "0,00"},
        {44, 12, "0,00"},
        {44, 44, "0,00"},
        {44, 138, "30,00"},
        {47, 2, "TRANSPORTES SUL"},
        {47, 98, "2"},
        {47, 102, "ABC1234"},
        {47, 128, "11222333000144"},
        {49, 2, "RODOVIA 1"},
        {49, 82, "BALNEARIO CAMBORIU DO SUL"},
        {49, 120, "SC"},
        {49, 128, "999"},
        {51, 12, "3"},
        {51, 20, "CAIXAS"},
        {51, 116, "120,000"},
        {51, 142, "100,000"},
        {63, 144, "000800"},
        {64, 30, "Cliente: 77 - CLIENTE UM LTDA"},
        {64, 95, "Valor Total: 30,00"},
    };
    ConfereTextos(d, celulas);
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(titulos(10), "800-1");
    EXPECT_EQ(sequencia(), 800);
}

// 10 lines fit the first page; with 11 the carry line stands at 34 with the total of the ten, the
// fields are filled and the number printed at the foot; the next page carries the total in at 25
// and goes on at 26; a page after that holds 9 lines.
TEST_F(Tolvane, CarryOverPages)
{
    empresa(1, 100);
    nota(padrao(10));
    seleciona({10});
    const tavro::report::ReportDocument dez = imprime();
    ASSERT_EQ(dez.pages.size(), 1);
    EXPECT_EQ(cells(dez, 0, 33, 12, 7), "ITEM 10");
    EXPECT_TRUE(line(dez, 0, 34).trimmed().isEmpty());

    apagaNotas();
    nota(padrao(20));
    const auto& d = imprime();
    ASSERT_EQ(d.pages.size(), 3);
    EXPECT_EQ(line(d, 0, 34).trimmed(), "A TRANSPORTAR....    550,00");
    EXPECT_EQ(cells(d, 0, 34, 28, 4), "A TR");
    EXPECT_EQ(cells(d, 0, 42, 12, 6), "******");
    EXPECT_EQ(cells(d, 0, 51, 142, 7), "*******");
    EXPECT_EQ(cells(d, 0, 63, 144, 6), "000800");
    EXPECT_TRUE(line(d, 0, 64).trimmed().isEmpty());  // the foot of the last page only
    EXPECT_EQ(cells(d, 1, 4, 144, 6), "000800");
    EXPECT_EQ(cells(d, 1, 19, 79, 6), "CENTRO");
    EXPECT_EQ(line(d, 1, 25).trimmed(), "DE TRANSPORTE .....  550,00");
    EXPECT_EQ(cells(d, 1, 25, 10, 2), "DE");
    EXPECT_EQ(cells(d, 1, 26, 12, 7), "ITEM 11");
    EXPECT_EQ(cells(d, 1, 34, 12, 7), "ITEM 19");
    EXPECT_EQ(line(d, 1, 35).trimmed(), "A TRANSPORTAR....    1.900,00");
    EXPECT_EQ(cells(d, 2, 26, 12, 7), "ITEM 20");
    EXPECT_EQ(cells(d, 2, 42, 138, 8), "2.100,00");
    EXPECT_EQ(cells(d, 2, 64, 30, 9), "Cliente: ");
}

// An item of unit '0' prints quantity and unit price 0 and still adds its total; a description
// of 201 characters is cut after the 200th.
TEST_F(Tolvane, UnitZeroAndLongDescription)
{
    empresa(1, 100);
    Nota n = padrao(0);
    n.itens = {{QString(200, 'A') + "Z", 40}};
    nota(n);
    exec("UPDATE tavro_mat.item_nota_servico SET codigo_unidade_medida = '0'");
    seleciona({10});
    const auto& d = imprime();
    EXPECT_EQ(cells(d, 0, 24, 99, 7), "    000");
    EXPECT_EQ(cells(d, 0, 24, 119, 10), "    0,0000");
    EXPECT_EQ(cells(d, 0, 24, 145, 10), "     40,00");
    for (int l = 24; l <= 28; ++l)
        EXPECT_EQ(cells(d, 0, l, 12, 40), QString(40, 'A')) << l;
    EXPECT_TRUE(line(d, 0, 29).trimmed().isEmpty());
}

// The ICMS summary from 53 moves the additional observation to 59, where at most four slices fit;
// without it the observation starts at 53 and a fifth slice goes to 57.
TEST_F(Tolvane, AdditionalObservationAfterTheSummary)
{
    empresa(1, 100);
    Nota n = padrao(1);
    n.observacoesAdicionais =
        QString(70, 'A') + QString(70, 'B') + QString(70, 'C') + QString(70, 'D') + QString(70, 'E') + QString(70, 'F');
    nota(n);
    seleciona({10});
    tavro::report::ReportDocument d = imprime();
    EXPECT_EQ(cells(d, 0, 53, 2, 70), QString(70, 'A'));
    EXPECT_EQ(cells(d, 0, 56, 2, 70), QString(70, 'D'));
    EXPECT_EQ(cells(d, 0, 57, 2, 70), QString(70, 'E'));
    EXPECT_FALSE(line(d, 0, 58).contains('F'));

    exec("UPDATE tavro_mat.nota_saida SET situacao = 'G'");
    resumo();
    d = imprime();
    EXPECT_EQ(cells(d, 0, 53, 2, 26), "Nat. Op. Base Calculo ICMS");
    EXPECT_EQ(cells(d, 0, 54, 2, 7), "   5101");
    EXPECT_EQ(cells(d, 0, 54, 11, 12), "    1.234,50");
    EXPECT_EQ(cells(d, 0, 54, 24, 9), "TRIBUTADA");
    EXPECT_EQ(cells(d, 0, 54, 49, 12), "      148,14");
    EXPECT_EQ(cells(d, 0, 54, 66, 5), "12,00");
    EXPECT_EQ(cells(d, 0, 59, 2, 70), QString(70, 'A'));
    EXPECT_EQ(cells(d, 0, 62, 2, 70), QString(70, 'D'));
    EXPECT_FALSE(line(d, 0, 63).contains('E'));
}

// Cancelled print dialog: nothing output or written. An empty selection outputs nothing after the
// dialog. A note of another origin is not selected.
TEST_F(Tolvane, WhatARunLeavesAlone)
{
    empresa(1, 100);
    nota(padrao(1));
    seleciona({10});
    expectPrintDialog(false);
    impressao_nota_avulsa_tolvane(tela.get(), tela->RDprint);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacao(10), "G");
    EXPECT_EQ(titulos(10), "1-1");

    seleciona({});
    expectPrintDialog();
    impressao_nota_avulsa_tolvane(tela.get(), tela->RDprint);
    EXPECT_TRUE(output.reports.empty());

    exec("UPDATE tavro_mat.nota_saida SET origem = 'P'");
    seleciona({10});
    expectPrintDialog();
    impressao_nota_avulsa_tolvane(tela.get(), tela->RDprint);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacao(10), "G");
}

}  // namespace
}  // namespace standalone_test
