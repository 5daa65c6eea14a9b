// Valdrinense's form: the observation wrap, one report for the run numbered and recorded as
// Q_Atualiza_Nota records, the observations' line by the item count, and the tail.

#include "fixture.h"

#include "printing/common/textos.h"
#include "printing/outbound/layouts.h"

namespace outbound_test {
namespace {

// QuebraTextoAspas cuts after the last blank or tab within the width and leaves that break at the
// end of the line, so the lines joined together give the text back. When no usable break falls
// within 61 characters, the line runs on to the next break rather than split a word, which is why
// a word of 70 stays whole.
TEST(ValdrinenseWrap, LinesEndAfterTheirLastBreakWithinSixtyOneCharacters)
{
    const QString a55(55, 'A');
    struct Case {
        const char* name;
        QString texto;
        QStringList linhas;
    };
    // In "words" the twelfth blank is character 60, so the line ends there. In the quote cases a55
    // puts a blank at 56 and the opening quote at 57: a blank inside the quotes is no break, so
    // the line ends at 56, while the unquoted text goes on to the blank at 59. With the mixed
    // quotes a blank stands at 61 and would be taken if the double quote closed the single one. A
    // quote left open protects the text to its end.
    const Case cases[] = {
        {"short text", "UM DOIS TRES", {"UM DOIS TRES"}},
        {"empty", "", {}},
        {"words", QString("AAAA ").repeated(15), {QString("AAAA ").repeated(12), QString("AAAA ").repeated(3)}},
        {"a word of 70", QString(70, 'X'), {QString(70, 'X')}},
        {"a word of 70 and more", QString(70, 'X') + " FIM", {QString(70, 'X') + " ", "FIM"}},
        {"double blank", QString(60, 'A') + "  B", {QString(60, 'A') + " ", " B"}},
        {"a blank at the first position", " " + QString(65, 'A') + " B", {" " + QString(65, 'A') + " ", "B"}},
        {"tab", QString(58, 'A') + "\tBBBB CCCC", {QString(58, 'A') + "\t", "BBBB CCCC"}},
        {"no quotes", a55 + " QQ RR SS FIM", {a55 + " QQ ", "RR SS FIM"}},
        {"double quotes", a55 + " \"QQ RR SS\" FIM", {a55 + " ", "\"QQ RR SS\" FIM"}},
        {"single quotes", a55 + " 'QQ RR SS' FIM", {a55 + " ", "'QQ RR SS' FIM"}},
        {"a quote of the other kind does not close", a55 + " 'QQ\" RR' FIM", {a55 + " ", "'QQ\" RR' FIM"}},
        {"an unclosed quote", a55 + " 'QQ RR SS TT UU", {a55 + " ", "'QQ RR SS TT UU"}},
        {"a quoted stretch longer than the line",
         "\"" + QString("B ").repeated(40) + "\" FIM",
         {"\"" + QString("B ").repeated(40) + "\" ", "FIM"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tavro::printing::QuebraTextoAspas(c.texto, 61), c.linhas) << c.name;
}

class Valdrinense : public OutboundFixture {
protected:
    // Leaves the note's number unset, so the run has to take one from the company's sequence; the
    // tests that check numbering depend on this.
    void notaValdrinense(double sequencial, int produtos, const QString& observacao = {})
    {
        Nota n(sequencial);
        n.observacoesCorpo = observacao;
        // Codes count from 11 but names from 0, so the second product is code 12 named "CORTE 1".
        // The cell checks below rely on this offset.
        for (int i = 0; i < produtos; ++i)
            n.itens.push_back({double(11 + i), QString("CORTE %1").arg(i)});
        nota(n);
    }
};

// One run over two notes must give one document with a page for each note, in the order selected.
// The sequence starts at 100, so the notes get 101 and 102.
TEST_F(Valdrinense, TheRunPrintsInOneReportAndRecordsEveryNoteWithSeriesOne)
{
    empresa(1, 100);
    notaValdrinense(10, 2);
    notaValdrinense(11, 1);
    const auto& d = imprimeRelatorio(impressao_nota_saida_valdrinense, {10, 11});
    EXPECT_EQ(d.geometry.lines, 66);
    EXPECT_EQ(d.geometry.columns, 166);
    // An ASSERT, because the checks below index both pages and must not run when one is absent.
    ASSERT_EQ(d.pages.size(), 2);
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(cells(d, p, 2, 61, 2), "XX");
        EXPECT_EQ(cells(d, p, 2, 88, 6), QString("%1").arg(101 + p, 6, 10, QChar('0')));
        EXPECT_EQ(cells(d, p, 61, 86, 6), QString("%1").arg(101 + p, 6, 10, QChar('0')));
    }
    EXPECT_EQ(cells(d, 0, 7, 2, 28), "VENDA DE PRODUCAO DO ESTABEL");
    EXPECT_EQ(cells(d, 0, 7, 31, 4), "5101");
    EXPECT_EQ(cells(d, 0, 10, 2, 10), "CLIENTE UM");
    EXPECT_EQ(cells(d, 0, 10, 62, 18), "12.345.678/0001-95");
    EXPECT_EQ(cells(d, 0, 14, 62, 11), "123.456.789");
    EXPECT_EQ(cells(d, 0, 23, 1, 5), "   11");
    EXPECT_EQ(cells(d, 0, 24, 7, 7), "CORTE 1");
    EXPECT_EQ(cells(d, 0, 23, 83, 10), "    100,00");
    // The sum of the two products at 100,00 each, the amount checked in the first product's row
    // above.
    EXPECT_EQ(cells(d, 0, 40, 82, 6), "200,00");
    EXPECT_EQ(cells(d, 0, 45, 2, 15), "TRANSPORTES SUL");
    EXPECT_EQ(cells(d, 0, 49, 20, 6), "CAIXAS");
    EXPECT_EQ(cells(d, 0, 51, 20, 17), "Pedido No. - 7010");
    EXPECT_EQ(cells(d, 0, 63, 20, 10), "CLIENTE UM");
    EXPECT_EQ(cells(d, 0, 63, 75, 9), "R$ 200,00");
    // What was recorded is read back from the database for both notes, since a correct page alone
    // does not prove that the note's state and series were written.
    for (double s : {10.0, 11.0}) {
        EXPECT_EQ(situacao(s), "I");
        EXPECT_EQ(scalar(QString("SELECT serie FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = %1").arg(s)).toString(),
                  "1");
    }
    EXPECT_EQ(numero(11).toInt(), 102);
    // The sequence must stand at the last number given, and the run must leave no transaction open
    // on the connection.
    EXPECT_EQ(sequencia(1), 102);
    EXPECT_FALSE(database->InTransaction());
}

TEST_F(Valdrinense, TheObservationsStartAtTheLineTheItemCountGivesAndWrap)
{
    // Seven words take 56 characters and an eighth would end at 63, past the width, so the
    // remaining three go to the second line.
    const QString longa = QString("PALAVRA ").repeated(10);  // 80 characters: two lines
    struct Case {
        int itens;
        int inicio;
    };
    // The start line does not simply grow with the item count: it goes back from 34 to 33 at ten
    // items and then jumps to 35. The counts on either side of these steps are therefore tested.
    const Case cases[] = {{0, 34}, {9, 34}, {10, 33}, {11, 35}, {12, 35}, {13, 36}};
    empresa(1, 100);
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.itens << " items");
        notaValdrinense(sequencial, c.itens, longa);
        observacaoGrupo(sequencial, "OBSERVACAO DO GRUPO");
        const auto& d = imprimeRelatorio(impressao_nota_saida_valdrinense, {sequencial});
        EXPECT_EQ(cells(d, 0, c.inicio, 11, 56), QString("PALAVRA ").repeated(7).trimmed());
        EXPECT_EQ(cells(d, 0, c.inicio + 1, 11, 23), "PALAVRA PALAVRA PALAVRA");
        if (c.itens > 0) {  // the group's observation comes through the note's products
            EXPECT_EQ(cells(d, 0, c.inicio + 2, 11, 19), "OBSERVACAO DO GRUPO");
        }
        // Every case stores and prints its own note in a separate run, so the note under test is
        // always on page 0.
        sequencial += 1;
    }
}

TEST_F(Valdrinense, TheTailIsTheSummaryGrossOrNetOfFreightOrTheFreightService)
{
    empresa(1, 100);
    exec(
        "INSERT INTO tavro_ven.preco_frete (codigo_empresa, cidade, uf, frete, aliquota_icms) VALUES (1, 'BRUSQUE', 'SC', 1, 12)");
    struct Case {
        const char* name;
        double percentualBase;
        int imprimeFrete;
        std::vector<QString> linhas;  // from line 52, column 2
    };
    // The two parameters choose the tail. With a base percentage of 0, the freight flag decides
    // between gross 200,00 with tax 24,00 and net 200 - 50 = 150,00 with tax 18,00, plus the
    // freight's own 50,00 and 6,00. With 10 per cent and the flag set, the freight service shows
    // 10% of 50 = 5,00 and 12% of that, 0,60. With 10 per cent and no flag, the four lines stay
    // blank.
    const Case cases[] = {
        {"gross",
         0,
         0,
         {"Nat Op Base Calc ICMS  Valor do ICMS Aliq",
          "   5101"
          " "
          "      200,00"
          "   "
          "       24,00"
          "  "
          "12,00",
          ""}},
        {"net of freight",
         0,
         1,
         {"Nat Op Base Calc ICMS  Valor do ICMS Aliq",
          "   5101"
          "  "
          "      150,00"
          " "
          "VENDA                 "
          "   "
          "       18,00"
          "     "
          "12,00",
          "Base de Cálculo do Frete: "
          "   "
          "       50,00"
          "              "
          "ICMS Frete:"
          "      "
          "6,00"}},
        {"freight service",
         10,
         1,
         {"SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)", "   VALOR DA PRESTACAO R$               50,00",
          "   BASE DE CALCULO    R$                5,00", "   ICMS A SER RETIDO  R$                0,60"}},
        {"nothing", 10, 0, {"", "", "", ""}},
    };
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QString("UPDATE tavro_ven.parametros SET percentual_base = %1, imprime_frete_nota = %2")
                 .arg(c.percentualBase)
                 .arg(c.imprimeFrete));
        Nota n(sequencial);
        n.frete = 50;
        n.itens = {{11, "CORTE"}, {12, "CORTE"}};
        nota(n);
        exec(QString("INSERT INTO tavro_fis.tributacao_saida VALUES (%1, 1, 1, '5101', 200, 12, 24, 'VENDA')").arg(sequencial));
        const auto& d = imprimeRelatorio(impressao_nota_saida_valdrinense, {sequencial});
        // mid(1) drops column 1, so the expected texts start at column 2. An empty entry demands a
        // blank line and is not a skipped check.
        for (std::size_t i = 0; i < c.linhas.size(); ++i)
            EXPECT_EQ(line(d, 0, 52 + int(i)).mid(1), c.linhas[i]) << "line " << 52 + i;
        EXPECT_EQ(cells(d, 0, 42, 14, 5), "50,00");  // the freight price has no freight type
        sequencial += 1;
    }
}

