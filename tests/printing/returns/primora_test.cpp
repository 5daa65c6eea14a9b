// Primora's return form: pages of 17 and 16 rows with the carried and brought-forward totals, the
// continuation footer, the exact page label, the stub, the quantity columns and the carrier's
// document.

#include "returns_fixture.h"

#include "platform/core/exceptions.h"
#include "printing/returns/layouts.h"

namespace returns_test {
namespace {

// Runs the form on returns of empresa 3 and reads the result cell by cell: devolucaoCom() or
// devolucao() writes the rows, selecionaDevolucoes() opens the screen on them, imprime() queues
// the dialog's answer and runs the form. In cells(doc, page, line, column, width) the page counts
// from 0.
class Primora : public ReturnsFixture {
protected:
    Primora() { empresa(3, 100); }
    // Puts all rows on one referred note, in place of the default two items. Each is sold by the
    // kilo, so its total is 10 x unitario: 50,00 at the default price, and 17 rows make the 850,00
    // carried over.
    void devolucaoCom(double id, int itens, double unitario = 5)
    {
        Devolucao d(id);
        d.empresa = 3;
        d.notas = {{}};
        for (int i = 1; i <= itens; ++i) {
            Item item{double(i), QString("PRODUTO %1").arg(i, 2, 10, QChar(u'0'))};
            item.unitario = unitario;
            d.notas[0].push_back(item);
        }
        devolucao(d);
    }
    void imprime(bool confirma = true)
    {
        // The answer has to be queued first, since the dialog comes up inside the call below.
        expectSetup(confirma);  // the host's print dialog
        impressao_nota_devolucao_primora(devolucoes.get(), devolucoes->RDprint1);
    }
    // Needs a report to exist, so the tests assert the count of 1 before they read any cell.
    const tavro::report::ReportDocument& doc() { return output.reports.at(0).document; }
};

TEST_F(Primora, RowsCarryOverWithTheExactPageCount)
{
    struct Case {
        int itens;
        double unitario;
        int paginas;
        QStringList rotulos;  // line 59 of each page
        int primeiraSegunda;  // the line of the first row on page 2 (0: one page)
    };
    const Case cases[] = {
        {17, 5, 1, {""}, 0},
        {18, 5, 2, {"Folha 01 / 02 - Continua...", "Folha 02 / 02"}, 20},
        {34, 5, 3, {"Folha 01 / 03 - Continua...", "Folha 02 / 03 - Continua...", "Folha 03 / 03"}, 20},
        // a break while the running total is 0: no brought-forward line, 17 rows on the next page
        {35, 0, 3, {"Folha 01 / 03 - Continua...", "Folha 02 / 03 - Continua...", "Folha 03 / 03"}, 19},
    };
    double id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.itens) + " rows");
        // A new id per case gives new keys to the rows devolucao() inserts, as those of the
        // earlier cases are still in the database.
        ++id;
        devolucaoCom(id, c.itens, c.unitario);
        selecionaDevolucoes({id});
        output.reports.clear();
        imprime();
        ASSERT_EQ(output.reports.size(), 1u);
        ASSERT_EQ(doc().pages.size(), c.paginas);
        EXPECT_EQ(cells(doc(), 0, 19, 14, 10), "PRODUTO 01");
        EXPECT_EQ(cells(doc(), 0, 35, 14, 10), QString("PRODUTO %1").arg(std::min(c.itens, 17), 2, 10, QChar(u'0')));
        for (int p = 0; p < c.paginas; ++p) {
            EXPECT_EQ(cells(doc(), p, 59, 2, 40).trimmed(), c.rotulos[p]) << "page " << p;
            EXPECT_EQ(cells(doc(), p, 63, 40, 30).trimmed(), "Cliente: 101 - CLIENTE UM LTDA") << "the stub on page " << p;
            EXPECT_EQ(cells(doc(), p, 63, 144, 6), "000500");
            // The entry note's issue date, two columns further right on continuation pages.
            EXPECT_EQ(cells(doc(), p, 11, p == 0 ? 146 : 148, 10), "15/12/2026") << "page " << p;
        }
        if (c.paginas > 1) {
            const QString transporte = c.unitario ? "850,00" : "0,00";
            EXPECT_EQ(cells(doc(), 0, 36, 28, 21).trimmed(), "A TRANSPORTAR....");
            EXPECT_EQ(cells(doc(), 0, 36, 49, 13).trimmed(), transporte);
            EXPECT_EQ(cells(doc(), 0, 39, 12, 56), "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
            EXPECT_EQ(cells(doc(), 0, 42, 12, 6), "******");
            if (c.unitario) {
                EXPECT_EQ(cells(doc(), 1, 19, 10, 27), "DE TRANSPORTE .....  850,00");
            }
            EXPECT_EQ(cells(doc(), 1, c.primeiraSegunda, 14, 10), "PRODUTO 18");
            EXPECT_EQ(cells(doc(), 0, 42, 138, 6), "******") << "the totals belong to the last page";
        }
        // devolucao() wrote "G"; a finished print turns the return to "I".
        EXPECT_EQ(situacaoDevolucao(id), "I");
    }
}

