// The orvelo family's fixed-body forms and the hand-over by company.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "printing/outbound/layouts.h"

namespace outbound_test {
namespace {

using tavro::ui::Button;

// Prints the three forms whose body has a fixed number of rows and checks their cells, their
// limits and which form a run ends up with. Notes come from notaOrvelo with values that can be
// recognised on the page; situacao then shows whether a run marked and numbered the note or left
// it alone. Tests that print more than once clear the captured reports before each run, because
// the assertions count them and read from the first. Numbers follow from the company's starting
// value and the order of the runs, so reordering cases changes the expected texts.
class Orvelo : public OutboundFixture {
protected:
    // The total goes into the last two values of each product, so two products of 100 make a note
    // of 200,00. Six titles are one more than the longest title block here holds, which lets the
    // tests see the cut.
    void notaOrvelo(double sequencial, double empresaCodigo = 1, int produtos = 2, double frete = 0, double total = 100)
    {
        Nota n(sequencial);
        n.empresa = empresaCodigo;
        n.frete = frete;
        for (int i = 0; i < produtos; ++i)
            n.itens.push_back({double(11 + i), QString("CORTE %1").arg(i), 1, 10, total, total});
        n.titulos = {{"X-1", 10}, {"X-2", 20}, {"X-3", 30}, {"X-4", 40}, {"X-5", 50}, {"X-6", 60}};
        nota(n);
    }
    // Gives status and number in one text: I/101 for a printed note, G/- for an untouched one.
    // Without COALESCE a null number would turn the whole concatenation into null and lose the
    // status.
    QString situacao(double sequencial)
    {
        return scalar(QString("SELECT situacao || '/' || COALESCE(nota_saida::text, '-') FROM tavro_mat.nota_saida "
                              "WHERE sequencial_nota_saida = %1")
                          .arg(sequencial))
            .toString();
    }
};

TEST_F(Orvelo, EachFixedBodyFormPlacesTheNoteAtItsOwnCells)
{
    struct Cell {
        int row, column;
        const char* text;
    };
    struct Case {
        const char* name;
        void (*layout)(TF_Nota_Faturada**);
        int lines, columns;
        std::vector<Cell> cells;
    };
    // The cases run in this order on notes 10, 11 and 12, so the expected texts carry the numbers
    // 101, 102 and 103 and the orders 7010, 7011 and 7012. A case inserted in the middle shifts
    // all that follow it.
    const Case cases[] = {
        {"orvelo",
         impressao_nota_saida_orvelo,
         86,
         160,
         {{6, 98, "XX"},
          {4, 98, "000101"},
          {12, 1, "VENDA DE PRODUCAO DO ESTABELECIMENTO PAR          5.101"},
          {16, 96, "12.345.678/0001-95"},
          {21, 96, "123.456.789"},
          {25, 14, "DUZENTOS REAIS"},
          {25, 101, "101-1"},
          {25, 123, "16/01/2027"},
          {25, 145, "     10,00"},
          {29, 101, "101-5"},
          {33, 1, "     11"},
          {33, 11, "CORTE 0"},
          {33, 60, "    001"},
          {33, 97, "  10,00"},
          {33, 113, "    100,00"},
          {33, 135, "    100,00"},
          {33, 149, "12,0"},
          {34, 1, "     12"},
          {56, 145, "200,00"},
          {59, 50, "0,00"},
          {59, 145, "200,00"},
          {63, 2, "TRANSPORTES SUL"},
          {70, 23, "Pedido No. - 7010"},
          {71, 2, "MERCADORIA PRODUZIDA POR EMPRESA 1 SIF 11"},
          {86, 36, "Cliente: CLIENTE UM"},
          {86, 104, "Valor Total: 200,00"}}},
        {"taquemo",
         impressao_nota_saida_orvelo_taquemo,
         96,
         150,
         {{3, 87, "XX"},
          {3, 120, "000102"},
          {8, 5, "VENDA DE PRODUCAO DO ESTABELECIMENTO PAR   5.101"},
          {11, 92, "12.345.678/0001-95"},
          {17, 12, "102-1"},
          {17, 79, "102-2"},
          {18, 12, "102-3"},
          {18, 79, "102-4"},
          {19, 79, "102-5"},
          {22, 6, "     11"},
          {22, 68, "    001"},
          {22, 91, "  10,00"},
          {22, 122, "    100,00"},
          {43, 126, "200,00"},
          {45, 126, "200,00"},
          {48, 5, "TRANSPORTES SUL"},
          {54, 30, "Pedido No. - 7011"},
          {55, 5, "MERCADORIA PRODUZIDA POR EMPRESA 1 SIF"},
          {66, 36, "Cliente: CLIENTE UM"},
          {66, 90, "Valor Total: 200,00"},
          {66, 118, "000102"},
          {70, 11, "CLIENTE UM"},
          {72, 9, "     11"},
          {72, 17, "CORTE 0"},
          {73, 9, "     12"}}},
        {"brenoca",
         impressao_nota_saida_orvelo_brenoca,
         96,
         150,
         {{2, 85, "XX"},
          {2, 120, "000103"},
          {7, 5, "VENDA DE PRODUCAO DO ESTABELECIMENTO PAR  5.101"},
          {11, 88, "12.345.678/0001-95"},
          {17, 12, "103-1"},
          {18, 79, "103-4"},
          {21, 6, "     11"},
          {21, 72, "    001"},
          {21, 118, "    100,00"},
          {39, 126, "200,00"},
          {41, 126, "200,00"},
          {45, 5, "TRANSPORTES SUL"},
          {50, 30, "Pedido No. - 7012"},
          {64, 36, "Cliente: CLIENTE UM"},
          {64, 90, "Valor Total: 200,00"},
          {64, 118, "000103"}}},
    };
    empresa(1, 100);
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notaOrvelo(sequencial);
        // the operation's description is cut to 40 characters
        exec(QString("UPDATE tavro_mat.nota_saida SET descricao_natureza_operacao = "
                     "'VENDA DE PRODUCAO DO ESTABELECIMENTO PARA ENTREGA FUTURA' WHERE sequencial_nota_saida = %1")
                 .arg(sequencial));
        seleciona({sequencial});
        expectSetup();
        output.reports.clear();
        c.layout(&referencia);
        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = output.reports[0].document;
        EXPECT_EQ(d.geometry.lines, c.lines);
        EXPECT_EQ(d.geometry.columns, c.columns);
        EXPECT_EQ(d.geometry.linesPerInch, 8);
        for (const Cell& cell : c.cells) {
            // The expected text sets the width that is read, so a cell is checked as a prefix:
            // more text printed to its right does not fail the test. Blanks in front of a number
            // are part of the check and pin its right alignment.
            const QString text = QString::fromUtf8(cell.text);
            EXPECT_EQ(cells(d, 0, cell.row, cell.column, text.size()), text) << "row " << cell.row << ", column " << cell.column;
        }
        // Company 1 starts at 100 and the first key is 10, hence the offset of 91: note 10 gets
        // 101 and note 12 gets 103.
        EXPECT_EQ(situacao(sequencial), QString("I/%1").arg(91 + sequencial));
        sequencial += 1;
    }
    // brenoca prints four titles, taquemo five, orvelo five
    EXPECT_EQ(cells(output.reports[0].document, 0, 19, 79, 5), "");
}

TEST_F(Orvelo, AnAmountInWordsOfTwoPiecesMovesTheTitlesDown)
{
    empresa(1, 100);
    // One product of 1234567.89 is enough, since it is the length of the amount in words that
    // matters, not the number of rows in the body.
    notaOrvelo(10, 1, 1, 0, 1234567.89);
    seleciona({10});
    expectSetup();
    impressao_nota_saida_orvelo(&referencia);
    ASSERT_EQ(output.reports.size(), 1u);
    const auto& d = output.reports[0].document;
    EXPECT_EQ(cells(d, 0, 25, 14, 10), "UM MILHAO,") << line(d, 0, 25).toStdString();
    EXPECT_FALSE(cells(d, 0, 26, 14, 80).trimmed().isEmpty()) << line(d, 0, 25).toStdString();
    // With an amount on one row the first title stands on row 25; the second piece pushes it to
    // 26. The block still holds five titles, now down to row 30, and the sixth stays out.
    EXPECT_EQ(cells(d, 0, 26, 101, 5), "101-1");
    EXPECT_EQ(cells(d, 0, 30, 101, 5), "101-5");
    EXPECT_EQ(cells(d, 0, 31, 101, 5), "");
}

TEST_F(Orvelo, TheBandHoldsTwentyLines)
{
    struct Case {
        int produtos;
        double frete;
        bool recusada;
    };
    // Freight takes a line of the band for itself: 19 products with freight fill 20 lines and
    // pass, while 20 with freight would need 21 and are refused just as 21 products are.
    const Case cases[] = {{20, 0, false}, {21, 0, true}, {19, 50, false}, {20, 50, true}};
    empresa(1, 100);
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.produtos << " products, freight " << c.frete);
        notaOrvelo(sequencial, 1, c.produtos, c.frete);
        seleciona({sequencial});
        expectSetup();
        output.reports.clear();
        if (c.recusada) {
            // The message is announced only for the refused cases, before the call that raises it.
            dialogs.expect("A nota possui mais itens que o permitido!", Button::OK);
            EXPECT_THROW(impressao_nota_saida_orvelo(&referencia), EAbort);
            EXPECT_TRUE(output.reports.empty());
            // A refusal must come before anything is kept: the note still has status G and has
            // taken no number.
            EXPECT_EQ(situacao(sequencial), "G/-");
        } else {
            impressao_nota_saida_orvelo(&referencia);
            EXPECT_EQ(output.reports.size(), 1u);
            EXPECT_EQ(situacao(sequencial).left(1), "I");
        }
        sequencial += 1;
    }
}

