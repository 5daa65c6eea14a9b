// Cambrio's return form: its cells, always in the preview (recorded when its print button printed
// the returns), the observation lines and the ICMS lines (its numbering: numeracao_test.cpp).

#include "returns_fixture.h"

#include "platform/core/exceptions.h"
#include "printing/returns/layouts.h"

namespace returns_test {
namespace {

class Cambrio : public ReturnsFixture {
protected:
    // The print dialog, then the preview the form always opens; printed from it when `imprimir`.
    void imprime(bool imprimir = true, bool confirma = true)
    {
        // Earlier runs of the same test would otherwise leave their reports in front, and both
        // front() and back() must refer to this run.
        output.reports.clear();
        // The callback's result decides whether the preview is printed or just closed, so it has
        // to be in place before the form runs.
        output.onPreview = [imprimir] { return imprimir; };
        expectSetup(confirma);
        impressao_nota_devolucao_cambrio(devolucoes.get(), devolucoes->RDprint1);
        if (!confirma)
            return;
        // Printing from the preview delivers a second report after the previewed one. A failed
        // ASSERT leaves only this helper, not the calling test, so a test that reads doc()
        // afterwards still depends on a report being there.
        ASSERT_EQ(output.reports.size(), imprimir ? 2u : 1u);
        EXPECT_TRUE(output.reports.front().previewed);
    }
    // The last report is the printed one when the preview was printed, and the preview itself when
    // it was closed.
    const tavro::report::ReportDocument& doc() { return output.reports.back().document; }
};

TEST_F(Cambrio, PrintsTheReturnFromThePreviewAtTheFormsCellsAndRecordsIt)
{
    empresa(1, 100);
    controla("0");
    Devolucao d(1);
    d.frete = 7.5;
    d.observacao = "MERCADORIA AVARIADA";
    d.descontos = {{"PR", 5, 10}};
    devolucao(d);
    icms(1, "1202", 80, 9.6, 12, "ICMS NORMAL DA DEVOLUCAO DE VENDA");
    selecionaDevolucoes({1});
    imprime();
    ASSERT_FALSE(output.reports.empty());
    EXPECT_TRUE(output.reports.back().fromPreview);

    EXPECT_EQ(doc().geometry.lines, 72);
    EXPECT_EQ(doc().geometry.columns, 170);
    struct Cell {
        int row, column;
        const char* text;
    };
    const Cell expected[] = {
        {7, 144, "101"},
        {8, 119, "XX"},
        {14, 8, "DEVOLUCAO DE VENDA"},
        {14, 52, "1202"},
        {17, 9, "101 - CLIENTE UM LTDA"},
        {17, 115, "12.345.678/0001-95"},
        {17, 150, "15/12/2026"},
        {19, 9, "RUA A, 10 10"},
        {19, 89, "CENTRO"},
        {19, 128, "88000-000"},
        {19, 150, "16/12/2026"},
        {21, 9, "BRUSQUE"},
        {21, 70, "4733330000"},
        {21, 98, "SC"},
        {21, 120, "123.456.789"},
        {28, 18, "PICANHA"},
        {28, 70, "      10,000"},
        {28, 91, "000"},
        {28, 97, "KG"},
        {28, 100, "    002"},
        {28, 108, "      5,00"},
        {28, 135, "     50,00"},
        {28, 156, "12,00"},
        {29, 18, "ALCATRA"},
        {41, 9, "MERCADORIA AVARIADA"},
        {45, 26, "100,00"},
        {45, 60, "12,00"},
        {45, 90, "0,00"},
        {45, 120, "0,00"},
        {45, 148, "100,00"},
        {47, 26, "7,50"},
        {47, 60, "0,00"},
        {47, 90, "0,00"},
        {47, 120, "0,00"},
        {47, 148, "107,50"},
        {50, 9, "TRANSPORTES SUL"},
        {50, 92, "1"},
        {50, 103, "ABC1234"},
        {50, 138, "11222333000144"},
        {52, 9, "RODOVIA 1 55"},
        {52, 79, "ITAJAI"},
        {52, 122, "SC"},
        {52, 138, "999"},
        {54, 20, "0"},
        {54, 34, "CAIXAS"},
        {54, 130, "120,000"},
        {54, 152, "100,000"},
        {57, 10, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"},
        {58, 10, "   1202         80,00 ICMS NORMAL DA DEVOL             9,60     12,00"},
        {68, 107, "101"},
    };
    for (const Cell& c : expected) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(cells(doc(), 0, c.row, c.column, text.size()), text) << "row " << c.row << ", column " << c.column;
    }
    EXPECT_EQ(line(doc(), 0, 30).trimmed(), "") << "no discount rows";
    EXPECT_EQ(line(doc(), 0, 59).trimmed(), "");
    EXPECT_EQ(situacaoDevolucao(1), "I");
    EXPECT_EQ(numeroDevolucao(1).toInt(), 101);
    EXPECT_EQ(sequencia(), 101);
    EXPECT_FALSE(database->InTransaction());
}

TEST_F(Cambrio, AReturnPrintedAgainKeepsItsNumber)
{
    empresa(1, 100);
    controla("0");
    devolucao(Devolucao(1));
    selecionaDevolucoes({1});
    imprime();
    ASSERT_EQ(numeroDevolucao(1).toInt(), 101);
    // The number must survive a reprint under both settings, and the sequence must stay at 101
    // rather than move to 102.
    for (const char* valor : {"0", "1"}) {
        SCOPED_TRACE(valor);
        controla(valor);
        imprime();
        EXPECT_EQ(cells(doc(), 0, 7, 144, 3), "101");
        EXPECT_EQ(numeroDevolucao(1).toInt(), 101);
        EXPECT_EQ(sequencia(), 101);
    }
}

TEST_F(Cambrio, APreviewClosedUnprintedTakesNothingAndACompanyWithoutSequenceIsRefused)
{
    empresa(1, 100);
    // The last argument leaves company 2 without a row in the number sequence, which is what makes
    // the form refuse its return further down.
    empresa(2, 0, false);
    controla("0");
    devolucao(Devolucao(1));
    Devolucao sem(2);
    sem.empresa = 2;
    devolucao(sem);

    selecionaDevolucoes({1});
    imprime(false);
    EXPECT_EQ(cells(doc(), 0, 7, 144, 3), "101") << "the preview shows the number the return would get";
    EXPECT_EQ(situacaoDevolucao(1), "G");
    EXPECT_TRUE(numeroDevolucao(1).isNull());
    EXPECT_EQ(sequencia(), 100);

    // Return 1 could be numbered on its own, but it shares the run with return 2. The refusal must
    // therefore also undo whatever was done for return 1, leaving it at G and the sequence at 100.
    selecionaDevolucoes({1, 2});
    try {
        imprime();
        // ADD_FAILURE does not leave the test, so the checks on the database state below still
        // run.
        ADD_FAILURE() << "numbered without a sequence";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "A empresa 2 não tem sequência de notas fiscais de saída; a nota não foi impressa.");
    }
    EXPECT_EQ(situacaoDevolucao(1), "G");
    EXPECT_EQ(sequencia(), 100);
    EXPECT_FALSE(database->InTransaction());

