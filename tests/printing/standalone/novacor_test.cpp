// Novacor's standalone form: the print dialog first, the note's rural property by its name, the
// numbers from the company's sequence (printed whole past six digits) or the note's own, and the
// body carried over past 14 lines.

#include "fixture.h"

#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/standalone/layouts.h"

namespace standalone_test {
namespace {

class Novacor : public StandaloneFixture {
protected:
    void imprime(bool confirma = true)
    {
        expectPrintDialog(confirma);
        impressao_nota_avulsa_novacor(tela.get(), tela->RDprint);
    }
    const tavro::report::ReportDocument& documento() { return output.reports.at(0).document; }
    static QString valor(double v) { return FormatFloat(QStringLiteral("###,###,##0.00"), v); }
};

// 14 item lines fit a form, the 14th on line 33 where the body observations begin; a 15th ends the
// form on line 34 with the carry line, the struck foot and the number, and the next form brings
// the total forward on line 20.
TEST_F(Novacor, FifteenItemLinesCarryOver)
{
    empresa(1, 100);
    for (int itens : {14, 15}) {
        SCOPED_TRACE(itens);
        const double sequencial = 10 + itens;
        Nota n = NotaDe(sequencial, itens);
        n.observacoesCorpo = QStringLiteral("ENTREGA NA DOCA 3");
        nota(n);
        seleciona({sequencial});
        output.reports.clear();
        imprime();
        const auto& d = documento();
        EXPECT_EQ(d.geometry.lines, 66);
        EXPECT_EQ(d.geometry.columns, 166);
        EXPECT_EQ(cells(d, 0, 20, 7, 6), "ITEM 1");
        EXPECT_EQ(cells(d, 0, 20, 1, 5), "  101");
        EXPECT_EQ(cells(d, 0, 33, 1, 5), "  114");  // its name under the observations on a form of 14
        EXPECT_EQ(cells(d, 0, 32, 7, 7), "ITEM 13");
        if (itens == 14) {
            ASSERT_EQ(d.pages.size(), 1);
            EXPECT_EQ(cells(d, 0, 42, 82, 14).trimmed(), valor(5.0 * 14 * 15));
            continue;
        }
        ASSERT_EQ(d.pages.size(), 2);
        EXPECT_EQ(cells(d, 0, 34, 28, 33), "A TRANSPORTAR....    " + FormatFloat("##,###,##0.00", 5.0 * 14 * 15));
        EXPECT_EQ(cells(d, 0, 42, 8, 6), "******");
        EXPECT_EQ(cells(d, 0, 51, 84, 7), "*******");
        EXPECT_EQ(cells(d, 0, 63, 86, 6), "000102");  // the first run took 101
        EXPECT_EQ(cells(d, 1, 4, 86, 6), "000102");
        EXPECT_EQ(cells(d, 0, 33, 7, 7), "ITEM 14");
        EXPECT_EQ(cells(d, 1, 20, 10, 35), "DE TRANSPORTE .....  " + valor(5.0 * 14 * 15));
        EXPECT_EQ(cells(d, 1, 21, 7, 7), "ITEM 15");
        EXPECT_EQ(cells(d, 1, 33, 7, 17), "ENTREGA NA DOCA 3");
        EXPECT_EQ(cells(d, 1, 42, 82, 14).trimmed(), valor(5.0 * 15 * 16));
    }
}

// Numbers from the sequence print with at least six digits, a seven-digit one whole, and are
// stored with the titles and the company's last number; with the forms numbered elsewhere a note
// prints and keeps its own number, the last number never moving back.
TEST_F(Novacor, NumbersFromTheSequenceOrTheNote)
{
    empresa(1, 1234566);
    Nota a = NotaDe(10, 1);
    a.titulos = {"A-1"};
    nota(a);
    seleciona({10});
    imprime();
    EXPECT_EQ(numero(10).toInt(), 1234567);
    EXPECT_EQ(titulos(10), "1234567-1");
    EXPECT_EQ(int(sequencia()), 1234567);
    EXPECT_EQ(cells(documento(), 0, 4, 86, 8).trimmed(), "1234567");
    EXPECT_EQ(cells(documento(), 0, 63, 86, 8).trimmed(), "1234567");

    controlaFormulario(1);
    Nota propria = NotaDe(11, 1);
    propria.numero = 42;
    nota(propria);
    seleciona({11});
    output.reports.clear();
    imprime();
    EXPECT_EQ(numero(11).toInt(), 42);
    EXPECT_EQ(situacao(11), "I");
    EXPECT_EQ(int(sequencia()), 1234567);
    EXPECT_EQ(cells(documento(), 0, 4, 86, 6), "000042");
}

// A cancelled print dialog opens nothing and writes nothing; a reprint writes nothing.
TEST_F(Novacor, CancelAndReprintWriteNothing)
{
    empresa(1, 100);
    nota(NotaDe(10, 1));
    Nota impressa = NotaDe(11, 1);
    impressa.numero = 55;
    impressa.situacao = "I";
    nota(impressa);
    seleciona({10, 11});
    imprime(false);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_FALSE(tela->RDprint->Aberto());
    EXPECT_TRUE(numero(10).isNull());
    seleciona({11});
    imprime();
    EXPECT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(int(sequencia()), 100);
    EXPECT_EQ(cells(documento(), 0, 4, 86, 6), "000055");
}

// The note's rural property: its name in the address box, its district or else the entity's, its
// producer registration and postal code, the city and state of that postal code; a note without
// one shows its customer's entity.
TEST_F(Novacor, TheNotesRuralProperty)
{
    exec("INSERT INTO tavro_fin.cidade (id_cidade, descricao, uf) VALUES (90, 'GUABIRUBA', 'SC')");
    exec("INSERT INTO tavro_fin.cep (cep, codigo_cidade) VALUES ('88360-000', 90)");
    exec(
        "INSERT INTO tavro_pec.propriedade_rural (id_propriedade_rural, descricao, bairro, endereco, numero, cep, "
        "inscricao_produtor) VALUES (7, 'FAZENDA BOA VISTA', 'LINHA SAO PEDRO', 'ESTRADA GERAL', '1', '88360-000', "
        "'PR-4455'), (8, 'SITIO DO VALE', NULL, NULL, NULL, '88360-000', 'PR-6677')");
    empresa(1, 100);
    struct Caso {
        double propriedade;  // 0: none
        const char *endereco, *bairro, *cep, *cidade, *uf, *inscricao;
    };
    const Caso casos[] = {
        {7, "FAZENDA BOA VISTA", "LINHA SAO PEDRO", "88360-000", "GUABIRUBA", "SC", "PR-4455"},
        {8, "SITIO DO VALE", "CENTRO", "88360-000", "GUABIRUBA", "SC", "PR-6677"},
        {0, "RUA A 10", "CENTRO", "88000-000", "BRUSQUE", "SC", "123456789"},
    };
    double sequencial = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.propriedade);
        nota(NotaDe(++sequencial, 1));
        if (c.propriedade)
            exec(QString("UPDATE tavro_mat.nota_saida SET id_propriedade_rural = %1 WHERE sequencial_nota_saida = %2")
                     .arg(c.propriedade)
                     .arg(sequencial));
        seleciona({sequencial});
        output.reports.clear();
        imprime();
        const auto& d = documento();
        EXPECT_EQ(cells(d, 0, 14, 2, 50).trimmed(), c.endereco);
        EXPECT_EQ(cells(d, 0, 14, 52, 21).trimmed(), c.bairro);
        EXPECT_EQ(cells(d, 0, 14, 73, 9), c.cep);
        EXPECT_EQ(cells(d, 0, 16, 2, 35).trimmed(), c.cidade);
        EXPECT_EQ(cells(d, 0, 16, 56, 2), c.uf);
        EXPECT_EQ(cells(d, 0, 16, 62, 20).trimmed(), c.inscricao);
        EXPECT_EQ(cells(d, 0, 12, 2, 15), "CLIENTE UM LTDA");
        EXPECT_EQ(cells(d, 0, 12, 62, 18), "12.345.678/0001-95");
    }
}

}  // namespace
}  // namespace standalone_test
