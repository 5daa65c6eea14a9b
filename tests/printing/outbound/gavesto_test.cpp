// Gavesto's form: its own print query through the load items, the note's own number or the
// user's counter (never stored), the installments two a line, the rows carried over at 18 and 17
// body lines, and the printed mark of statements A and B once the pages went out.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "printing/common/campos.h"
#include "printing/outbound/layouts.h"

#include <QRegularExpression>

namespace outbound_test {
namespace {

// Builds notes that the form's query can find, which needs a load item besides the note itself,
// and wraps the layout call. The company's last number is 100, so a test can tell from the
// sequence whether a number was taken.
class Gavesto : public OutboundFixture {
protected:
    Gavesto()
    {
        empresa(1, 100);
        // Gives the carrier the key that notaGavesto writes into the order, and a street number
        // that must appear after its address.
        exec("UPDATE tavro_ven.transportadora SET sequencial_transportadora = 1, numero = '77'");
    }

    // A note with its own number, loaded on load 1, with `produtos` product rows.
    void notaGavesto(double sequencial, double numero, int produtos, bool transportadora = true)
    {
        // Product codes run from 11 and descriptions from "CORTE 0", each with the default total
        // of 100, so n products add up to n * 100. The load item uses one value for both order and
        // note, which holds because Nota::pedido is left at 0.
        Nota n(sequencial);
        n.numero = numero;
        n.romaneio = 1;
        for (int i = 0; i < produtos; ++i)
            n.itens.push_back({double(11 + i), QString("CORTE %1").arg(i)});
        nota(n);
        exec(QString(
                 "INSERT INTO tavro_ven.item_romaneio (sequencial_romaneio, sequencial_pedido, sequencial_nota_saida, tipo_item) "
                 "VALUES (1, %1, %1, 'GE')")
                 .arg(sequencial));
        // Without this the order has no carrier, and the form prints "O PROPRIO" in the carrier's
        // place.
        if (transportadora)
            exec(QString("UPDATE tavro_ven.pedido SET sequencial_transportadora = 1 WHERE sequencial_pedido = %1")
                     .arg(sequencial));
    }

    // Rows 0 of the note: its observations, one text row.
    void textoNota(double sequencial, const QString& texto)
    {
        exec(QString("UPDATE tavro_mat.nota_saida SET observacoes = '%1' WHERE sequencial_nota_saida = %2")
                 .arg(texto)
                 .arg(sequencial));
    }

    const tavro::report::ReportDocument& imprime(const QList<double>& keys)
    {
        return imprimeRelatorio(impressao_nota_saida_gavesto, keys);
    }

