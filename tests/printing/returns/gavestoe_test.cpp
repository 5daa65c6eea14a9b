// Gavestoe's return form: its cells, the first page's time, the firm's item query with the fiscal
// classification and the ICMS note below a row, the carry-over of 18 and 17 item lines (pages keep
// starting while rows remain), the entry note's number, and the situation-only recording.

#include "returns_fixture.h"

#include "printing/returns/layouts.h"

#include <QRegularExpression>

namespace returns_test {
namespace {

class Gavestoe : public ReturnsFixture {
protected:
    // Copying nome into razao_social makes the client cell read "CLIENTE UM". The classification
    // is only inserted here; no product refers to it until a test links one.
    Gavestoe()
    {
        empresa(1, 100);
        exec("UPDATE tavro.config_tavro SET controla_formulario = 0");
        exec("UPDATE tavro_fin.cliente SET razao_social = nome");
        exec("INSERT INTO tavro_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_classificacao) VALUES (1, 'A1')");
    }
    void devolucaoCom(double id, int itens)
    {
        Devolucao d(id);
        d.notas = {{}};
        for (int i = 1; i <= itens; ++i)
            d.notas[0].push_back(Item{double(i), QString("PRODUTO %1").arg(i, 2, 10, QChar(u'0'))});
        devolucao(d);
    }
    void imprime()
    {
        output.reports.clear();
        impressao_nota_devolucao_gavestoe(devolucoes.get(), devolucoes->RDprint1);
    }
    const tavro::report::ReportDocument& doc() { return output.reports.at(0).document; }
    // Joins the 66 lines of page p, counted from 0, so that a text can be looked for anywhere on
    // the page and a failed page count can show the page.
    QString pagina(int p) const
    {
        QStringList linhas;
        for (int l = 1; l <= 66; ++l)
            linhas << line(output.reports.at(0).document, p, l);
        return linhas.join(u'\n');
    }
};

struct Cell {
    int row, column;
    const char* text;
};

TEST_F(Gavestoe, PrintsTheReturnAtTheFormsCellsAndMarksItPrinted)
{
    Devolucao d(1);
    d.observacao = texto(100, u'O');
    d.notas = {{{11, "PICANHA"}, {12, "ALCATRA"}}, {}, {}, {}, {}};
    devolucao(d);
    // Only product 11 gets the classification, so the row of product 12 shows that the column
    // stays blank without one.
    exec("UPDATE tavro_ven.produto SET id_classificacao_fiscal = 1 WHERE codigo_produto = 11");
    exec("UPDATE tavro_mat.nota_saida SET quantidade_volumes = 3 WHERE sequencial_nota_saida = 11");
    exec("UPDATE tavro_mat.nota_saida SET quantidade_volumes = 4 WHERE sequencial_nota_saida = 12");
    // The note holds a line break that must print as a single space. The doubled backslashes leave
    // the escapes for PostgreSQL to interpret inside the E'' string.
    exec("UPDATE tavro_ven.item_grupo_icms SET observacao = E'ISENTO CONFORME\\r\\nDECRETO' WHERE destino = 1");
    selecionaDevolucoes({1});
    imprime();

    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_FALSE(output.reports.front().previewed);
    EXPECT_EQ(doc().geometry.lines, 66);
    EXPECT_EQ(doc().geometry.columns, 140);
    ASSERT_EQ(doc().pages.size(), 1);
    const Cell expected[] = {
        {2, 109, "X"},
        {3, 124, "500"},
        {7, 2, "DEVOLUCAO DE VENDA"},
        {7, 47, "1202"},
        {10, 2, "CLIENTE UM"},
        {10, 90, "12.345.678/0001-95"},
        {10, 125, "15/12/2026"},
        {12, 2, "RUA A, 10 10"},
        {12, 65, "CENTRO"},
        {12, 104, "88000-000"},
        {12, 125, "16/12/2026"},
        {14, 2, "BRUSQUE"},
        {14, 84, "SC"},
        {14, 90, "123.456.789"},
        {21, 1, "      11"},
        {21, 10, "PICANHA"},
        {21, 62, "A1"},
        {21, 67, "000"},
        {21, 74, "KG"},
        {21, 84, "     2,000"},
        {21, 95, "      5,00"},
        {21, 115, "      10,00"},
        {21, 132, "  12%"},
        {22, 15, "ISENTO CONFORME DECRETO"},
        {23, 10, "ALCATRA"},
        {24, 15, "ISENTO CONFORME DECRETO"},
        {36, 30, "OOOOOOOOOO"},
        {42, 10, "         100,00"},
        {42, 35, "          12,00"},
        {42, 72, "0,00"},
        {42, 99, "0,00"},
        {42, 114, "               100,00"},
        {44, 10, "           0,00"},
        {44, 72, "0,00"},
        {44, 91, "           0,00"},
        {44, 114, "               100,00"},
        {47, 2, "TRANSPORTES SUL"},
        {47, 81, "1"},
        {47, 85, "ABC1234"},
        {47, 107, "11222333000144"},
        {49, 2, "RODOVIA 1 55"},
        {49, 64, "ITAJAI"},
        {49, 101, "SC"},
        {49, 107, "999"},
        {51, 4, "7"},
        {51, 21, "CAIXAS"},
        {51, 103, "  120,000"},
        {51, 126, "  100,000"},
        {53, 23, "ENTRADA DEVOLUCAO REFERENTE A:"},
        {54, 23, "NOTA FISCAL Nro. 7011 EMITIDA EM: 01/11/2026"},
        {57, 23, "NOTA FISCAL Nro. 7014 EMITIDA EM: 04/11/2026"},
        {62, 124, "500"},
    };
    for (const Cell& c : expected) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(cells(doc(), 0, c.row, c.column, text.size()), text) << "row " << c.row << ", column " << c.column;
    }
    // The time comes from the clock during the run, so only its shape can be checked.
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(cells(doc(), 0, 14, 126, 8)).hasMatch())
        << "the time the first page is printed: " << cells(doc(), 0, 14, 126, 8).toStdString();
    EXPECT_EQ(line(doc(), 0, 23).mid(61, 2), "  ") << "a product without classification";
    EXPECT_EQ(line(doc(), 0, 37).trimmed(), texto(20, u'O')) << "80 characters a line";
    EXPECT_EQ(line(doc(), 0, 38).trimmed(), "");
    EXPECT_EQ(line(doc(), 0, 58).trimmed(), "") << "four reference notes at most";
    EXPECT_EQ(line(doc(), 0, 63).trimmed(), "");
    EXPECT_EQ(situacaoDevolucao(1), "I");
    EXPECT_TRUE(numeroDevolucao(1).isNull()) << "no number is stored";
    // The 500 on the paper is the entry note's number, so the company's sequence stays where
    // empresa() put it.
    EXPECT_EQ(sequencia(), 100);
    EXPECT_FALSE(database->InTransaction());
}