TEST_F(Orvelo, TheNoteUnderTheCursorHandsTheRunToItsPlant)
{
    struct Case {
        const char* name;
        void (*layout)(TF_Nota_Faturada**);
        double empresaCursor;
        bool entrega;
        int lines;
        int markRow, markColumn;  // where the form's "XX" stands
    };
    // Taquemo and brenoca both have 96 lines, so the page length alone can't tell them apart; the
    // position of the XX mark does, 3/87 against 2/85. The last case calls taquemo with company 5,
    // which the orvelo function would have passed on to brenoca.
    const Case cases[] = {
        {"company 4 to taquemo", impressao_nota_saida_orvelo, 4, true, 96, 3, 87},
        {"company 5 to brenoca", impressao_nota_saida_orvelo, 5, true, 96, 2, 85},
        {"company 7 keeps the orvelo form", impressao_nota_saida_orvelo, 7, false, 86, 6, 98},
        {"taquemo itself never hands over", impressao_nota_saida_orvelo_taquemo, 5, false, 96, 3, 87},
    };
    // Starting values of 400, 500 and 700 keep the companies' numbers in separate hundreds.
    for (double e : {4, 5, 7})
        empresa(e, e * 100);
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double cursor = sequencial;
        const double outra = sequencial + 1;
        notaOrvelo(cursor, c.empresaCursor);
        // The second note belongs to a company that would choose differently: with 7 under the
        // cursor it is 4, otherwise 7. If the form were chosen note by note, the two reports would
        // not match.
        notaOrvelo(outra, c.empresaCursor == 7 ? 4 : 7);
        seleciona({cursor, outra});
        // Two notes of two companies come out as two reports, and a setup answer is queued for
        // each of them.
        expectSetup();
        expectSetup();
        output.reports.clear();
        // Where the run is handed over, EAbort ends the calling form after the other one has
        // printed both notes; without a hand-over the call returns normally.
        if (c.entrega)
            EXPECT_THROW(c.layout(&referencia), EAbort);
        else
            c.layout(&referencia);
        ASSERT_EQ(output.reports.size(), 2u);
        // Both reports must have the form picked by the first note, including the one for the
        // other company.
        for (const auto& r : output.reports) {
            EXPECT_EQ(r.document.geometry.lines, c.lines);
            EXPECT_EQ(cells(r.document, 0, c.markRow, c.markColumn, 2), "XX");
        }
        EXPECT_EQ(situacao(cursor).left(1), "I");
        EXPECT_EQ(situacao(outra).left(1), "I");
        sequencial += 2;
    }
    // each note took its own company's next number
    EXPECT_EQ(scalar("SELECT sequencia_nota FROM tavro_mat.nota_saida_sequencia WHERE codigo_empresa = 7").toInt(), 704);
}