    // Formats an expected amount with the mask function of the printing code, so 1800 becomes
    // "1.800,00". It is compared with trimmed cells because the form right-justifies its amounts.
    static QString valor(double v) { return tavro::printing::Mascara("###,###,##0.00", v); }
};

// Prints two contrasting notes in one report: the first has a carrier, a rate and an order
// observation, while the second has none of these and was printed before. That earlier mark does
// not keep it out of the run.
TEST_F(Gavesto, TheRunPrintsEachNoteUnderItsOwnNumberAndMarksItPrinted)
{
    notaGavesto(10, 101, 2);
    notaGavesto(11, 1234567, 1, false);
    exec("UPDATE tavro_ven.item_saida_produto SET aliquota_icms = NULL WHERE sequencial_nota_saida = 11");
    exec("UPDATE tavro_mat.nota_saida SET situacao = 'I' WHERE sequencial_nota_saida = 11");  // printed before
    exec("UPDATE tavro_ven.pedido SET observacao_nota = 'ENTREGAR PELA MANHA' WHERE sequencial_pedido = 10");
    // The keys are given in reverse so that the page order cannot come from the selection.
    const auto& d = imprime({11, 10});
    EXPECT_EQ(d.geometry.lines, 66);
    EXPECT_EQ(d.geometry.columns, 140);
    ASSERT_EQ(d.pages.size(), 2);
    // Ordered by the note's number.
    EXPECT_EQ(cells(d, 0, 3, 124, 6), "101");
    EXPECT_EQ(cells(d, 0, 63, 124, 6), "101");
    // The field is six columns wide and keeps the last digits, so 1234567 appears as 234567.
    EXPECT_EQ(cells(d, 1, 3, 124, 6), "234567");
    EXPECT_EQ(cells(d, 1, 63, 124, 6), "234567");
    EXPECT_EQ(cells(d, 0, 2, 90, 2), "XX");
    EXPECT_EQ(cells(d, 0, 7, 2, 36), "VENDA DE PRODUCAO DO ESTABELECIMENTO");
    EXPECT_EQ(cells(d, 0, 7, 47, 4), "5101");
    EXPECT_EQ(cells(d, 0, 10, 2, 15), "CLIENTE UM LTDA");
    EXPECT_EQ(cells(d, 0, 10, 90, 18), "12.345.678/0001-95");
    EXPECT_EQ(cells(d, 0, 12, 125, 10), "16/12/2026");
    EXPECT_EQ(cells(d, 0, 12, 2, 10), "RUA A, 10 ");  // the client has no number
    // The time comes from the clock at printing, so its shape is checked and not its value.
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(cells(d, 0, 14, 126, 8)).hasMatch());
    // Product rows from line 21.
    EXPECT_EQ(cells(d, 0, 21, 1, 8), "      11");
    EXPECT_EQ(cells(d, 0, 22, 10, 7), "CORTE 1");
    EXPECT_EQ(cells(d, 0, 21, 84, 6), "  1,00");
    EXPECT_EQ(cells(d, 0, 21, 95, 12), "       10,00");
    EXPECT_EQ(cells(d, 0, 21, 119, 14), "        100,00");
    // The rate's first column is the total's last (the form's own overlap).
    EXPECT_EQ(cells(d, 0, 21, 133, 4), " 12%");
    EXPECT_EQ(cells(d, 1, 21, 133, 4), "   %");  // a NULL rate
    // Totals, carrier, volumes, the order's observation.
    EXPECT_EQ(cells(d, 0, 42, 114, 21), "               200,00");
    EXPECT_EQ(cells(d, 0, 47, 2, 15), "TRANSPORTES SUL");
    EXPECT_EQ(cells(d, 0, 47, 107, 18), "11.222.333/0001-44");
    EXPECT_EQ(cells(d, 0, 49, 2, 12), "RODOVIA 1 77");
    EXPECT_EQ(cells(d, 0, 51, 103, 9), "  120,000");
    EXPECT_EQ(cells(d, 0, 54, 10, 19), "ENTREGAR PELA MANHA");
    EXPECT_EQ(cells(d, 1, 47, 2, 9), "O PROPRIO");
    EXPECT_EQ(cells(d, 1, 47, 107, 6), "../-");  // the CNPJ mask over no document
    for (double s : {10.0, 11.0}) {
        EXPECT_EQ(situacao(s), "I");
        EXPECT_TRUE(scalar(QString("SELECT serie FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = %1").arg(s)).isNull());
    }
    EXPECT_EQ(numero(10).toInt(), 101);
    EXPECT_EQ(sequencia(1), 100);  // no number taken
    EXPECT_FALSE(database->InTransaction());
}

TEST_F(Gavesto, TheInstallmentsGoTwoALineWithNoLimit)
{
    notaGavesto(10, 101, 1);
    // The due date is built with a fixed zero before t, so the loop must stay below 10 to give
    // valid dates.
    for (int t = 1; t <= 7; ++t)
        exec(QString("INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor) "
                     "VALUES (%1, '101-%2', DATE '2027-01-0%2', %3)")
                 .arg(1000 + t)
                 .arg(t)
                 .arg(t * 10));
    // The titles are reached through the order, so each one inserted above needs a link to order
    // 10.
    exec(
        "INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido) "
        "SELECT sequencial_titulo_receber, 10 FROM tavro_fin.titulo_receber WHERE sequencial_titulo_receber > 1000");
    const auto& d = imprime({10});
    struct Parcela {
        int linha, coluna;
        const char* numero;
        const char* vencimento;
        const char* valor;
    };
    const Parcela parcelas[] = {
        {17, 2, "101-1", "01/01/2027", "10,00"}, {17, 66, "101-2", "02/01/2027", "20,00"},
        {18, 2, "101-3", "03/01/2027", "30,00"}, {18, 66, "101-4", "04/01/2027", "40,00"},
        {19, 2, "101-5", "05/01/2027", "50,00"}, {19, 66, "101-6", "06/01/2027", "60,00"},
        {20, 2, "101-7", "07/01/2027", "70,00"},
    };
    for (const Parcela& p : parcelas) {
        EXPECT_EQ(cells(d, 0, p.linha, p.coluna, 5), p.numero) << p.numero;
        // Within a slot the due date starts 22 columns after the number and the amount 42 columns
        // after it.
        EXPECT_EQ(cells(d, 0, p.linha, p.coluna + 22, 10), p.vencimento) << p.numero;
        EXPECT_EQ(cells(d, 0, p.linha, p.coluna + 42, 21).trimmed(), p.valor) << p.numero;
    }
    // Seven is odd, so the right-hand slot of the last line stays empty.
    EXPECT_EQ(cells(d, 0, 20, 66, 5), "");
}

TEST_F(Gavesto, RowsCarryOverAtEighteenLinesThenSeventeen)
{
    struct Case {
        const char* name;
        int produtos;
        const char* texto;  // a text row after the products
        int paginas;
        int ultimaLinha;  // the line of the last row on the last page
    };
    const Case cases[] = {
        {"17 rows", 17, nullptr, 1, 37},
        {"18 rows: no page of only the tail", 18, nullptr, 1, 38},
        {"19 rows", 19, nullptr, 2, 22},
        {"40 rows", 40, nullptr, 3, 26},
        {"17 rows and a text row", 17, "OBSERVACAO DA NOTA", 2, 23},
        {"16 rows and a text row", 16, "OBSERVACAO DA NOTA", 1, 38},
    };
    // Every case gets a note of its own, with the number derived from the key (10 prints as 110),
    // so rows from one case cannot enter the next.
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notaGavesto(sequencial, sequencial + 100, c.produtos);
        if (c.texto)
            textoNota(sequencial, c.texto);
        const auto& d = imprime({sequencial});
        ASSERT_EQ(d.pages.size(), c.paginas);
        const int ultima = c.paginas - 1;
        for (int p = 0; p < c.paginas; ++p) {
            EXPECT_EQ(cells(d, p, 3, 124, 3), QString::number(sequencial + 100)) << p;  // the header on every page
            const bool leva = p < ultima;
            EXPECT_EQ(cells(d, p, 51, 28, 5).trimmed(), leva ? "*****" : "") << p;  // stars on a page that carries over
            EXPECT_EQ(cells(d, p, 63, 124, 3), QString::number(sequencial + 100)) << p;
        }
        if (c.paginas > 1) {
            // One line below the page's last row.
            const int primeira = std::min(c.produtos, 18);
            const QString levado = valor(primeira * 100);
            EXPECT_EQ(cells(d, 0, 21 + primeira, 28, 21), "A TRANSPORTAR....    ");
            EXPECT_EQ(cells(d, 0, 21 + primeira, 49, 13).trimmed(), levado);
            EXPECT_EQ(cells(d, 1, 21, 10, 21), "DE TRANSPORTE .....  ");
            EXPECT_EQ(cells(d, 1, 21, 31, 14).trimmed(), levado);
        }
        if (c.texto)
            EXPECT_EQ(cells(d, ultima, c.ultimaLinha, 15, 18), c.texto);
        else
            EXPECT_EQ(cells(d, ultima, c.ultimaLinha, 1, 8), QString("%1").arg(10 + c.produtos, 8));
        EXPECT_EQ(line(d, ultima, c.ultimaLinha + 1), "");
        // The last page shows the total of the whole note and not just of its own rows: 40
        // products give 4.000,00.
        EXPECT_EQ(cells(d, ultima, 42, 114, 21).trimmed(), valor(c.produtos * 100));
        sequencial += 1;
    }
}