TEST_F(Gavestoe, RowsCarryOverAndPagesKeepStartingWhileRowsRemain)
{
    struct Case {
        int itens;
        bool notas;  // every row with its ICMS note below it
        int paginas;
        int paginaUltima;  // page and line of the last row
        int linhaUltima;
    };
    const Case cases[] = {
        {18, false, 1, 0, 38},
        {19, false, 2, 1, 22},
        {35, false, 3, 1, 38},  // carried over after the last row: a page with the final block only
        {30, true, 4, 3, 26},   // the estimate of two pages runs out with rows left
    };
    double id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itens);
        ++id;
        // The ICMS group is shared by the returns of all cases, so the note is set or cleared each
        // time instead of being left over from the case before.
        exec(QString("UPDATE tavro_ven.item_grupo_icms SET observacao = %1").arg(c.notas ? "'NOTA DO GRUPO'" : "NULL"));
        devolucaoCom(id, c.itens);
        // Eight bare digits show the difference between the pages: the first prints the code as
        // stored, the following ones insert the dash.
        exec(QString("UPDATE tavro_fin.cliente SET cep = '88000123'"));
        selecionaDevolucoes({id});
        imprime();
        ASSERT_EQ(output.reports.size(), 1u);
        ASSERT_EQ(doc().pages.size(), c.paginas) << pagina(0).toStdString();
        EXPECT_EQ(cells(doc(), c.paginaUltima, c.linhaUltima, 10, 10), QString("PRODUTO %1").arg(c.itens, 2, 10, QChar(u'0')));
        for (int p = 0; p < c.paginas; ++p) {
            EXPECT_EQ(cells(doc(), p, 3, 124, 3), "500") << "page " << p;
            EXPECT_EQ(cells(doc(), p, 10, 2, 10), "CLIENTE UM") << "page " << p;
            for (int l = 40; l <= 66; ++l)
                EXPECT_FALSE(cells(doc(), p, l, 10, 8).startsWith("PRODUTO"))
                    << "no row past the item box: page " << p << " line " << l;
        }
        // Covers the pages that are followed by another, and so does nothing for a one-page
        // return. On such pages asterisks stand in the totals and weights.
        for (int p = 0; p + 1 < c.paginas; ++p) {
            EXPECT_TRUE(pagina(p).contains("A TRANSPORTAR....    ")) << "page " << p;
            EXPECT_EQ(cells(doc(), p, 42, 14, 6), "******") << "page " << p;
            EXPECT_EQ(cells(doc(), p, 51, 127, 7), "*******") << "page " << p;
            EXPECT_EQ(cells(doc(), p, 63, 124, 3), "500") << "page " << p;
            EXPECT_EQ(cells(doc(), p, 62, 124, 3).trimmed(), "") << "page " << p;
            EXPECT_EQ(cells(doc(), p, 53, 23, 30).trimmed(), "") << "the reference notes belong to the last page";
            // a continuation page: the postal code with its dash, no time
            EXPECT_EQ(cells(doc(), p + 1, 12, 104, 9), "88000-123") << "page " << p + 1;
            EXPECT_EQ(cells(doc(), p + 1, 14, 126, 8).trimmed(), "") << "page " << p + 1;
        }
        EXPECT_EQ(cells(doc(), 0, 12, 104, 9), "88000123 ");
        const int ultima = c.paginas - 1;
        EXPECT_EQ(cells(doc(), ultima, 62, 124, 3), "500");
        EXPECT_EQ(cells(doc(), ultima, 53, 23, 30), "ENTRADA DEVOLUCAO REFERENTE A:");
        EXPECT_EQ(cells(doc(), ultima, 42, 114, 21).trimmed().isEmpty(), false);
        if (c.itens == 19) {
            // Eighteen rows of 2 x 5,00 make the 180,00 carried over, and the next page must open
            // with the same amount.
            EXPECT_EQ(cells(doc(), 0, 39, 28, 27), "A TRANSPORTAR....    180,00");
            EXPECT_EQ(cells(doc(), 1, 21, 10, 27), "DE TRANSPORTE .....  180,00");
        }
        if (c.itens == 35) {
            EXPECT_EQ(line(doc(), 2, 21).trimmed(), "") << "the last page holds no row";
        }
        EXPECT_EQ(situacaoDevolucao(id), "I");
    }
}