    // With the print dialog declined, imprime() returns before its own report checks; the test
    // then makes sure that nothing was delivered and the report component was closed.
    imprime(true, false);
    EXPECT_TRUE(output.reports.empty()) << "the print dialog not confirmed";
    EXPECT_FALSE(devolucoes->RDprint1->Aberto());
}

TEST_F(Cambrio, ItemsObservationAndIcmsLinesRunWithoutLimit)
{
    struct Case {
        int itens;
        int observacao;  // characters
        int linha41;     // characters printed at line 41
        int linha42;
        int icms;  // ICMS lines
    };
    const Case cases[] = {{2, 121, 121, 0, 1}, {2, 200, 150, 50, 2}, {14, 0, 0, 0, 11}};
    empresa(1, 100);
    controla("1");
    double id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itens);
        ++id;
        Devolucao d(id);
        d.observacao = c.observacao ? texto(c.observacao, u'O') : QString();
        d.notas = {{}};
        // Padding the number to two digits keeps each name at ten characters, the fixed width
        // compared below.
        for (int i = 1; i <= c.itens; ++i)
            d.notas[0].push_back(Item{double(i), QString("PRODUTO %1").arg(i, 2, 10, QChar(u'0'))});
        devolucao(d);
        for (int i = 0; i < c.icms; ++i)
            icms(id, "1202", 10 + i, 1, 12, qPrintable(QString("LINHA %1").arg(i, 2, 10, QChar(u'0'))));
        selecionaDevolucoes({id});
        imprime();
        EXPECT_EQ(cells(doc(), 0, 27 + c.itens, 18, 10), QString("PRODUTO %1").arg(c.itens, 2, 10, QChar(u'0')));
        if (c.observacao) {
            EXPECT_EQ(line(doc(), 0, 41).trimmed().size(), c.linha41);
            EXPECT_EQ(line(doc(), 0, 42).trimmed().size(), c.linha42);
            // indexOf counts from 0, so 8 is column 9 of the form.
            EXPECT_EQ(line(doc(), 0, 41).indexOf(u'O'), 8);
        }
        // the eleventh ICMS line falls on the line of the number
        EXPECT_EQ(cells(doc(), 0, 57 + c.icms, 10, 7), "   1202");
        EXPECT_EQ(cells(doc(), 0, 57 + c.icms, 32, 8), QString("LINHA %1").arg(c.icms - 1, 2, 10, QChar(u'0')));
    }
}

}  // namespace
}  // namespace returns_test
