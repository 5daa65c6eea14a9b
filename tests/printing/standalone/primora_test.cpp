// Primora's standalone form: the print dialog and the set-up, the note's own number, 17 body lines
// a form (16 after the brought-forward line) with the foot on every form, body observations broken
// at carriage returns, the quantity and weight columns of KG items and the carrier's document.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/standalone/layouts.h"

namespace standalone_test {
namespace {

class Primora : public StandaloneFixture {
protected:
    void imprime(bool dialogo = true, bool setup = true)
    {
        expectPrintDialog(dialogo);
        if (dialogo)
            expectSetup(setup);
        impressao_nota_avulsa_primora(tela.get(), tela->RDprint);
    }
    const tavro::report::ReportDocument& documento() { return output.reports.at(0).document; }
    Nota numerada(double sequencial, int itens)
    {
        Nota n = NotaDe(sequencial, itens);
        n.numero = 500 + sequencial;
        return n;
    }
};

// 17 item lines fit a form; the 18th carries over after line 35; a following form holds the
// brought-forward line on line 19 and 16 items, so 34 items take three forms. Every form has the
// footer; the boxes are struck on all but the last.
TEST_F(Primora, SeventeenLinesThenSixteen)
{
    empresa(1, 100);
    struct Caso {
        int itens, paginas;
    };
    for (const Caso& caso : {Caso{17, 1}, Caso{18, 2}, Caso{34, 3}}) {
        SCOPED_TRACE(caso.itens);
        const double sequencial = 10 + caso.itens;
        nota(numerada(sequencial, caso.itens));
        seleciona({sequencial});
        output.reports.clear();
        imprime();
        const auto& d = documento();
        EXPECT_EQ(d.geometry.lines, 66);
        EXPECT_EQ(d.geometry.columns, 160);
        ASSERT_EQ(d.pages.size(), caso.paginas);
        EXPECT_EQ(cells(d, 0, 19, 14, 6), "ITEM 1");
        EXPECT_EQ(cells(d, 0, 35, 14, 7), "ITEM 17");
        const QString numero = QString("000%1").arg(500 + sequencial);
        for (int p = 0; p < caso.paginas; ++p) {
            EXPECT_EQ(cells(d, p, 3, 144, 6), numero);
            EXPECT_EQ(cells(d, p, 63, 144, 6), numero);
            EXPECT_EQ(cells(d, p, 63, 105, 13), "Valor Total: ");
            EXPECT_EQ(cells(d, p, 42, 12, 6) == "******", p < caso.paginas - 1);
        }
        if (caso.paginas == 1) {
            EXPECT_TRUE(line(d, 0, 36).trimmed().isEmpty());
            continue;
        }
        EXPECT_EQ(cells(d, 0, 36, 28, 33), "A TRANSPORTAR....    " + FormatFloat("##,###,##0.00", 5.0 * 17 * 18));
        EXPECT_EQ(cells(d, 1, 19, 10, 35), "DE TRANSPORTE .....  " + FormatFloat("###,###,##0.00", 5.0 * 17 * 18));
        EXPECT_EQ(cells(d, 1, 20, 14, 7), "ITEM 18");
        if (caso.paginas == 3) {
            EXPECT_EQ(cells(d, 1, 35, 14, 7), "ITEM 33");
            EXPECT_EQ(cells(d, 1, 36, 28, 33), "A TRANSPORTAR....    " + FormatFloat("##,###,##0.00", 5.0 * 33 * 34));
            EXPECT_EQ(cells(d, 2, 20, 14, 7), "ITEM 34");
        }
    }
}

// Body observations in rows of 130 after the items: a carriage return starts a line, a line feed
// is dropped; additional observations in five lines of 79 from line 54, the rest dropped.
TEST_F(Primora, ObservationRows)
{
    empresa(1, 100);
    Nota n = numerada(10, 1);
    n.observacoesCorpo = QStringLiteral("PRIMEIRA LINHA\r\nSEGUNDA LINHA");
    n.observacoesAdicionais =
        QString(79, 'A') + QString(79, 'B') + QString(79, 'C') + QString(79, 'D') + QString(79, 'E') + QString(5, 'F');
    nota(n);
    Nota longa = numerada(11, 1);
    longa.observacoesCorpo = QString(130, 'X') + QString(20, 'Y');
    nota(longa);
    seleciona({10, 11});
    imprime();
    const auto& d = documento();
    ASSERT_EQ(d.pages.size(), 2);
    EXPECT_EQ(line(d, 0, 20).trimmed(), "PRIMEIRA LINHA");
    EXPECT_EQ(line(d, 0, 21).trimmed(), "SEGUNDA LINHA");
    EXPECT_EQ(line(d, 0, 54).trimmed(), QString(79, 'A'));
    EXPECT_EQ(line(d, 0, 58).trimmed(), QString(79, 'E'));
    EXPECT_FALSE(line(d, 0, 59).contains('F'));
    EXPECT_EQ(line(d, 1, 20).trimmed(), QString(130, 'X'));
    EXPECT_EQ(line(d, 1, 21).trimmed(), QString(20, 'Y'));
}

// A KG item shows its quantity at 58 and its weight at 91; another unit its quantity at 94, none
// when it is 0.
TEST_F(Primora, QuantityAndWeightColumns)
{
    empresa(1, 100);
    nota(numerada(10, 3));
    exec("UPDATE tavro_mat.item_nota_servico SET codigo_unidade_medida = 'UN', quantidade = 3 WHERE item = 2");
    exec("UPDATE tavro_mat.item_nota_servico SET codigo_unidade_medida = 'CX', quantidade = 0 WHERE item = 3");
    seleciona({10});
    imprime();
    const auto& d = documento();
    EXPECT_EQ(cells(d, 0, 19, 58, 7), "    002");
    EXPECT_EQ(cells(d, 0, 19, 91, 12), "      10,000");
    EXPECT_EQ(cells(d, 0, 19, 85, 2), "KG");
    EXPECT_EQ(cells(d, 0, 20, 58, 7).trimmed(), "");
    EXPECT_EQ(cells(d, 0, 20, 94, 7), "    003");
    EXPECT_EQ(cells(d, 0, 21, 94, 7).trimmed(), "");
    EXPECT_EQ(cells(d, 0, 19, 126, 10), "     10,00");
}

// The carrier's document: "." and a document of another kind as stored, a company's and a
// person's masked; one without digits as stored, where it used to end the run.
TEST_F(Primora, TheCarriersDocument)
{
    exec(
        "INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj) VALUES (30, 300, 'TRANSPORTES SUL', '1')");
    exec("UPDATE tavro_ven.transportadora SET id_entidade = 30 WHERE codigo_transportadora = 1");
    empresa(1, 100);
    struct Caso {
        const char* documento;
        const char* tipo;
        const char* impresso;
    };
    const Caso casos[] = {
        {".", "J", "."},
        {"ISENTO", "J", "ISENTO"},
        {"ISENTO", "F", "ISENTO"},
        {"11222333000144", "J", "11.222.333/0001-44"},
        {"12345678901", "F", "123.456.789-01"},
        {"12345678901", "X", "12345678901"},
    };
    double sequencial = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.impresso);
        exec(QString("UPDATE tavro_ven.transportadora SET cgc = '%1'").arg(c.documento));
        exec(QString("UPDATE tavro_ven.entidade SET tipo_entidade = '%1' WHERE id_entidade = 30").arg(c.tipo));
        nota(numerada(++sequencial, 1));
        seleciona({sequencial});
        output.reports.clear();
        imprime();
        EXPECT_EQ(cells(documento(), 0, 47, 128, 20).trimmed(), c.impresso);
        EXPECT_EQ(situacao(sequencial), "I");
    }
}

