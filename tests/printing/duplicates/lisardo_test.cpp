// Lisardo's report duplicates: the cells, the special conditions asked once per screen, the
// abatement or discount, the rural property, the observations, and the mark only when printed.

#include "fixture.h"

#include "printing/duplicates/duplicatas.h"

#include <optional>

namespace outbound_test {
namespace {

// Starts each test from one company, one note with two titles, and a collection kind and a
// representative on its order. A test queues the answers of the dialogs first, then calls the
// layout, then reads the captured reports and the stored titles.
class LisardoTest : public OutboundFixture {
protected:
    LisardoTest()
    {
        empresa(1, 100);
        exec("INSERT INTO tavro_fin.especie_cobranca (codigo_especie_cobranca, descricao, tipo) VALUES (1, 'CARTEIRA', 'CA')");
        exec("INSERT INTO tavro_ven.representante (codigo_representante, nome) VALUES (7, 'JOSE REPRESENTACOES')");
        // Note 10 gives its titles the keys 1001 and 1002, in the order of the list; the tests
        // select and update by these keys.
        Nota n(10);
        n.numero = 50;
        n.titulos = {{"50/1", 1234.5}, {"50/2", 100}};
        nota(n);
        // With no WHERE, this and the next update reach the rows stored so far, so they have to
        // follow nota(n).
        exec("UPDATE tavro_ven.pedido SET codigo_especie_cobranca = 1, codigo_representante = 7");
        exec("UPDATE tavro_fin.titulo_receber SET data_emissao = DATE '2026-03-05'");
    }