TEST_F(Valdrinense, MethodJTakesTheItemsOfMethodCAndACancelledDialogTakesNoNumber)
{
    empresa(1, 100);
    notaValdrinense(10, 1);
    // The print function is called directly here because the cancelled run yields no document for
    // imprimeRelatorio to return.
    seleciona({10});
    expectSetup(false);
    impressao_nota_saida_valdrinense(&referencia);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_TRUE(numero(10).isNull());
    EXPECT_EQ(sequencia(1), 100);

    exec("UPDATE tavro.config_tavro SET calculo_faturamento = 'METODO_J'");
    // The same note is printed again and gets 101, which shows that the cancelled run left no gap
    // in the numbering.
    const auto& d = imprimeRelatorio(impressao_nota_saida_valdrinense, {10});
    EXPECT_EQ(cells(d, 0, 23, 7, 7), "CORTE 0");
    EXPECT_EQ(tela->Q_Item_Nota->SQL().Text(), tela->Q_Item_Nota_MetodoC->SQL().Text());
    EXPECT_EQ(numero(10).toInt(), 101);
}

TEST_F(Valdrinense, ARunWaitsForAnotherSessionsNumberAndTakesTheNextOne)
{
    empresa(1, 100);
    notaValdrinense(10, 1);
    notaValdrinense(11, 1);
    // Another workstation holds the sequence lock while it numbers note 11.
    QString impresso;
    // The run for note 10 starts while the other session has 101 for note 11, so it must wait and
    // then read the advanced sequence. Had it used the value from before the wait, both notes
    // would carry 101. The printed cell is copied out so that it can be compared with the recorded
    // number.
    outraEstacaoComBloqueio(11, 101,
                            [&] { impresso = cells(imprimeRelatorio(impressao_nota_saida_valdrinense, {10}), 0, 2, 88, 6); });
    EXPECT_EQ(impresso, "000102");
    EXPECT_EQ(numero(10).toInt(), 102);
    EXPECT_EQ(numero(11).toInt(), 101);
    EXPECT_EQ(sequencia(1), 102);
}

}  // namespace
}  // namespace outbound_test