TEST_F(Primora, QuantityColumnsObservationReferencesAndTheCarriersDocument)
{
    Devolucao d(1);
    d.empresa = 3;
    Item caixa{13, "CAIXA"};
    caixa.unidade = "CX";
    Item zero{14, "AVULSO"};
    zero.unidade = "UN";
    zero.quantidade = 0;
    // The KG item prints its weight, with the quantity after the name; the other units print
    // quantidade. The four empty notes add no rows and serve the list of references alone.
    d.notas = {{{11, "PICANHA"}, caixa, zero}, {}, {}, {}, {}};
    d.observacao = texto(500, u'O');
    devolucao(d);
    exec(
        "INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj) "
        "VALUES (9, 109, 'TRANSP', 'F', '12345678901')");
    struct Case {
        const char* documento;
        const char* tipo;  // of the carrier's entity, nullptr: no entity
        const char* impresso;
    };
    // The entity's type chooses the mask, while the digits come from the carrier's cgc: the first
    // case prints 11222333000144 although the entity's own cpf_cnpj is 12345678901. Text without
    // digits, or a carrier with no entity, prints as stored.
    const Case cases[] = {
        {"11222333000144", "J", "11.222.333/0001-44"},
        {"12345678901", "F", "123.456.789-01"},
        {".", "J", "."},
        {"SEM NUMERO", "J", "SEM NUMERO"},
        {"11222333000144", nullptr, "11222333000144"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.documento);
        exec(QString("UPDATE tavro_ven.transportadora SET cgc = '%1', id_entidade = %2")
                 .arg(c.documento)
                 .arg(c.tipo ? "9" : "NULL"));
        if (c.tipo)
            exec(QString("UPDATE tavro_ven.entidade SET tipo_entidade = '%1' WHERE id_entidade = 9").arg(c.tipo));
        // All cases print the same return, so the entry note goes back to the state devolucao()
        // gave it before the return is opened again.
        exec("UPDATE tavro_mat.nota_entrada SET situacao = 'G'");
        selecionaDevolucoes({1});
        output.reports.clear();
        imprime();
        ASSERT_EQ(output.reports.size(), 1u);
        EXPECT_EQ(cells(doc(), 0, 47, 128, 20).trimmed(), c.impresso);
    }
    // From here on the last case's report is read, since only the carrier differs between the
    // passes.
    EXPECT_EQ(cells(doc(), 0, 19, 14, 20).trimmed(), "PICANHA - 002");
    EXPECT_EQ(cells(doc(), 0, 19, 55, 12), "      10,000");
    EXPECT_EQ(cells(doc(), 0, 19, 91, 12), "      10,000");
    EXPECT_EQ(cells(doc(), 0, 20, 14, 10).trimmed(), "CAIXA");
    EXPECT_EQ(cells(doc(), 0, 20, 94, 7), "    002");
    EXPECT_EQ(cells(doc(), 0, 20, 91, 3).trimmed(), "") << "no weight in the quantity column";
    EXPECT_EQ(cells(doc(), 0, 21, 14, 10).trimmed(), "AVULSO");
    EXPECT_EQ(cells(doc(), 0, 21, 91, 12).trimmed(), "") << "a quantity of 0 leaves the column empty";
    for (int linha : {37, 38, 39})
        EXPECT_EQ(line(doc(), 0, linha).trimmed().size(), 152) << linha;
    EXPECT_EQ(cells(doc(), 0, 54, 23, 30), "ENTRADA DEVOLUCAO REFERENTE A:");
    // The fourth note of return 1: key 1 * 10 + 4, plus 7000, on the fourth line under the
    // heading.
    EXPECT_EQ(cells(doc(), 0, 58, 23, 21), "NOTA FISCAL Nro. 7014");
    EXPECT_EQ(cells(doc(), 0, 59, 2, 20).trimmed(), "") << "the fifth note is not printed, no label on one page";
}

TEST_F(Primora, NothingHappensWhenThePrintDialogIsNotConfirmed)
{
    devolucaoCom(1, 2);
    selecionaDevolucoes({1});
    imprime(false);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_FALSE(devolucoes->RDprint1->Aberto());
    EXPECT_EQ(situacaoDevolucao(1), "G");
}

}  // namespace
}  // namespace returns_test
