// Lunavex north's return form: its cells, the numbers under the sequence, the observation rows, the
// ICMS lines and the print dialog (its numbering by the setting: numeracao_test.cpp).

#include "returns_fixture.h"

#include "platform/core/exceptions.h"
#include "platform/report/rdprint.h"
#include "printing/returns/layouts.h"

namespace returns_test {
namespace {

class Lunavexnorte : public ReturnsFixture {
protected:
    void imprime(bool confirma = true)
    {
        expectSetup(confirma);  // the host's print dialog
        impressao_nota_devolucao_lunavexnorte(devolucoes.get(), devolucoes->RDprint1);
    }
    const tavro::report::ReportDocument& pagina() { return output.reports.at(0).document; }
};

TEST_F(Lunavexnorte, PrintsTheReturnAtTheFormsCellsAndRecordsIt)
{
    empresa(1, 100);
    controla("1");
    Devolucao d(1);
    d.frete = 7.5;
    d.observacao = "CLIENTE RECUSOU";
    d.descontos = {{"PR", 5, 10}};
    devolucao(d);
    icms(1, "1202", 80, 9.6, 12, "ICMS NORMAL DA DEVOLUCAO DE VENDA");
    icms(1, "1202", 20, 1.4, 7, "REDUZIDA");
    icms(1, "1202", 20, 1.4, 7, "OUTRO IMPOSTO");
    exec("UPDATE tavro_mat.tributacao_entrada SET codigo_tipo_imposto = 2 WHERE observacoes = 'OUTRO IMPOSTO'");
    selecionaDevolucoes({1});
    imprime();

    ASSERT_EQ(output.reports.size(), 1u);
    const auto& doc = pagina();
    EXPECT_EQ(doc.geometry.lines, 66);
    EXPECT_EQ(doc.geometry.columns, 166);
    struct Cell {
        int row, column;
        const char* text;
    };
    const Cell expected[] = {
        {2, 101, "XX"},
        {2, 145, "500"},
        {7, 2, "DEVOLUCAO DE VENDA"},
        {7, 51, "1202"},
        {10, 2, "101 - CLIENTE UM LTDA"},
        {10, 110, "12.345.678/0001-95"},
        {10, 145, "15/12/2026"},
        {12, 2, "RUA A, 10 10"},
        {12, 90, "CENTRO"},
        {12, 123, "88000-000"},
        {12, 145, "16/12/2026"},
        {14, 2, "BRUSQUE"},
        {14, 64, "4733330000"},
        {14, 94, "SC"},
        {14, 110, "123.456.789"},
        {22, 2, "     11"},
        {22, 11, "PICANHA"},
        {22, 86, "000"},
        {22, 91, "KG"},
        {22, 97, "    002"},
        {22, 105, "      10,000"},
        {22, 117, "      5,00"},
        {22, 138, "     50,00"},
        {22, 157, "12,0"},
        {23, 11, "ALCATRA"},
        {36, 11, "CLIENTE RECUSOU"},
        {40, 12, "100,00"},
        {40, 44, "12,00"},
        {40, 80, "0,00"},
        {40, 110, "0,00"},
        {40, 138, "100,00"},
        {42, 12, "7,50"},
        {42, 44, "0,00"},
        {42, 80, "0,00"},
        {42, 110, "0,00"},
        {42, 138, "107,50"},
        {45, 4, "TRANSPORTES SUL"},
        {45, 94, "1"},
        {45, 103, "ABC1234"},
        {45, 128, "11222333000144"},
        {47, 4, "RODOVIA 1 55"},
        {47, 82, "ITAJAI"},
        {47, 120, "SC"},
        {47, 128, "999"},
        {49, 15, "0"},
        {49, 34, "CAIXAS"},
        {49, 116, "120,000"},
        {49, 142, "100,000"},
        {52, 4, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"},
        {61, 142, "500"},
    };
    for (const Cell& c : expected) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(cells(doc, 0, c.row, c.column, text.size()), text) << "row " << c.row << ", column " << c.column;
    }
    EXPECT_EQ(line(doc, 0, 24).trimmed(), "") << "no discount rows";
    // the ICMS lines of tax 1, taxation 3, in either order: operation code, base, the first 20
    // characters of the observations, amount and rate
    QStringList icmsLinhas{cells(doc, 0, 53, 4, 70), cells(doc, 0, 54, 4, 70)};
    icmsLinhas.sort();
    EXPECT_EQ(icmsLinhas[0].toStdString(), "   1202         20,00 REDUZIDA                         1,40     7,00");
    EXPECT_EQ(icmsLinhas[1].toStdString(), "   1202         80,00 ICMS NORMAL DA DEVOL             9,60     12,00");
    EXPECT_EQ(line(doc, 0, 55).trimmed(), "");
    EXPECT_EQ(situacaoDevolucao(1), "I");
    EXPECT_EQ(numeroDevolucao(1).toInt(), 500);
}

TEST_F(Lunavexnorte, UnderTheSequenceReturnsGetConsecutiveNumbersAndKeepTheirOwn)
{
    empresa(1, 100);
    controla("0");
    for (double id : {1.0, 2.0, 3.0})
        devolucao(Devolucao(id));
    // return 3 holds the number of an earlier print whose pages never went out
    exec("UPDATE tavro_ven.devolucao_cliente SET numero_nota_entrada = 90 WHERE id_devolucao_cliente = 3");
    selecionaDevolucoes({1, 2, 3});
    imprime();
    ASSERT_EQ(output.reports.size(), 1u);
    ASSERT_EQ(pagina().pages.size(), 3);
    EXPECT_EQ(cells(pagina(), 0, 2, 145, 3), "101");
    EXPECT_EQ(cells(pagina(), 1, 2, 145, 3), "102");
    EXPECT_EQ(cells(pagina(), 2, 2, 145, 3).trimmed(), "90");
    EXPECT_EQ(numeroDevolucao(1).toInt(), 101);
    EXPECT_EQ(numeroDevolucao(2).toInt(), 102);
    EXPECT_EQ(numeroDevolucao(3).toInt(), 90);
    EXPECT_EQ(sequencia(), 102);
}

TEST_F(Lunavexnorte, ACompanyWithoutSequenceIsRefusedAndTheGateCanStopTheRun)
{
    empresa(1, 100, false);
    controla("0");
    devolucao(Devolucao(1));
    selecionaDevolucoes({1});
    try {
        imprime();
        ADD_FAILURE() << "numbered without a sequence";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "A empresa 1 não tem sequência de notas fiscais de saída; a nota não foi impressa.");
    }
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacaoDevolucao(1), "G");
    EXPECT_FALSE(database->InTransaction());