// The note keeps its number and is marked after its pages went out, its titles renumbered; a
// cancelled dialog or set-up writes nothing, a reprint writes nothing, a note without a number is
// refused.
// The first eight classification pairs, four a line from line 59; a ninth is left out.
TEST_F(Primora, TheClassificationGrid)
{
    empresa(1, 100);
    nota(numerada(10, 9));
    for (int k = 1; k <= 9; ++k) {
        exec(QString("INSERT INTO tavro_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_classificacao, codigo_ncm) "
                     "VALUES (%1, 'C%1', '0201300%1')")
                 .arg(k));
        exec(QString("INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, id_classificacao_fiscal) "
                     "VALUES (%1, %2, %1)")
                 .arg(k)
                 .arg(100 + k));
    }
    seleciona({10});
    imprime();
    const auto& d = documento();
    const int colunas[] = {1, 18, 34, 50};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(cells(d, 0, 59 + i / 4, colunas[i % 4], 11), QString("C%1-0201300%1").arg(i + 1)) << i;
    EXPECT_FALSE(printing_test::line(d, 0, 60).contains("C9-"));
}

TEST_F(Primora, RecordingAndCancels)
{
    empresa(1, 100);
    Nota n = numerada(10, 1);
    n.titulos = {"X-1"};
    nota(n);
    seleciona({10});
    imprime(false);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_THROW(imprime(true, false), EAbort);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacao(10), "G");
    EXPECT_EQ(titulos(10), "X-1");
    EXPECT_FALSE(tela->RDprint->Aberto());

    imprime();
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(numero(10).toInt(), 510);
    EXPECT_EQ(titulos(10), "510-1");
    EXPECT_EQ(int(sequencia()), 510);
    exec("UPDATE tavro_fin.titulo_receber SET numero_titulo = 'Z-1'");
    imprime();
    EXPECT_EQ(titulos(10), "Z-1");
    EXPECT_EQ(output.reports.size(), 2u);

    nota(NotaDe(11, 1));
    seleciona({11});
    EXPECT_THROW(imprime(), Exception);
    EXPECT_EQ(situacao(11), "G");
}

}  // namespace
}  // namespace standalone_test