    void titulos(const QList<double>& keys) { seleciona(keys, 2); }
    void condicoes(std::optional<QString> resposta) { dialogs.expectInput("Condições Especiais", resposta); }
    QString estados()
    {
        // Ordered by key, one letter per title: "IG" says that 1001 was marked printed and 1002
        // was left as it was.
        return scalar(
                   "SELECT string_agg(situacao_duplicata, '' ORDER BY sequencial_titulo_receber) FROM tavro_fin.titulo_receber")
            .toString();
    }
    const tavro::report::ReportDocument& doc(size_t i = 0) { return output.reports.at(i).document; }
    // The text placed at the row and column of the first page (pitch-17 texts run past the grid).
    static QString colocado(const tavro::report::ReportDocument& d, int linha, int coluna)
    {
        // The first placement that starts exactly here wins and its text comes back whole. An
        // empty result can mean an empty text as well as no placement.
        for (const auto& p : d.pages.at(0).placements)
            if (p.line == linha && p.column == coluna)
                return p.text;
        return QString();
    }
};

TEST_F(LisardoTest, TheCellsOfItsTableAndTheMarkOncePrinted)
{
    titulos({1001});
    condicoes(QString("6,00%"));
    expectSetup();
    impressao_duplicata_lisardo(&referencia);
    ASSERT_EQ(output.reports.size(), 1u);
    const struct {
        int linha, coluna;
        QString texto;
    } celulas[] = {
        {7, 56, "05 DE MARçO DE 2026"},
        {9, 7, "MARçO"},
        {9, 22, "2026"},
        {11, 29, "50/1"},
        {11, 38, "R$   1.234,50"},
        {11, 53, "50/1"},
        {11, 62, "16/01/2027"},
        {15, 39, "CLIENTE UM LTDA"},
        {16, 39, "RUA A, 10"},
        {17, 39, "BRUSQUE"},
        {17, 66, "88000-000"},
        {17, 77, "SC"},
        {19, 39, "CENTRO"},
        {20, 39, "12.345.678/0001-95"},
        {20, 66, "123.456.789"},
        {22, 38, "MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQ"},
        {23, 38, QString("UENTA CENTAVOS ") + QString(28, '*')},
        {24, 38, QString(43, '*')},
        {32, 29, "CARTEIRA"},
        {33, 29, "REPRESENTANTE.: 7 - JOSE REPRESENTACOES"},
    };
    for (const auto& c : celulas)
        EXPECT_EQ(cells(doc(), 0, c.linha, c.coluna, c.texto.size()), c.texto)
            << c.linha << "," << c.coluna << ": " << line(doc(), 0, c.linha).toStdString();
    EXPECT_EQ(colocado(doc(), 14, 38), "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 6,00% AO MES");
    EXPECT_EQ(estados(), "IG");
}

TEST_F(LisardoTest, TheSpecialConditionsAreAskedOncePerScreen)
{
    titulos({1001});
    condicoes(std::nullopt);  // cancelled: the default
    expectSetup();
    impressao_duplicata_lisardo(&referencia);
    EXPECT_EQ(colocado(doc(), 14, 38), "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES");
    expectSetup();  // not asked again
    impressao_duplicata_lisardo(&referencia);
    EXPECT_EQ(colocado(doc(1), 14, 38), "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES");
    // This flag on the screen is what holds the question back in the second run; once cleared, the
    // third run asks again.
    tela->CondicoesInformadas = false;
    condicoes(QString("  "));
    expectSetup();
    impressao_duplicata_lisardo(&referencia);
    // A blank answer is not a cancelled one: it drops the sentence instead of falling back on
    // 5,00%.
    EXPECT_EQ(colocado(doc(2), 14, 38), "");
}

TEST_F(LisardoTest, AbatementDiscountOrNeither)
{
    exec("INSERT INTO tavro_fin.instrucao_cobranca VALUES (3, 'ACORDO', 'A')");
    exec("INSERT INTO tavro_ven.item_pedido (id_item_pedido, sequencial_pedido, desconto_contratual) VALUES (1, 10, 2.5)");
    // The abatement comes first: the first two cases also hold a discount of 3, which is not
    // printed. The discount and its date show once the abatement is 0, and NULL and 0 both count
    // as none.
    const struct {
        const char* nome;
        const char* update;
        bool acordo;
        QString linha13;
    } casos[] = {
        {"abatement with agreement", "abatimento = 12.5, desconto = 3", true, "R$ 12,5 REF. ACORDO COMERCIAL"},
        {"abatement without agreement", "abatimento = 12.5, desconto = 3", false, "R$ 12,5"},
        {"discount", "abatimento = 0, desconto = 3, data_desconto = DATE '2027-01-10'", false,
         "3                     10/01/2027"},
        {"neither", "abatimento = NULL, desconto = 0", false, ""},
    };
    condicoes(QString("5,00%"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // doc() reads report 0, so a report left from the case before would be checked in place of
        // the new one.
        output.reports.clear();
        exec(QString("UPDATE tavro_fin.titulo_receber SET %1 WHERE sequencial_titulo_receber = 1001").arg(c.update));
        exec("DELETE FROM tavro_fin.instrucao_titulo");
        if (c.acordo)
            exec("INSERT INTO tavro_fin.instrucao_titulo VALUES (1001, 3)");
        titulos({1001});
        expectSetup();
        impressao_duplicata_lisardo(&referencia);
        EXPECT_EQ(line(doc(), 0, 13).trimmed(), c.linha13) << colocado(doc(), 13, 36).toStdString();
    }
}

TEST_F(LisardoTest, TheRuralPropertyObservationsAndCApresen)
{
    exec(
        "INSERT INTO tavro_coop.propriedade_rural (id_propriedade_rural, endereco, cidade, cep, uf, inscricao_produtor) "
        "VALUES (1, 'ESTRADA DO SITIO', 'GASPAR', '89110-000', 'SC', 'PR-7788')");
    exec("INSERT INTO tavro_fin.venda_pdv VALUES (1, 1)");
    // Title 1002 alone leads through sale 1 to the rural property, so one run shows both sources
    // of the address.
    exec("UPDATE tavro_fin.relacionamento_titulo_receber SET sequencial_venda_pdv = 1 WHERE sequencial_titulo_receber = 1002");
    // Due on the day of issue, the title prints C/Apresen. where the due date would stand.
    exec("UPDATE tavro_fin.titulo_receber SET data_vencimento = data_emissao WHERE sequencial_titulo_receber = 1002");
    exec(
        "INSERT INTO tavro_fin.titulo_receber_observacao (sequencial_titulo_receber, sequencia, observacao1, observacao2, "
        "observacao3, observacao4) VALUES (1002, 1, 'A', 'LOTE 1', 'X', 12.5), (1002, 2, 'B', 'LOTE 2', 'Y', 3)");
    titulos({1001, 1002});
    condicoes(QString("5,00%"));
    expectSetup();
    expectSetup();
    impressao_duplicata_lisardo(&referencia);
    ASSERT_EQ(output.reports.size(), 2u);
    EXPECT_EQ(cells(doc(0), 0, 16, 39, 9), "RUA A, 10");  // no property: the customer's
    EXPECT_EQ(line(doc(0), 0, 13).trimmed(), "");
    EXPECT_EQ(cells(doc(1), 0, 16, 39, 16), "ESTRADA DO SITIO");
    EXPECT_EQ(cells(doc(1), 0, 17, 39, 6), "GASPAR");
    EXPECT_EQ(cells(doc(1), 0, 17, 66, 9), "89110-000");
    EXPECT_EQ(cells(doc(1), 0, 20, 66, 7), "PR-7788");
    EXPECT_EQ(cells(doc(1), 0, 11, 62, 10), "C/Apresen.");
    // Each observation row is one line of fixed columns, its number with two decimals: 12.5
    // becomes 12,50.
    EXPECT_EQ(cells(doc(1), 0, 13, 1, 26), " A  LOTE 1  X        12,50");
    EXPECT_EQ(cells(doc(1), 0, 14, 1, 26), " B  LOTE 2  Y         3,00");
}

TEST_F(LisardoTest, ADocumentWithoutDigitsPrintsAsStoredAndTheRunGoesOn)
{
    // The document has no digits for a mask to place. Both titles are of this customer, so the
    // second report shows that the first did not stop the run.
    exec("UPDATE tavro_fin.cliente SET cgc = 'ISENTO', tipo_pessoa = 'F' WHERE codigo_cliente = 1");
    titulos({1001, 1002});
    condicoes(QString("5,00%"));
    expectSetup();
    expectSetup();
    impressao_duplicata_lisardo(&referencia);
    ASSERT_EQ(output.reports.size(), 2u);
    EXPECT_EQ(colocado(doc(1), 20, 39), "ISENTO");
    EXPECT_EQ(estados(), "II");
}

TEST_F(LisardoTest, ACancelledSetupOrAPreviewMarksNothing)
{
    titulos({1001, 1002});
    condicoes(QString("5,00%"));
    // A cancelled setup passes over its own title only; the run goes on to the second, whose
    // preview is closed without printing.
    expectSetup(false);
    expectSetup(true, true);
    output.onPreview = [] { return false; };
    impressao_duplicata_lisardo(&referencia);
    EXPECT_EQ(estados(), "GG");
    output.onPreview = [] { return true; };  // printed from the preview
    expectSetup(true, true);
    expectSetup(false);
    impressao_duplicata_lisardo(&referencia);
    EXPECT_EQ(estados(), "IG");
    output.reports.clear();
    // No setup answer is queued here, as an unknown key has to end before that dialog.
    titulos({999});  // no such title
    impressao_duplicata_lisardo(&referencia);
    EXPECT_TRUE(output.reports.empty());
}

}  // namespace
}  // namespace outbound_test
