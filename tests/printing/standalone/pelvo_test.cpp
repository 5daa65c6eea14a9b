// Pelvo's form: products and services in two areas, each carried over, the preview it always
// opens, and what it records.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "platform/report/rdprint.h"
#include "printing/standalone/layouts.h"

#include <QRegularExpression>

namespace standalone_test {
namespace {

class Pelvo : public StandaloneFixture {
protected:
    // Prints the note from the preview.
    const tavro::report::ReportDocument& imprime(const Nota& n)
    {
        empresa(1, 100);
        nota(n);
        seleciona({n.sequencial});
        output.onPreview = [] { return true; };
        expectPrintDialog();
        impressao_nota_avulsa_pelvo(tela.get(), tela->RDprint);
        EXPECT_EQ(output.reports.size(), 2u);
        EXPECT_TRUE(output.reports.front().previewed);
        return output.reports.back().document;
    }
    static Nota Servicos(double sequencial, int produtos, int servicos)
    {
        Nota n = NotaDe(sequencial, produtos);
        for (int i = 1; i <= servicos; ++i)
            n.itens.push_back({QStringLiteral("SERVICO %1").arg(i), 1.0 * i, QStringLiteral("S")});
        n.numero = 4321;
        return n;
    }
};

// 12 products: 10 on the first page and the carry line on row 40, the fills and the number; the
// follow-up on row 26 of the next page and the last two from row 27.
TEST_F(Pelvo, TwelveProductsCarryOver)
{
    const auto& d = imprime(Servicos(10, 12, 0));
    ASSERT_EQ(d.pages.size(), 2);
    EXPECT_EQ(d.geometry.lines, 100);
    EXPECT_EQ(d.geometry.columns, 165);
    EXPECT_EQ(cells(d, 0, 5, 100, 6), "004321");
    EXPECT_EQ(cells(d, 0, 30, 16, 6), "ITEM 1");
    EXPECT_EQ(cells(d, 0, 30, 7, 7), "    101");
    EXPECT_EQ(cells(d, 0, 39, 16, 7), "ITEM 10");
    EXPECT_EQ(cells(d, 0, 40, 28, 29), "A TRANSPORTAR....    550,00");
    EXPECT_EQ(cells(d, 0, 47, 2, 10), "**********");
    EXPECT_EQ(cells(d, 0, 69, 71, 6), "004321");
    EXPECT_TRUE(line(d, 0, 42).trimmed().isEmpty());                   // no services, no fill there
    EXPECT_EQ(cells(d, 0, 52, 2, 20), QString(20, QLatin1Char('*')));  // the services area is filled
    EXPECT_EQ(cells(d, 1, 26, 8, 26), "DE TRANSPORTE ..... 550,00");
    EXPECT_EQ(cells(d, 1, 27, 16, 7), "ITEM 11");
    EXPECT_EQ(cells(d, 1, 28, 16, 7), "ITEM 12");
    EXPECT_EQ(cells(d, 1, 12, 28, 5), "5.101");
    EXPECT_EQ(cells(d, 1, 19, 116, 1), ":");  // the server's time on a following page
    EXPECT_EQ(cells(d, 1, 66, 141, 8), "780,00");
    EXPECT_EQ(situacao(10), "I");
}

// 7 services: 5 from row 52, the carry line below them; the follow-up on row 52 of the next page
// and the last two from row 53.
TEST_F(Pelvo, SevenServicesCarryOver)
{
    const auto& d = imprime(Servicos(10, 0, 7));
    ASSERT_EQ(d.pages.size(), 2);
    EXPECT_EQ(cells(d, 0, 52, 20, 9), "SERVICO 1");
    EXPECT_EQ(cells(d, 0, 56, 20, 9), "SERVICO 5");
    EXPECT_EQ(cells(d, 0, 57, 28, 27), "A TRANSPORTAR....    15,00");
    EXPECT_EQ(cells(d, 0, 42, 70, 6), "******");
    EXPECT_EQ(cells(d, 1, 52, 2, 25), "DE TRANSPORTE ..... 15,00");
    EXPECT_EQ(cells(d, 1, 53, 20, 9), "SERVICO 6");
    EXPECT_EQ(cells(d, 1, 54, 20, 9), "SERVICO 7");
    EXPECT_EQ(cells(d, 1, 62, 144, 10), "     28,00");  // the services' total
}

// A service of 200 characters: 80 and 80 in one pass, the last 40 in the next without its amounts
// again; a withheld income tax line follows.
TEST_F(Pelvo, ALongServiceDescriptionTakesTwoPasses)
{
    Nota n = Servicos(10, 0, 0);
    n.itens.push_back({QString(80, 'A') + QString(80, 'B') + QString(40, 'C'), 200, QStringLiteral("S"), 10});
    const auto& d = imprime(n);
    ASSERT_EQ(d.pages.size(), 1);
    EXPECT_EQ(cells(d, 0, 52, 20, 80), QString(80, 'A'));
    EXPECT_EQ(cells(d, 0, 52, 125, 10), "    200,00");
    EXPECT_EQ(cells(d, 0, 53, 20, 80), QString(80, 'B'));
    EXPECT_EQ(cells(d, 0, 54, 8, 50), "Imposto de Renda Retido na Fonte 10% : 20,00");
    EXPECT_EQ(cells(d, 0, 55, 20, 40), QString(40, 'C'));
    EXPECT_TRUE(cells(d, 0, 55, 100, 40).trimmed().isEmpty());
}

// One product held back behind 13 services: the run ends with every line placed once.
TEST_F(Pelvo, AHeldBackProductEnds)
{
    const auto& d = imprime(Servicos(10, 1, 13));
    QString todas;
    for (int p = 0; p < d.pages.size(); ++p)
        for (int l = 1; l <= 100; ++l)
            todas += line(d, p, l) + "\n";
    EXPECT_EQ(todas.count("ITEM 1 "), 1);
    for (int i = 1; i <= 13; ++i)
        EXPECT_EQ(todas.count(QRegularExpression(QString("SERVICO %1\\b").arg(i))), 1) << i;
    EXPECT_EQ(situacao(10), "I");
}

// Body observations: the note's and its ICMS groups' texts in pieces of 133; more than 20 lines
// refuse the note before anything of it is placed.
TEST_F(Pelvo, BodyObservationsAreLimitedToTwentyLines)
{
    exec(
        "INSERT INTO tavro_mat.estado (uf, codigo_regiao_uf) VALUES ('SC', 1) "
        "ON CONFLICT (uf) DO UPDATE SET codigo_regiao_uf = EXCLUDED.codigo_regiao_uf");
    exec("INSERT INTO tavro_ven.grupo_icms (sequencial_grupo_icms) VALUES (1)");
    exec("INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, sequencial_grupo_icms) VALUES (1, 101, 1)");
    auto textos = [&](int n) {
        exec("DELETE FROM tavro_ven.item_grupo_icms");
        for (int i = 0; i < n; ++i)
            exec(QString("INSERT INTO tavro_ven.item_grupo_icms (sequencial_grupo_icms, sequencial_categoria_pedido, destino, "
                         "codigo_situacao_tributaria, observacao) VALUES (1, 11, 1, '000', '%1')")
                     .arg(QString(399, QChar('A' + i))));
    };
    Nota n = Servicos(10, 1, 0);
    n.observacoesCorpo = "OBSERVACAO DA NOTA";
    textos(6);  // 1 + 18 lines
    const auto& d = imprime(n);
    EXPECT_EQ(cells(d, 0, 32, 16, 18), "OBSERVACAO DA NOTA");  // after the product and a blank line
    EXPECT_EQ(cells(d, 0, 33, 16, 133), QString(133, 'A'));
    EXPECT_EQ(cells(d, 0, 50, 16, 133), QString(133, 'F'));

    textos(7);  // 1 + 21 lines
    exec("UPDATE tavro_mat.nota_saida SET situacao = 'G'");
    output.reports.clear();
    expectPrintDialog();
    dialogs.expect("A nota possui mais itens que o permitido!", tavro::ui::Button::OK);
    EXPECT_THROW(impressao_nota_avulsa_pelvo(tela.get(), tela->RDprint), EAbort);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacao(10), "G");
}

// The preview closed without printing records nothing; it shows the titles the print would store.
TEST_F(Pelvo, APreviewClosedUnprintedRecordsNothing)
{
    empresa(1, 100);
    Nota n = Servicos(10, 1, 0);
    n.titulos = {"1-1"};
    nota(n);
    seleciona({10});
    expectPrintDialog();
    impressao_nota_avulsa_pelvo(tela.get(), tela->RDprint);
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_TRUE(output.reports[0].previewed);
    // the titles as the print would store them, kept nowhere
    EXPECT_EQ(cells(output.reports[0].document, 0, 26, 59, 20), "              4321-1");
    EXPECT_EQ(situacao(10), "G");
    EXPECT_EQ(titulos(10), "1-1");
}

}  // namespace
}  // namespace standalone_test
