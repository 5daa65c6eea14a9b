// Altobor's standalone form: its cells, products and services in two areas of every page carried
// over (the services set back to 45 on a new page), the withheld income tax once a service, the
// body that always ends, the bills without limit, the dialogs and the preview that records nothing.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "platform/report/rdprint.h"
#include "printing/standalone/layouts.h"

#include <QRegularExpression>

namespace standalone_test {
namespace {

class Altobor : public StandaloneFixture {
protected:
    const tavro::report::ReportDocument& imprime(bool preview = false)
    {
        output.reports.clear();
        expectPrintDialog();
        expectSetup(true, preview);
        impressao_nota_avulsa_altobor(tela.get(), tela->RDprint);
        EXPECT_EQ(output.reports.size(), 1u);
        return output.reports.at(0).document;
    }
    static Nota Servicos(int produtos, int servicos) { return NotaComServicos(10, produtos, servicos); }
};

TEST_F(Altobor, PrintsItsFormsCells)
{
    empresa(1, 100);
    Nota n = Servicos(2, 1);
    n.titulos = {"1-1", "1-2", "1-3", "1-4", "1-5"};
    n.observacoesCorpo = "OBSERVACAO DO CORPO";
    n.observacoesAdicionais = QString(60, 'A') + "B";
    nota(n);
    exec("UPDATE tavro_fin.cliente SET nome_fantazia = 'CLIENTE FANTASIA'");
    seleciona({10});
    const auto& d = imprime();
    EXPECT_EQ(d.geometry.lines, 96);
    EXPECT_EQ(d.geometry.columns, 175);
    ASSERT_EQ(d.pages.size(), 1);
    const std::vector<TextoEm> celulas = {
        {4, 110, "XX"},
        {4, 155, "004321"},
        {11, 62, "5.101"},
        {15, 2, "77 - CLIENTE UM LTDA"},
        {15, 110, "12.345.678/0001-95"},
        {15, 151, "15/12/2026"},
        {17, 151, "16/12/2026"},
        {20, 2, "BRUSQUE"},
        {20, 103, "SC"},
        {20, 115, "123456789"},
        // two bills a line, with no limit
        {25, 52, "    100,00"},
        {25, 90, "31/01/2027"},
        {25, 120, "    100,00"},
        {25, 149, "02/03/2027"},
        {27, 90, "31/05/2027"},
        // a product line, the service line
        {31, 1, "  101"},
        {31, 11, "ITEM 1"},
        {31, 69, "      10,000"},
        {31, 93, "000"},
        {31, 100, "KG"},
        {31, 103, "    002"},
        {31, 122, "     5,00"},
        {31, 145, "     10,00"},
        {31, 160, "12"},
        {32, 11, "ITEM 2"},
        {45, 8, "SERVICO 1"},
        {33, 1, "OBSERVACAO DO CORPO"},
        {60, 145, "     30,00"},
        {63, 145, "     31,00"},
        {67, 2, "TRANSPORTES SUL"},
        {67, 89, "2"},
        {67, 105, "ABC1234"},
        {67, 135, "11.222.333/0001-44"},
        {69, 124, "SC"},
        {69, 135, "999"},
        {72, 6, "3"},
        {72, 30, "CAIXAS"},
        {72, 90, "    120,00"},
        {83, 26, "B"},
        {90, 80, "CLIENTE FANTASIA"},
        {90, 132, "ABC1234"},
        {90, 151, "004321"},
    };
    ConfereTextos(d, celulas);
    EXPECT_EQ(line(d, 0, 82).trimmed(), QString(60, 'A'));
    EXPECT_TRUE(line(d, 0, 20).mid(151).trimmed().isEmpty());  // the server's time on a following page only
    EXPECT_EQ(situacao(10), "I");
}

// 12 products and 3 services: products 31 to 40 and the first two services from 45, the carry
// lines; the next page carries both totals in (the services from 45 again) and ends both areas.
TEST_F(Altobor, TwelveProductsAndThreeServicesCarryOver)
{
    empresa(1, 100);
    nota(Servicos(12, 3));
    seleciona({10});
    const auto& d = imprime();
    ASSERT_EQ(d.pages.size(), 2);
    EXPECT_EQ(cells(d, 0, 40, 11, 7), "ITEM 10");
    EXPECT_EQ(cells(d, 0, 45, 8, 9), "SERVICO 1");
    EXPECT_EQ(cells(d, 0, 46, 8, 9), "SERVICO 2");
    EXPECT_EQ(cells(d, 0, 41, 28, 27), "A TRANSPORTAR....    550,00");
    EXPECT_EQ(cells(d, 0, 47, 28, 25), "A TRANSPORTAR....    3,00");
    EXPECT_EQ(cells(d, 0, 60, 3, 10), "**********");
    EXPECT_EQ(cells(d, 0, 72, 150, 10), "**********");
    EXPECT_EQ(cells(d, 0, 90, 151, 6), "004321");
    EXPECT_EQ(cells(d, 1, 20, 154, 1), ":");  // the server's time
    EXPECT_EQ(cells(d, 1, 31, 8, 26), "DE TRANSPORTE ..... 550,00");
    EXPECT_EQ(cells(d, 1, 32, 11, 7), "ITEM 11");
    EXPECT_EQ(cells(d, 1, 33, 11, 7), "ITEM 12");
    EXPECT_EQ(cells(d, 1, 45, 2, 24), "DE TRANSPORTE ..... 3,00");
    EXPECT_EQ(cells(d, 1, 46, 8, 9), "SERVICO 3");
    EXPECT_EQ(situacao(10), "I");
}

// A service of 60 characters with IRRF counts its tax once; one product behind 13 services ends
// with every line placed once.
TEST_F(Altobor, WithheldTaxAndAnEndingBody)
{
    empresa(1, 100);
    Nota n = Servicos(0, 0);
    n.itens.push_back({QString(27, 'A') + QString(27, 'B') + QString(6, 'C'), 200, QStringLiteral("S"), 10});
    nota(n);
    seleciona({10});
    tavro::report::ReportDocument d = imprime();
    EXPECT_EQ(cells(d, 0, 45, 8, 27), QString(27, 'A'));
    EXPECT_EQ(cells(d, 0, 46, 8, 27), QString(27, 'B'));
    EXPECT_EQ(line(d, 0, 47).trimmed(), "Imposto de Renda Retido na Fonte 20,00");
    EXPECT_EQ(cells(d, 0, 48, 8, 6), QString(6, 'C'));
    EXPECT_EQ(line(d, 0, 49).trimmed(), "Imposto de Renda Retido na Fonte 20,00");

    exec("DELETE FROM tavro_mat.item_nota_servico");
    exec("DELETE FROM tavro_mat.nota_saida");
    nota(Servicos(1, 13));
    d = imprime();
    QString todas;
    for (int p = 0; p < d.pages.size(); ++p)
        for (int l = 1; l <= 96; ++l)
            todas += line(d, p, l) + "\n";
    EXPECT_EQ(todas.count("ITEM 1 "), 1);
    for (int i = 1; i <= 13; ++i)
        EXPECT_EQ(todas.count(QRegularExpression(QString("SERVICO %1\\b").arg(i))), 1) << i;
    EXPECT_EQ(situacao(10), "I");
}

// A cancelled print dialog shows no set-up and writes nothing; the preview chosen in the set-up
// shows the note with its print button disabled and records nothing.
TEST_F(Altobor, DialogsAndPreview)
{
    empresa(1, 100);
    Nota n = Servicos(1, 0);
    n.titulos = {"1-1"};
    nota(n);
    seleciona({10});
    expectPrintDialog(false);
    impressao_nota_avulsa_altobor(tela.get(), tela->RDprint);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacao(10), "G");

    imprime(true);
    EXPECT_TRUE(output.reports[0].previewed);
    EXPECT_EQ(output.reports[0].button, tavro::report::PrintButton::Disabled);
    EXPECT_EQ(situacao(10), "G");
    EXPECT_EQ(titulos(10), "1-1");
}

}  // namespace
}  // namespace standalone_test
