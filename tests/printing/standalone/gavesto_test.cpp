// Gavesto's standalone form: its cells, the bills two a line by due date, the carry-over pages,
// the ICMS-group texts among the items, and the numbering by controla_formulario (the form's own
// number, or the company's next under the lock with series 'U'), also from two workstations.

#include "fixture.h"
#include "host_run.h"

#include "platform/core/exceptions.h"
#include "platform/report/rdprint.h"
#include "printing/standalone/layouts.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace standalone_test {
namespace {

class Gavesto : public StandaloneFixture {
protected:
    const tavro::report::ReportDocument& imprime()
    {
        output.reports.clear();
        impressao_nota_avulsa_gavesto(tela.get(), tela->RDprint);
        EXPECT_EQ(output.reports.size(), 1u);
        return output.reports.at(0).document;
    }
    Nota padrao(double sequencial, int itens)
    {
        Nota n = NotaDe(sequencial, itens);
        n.numero = 900 + sequencial;
        n.titulos = {"1-1", "1-2", "1-3"};
        n.observacoesCorpo = "OBSERVACAO DO CORPO";
        return n;
    }
    QString serie(double sequencial)
    {
        return scalar(QString("SELECT serie FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = %1").arg(sequencial))
            .toString();
    }
};

TEST_F(Gavesto, PrintsItsFormsCells)
{
    empresa(1, 100);
    nota(padrao(10, 2));
    exec("UPDATE tavro_fin.cliente SET endereco = 'RUA A', numero = '10'");
    // the first title falls due after the second: the bills go by date, not by the date's text
    exec("UPDATE tavro_fin.titulo_receber SET data_vencimento = DATE '2027-03-01' WHERE numero_titulo = '1-1'");
    exec("UPDATE tavro_fin.titulo_receber SET data_vencimento = DATE '2027-02-15' WHERE numero_titulo = '1-2'");
    exec("UPDATE tavro_fin.titulo_receber SET data_vencimento = DATE '2027-04-01' WHERE numero_titulo = '1-3'");
    seleciona({10});
    const auto& d = imprime();
    EXPECT_EQ(d.geometry.lines, 66);
    EXPECT_EQ(d.geometry.columns, 140);
    ASSERT_EQ(d.pages.size(), 1);
    const std::vector<TextoEm> celulas = {
        {2, 90, "X"},
        {3, 124, "910"},
        {7, 2, "VENDA DE PRODUCAO DO ESTA"},
        {7, 47, "5101"},
        {10, 90, "12.345.678/0001-95"},
        {10, 125, "15/12/2026"},
        {12, 2, "RUA A 10"},
        {12, 125, "16/12/2026"},
        {14, 84, "SC"},
        {14, 128, ":"},
        // the bills by due date, the odd ones on the left
        {17, 2, "1-2"},
        {17, 24, "15/02/2027"},
        {17, 44, "               100,00"},
        {17, 70, "1-1"},
        {17, 89, "01/03/2027"},
        {17, 108, "               100,00"},
        {18, 2, "1-3"},
        {18, 24, "01/04/2027"},
        // the items
        {21, 1, "     101"},
        {21, 10, "ITEM 1"},
        {21, 67, "000"},
        {21, 74, "KG"},
        {21, 84, "  2,00"},
        {21, 95, "        5,00"},
        {21, 115, "         10,00"},
        {21, 132, "  12%"},
        {22, 10, "ITEM 2"},
        {36, 7, "OBSERVACAO DO CORPO"},
        {42, 72, "0,00"},
        {42, 99, "0,00"},
        {42, 114, "                30,00"},
        {44, 10, "           0,00"},
        {44, 72, "0,00"},
        {44, 114, "                30,00"},
        {47, 2, "TRANSPORTES SUL"},
        {47, 81, "2"},
        {47, 85, "ABC1234"},
        {47, 107, "11222333000144"},
        {49, 2, "RODOVIA 1"},
        {49, 101, "SC"},
        {49, 107, "999"},
        {51, 4, "3"},
        {51, 21, "CAIXAS"},
        {51, 103, "  120,000"},
        {51, 126, "  100,000"},
        {63, 124, "910"},
    };
    ConfereTextos(d, celulas);
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(numero(10).toInt(), 910);
    EXPECT_TRUE(serie(10).isEmpty());
    EXPECT_EQ(titulos(10), "1-1,1-2,1-3");  // the form renumbers no titles
}

// 14 rows fit the first page; with 15 the carry line stands at 36 with the total of the fourteen,
// the foot is filled, and the next page carries the total in at 20 and goes on at 21.
TEST_F(Gavesto, CarryOverPages)
{
    empresa(1, 100);
    nota(padrao(10, 14));
    seleciona({10});
    const tavro::report::ReportDocument quatorze = imprime();
    ASSERT_EQ(quatorze.pages.size(), 1);
    EXPECT_EQ(cells(quatorze, 0, 34, 10, 7), "ITEM 14");
    EXPECT_EQ(cells(quatorze, 0, 36, 7, 19), "OBSERVACAO DO CORPO");

    apagaNotas();
    nota(padrao(10, 15));
    const auto& d = imprime();
    ASSERT_EQ(d.pages.size(), 2);
    EXPECT_EQ(line(d, 0, 36).trimmed(), "A TRANSPORTAR....    1.050,00");
    EXPECT_EQ(cells(d, 0, 36, 28, 4), "A TR");
    EXPECT_EQ(cells(d, 0, 42, 14, 6), "******");
    EXPECT_EQ(cells(d, 0, 51, 127, 7), "*******");
    EXPECT_EQ(cells(d, 0, 63, 124, 3), "910");
    EXPECT_EQ(cells(d, 1, 7, 2, 30), "VENDA DE PRODUCAO DO ESTABELEC");
    EXPECT_TRUE(line(d, 1, 17).trimmed().isEmpty());  // the bills on the first page only
    EXPECT_EQ(line(d, 1, 20).trimmed(), "DE TRANSPORTE .....  1.050,00");
    EXPECT_EQ(cells(d, 1, 21, 10, 7), "ITEM 15");
    EXPECT_EQ(cells(d, 1, 36, 7, 19), "OBSERVACAO DO CORPO");
    EXPECT_EQ(cells(d, 1, 42, 114, 21), "             1.200,00");
}

// An ICMS-group text of 60 characters follows the products: an empty line, then 55 and 5
// characters at 17 per inch; a name of 120 characters takes three lines.
TEST_F(Gavesto, TextsAmongTheItems)
{
    empresa(1, 100);
    Nota n = padrao(10, 0);
    n.itens = {{QString(50, 'A') + QString(50, 'B') + QString(20, 'C'), 10}};
    nota(n);
    observacaoIcms(QString(55, 'X') + "YYYYY");
    seleciona({10});
    const auto& d = imprime();
    EXPECT_EQ(cells(d, 0, 21, 10, 50), QString(50, 'A'));
    EXPECT_EQ(line(d, 0, 22).trimmed(), QString(50, 'B'));
    EXPECT_EQ(line(d, 0, 23).trimmed(), QString(20, 'C'));
    EXPECT_TRUE(line(d, 0, 24).trimmed().isEmpty());
    EXPECT_EQ(line(d, 0, 25).trimmed(), QString(55, 'X'));
    EXPECT_EQ(line(d, 0, 26).trimmed(), "YYYYY");
    bool condensado = false;
    for (const auto& p : d.pages[0].placements)
        if (p.text == QString(55, 'X'))
            condensado = p.attributes == 64;
    EXPECT_TRUE(condensado);
}

// controla_formulario 1: the notes without a number take the company's next ones, one after the
// other, stored with series 'U'; a note printed before prints its number again and is left alone;
// a note of another origin is printed too; a long number prints its last six digits.
TEST_F(Gavesto, ControlledFormsAreNumberedFromTheSequence)
{
    controlaFormulario(1);
    empresa(1, 1234566);
    Nota a = padrao(10, 1);
    a.numero = 0;
    nota(a);
    Nota b = padrao(11, 1);
    b.numero = 0;
    b.origem = "P";
    nota(b);
    Nota c = padrao(12, 1);
    c.numero = 500;
    c.situacao = "I";
    nota(c);
    seleciona({10, 11, 12});
    const auto& d = imprime();
    ASSERT_EQ(d.pages.size(), 3);
    EXPECT_EQ(cells(d, 0, 3, 124, 6), "234567");
    EXPECT_EQ(cells(d, 1, 3, 124, 6), "234568");
    EXPECT_EQ(cells(d, 2, 3, 124, 3), "500");
    EXPECT_EQ(numero(10).toInt(), 1234567);
    EXPECT_EQ(numero(11).toInt(), 1234568);
    EXPECT_EQ(serie(10), "U");
    EXPECT_EQ(serie(11), "U");
    EXPECT_EQ(situacao(11), "I");
    EXPECT_TRUE(serie(12).isEmpty());
    EXPECT_EQ(sequencia(), 1234568);
}

// A preview closed without printing keeps nothing: no number, no series, no mark.
TEST_F(Gavesto, APreviewClosedUnprintedRecordsNothing)
{
    controlaFormulario(1);
    empresa(1, 100);
    Nota a = padrao(10, 1);
    a.numero = 0;
    nota(a);
    seleciona({10});
    tela->RDprint->OpcoesPreview.Preview = true;
    const auto& d = imprime();
    EXPECT_TRUE(output.reports[0].previewed);
    EXPECT_EQ(cells(d, 0, 3, 124, 3), "101");
    EXPECT_TRUE(numero(10).isNull());
    EXPECT_TRUE(serie(10).isEmpty());
    EXPECT_EQ(situacao(10), "G");
    EXPECT_EQ(sequencia(), 100);
}

// Two workstations: while the first holds the sequence lock, the host's print of the second waits
// and then numbers its note after the first's.
TEST_F(Gavesto, TwoWorkstationsGetDifferentNumbers)
{
    controlaFormulario(1);
    empresa(1, 100);
    Nota a = padrao(10, 1);
    a.numero = 0;
    nota(a);
    Nota b = padrao(11, 1);
    b.numero = 0;
    nota(b);
    QSqlDatabase primeira = fresh.open(QStringLiteral("primeira_estacao"));
    QSqlQuery q(primeira);
    ASSERT_TRUE(q.exec("BEGIN"));
    ASSERT_TRUE(q.exec("LOCK TABLE tavro_mat.nota_saida_sequencia IN EXCLUSIVE MODE"));
    ASSERT_TRUE(q.exec("UPDATE tavro_mat.nota_saida SET nota_saida = 101, serie = 'U' WHERE sequencial_nota_saida = 10"));
    ASSERT_TRUE(q.exec("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = 101"));

    QTemporaryDir dir;
    QProcess segunda;
    AmbienteHost(segunda);
    segunda.start(TAVRO_HOST_PATH, {"--db", fresh.connInfo(), "--out", dir.filePath("out"), "print",
                                    "ex_impressao_nota_avulsa_gavesto", "--select", "11"});
    ASSERT_TRUE(segunda.waitForStarted());
    // the second workstation is waiting for the lock when the first commits
    EXPECT_TRUE(EsperaBloqueio(conn, segunda)) << "the second workstation did not wait for the lock";
    ASSERT_TRUE(q.exec("COMMIT"));
    ASSERT_TRUE(segunda.waitForFinished(60000));
    EXPECT_EQ(segunda.exitCode(), 0) << segunda.readAllStandardError().toStdString();
    EXPECT_EQ(numero(11).toInt(), 102);
    EXPECT_EQ(serie(11), "U");
    EXPECT_EQ(situacao(11), "I");
    EXPECT_EQ(sequencia(), 102);
    QFile texto(dir.filePath("out/ex_impressao_nota_avulsa_gavesto-1.txt"));
    ASSERT_TRUE(texto.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(texto.readAll()).contains("102"));
}

}  // namespace
}  // namespace standalone_test
