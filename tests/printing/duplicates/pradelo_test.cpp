// Pradelo's report duplicates: the cells of its table, the index factor, a skipped duplicate.

#include "fixture.h"

#include "printing/duplicates/duplicatas.h"

namespace outbound_test {
namespace {

// Each test adds its own note, picks it by the note's key and reads the reports of its titles. The
// index rows set up here give index 5 a value and index 1 none.
class PradeloTest : public OutboundFixture {
protected:
    PradeloTest()
    {
        empresa(1, 100);
        exec(
            "INSERT INTO tavro_fin.especie_cobranca (codigo_especie_cobranca, descricao, tipo, mora_diaria) "
            "VALUES (1, 'CARTEIRA', 'CA', 0.33)");
        // The billing city differs from the customer's own BRUSQUE, so ITAJAI in the cells shows
        // which city was read.
        exec(
            "UPDATE tavro_fin.cliente SET cidade_cobranca = 'ITAJAI', uf_cobranca = 'SC', cep_cobranca = '88300-000' "
            "WHERE codigo_cliente = 1");
        exec("INSERT INTO tavro_fin.indice (codigo_indice, descricao) VALUES (1, 'REAL'), (5, 'DOLAR')");
        exec("INSERT INTO tavro_fin.indice_valor VALUES (5, DATE '2020-01-01', 5.5)");
    }

    void notaComTitulos(double sequencial, const std::vector<double>& valores)
    {
        Nota n(sequencial);
        n.numero = sequencial + 40;
        n.itens = {Item{1, "PICANHA", 1, 10, 10, 400}};
        int k = 0;
        for (double v : valores)
            n.titulos.push_back({QString("%1/%2").arg(n.numero).arg(++k), v});
        nota(n);
        exec(QString("UPDATE tavro_ven.pedido SET codigo_especie_cobranca = 1 WHERE sequencial_pedido = %1").arg(sequencial));
        // A note's titles have keys from 100 times its own: note 10 covers 1000 to 1099, so titles
        // of other notes keep their dates.
        exec(QString("UPDATE tavro_fin.titulo_receber SET data_emissao = DATE '2026-03-05' "
                     "WHERE sequencial_titulo_receber BETWEEN %1 AND %2")
                 .arg(sequencial * 100)
                 .arg(sequencial * 100 + 99));
    }

    void seleciona1(const QList<double>& keys)
    {
        seleciona(keys, 0);
        // The list under key 1 is emptied and filled again, so a second call in one test replaces
        // the notes of the first instead of adding to them.
        exec("DELETE FROM tavro.clausula_in WHERE chave = 1");
        for (double k : keys)
            exec(QString("INSERT INTO tavro.clausula_in (numero, chave) VALUES (%1, 1)").arg(k));
    }
};

TEST_F(PradeloTest, TheCellsOfItsTable)
{
    notaComTitulos(10, {120.5});
    exec("UPDATE tavro_fin.titulo_receber SET desconto = 2.5, data_desconto = DATE '2026-03-20'");
    seleciona1({10});
    expectSetup();
    impressao_duplicata_pradelo(&referencia);
    ASSERT_EQ(output.reports.size(), 1u);
    const auto& d = output.reports[0].document;
    EXPECT_EQ(d.geometry.lines, 36);
    const struct {
        int linha, coluna;
        QString texto;
    } celulas[] = {
        {7, 39, "05 DE MARçO DE 2026"},  // only a to z raised
        {12, 3, "R$    400,00 50"},
        {12, 28, "R$    120,50 50/1"},
        {12, 53, "16/01/2027"},
        {14, 28, "2,5"},
        {14, 43, "_"},
        {14, 50, "20/03/2026"},
        {18, 27, "CLIENTE UM LTDA"},
        {19, 27, "RUA A, 10"},
        {20, 27, "ITAJAI"},
        {20, 63, "SC"},
        {21, 27, "ITAJAI"},
        {21, 63, "88300-000"},
        {22, 27, "12.345.678/0001-95"},
        {22, 59, "123.456.789"},
        {24, 28, "CENTO E VINTE REAIS E CINQUENTA CENTAVOS **"},
        {25, 28, QString(43, '*')},
        {26, 28, QString(43, '*')},
        {30, 27, " 0,33"},
        {32, 23, "05    03    2026"},
    };
    for (const auto& c : celulas)
        EXPECT_EQ(cells(d, 0, c.linha, c.coluna, c.texto.size()), c.texto)
            << c.linha << "," << c.coluna << ": " << line(d, 0, c.linha).toStdString();
    // Unlike Lisardo's layout, this one leaves the title's state alone after printing.
    EXPECT_EQ(scalar("SELECT string_agg(situacao_duplicata, '') FROM tavro_fin.titulo_receber").toString(), "G");
}

TEST_F(PradeloTest, TheIndexFactorAndATitleWithoutIndex)
{
    // Three equal titles: 1001 is multiplied by the value of index 5, 100 x 5.5 = 550; 1002 has
    // index 1, for which no value is stored, and 1003 has no index, so both stay at 100.
    notaComTitulos(10, {100, 100, 100});
    exec("UPDATE tavro_fin.titulo_receber SET codigo_indice = 5 WHERE sequencial_titulo_receber = 1001");
    exec("UPDATE tavro_fin.titulo_receber SET codigo_indice = 1 WHERE sequencial_titulo_receber = 1002");
    exec("UPDATE tavro_fin.titulo_receber SET data_emissao = data_vencimento");
    seleciona1({10});
    for (int i = 0; i < 3; ++i)
        expectSetup();
    impressao_duplicata_pradelo(&referencia);
    ASSERT_EQ(output.reports.size(), 3u);
    EXPECT_EQ(cells(output.reports[0].document, 0, 12, 30, 10), "    550,00");
    EXPECT_EQ(cells(output.reports[1].document, 0, 12, 30, 10), "    100,00");
    EXPECT_EQ(cells(output.reports[2].document, 0, 12, 30, 10), "    100,00");  // no index: its own value
    EXPECT_EQ(cells(output.reports[0].document, 0, 12, 53, 10), "C/Apresen.");
}

TEST_F(PradeloTest, ACancelledSetupSkipsThatDuplicateAndAKeyWithoutTitlesPrintsNothing)
{
    notaComTitulos(10, {100, 200});
    // Note 99 does not exist and asks for no setup, so the two answers below go to the two titles
    // of note 10.
    seleciona1({10, 99});
    expectSetup(false);
    expectSetup();
    impressao_duplicata_pradelo(&referencia);
    // The cancelled setup raises nothing here: 50/1 is passed over and 50/2 still prints.
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(cells(output.reports[0].document, 0, 12, 41, 4), "50/2");
    output.reports.clear();
    seleciona1({99});
    impressao_duplicata_pradelo(&referencia);
    EXPECT_TRUE(output.reports.empty());
}

}  // namespace
}  // namespace outbound_test