TEST_F(Orvelo, TheLowerBlocksKeepTheirLimits)
{
    // thirteen products under their fiscal list price, nine classifications
    empresa(1, 100);
    // Thirteen products are one more than the price block prints, and nine classifications are one
    // more than the two rows below it hold.
    notaOrvelo(10, 1, 13);
    exec("UPDATE tavro.config_tavro SET tabela_pauta = 1");
    // Table 1 is the one just set in the configuration. The insert gives a price of 200 to the
    // products that exist at this moment, so it has to come after the note is stored.
    exec("INSERT INTO tavro_ven.item_tabela_preco SELECT 1, sequencial_produto, 200 FROM tavro_ven.produto");
    for (int i = 1; i <= 9; ++i)
        exec(QString("INSERT INTO tavro_fis.classificacao_fiscal VALUES (%1, 'C%1', '0201000%1')").arg(i));
    // Codes 11 to 19 map to classifications 1 to 9; codes from 20 on are left as they were.
    exec("UPDATE tavro_ven.produto SET id_classificacao_fiscal = codigo_produto - 10 WHERE codigo_produto < 20");
    seleciona({10});
    expectSetup();
    impressao_nota_saida_orvelo_taquemo(&referencia);
    ASSERT_EQ(output.reports.size(), 1u);
    const auto& d = output.reports[0].document;
    EXPECT_EQ(cells(d, 0, 56, 5, 13), "Pauta Fiscal:");
    // Looks at 4 columns of 4 rows, 16 places in all, and counts those with a product code.
    // Finding 12 shows that the thirteenth product is dropped and doesn't spill into a free place.
    int entradas = 0;
    for (int col : {5, 32, 59, 86})
        for (int row = 58; row <= 61; ++row)
            if (!cells(d, 0, row, col, 7).trimmed().isEmpty())
                ++entradas;
    EXPECT_EQ(entradas, 12);
    EXPECT_EQ(cells(d, 0, 57, 32, 21), "Produto   Valor Pauta");
    EXPECT_EQ(cells(d, 0, 58, 5, 7), "     11");
    EXPECT_EQ(cells(d, 0, 58, 14, 12), "      200,00");
    EXPECT_EQ(cells(d, 0, 62, 54, 11), "C1-02010001");
    EXPECT_EQ(cells(d, 0, 63, 102, 11), "C8-02010008");
    // The eighth classification closes row 63, and the ninth must not open a further row.
    EXPECT_EQ(line(d, 0, 64).indexOf("C9-"), -1);
}

TEST_F(Orvelo, TheProducerLineNamesTheCompanyOfTheListRow)
{
    empresa(2, 100);
    notaOrvelo(10, 2);
    seleciona({10});
    expectSetup();
    impressao_nota_saida_orvelo(&referencia);
    ASSERT_EQ(output.reports.size(), 1u);
    // The whole row is compared, trimmed, so nothing else may stand on it. For company 1 the same
    // row reads EMPRESA 1 SIF 11; this one has to follow the note's company.
    EXPECT_EQ(line(output.reports[0].document, 0, 71).trimmed(), "MERCADORIA PRODUZIDA POR FRIGORIFICO ORVELAN S/A SIF 22");
}

}  // namespace
}  // namespace outbound_test