// The retained amount decides whether a line is printed, not the base. Product 12 has a NULL base
// and an amount of 0,40 and gets a line with base 0,00; product 13 has a base of 500 and an amount
// of 0 and gets none.
TEST_F(Gavesto, ARetainedProductPrintsItsRetentionLineAfterTheNotesTexts)
{
    // Note 10: products 11 (renamed so that its text sorts last) and 12 retained, 13 not.
    notaGavesto(10, 101, 3);
    textoNota(10, "OBSERVACAO DA NOTA");
    // With this name, ordering the retention lines by their text would put product 11 after "CORTE
    // 1". Finding it first below proves that the product order is used.
    exec("UPDATE tavro_ven.produto SET descricao = 'ZEBU INTEIRO' WHERE sequencial_produto = 1001");
    exec(
        "UPDATE tavro_ven.item_saida_produto SET base_icms_substituicao = 1234.5, valor_icms_substituicao = 98.76 "
        "WHERE id_item_saida_produto = 1001");
    exec(
        "UPDATE tavro_ven.item_saida_produto SET base_icms_substituicao = NULL, valor_icms_substituicao = 0.4 "
        "WHERE id_item_saida_produto = 1002");
    exec(
        "UPDATE tavro_ven.item_saida_produto SET base_icms_substituicao = 500, valor_icms_substituicao = 0 "
        "WHERE id_item_saida_produto = 1003");
    notaGavesto(11, 102, 1);  // nothing retained
    const auto& d = imprime({10, 11});
    ASSERT_EQ(d.pages.size(), 2);
    // Products at 21 to 23; each text row takes an empty line and its text line, in the products' order.
    EXPECT_EQ(cells(d, 0, 23, 1, 8), "      13");
    EXPECT_EQ(line(d, 0, 24), "");
    EXPECT_EQ(cells(d, 0, 25, 15, 18), "OBSERVACAO DA NOTA");
    EXPECT_EQ(line(d, 0, 26), "");
    EXPECT_EQ(cells(d, 0, 27, 15, 60), "ZEBU INTEIRO  B.C.S.T.: 1.234,50    ICMS ST RETIDO: 98,76");
    EXPECT_EQ(line(d, 0, 28), "");
    EXPECT_EQ(cells(d, 0, 29, 15, 60), "CORTE 1  B.C.S.T.: 0,00    ICMS ST RETIDO: 0,40");
    EXPECT_EQ(line(d, 0, 30), "");
    EXPECT_EQ(line(d, 0, 31), "");  // a retained amount of 0 is no retention
    // The retention rows add nothing to the products' total.
    EXPECT_EQ(cells(d, 0, 42, 114, 21).trimmed(), valor(300));
    for (int l = 1; l <= 66; ++l)
        EXPECT_FALSE(line(d, 1, l).contains("ICMS ST RETIDO")) << l;
}

