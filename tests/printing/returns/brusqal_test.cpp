// Brusqal's return form: its cells, the limit of 13 counted lines, and the run's recording on it.

#include "returns_fixture.h"

#include "platform/core/exceptions.h"
#include "printing/returns/layouts.h"

namespace returns_test {
namespace {

using tavro::ui::Button;

// Tests prepare their rows through the fixture, call imprime(), then read the cells of the
// delivered report and the recorded state. pagina() takes the first report, so it may only be used
// after a run that delivered one; a refused run leaves the list empty.
class Brusqal : public ReturnsFixture {
protected:
    void imprime() { ImpressaoNotaDevolucaoBrusqal(devolucoes.get(), devolucoes->RDprint1); }
    const tavro::report::ReportDocument& pagina() { return output.reports.at(0).document; }
};

TEST_F(Brusqal, PrintsTheReturnAtTheFormsCellsAndRecordsIt)
{
    empresa(1, 100);
    Devolucao d(1);
    d.descontos = {{"PR", 5, 10}};
    // Freight shows alone at 43,19 as 7,50 and is added into the last total: 100,00 + 7,50 =
    // 107,50.
    d.frete = 7.5;
    d.observacoes = "AVARIA";
    devolucao(d);
    selecionaDevolucoes({1});
    expectSetup();
    imprime();

    ASSERT_EQ(output.reports.size(), 1u);
    const auto& doc = pagina();
    EXPECT_EQ(doc.geometry.lines, 66);
    EXPECT_EQ(doc.geometry.columns, 160);
    EXPECT_TRUE(devolucoes->RDprint1->UsaGerenciadorImpr);
    struct Cell {
        int row, column;
        const char* text;
    };
    const Cell expected[] = {
        {4, 96, "XX"},
        {4, 128, "000500"},
        {9, 1, "DEVOLUCAO DE VENDA"},
        {9, 52, "1202"},
        {12, 1, "101 - CLIENTE UM LTDA"},
        {12, 96, "12.345.678/0001-95"},
        {12, 138, "15/12/2026"},
        {14, 1, "RUA A, 10 10"},
        {14, 83, "CENTRO"},
        {14, 111, "88000-000"},
        {14, 138, "16/12/2026"},
        {16, 1, "BRUSQUE"},
        {16, 68, "4733330000"},
        {16, 89, "SC"},
        {16, 96, "123.456.789"},
        {22, 1, "   11"},
        {22, 9, "PICANHA"},
        {22, 76, "02013"},
        {22, 84, "000"},
        {22, 93, "KG"},
        {22, 97, " 10,000"},
        {22, 108, "      5,00"},
        {22, 127, "     50,00"},
        {22, 145, "12,0"},
        {23, 1, "   12"},
        {24, 11, "DESCONTO PROMOCIONAL.....:  5.00%"},
        {24, 135, "     10,00"},
        {26, 11, "AVARIA"},
        {41, 19, "100,00"},
        {41, 50, "12,00"},
        {41, 85, "0,00"},
        {41, 115, "0,00"},
        {41, 140, "100,00"},
        {43, 19, "7,50"},
        {43, 54, "0,00"},
        {43, 85, "0,00"},
        {43, 115, "0,00"},
        {43, 140, "107,50"},
        {46, 2, "TRANSPORTES SUL"},
        {46, 73, "1"},
        {46, 79, "ABC1234"},
        {46, 105, "11222333000144"},
        {48, 2, "RODOVIA 1 55"},
        {48, 70, "ITAJAI"},
        {48, 97, "SC"},
        {48, 105, "999"},
        {50, 11, "4"},
        {50, 20, "CAIXAS"},
        {50, 105, "  120,000"},
        {50, 138, "  100,000"},
    };
    // The width read is the length of the expected text, so leading blanks in an entry check right
    // alignment, while anything printed after the text goes unnoticed. Pages count from 0, rows
    // and columns from 1.
    for (const Cell& c : expected) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(cells(doc, 0, c.row, c.column, text.size()), text) << "row " << c.row << ", column " << c.column;
    }
    EXPECT_EQ(cells(doc, 0, 22, 60, 10).trimmed(), "") << "no quantity column";
    for (int row = 51; row <= 66; ++row)
        EXPECT_EQ(line(doc, 0, row).trimmed(), "") << "no reference notes, row " << row;
    EXPECT_EQ(situacaoDevolucao(1), "I");
    EXPECT_EQ(numeroDevolucao(1).toInt(), 500);
    EXPECT_EQ(sequencia(), 500);
}

TEST_F(Brusqal, MoreThanThirteenCountedLinesRefuseTheRun)
{
    struct Case {
        const char* nome;
        int itens;
        int observacao;  // characters
        bool recusada;
        int linhaObservacao;
    };
    const Case cases[] = {
        {"13 rows", 13, 0, false, 0},
        {"12 rows and a one-line observation", 12, 141, false, 35},
        {"13 rows and a one-line observation", 13, 20, true, 0},
    };
    empresa(1, 100);
    double id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        ++id;
        Devolucao d(id);
        d.notas = {{}};
        for (int i = 1; i <= c.itens; ++i)
            d.notas[0].push_back({double(i), QString("PRODUTO %1").arg(i)});
        d.observacoes = texto(c.observacao, u'O');
        devolucao(d);
        selecionaDevolucoes({id});
        // Cleared for each case because the refused one must find the list empty and the accepted
        // ones exactly one report.
        output.reports.clear();
        expectSetup();
        if (c.recusada) {
            // The expected dialog has to be queued before the run, since it is answered while
            // imprime() is still executing.
            dialogs.expect("A nota possui mais itens que o permitido!", Button::OK);
            EXPECT_THROW(imprime(), EAbort);
            EXPECT_TRUE(output.reports.empty());
            EXPECT_EQ(situacaoDevolucao(id), "G");
            EXPECT_TRUE(numeroDevolucao(id).isNull());
            continue;
        }
        imprime();
        ASSERT_EQ(output.reports.size(), 1u);
        EXPECT_EQ(cells(pagina(), 0, 21 + c.itens, 9, 11).trimmed(), QString("PRODUTO %1").arg(c.itens));
        if (c.linhaObservacao) {
            EXPECT_EQ(line(pagina(), 0, c.linhaObservacao - 1).trimmed(), "");
            EXPECT_EQ(cells(pagina(), 0, c.linhaObservacao, 11, 141), texto(141, u'O'));
        }
        EXPECT_EQ(situacaoDevolucao(id), "I");
    }
}