    imprime(false);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_FALSE(devolucoes->RDprint1->Aberto());
    EXPECT_EQ(situacaoDevolucao(1), "G");
}

// Past 120 characters the observation takes characters 1 to 150 on row 36 and up to 300 more on
// row 37, the rest dropped. Row 37 from column 11 at 20 cpi holds 156 characters on the form's 166
// columns and 262 on paper before the default carriage of 13.6 inches: what passes the carriage is
// left out and named in a warning after the print; the return is numbered and recorded all the same.
TEST_F(Lunavexnorte, TheObservationTakesRow36AndAfter120CharactersRow37)
{
    struct Case {
        int tamanho;
        int linha36;
        int linha37;    // the characters placed at row 37
        int celulas37;  // in its cells
        int papel37;    // on paper
    };
    const Case cases[] = {{100, 100, 0, 0, 0},       {140, 140, 0, 0, 0},       {200, 150, 50, 50, 50},
                          {306, 150, 156, 156, 156}, {412, 150, 262, 156, 262}, {413, 150, 263, 156, 262},
                          {2000, 150, 300, 156, 262}};
    empresa(1, 100);
    controla("0");
    double id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tamanho);
        ++id;
        Devolucao d(id);
        d.observacao = texto(c.tamanho, u'O');
        devolucao(d);
        selecionaDevolucoes({id});
        output.reports.clear();
        const int antes = sequencia();
        const int cortados = c.linha37 - c.papel37;
        expectSetup();  // the host's print dialog, then the warning after the print
        if (cortados > 0)
            dialogs.expect(QString("O texto \"%1...\" da página 1, linha 37, coluna 11 foi cortado pela impressora: \"%2\", "
                                   "da coluna 273 em diante, passou do carro, de 13,6 polegadas (o padrão para esta "
                                   "página; TAVRO_PRINTER_CARRIAGE não definido).")
                               .arg(texto(60, u'O'), cortados > 60 ? texto(60, u'O') + "..." : texto(cortados, u'O')),
                           tavro::ui::Button::OK);
        impressao_nota_devolucao_lunavexnorte(devolucoes.get(), devolucoes->RDprint1);
        EXPECT_TRUE(dialogs.verify());
        ASSERT_EQ(output.reports.size(), 1u);
        EXPECT_EQ(sequencia(), antes + 1);
        EXPECT_EQ(situacaoDevolucao(id), "I");
        EXPECT_EQ(numeroDevolucao(id).toInt(), antes + 1);
        EXPECT_EQ(line(pagina(), 0, 36).trimmed().size(), c.linha36);
        EXPECT_EQ(line(pagina(), 0, 36).indexOf(u'O'), 10);
        EXPECT_EQ(placed(pagina(), 0, 37, 11).size(), c.linha37);
        EXPECT_EQ(line(pagina(), 0, 37).trimmed().size(), c.celulas37);
        const tavro::report::PaperPage papel(pagina().geometry, pagina().pages[0]);
        EXPECT_EQ(papel.glyphs(37).size(), std::size_t(c.papel37));
    }
}

}  // namespace
}  // namespace returns_test