// The number given by the user replaces the printed one and advances once a note, by 1 or, with
// controla_formulario at 1, by 2. Starting at 500, the pages show 500, 501, 502 or 500, 502, 504.
TEST_F(Gavesto, TheUsersNumberIsACounterOfTheFormsNeverStored)
{
    struct Case {
        int controla;
        int passo;
    };
    const Case cases[] = {{0, 1}, {1, 2}};
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "controla_formulario " << c.controla);
        exec(QString("UPDATE tavro.config_tavro SET controla_formulario = %1").arg(c.controla));
        // The stored numbers, from 210 on, are far from 500, so a page showing the stored number
        // instead of the counter would be noticed.
        for (int i = 0; i < 3; ++i)
            notaGavesto(sequencial + i, 200 + sequencial + i, 1);
        tela->InformaNumero(500);
        const auto& d = imprime({sequencial, sequencial + 1, sequencial + 2});
        ASSERT_EQ(d.pages.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(cells(d, i, 3, 124, 3), QString::number(500 + i * c.passo)) << i;
            EXPECT_EQ(situacao(sequencial + i), "I");
            EXPECT_EQ(
                scalar(QString("SELECT serie FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = %1").arg(sequencial + i))
                    .toString(),
                "U");
            EXPECT_EQ(numero(sequencial + i).toInt(), 200 + sequencial + i);  // the stored number stays
        }
        // The counter is left at the next free value, 503 or 506, so a following run would
        // continue from there.
        EXPECT_EQ(tela->NumeroNota, 500 + 3 * c.passo);
        EXPECT_EQ(sequencia(1), 100);
        // The notes just printed are left behind and the second case creates three new ones, from
        // key 13.
        sequencial += 3;
    }
}

// Once the carrier is linked to an entity, the entity's document is printed in place of the
// 11.222.333/0001-44 seen in the first test. Its 11 digits come out as 987.654.321-00, in another
// mask at the same position.
TEST_F(Gavesto, TheCarriersDocumentIsItsEntitys)
{
    exec(
        "INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, tipo_entidade, cpf_cnpj) VALUES (20, 20, 'F', '98765432100')");
    exec("UPDATE tavro_ven.transportadora SET id_entidade = 20");
    notaGavesto(10, 101, 1);
    const auto& d = imprime({10});
    EXPECT_EQ(cells(d, 0, 47, 107, 14), "987.654.321-00");
}

// Cancelling the setup ends the call with EAbort, while an empty selection returns normally. In
// both cases nothing is output and the note keeps its situation.
TEST_F(Gavesto, AFalseSetupAbortsAndAnEmptySelectionPrintsNothing)
{
    notaGavesto(10, 101, 1);
    seleciona({10});
    expectSetup(false);
    EXPECT_THROW(impressao_nota_saida_gavesto(&referencia), EAbort);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacao(10), "G");

    // The layout is called directly here because imprimeRelatorio expects a report to return, and
    // an empty selection gives none.
    seleciona({});
    expectSetup();
    impressao_nota_saida_gavesto(&referencia);
    dialogs.verify();
    EXPECT_TRUE(output.reports.empty());
    // The component must also be closed when there was no note to print, or the next run would
    // find it open.
    EXPECT_FALSE(tela->RDprint2->Aberto());
    EXPECT_EQ(situacao(10), "G");
}

}  // namespace
}  // namespace outbound_test