TEST_F(Brusqal, ARefusedReturnUndoesTheReturnsBeforeItInTheRun)
{
    empresa(1, 100);
    Devolucao curta(1);
    devolucao(curta);
    Devolucao longa(2);
    longa.numeroEntrada = 501;
    longa.notas = {{}};
    // Fourteen rows pass the limit of 13 without any observation, so this return is refused on its
    // items alone.
    for (int i = 1; i <= 14; ++i)
        longa.notas[0].push_back({double(i), QString("PRODUTO %1").arg(i)});
    devolucao(longa);
    selecionaDevolucoes({1, 2});
    expectSetup();
    dialogs.expect("A nota possui mais itens que o permitido!", Button::OK);
    EXPECT_THROW(imprime(), EAbort);
    EXPECT_TRUE(output.reports.empty()) << "the report is discarded";
    // Return 1 fits the form, yet it must end as unprinted as return 2: situation and number are
    // recorded for the whole run or not at all.
    EXPECT_EQ(situacaoDevolucao(1), "G");
    EXPECT_TRUE(numeroDevolucao(1).isNull());
    // Still the 100 given to empresa(); a run that succeeds would have moved it to the printed
    // number.
    EXPECT_EQ(sequencia(), 100);
    EXPECT_FALSE(database->InTransaction());
}

}  // namespace
}  // namespace returns_test
