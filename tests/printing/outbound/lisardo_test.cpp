// Lisardo's two forms: 20 item lines a page, carry-forward lines, the number taken before printing,
// the rural property's address.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "printing/outbound/layouts.h"

namespace outbound_test {
namespace {

// Drives both Lisardo layouts and reads the captured report back cell by cell. Each test works in
// the same order: company 1 with last number 100, a stored note, the selection of its key, then
// the layout called on `referencia`. The page text is then compared with the database, because the
// number on paper and the one recorded must agree.
class Lisardo : public OutboundFixture {
protected:
    // Products are named CORTE 0, CORTE 1 and so on, so the name found in a cell tells which
    // product landed on which row and page.
    void notaLisardo(double sequencial, int produtos)
    {
        Nota n(sequencial);
        for (int i = 0; i < produtos; ++i)
            n.itens.push_back({double(11 + i), QString("CORTE %1").arg(i)});
        n.titulos = {{"X-1", 100}};
        nota(n);
    }
};

TEST_F(Lisardo, TwentyLinesFitAPageAndTwentyOneCarryForward)
{
    struct Case {
        const char* name;
        void (*layout)(TF_Nota_Faturada**);
        int produtos;
        int paginas;
        int colunaTotal;  // VALOR_TOTAL_PRODUTO
    };
    const Case cases[] = {
        {"old, 20", impressao_nota_saida_lisardo, 20, 1, 122},
        {"old, 21", impressao_nota_saida_lisardo, 21, 2, 122},
        {"new, 21", ImpressaoNotaSaidaLisardoNovo, 21, 2, 111},
    };
    empresa(1, 100);
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notaLisardo(sequencial, c.produtos);
        seleciona({sequencial});
        output.reports.clear();
        c.layout(&referencia);
        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = output.reports[0].document;
        EXPECT_EQ(d.geometry.lines, 68);
        EXPECT_EQ(d.geometry.linesPerInch, 8);
        ASSERT_EQ(d.pages.size(), c.paginas);
        // Key and number advance together, one per case, because the company is set up once before
        // the loop: 91 + 10 = 101, then 102 and 103. A case that took two numbers would break the
        // next one.
        const QString numero = QString::number(91 + sequencial);
        EXPECT_EQ(cells(d, 0, 3, 104, 1), "X");
        EXPECT_EQ(cells(d, 0, 3, 130, 3), numero);
        EXPECT_EQ(cells(d, 0, 11, 24, 18), "1- CLIENTE UM LTDA");
        EXPECT_EQ(cells(d, 0, 11, 101, 18), "12.345.678/0001-95");
        EXPECT_EQ(cells(d, 0, 16, 45, 18), "Titulo : " + numero + "-1  VE");
        EXPECT_EQ(cells(d, 0, 19, 33, 7), "CORTE 0");
        EXPECT_EQ(cells(d, 0, 19, c.colunaTotal, 11), "     100,00");
        EXPECT_EQ(cells(d, 0, 38, 33, 8), "CORTE 19");
        // Twenty products fill rows 19 to 38. Row 39 then carries 20 x 100,00 = 2.000,00, and the
        // second page repeats that amount on its row 19, which moves CORTE 20 down to row 20.
        if (c.paginas == 2) {
            EXPECT_EQ(cells(d, 0, 39, 32, 29), "A TRANSPORTAR....    2.000,00");
            EXPECT_EQ(cells(d, 0, 41, 24, 6), "******");
            EXPECT_EQ(cells(d, 1, 19, 32, 29), "DE TRANSPORTE .....  2.000,00");
            EXPECT_EQ(cells(d, 1, 20, 33, 8), "CORTE 20");
            EXPECT_EQ(cells(d, 1, 16, 45, 6), "");  // the first title on the first page only
        }
        EXPECT_EQ(cells(d, c.paginas - 1, 64, 124, 3), numero);
        // Status and number are joined into one value such as I101; a null in either column makes
        // the whole null, so one comparison checks both.
        EXPECT_EQ(scalar(QString("SELECT situacao || nota_saida FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = %1")
                             .arg(sequencial))
                      .toString(),
                  "I" + numero);
        sequencial += 1;
    }
}

TEST_F(Lisardo, ThePageHoldsTheLastCellOfAnItemLine)
{
    struct Case {
        const char* name;
        void (*layout)(TF_Nota_Faturada**);
        int column;
        const char* text;  // the end of the line's last cell, at column 137
    };
    const Case cases[] = {
        {"old: ICMS rate at 133, 5 wide", impressao_nota_saida_lisardo, 133, "   7%"},
        {"new: IPI value at 129, 9 wide", ImpressaoNotaSaidaLisardoNovo, 134, "0,00"},
    };
    empresa(1, 100);
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Nota n(sequencial);
        n.itens.push_back({11, "CORTE", 1, 10, 10, 100, 7});
        nota(n);
        seleciona({sequencial});
        output.reports.clear();
        c.layout(&referencia);
        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = output.reports[0].document;
        EXPECT_EQ(d.geometry.columns, 137);
        // Columns count from 1 and mid from 0, hence the minus 1. Without a length, mid runs to
        // the end of the row, so anything past column 137 fails as well. The old cell spans 133 to
        // 137; the new one spans 129 to 137, and its last four characters start at 134.
        EXPECT_EQ(line(d, 0, 19).mid(c.column - 1), QString(c.text));
        sequencial += 1;
    }
}

TEST_F(Lisardo, ARuralPropertyGivesTheAddressAndANotePrintedBeforeKeepsItsNumber)
{
    empresa(1, 100);
    notaLisardo(10, 1);
    exec(
        "INSERT INTO tavro_coop.propriedade_rural (id_propriedade_rural, endereco, cidade, uf, cnpj_cpf) "
        "VALUES (5, 'FAZENDA BOA VISTA', 'GUABIRUBA', 'SC', '98765432000198')");
    exec("UPDATE tavro_mat.nota_saida SET id_propriedade_rural = 5, situacao = 'I', nota_saida = 88");
    seleciona({10});
    ImpressaoNotaSaidaLisardoNovo(&referencia);
    ASSERT_EQ(output.reports.size(), 1u);
    const auto& d = output.reports[0].document;
    EXPECT_EQ(cells(d, 0, 13, 24, 17), "FAZENDA BOA VISTA");
    EXPECT_EQ(cells(d, 0, 15, 24, 9), "GUABIRUBA");
    EXPECT_EQ(cells(d, 0, 11, 101, 18), "98.765.432/0001-98");
    EXPECT_EQ(cells(d, 0, 3, 130, 2), "88");
    EXPECT_EQ(scalar("SELECT sequencia_nota FROM tavro_mat.nota_saida_sequencia").toInt(), 100);
}

}  // namespace
}  // namespace outbound_test