TEST_F(Gavestoe, OnlyACancelledEntryNoteIsLeftUnmarkedAndTheNumberIsTheEntryNotes)
{
    struct Case {
        const char* controla;
        const char* situacao;         // the return's
        const char* situacaoEntrada;  // the entry note's
        double numero;                // the entry note's
        const char* impresso;         // at line 3
        const char* depois;           // the return's situation after the run
    };
    const Case cases[] = {
        {"0", "G", "G", 500, "500", "I"},    {"0", "I", "G", 501, "501", "I"},  // printed again and marked again
        {"0", "G", "I", 502, "502", "I"},    {"0", "G", "C", 503, "503", "G"},
        {"1", "G", "G", 504, "504", "I"},  // the setting not 0: still the entry note's number
        {"NULL", "G", "G", 505, "505", "I"}, {"0", "G", "G", 1234567, "234567", "I"},  // its last six digits
    };
    double id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.controla) + "/" + c.situacao + "/" + c.situacaoEntrada);
        ++id;
        // The value goes into the statement as SQL text, which lets the NULL case store a real
        // null.
        exec(QString("UPDATE tavro.config_tavro SET controla_formulario = %1").arg(c.controla));
        Devolucao d(id);
        d.situacao = c.situacao;
        d.situacaoEntrada = c.situacaoEntrada;
        devolucao(d);
        // The entry note's key equals the return's id in this fixture, so the update reaches just
        // this case's note.
        exec(QString("UPDATE tavro_mat.nota_entrada SET nota_entrada = %1 WHERE sequencial_nota_entrada = %2")
                 .arg(qint64(c.numero))
                 .arg(id));
        selecionaDevolucoes({id});
        imprime();
        ASSERT_EQ(output.reports.size(), 1u);
        // Seven columns are read for a box of six digits, so a digit too many would show.
        EXPECT_EQ(cells(doc(), 0, 3, 124, 7).trimmed(), c.impresso);
        EXPECT_EQ(cells(doc(), 0, 62, 124, 7).trimmed(), c.impresso);
        EXPECT_EQ(situacaoDevolucao(id), c.depois);
        EXPECT_TRUE(numeroDevolucao(id).isNull());
        EXPECT_EQ(sequencia(), 100);
    }
}

TEST_F(Gavestoe, ReturnsPrintInTheOrderOfTheirEntryNotes)
{
    Devolucao a(1);
    a.numeroEntrada = 700;
    devolucao(a);
    Devolucao b(2);
    b.numeroEntrada = 600;
    devolucao(b);
    // Selected as 1, 2 but expected as 2, 1, because entry note 600 comes before 700. Each return
    // starts its own page within the one report.
    selecionaDevolucoes({1, 2});
    imprime();
    ASSERT_EQ(output.reports.size(), 1u);
    ASSERT_EQ(doc().pages.size(), 2);
    EXPECT_EQ(cells(doc(), 0, 3, 124, 3), "600");
    EXPECT_EQ(cells(doc(), 1, 3, 124, 3), "700");
    EXPECT_EQ(situacaoDevolucao(1), "I");
    EXPECT_EQ(situacaoDevolucao(2), "I");
}

}  // namespace
}  // namespace returns_test
