// Serquim's standalone form: its cells, products and services in two areas of every sheet carried
// over, the withheld income tax once a service, the body that always ends, the tax lines of a sale
// to a public body or of reduced bases, and the preview that records nothing.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "platform/report/rdprint.h"
#include "printing/standalone/layouts.h"

#include <QRegularExpression>

namespace standalone_test {
namespace {

class Serquim : public StandaloneFixture {
protected:
    const tavro::report::ReportDocument& imprime(bool preview = false)
    {
        output.reports.clear();
        expectSetup(true, preview);
        impressao_nota_avulsa_serquim(tela.get(), tela->RDprint);
        EXPECT_EQ(output.reports.size(), 1u);
        return output.reports.at(0).document;
    }
    static Nota Servicos(int produtos, int servicos)
    {
        Nota n = NotaComServicos(10, produtos, servicos);
        n.titulos = {"1-1", "1-2", "1-3", "1-4"};
        return n;
    }
    static QString Todas(const tavro::report::ReportDocument& d)
    {
        QString todas;
        for (int p = 0; p < d.pages.size(); ++p)
            for (int l = 1; l <= 72; ++l)
                todas += line(d, p, l) + "\n";
        return todas;
    }
};

TEST_F(Serquim, PrintsItsFormsCells)
{
    empresa(1, 100);
    Nota n = Servicos(2, 1);
    n.observacoesCorpo = "OBSERVACAO DO CORPO";
    nota(n);
    seleciona({10});
    const auto& d = imprime();
    EXPECT_EQ(d.geometry.lines, 72);
    EXPECT_EQ(d.geometry.columns, 83);
    ASSERT_EQ(d.pages.size(), 1);
    const std::vector<TextoEm> celulas = {
        {6, 52, "XX"},
        {6, 70, "004321"},
        {11, 28, "5.101"},
        {14, 2, "77 - CLIENTE UM LTDA"},
        {14, 53, "12.345.678/0001-95"},
        {14, 73, "15/12/2026"},
        {16, 73, "16/12/2026"},
        {18, 2, "BRUSQUE"},
        {18, 49, "SC"},
        {18, 53, "123456789"},
        // three bills a line
        {21, 8, "31/01/2027"},
        {21, 19, "    100,00"},
        {21, 34, "02/03/2027"},
        {21, 60, "01/04/2027"},
        {22, 8, "01/05/2027"},
        // a product line, the service line
        {25, 2, "  101"},
        {25, 8, "ITEM 1"},
        {25, 40, "000"},
        {25, 44, "KG"},
        {25, 46, "    002"},
        {25, 55, "     5,00"},
        {25, 65, "     10,00"},
        {25, 76, "12"},
        {26, 8, "ITEM 2"},
        {39, 8, "SERVICO 1"},
        {36, 2, "OBSERVACAO DO CORPO"},
        {44, 70, "      1,00"},
        {47, 70, "     30,00"},
        {49, 70, "     31,00"},
        {52, 2, "TRANSPORTES SUL"},
        {52, 50, "2"},
        {52, 53, "ABC1234"},
        {52, 65, "11.222.333/0001-44"},
        {54, 2, "RODOVIA 1"},
        {54, 62, "SC"},
        {54, 66, "999"},
        {56, 6, "3"},
        {56, 19, "CAIXAS"},
        {56, 56, "    120,00"},
        {69, 24, "77 - CLIENTE UM LTDA"},
        {69, 57, "     31,00"},
        {69, 71, "004321"},
    };
    ConfereTextos(d, celulas);
    EXPECT_TRUE(line(d, 0, 18).mid(73).trimmed().isEmpty());  // the server's time on a following sheet only
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(titulos(10), "4321-1,4321-2,4321-3,4321-4");
}

// A carrier document without a digit prints as stored, as does "."; a note without carrier prints
// no document.
TEST_F(Serquim, CarrierDocuments)
{
    empresa(1, 100);
    nota(Servicos(1, 0));
    seleciona({10});
    for (const char* documento : {"ISENTO", "."}) {
        SCOPED_TRACE(documento);
        exec(QString("UPDATE tavro_ven.transportadora SET cgc = '%1'").arg(documento));
        exec("UPDATE tavro_mat.nota_saida SET situacao = 'G'");
        EXPECT_EQ(line(imprime(), 0, 52).mid(64).trimmed(), documento);
    }
    exec("UPDATE tavro_mat.nota_saida SET situacao = 'G', codigo_transportadora = NULL");
    EXPECT_TRUE(line(imprime(), 0, 52).mid(64).trimmed().isEmpty());
}

// 12 products and 3 services: products 25 to 34 and the first two services (the third waits while
// products remain), the carry lines; the next sheet carries both totals in and ends both areas.
TEST_F(Serquim, TwelveProductsAndThreeServicesCarryOver)
{
    empresa(1, 100);
    nota(Servicos(12, 3));
    seleciona({10});
    const auto& d = imprime();
    ASSERT_EQ(d.pages.size(), 2);
    EXPECT_EQ(cells(d, 0, 34, 8, 7), "ITEM 10");
    EXPECT_EQ(cells(d, 0, 39, 8, 9), "SERVICO 1");
    EXPECT_EQ(cells(d, 0, 40, 8, 9), "SERVICO 2");
    EXPECT_EQ(line(d, 0, 35).trimmed(), "A TRANSPORTAR....    550,00");
    EXPECT_EQ(cells(d, 0, 41, 28, 26), "A TRANSPORTAR....    3,00");
    EXPECT_EQ(cells(d, 0, 42, 70, 6), "******");
    EXPECT_EQ(cells(d, 0, 47, 2, 10), "**********");
    EXPECT_EQ(cells(d, 0, 56, 71, 10), "**********");
    EXPECT_EQ(cells(d, 0, 69, 71, 6), "004321");
    EXPECT_EQ(cells(d, 1, 18, 76, 1), ":");  // the server's time
    EXPECT_EQ(line(d, 1, 25).trimmed(), "DE TRANSPORTE ..... 550,00");
    EXPECT_EQ(cells(d, 1, 26, 8, 7), "ITEM 11");
    EXPECT_EQ(cells(d, 1, 27, 8, 7), "ITEM 12");
    EXPECT_EQ(cells(d, 1, 39, 2, 25), "DE TRANSPORTE ..... 3,00");
    EXPECT_EQ(cells(d, 1, 40, 8, 9), "SERVICO 3");
    EXPECT_EQ(cells(d, 1, 44, 70, 10), "      6,00");
    EXPECT_EQ(situacao(10), "I");
}

// A service of 60 characters with IRRF: 27 and 27 in its first turn, the withheld-tax line, then the
// last 6 and the line again with the same tax: the row's tax counts once.
TEST_F(Serquim, WithheldTaxCountsOnceAService)
{
    empresa(1, 100);
    Nota n = Servicos(0, 0);
    n.itens.push_back({QString(27, 'A') + QString(27, 'B') + QString(6, 'C'), 200, QStringLiteral("S"), 10});
    nota(n);
    seleciona({10});
    const auto& d = imprime();
    EXPECT_EQ(cells(d, 0, 39, 8, 27), QString(27, 'A'));
    EXPECT_EQ(cells(d, 0, 40, 8, 27), QString(27, 'B'));
    EXPECT_EQ(line(d, 0, 41).trimmed(), "Imposto de Renda Retido na Fonte 20,00");
    EXPECT_EQ(cells(d, 0, 42, 8, 6), QString(6, 'C'));
    EXPECT_EQ(line(d, 0, 43).trimmed(), "Imposto de Renda Retido na Fonte 20,00");
}

// One product behind 13 services: the body progresses and ends with every line placed once; a
// pass ending on a long service's fifth turn puts its carry line below the slice.
TEST_F(Serquim, TheBodyAlwaysEnds)
{
    empresa(1, 100);
    nota(Servicos(1, 13));
    seleciona({10});
    const QString todas = Todas(imprime());
    EXPECT_EQ(todas.count("ITEM 1 "), 1);
    for (int i = 1; i <= 13; ++i)
        EXPECT_EQ(todas.count(QRegularExpression(QString("SERVICO %1\\b").arg(i))), 1) << i;
    EXPECT_EQ(situacao(10), "I");

    apagaNotas();
    Nota n = Servicos(0, 4);
    n.itens.push_back({QString(27, 'L') + QString(27, 'M'), 5, QStringLiteral("S")});
    nota(n);
    const auto& d = imprime();
    ASSERT_EQ(d.pages.size(), 2);
    EXPECT_EQ(cells(d, 0, 43, 8, 27), QString(27, 'L'));
    EXPECT_EQ(cells(d, 0, 44, 28, 21), "A TRANSPORTAR....    ");
    EXPECT_EQ(cells(d, 1, 40, 8, 27), QString(27, 'M'));
}

// A sale to a public body prints the ICMS left out of its price from line 59; another sale the
// reduced ICMS bases by rate.
TEST_F(Serquim, TaxLines)
{
    empresa(1, 100);
    Nota n = Servicos(2, 0);
    n.observacoesAdicionais = "OBSERVACAO ADICIONAL";
    nota(n);
    exec("INSERT INTO tavro_fis.situacao_tributaria (codigo_situacao_tributaria, descricao) VALUES ('000', 'TRIBUTADA')");
    exec("UPDATE tavro_mat.item_nota_servico SET reducao_base_icms = 0");
    exec("UPDATE tavro_ven.categoria_pedido SET venda_orgao_publico = '1'");
    exec("INSERT INTO tavro_mat.nota_saida_desconto (sequencial_nota_saida, tipo, percentual, valor) VALUES (10, 'PR', 10, 3)");
    seleciona({10});
    tavro::report::ReportDocument d = imprime();
    // (10 + 20) less 10%, at 12%: 3,24
    EXPECT_EQ(line(d, 0, 59).trimmed(), "Valor do ICMS descontado R$ 3,24");
    EXPECT_EQ(line(d, 0, 60).trimmed(), "OBSERVACAO ADICIONAL");

    exec("UPDATE tavro_mat.nota_saida SET situacao = 'G'");
    exec("UPDATE tavro_ven.categoria_pedido SET venda_orgao_publico = '0'");
    exec("UPDATE tavro_mat.item_nota_servico SET reducao_base_icms = 30");
    observacaoIcms("ICMS REDUZIDO");
    exec("UPDATE tavro_ven.item_grupo_icms SET reducao = 30");
    exec(
        "INSERT INTO tavro_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao, "
        "codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado) VALUES (10, 1, 1, '5101', 21, 12, 2.52)");
    d = imprime();
    EXPECT_EQ(cells(d, 0, 59, 2, 24), "Base Calc.Reduzida12%.R$");
    EXPECT_EQ(cells(d, 0, 59, 29, 10), "     21,00");
    EXPECT_EQ(line(d, 0, 60).trimmed(), "ICMS REDUZIDO");  // no additional observation with a registered product
}

// A cancelled set-up prints and writes nothing; the preview chosen in the set-up shows the notes
// with its print button disabled and records nothing.
TEST_F(Serquim, ACancelOrAPreviewRecordsNothing)
{
    empresa(1, 100);
    nota(Servicos(1, 0));
    seleciona({10});
    expectSetup(false);
    EXPECT_THROW(impressao_nota_avulsa_serquim(tela.get(), tela->RDprint), EAbort);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacao(10), "G");

    imprime(true);
    EXPECT_TRUE(output.reports[0].previewed);
    EXPECT_EQ(output.reports[0].button, tavro::report::PrintButton::Disabled);
    EXPECT_EQ(situacao(10), "G");
    EXPECT_EQ(titulos(10), "1-1,1-2,1-3,1-4");
}

}  // namespace
}  // namespace standalone_test
