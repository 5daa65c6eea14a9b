// The orvelo family's carry-over forms: lines a page, carry-forward and brought-forward lines,
// titles, the freight line of a company in MS, and their hand-over.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "printing/outbound/layouts.h"

namespace outbound_test {
namespace {

// Prints notes around the length limit of a page and checks where the page breaks and what stands
// on both sides of the break. A test creates a company with its last used number, stores a note
// through notaContinua, selects it, queues an answer for the setup and calls a layout function;
// the assertions then read the captured report by page, row and column. The tests with a table of
// cases raise the note key on each turn, so that no case meets a note printed before it.
class OrveloContinuo : public OutboundFixture {
protected:
    // Products get codes from 11 and descriptions CORTE 0, CORTE 1 and so on, so a description
    // read from a page tells which product landed there. The default of ten titles is more than
    // the three forms of the page-break test print; 0 skips the title loop.
    void notaContinua(double sequencial, int produtos, double empresaCodigo = 1, double frete = 0, int titulos = 10)
    {
        Nota n(sequencial);
        n.empresa = empresaCodigo;
        n.frete = frete;
        for (int i = 0; i < produtos; ++i)
            n.itens.push_back({double(11 + i), QString("CORTE %1").arg(i)});
        for (int t = 1; t <= titulos; ++t)
            n.titulos.push_back({QString("X-%1").arg(t), 10.0 * t});
        nota(n);
    }
};

TEST_F(OrveloContinuo, EachFormBreaksThePageAfterItsLimit)
{
    struct Case {
        const char* name;
        void (*layout)(TF_Nota_Faturada**);
        int limite;
        int primeiraLinha;    // row of the first item
        int linhaTransporte;  // row of the carry-forward line
        int ultimoTitulo;     // row of the last title printed
        int tituloColuna;
        int titulos;                      // titles printed at most
        int mascaraLinha, mascaraColuna;  // the first mask over the totals
    };
    // The carry-forward line follows the last product directly: continuo starts on row 28 and
    // holds 25, so its last product is on 28 + 25 - 1 = 52 and the line on 53.
    const Case cases[] = {
        {"continuo", impressao_nota_saida_orvelo_continuo, 25, 28, 53, 24, 107, 4, 57, 19},
        {"pelumar", impressao_nota_saida_pelumar, 24, 28, 52, 26, 60, 9, 53, 18},
        {"sotavi", impressao_nota_saida_orvelo_sotavi, 25, 27, 52, 24, 107, 6, 52, 19},
    };
    empresa(1, 100);
    double sequencial = 10;
    for (const Case& c : cases) {
        // Exactly the limit must stay on one page; one product more must open the second.
        for (int extra : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << c.limite + extra << " products");
            notaContinua(sequencial, c.limite + extra);
            seleciona({sequencial});
            expectSetup();
            output.reports.clear();
            c.layout(&referencia);
            ASSERT_EQ(output.reports.size(), 1u);
            const auto& d = output.reports[0].document;
            EXPECT_EQ(d.geometry.lines, 88);
            EXPECT_EQ(d.geometry.columns, 165);
            ASSERT_EQ(d.pages.size(), 1 + extra);
            EXPECT_EQ(cells(d, 0, c.primeiraLinha, c.name == QString("pelumar") ? 10 : 14, 7), "CORTE 0");
            EXPECT_EQ(cells(d, 0, c.primeiraLinha + c.limite - 1, c.name == QString("pelumar") ? 10 : 14, 8),
                      QString("CORTE %1").arg(c.limite - 1));
            // the number of titles the form holds
            const QString numero =
                scalar(QString("SELECT nota_saida FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = %1").arg(sequencial))
                    .toString() +
                "-";
            EXPECT_EQ(cells(d, 0, c.ultimoTitulo, c.tituloColuna, numero.size()), numero);
            int impressos = 0;
            for (int row = 18; row <= 27; ++row)
                impressos += int(line(d, 0, row).count(numero));
            EXPECT_EQ(impressos, c.titulos);
            if (extra) {
                const int colunaItem = c.name == QString("pelumar") ? 10 : 14;
                // The products add 100 each: a limit of 25 gives 2 and 500, so 2.500,00, and 24
                // gives 2.400,00. Padding to three digits keeps the text right for a limit that is
                // a multiple of ten.
                const QString total = QString("%1.%2,00").arg(c.limite / 10).arg(c.limite % 10 * 100, 3, 10, QChar('0'));
                // (sotavi's masks fall on the carry-forward row, as its form has them)
                EXPECT_EQ(cells(d, 0, c.linhaTransporte, 10, 9), "A TRANSPO");
                // The label is compared over nine characters, columns 10 to 18, because sotavi's
                // mask starts on column 19 of the same row; the total at 38 lies clear of both.
                EXPECT_EQ(cells(d, 0, c.linhaTransporte, 38, total.size()), total);
                EXPECT_EQ(cells(d, 0, c.mascaraLinha, c.mascaraColuna, 8), "********");
                // Label and blanks fill 28 characters from column 10, which puts the
                // brought-forward total on column 38, the same as on the first page.
                EXPECT_EQ(cells(d, 1, c.primeiraLinha, 10, 28 + total.size()), "DE TRANSPORTE....           " + total);
                EXPECT_EQ(cells(d, 1, c.primeiraLinha + 1, colunaItem, 8), QString("CORTE %1").arg(c.limite));
            }
            sequencial += 1;
        }
    }
}

TEST_F(OrveloContinuo, TheContinuousFormWritesTheFreightTaxOfACompanyInMatoGrossoDoSul)
{
    struct Case {
        const char* uf;
        int column;
        const char* text;
    };
    const Case cases[] = {{"MS", 61, "120,00"}, {"SC", 11, "VENDA SOB. CLAUSULA CIF."}};
    double sequencial = 10;
    double codigo = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uf);
        empresa(codigo, 100);
        exec(QString("UPDATE tavro_fis.empresa SET uf = '%1' WHERE codigo_empresa = %2").arg(c.uf).arg(codigo));
        // The last value, 12, taken as a percentage of the note's freight of 1000, gives the
        // 120,00 expected for MS.
        exec(QString("INSERT INTO tavro_ven.preco_frete VALUES (%1, 'BRUSQUE', 'SC', 1, 50, 12)").arg(codigo));
        notaContinua(sequencial, 1, codigo, 1000, 0);
        seleciona({sequencial});
        expectSetup();
        output.reports.clear();
        impressao_nota_saida_orvelo_continuo(&referencia);
        ASSERT_EQ(output.reports.size(), 1u);
        // one product on row 28, no observations: the freight line on row 29
        EXPECT_EQ(cells(output.reports[0].document, 0, 29, c.column, QString(c.text).size()), c.text);
        sequencial += 1;
        codigo += 1;
    }
}

TEST_F(OrveloContinuo, ANoteOfCompanyFourGoesToTheTaquemoForm)
{
    empresa(4, 400);
    notaContinua(10, 1, 4);
    seleciona({10});
    expectSetup();
    // EAbort here does not mean that nothing was printed: the other form has already put out the
    // note, and the exception keeps pelumar from going on with its own.
    EXPECT_THROW(impressao_nota_saida_pelumar(&referencia), EAbort);
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(output.reports[0].document.geometry.lines, 96);
    EXPECT_EQ(scalar("SELECT nota_saida FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = 10").toInt(), 401);
}

}  // namespace
}  // namespace outbound_test
