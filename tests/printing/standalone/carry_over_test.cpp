// The carry-over forms: lunavex and lunavexnorte. Pages carried over (carry line, asterisks, number
// at the foot, header again, follow-up line), the print dialog first, and the numbers taken from
// the company's sequence under its lock.

#include "fixture.h"
#include "host_run.h"

#include "platform/core/exceptions.h"
#include "platform/core/settings.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/standalone/layouts.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace standalone_test {
namespace {

using Layout = void (*)(QObject*, TRDprint*);

struct Forma {
    const char* nome;
    Layout layout;
    int colunas;
    int porPagina;      // body lines of a note's first page
    int primeiraLinha;  // the first body line
    int linhaNumero, colunaNumero;
    int linhaTotais;  // BASE_ICMS
    int colunaBase;
    int linhaAsteriscos, colunaAsteriscos;
};
const Forma kFormas[] = {
    {"lunavex", impressao_nota_avulsa_lunavex, 96, 14, 19, 3, 86, 41, 8, 41, 8},
    {"lunavexnorte", impressao_nota_avulsa_lunavexnorte, 166, 11, 22, 2, 88, 40, 14, 40, 14},
};

class CarryOver : public StandaloneFixture, public ::testing::WithParamInterface<Forma> {
protected:
    void imprime()
    {
        expectPrintDialog();
        GetParam().layout(tela.get(), tela->RDprint);
    }
    const tavro::report::ReportDocument& documento() { return output.reports.at(0).document; }
    // The running total of the first n items of NotaDe.
    static QString total(int n) { return FormatFloat(QStringLiteral("###,###,##0.00"), 5.0 * n * (n + 1)); }
};
INSTANTIATE_TEST_SUITE_P(Standalone, CarryOver, ::testing::ValuesIn(kFormas),
                         [](const auto& info) { return std::string(info.param.nome); });

// A body that fills a first page stays on it; one line more carries over to a second page, a
// second page filled carries over to a third holding only the header, the follow-up and the totals.
TEST_P(CarryOver, LongBodiesCarryOverPages)
{
    const Forma& f = GetParam();
    const int n = f.porPagina;
    struct Caso {
        int itens;
        int paginas;
    };
    for (const Caso& caso : {Caso{n, 1}, Caso{n + 1, 2}, Caso{2 * n - 1, 3}}) {
        SCOPED_TRACE(caso.itens);
        const double sequencial = 10 + caso.itens;
        empresa(sequencial, 100);
        Nota nota_ = NotaDe(sequencial, caso.itens);
        nota_.empresa = sequencial;
        nota(nota_);
        seleciona({sequencial});
        output.reports.clear();
        imprime();
        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = documento();
        EXPECT_EQ(d.geometry.columns, f.colunas);
        ASSERT_EQ(d.pages.size(), caso.paginas);
        const int ultimaDoPrimeiro = f.primeiraLinha + n - 1;
        EXPECT_EQ(cells(d, 0, ultimaDoPrimeiro, 7, 7), QString("ITEM %1").arg(n));
        const int ultima = int(d.pages.size()) - 1;
        EXPECT_EQ(cells(d, ultima, f.linhaTotais, f.colunaBase, 14).trimmed(), total(caso.itens));  // BASE_ICMS
        if (caso.paginas == 1) {
            EXPECT_FALSE(line(d, 0, ultimaDoPrimeiro + 1).contains("TRANSPORTAR"));
            EXPECT_FALSE(line(d, 0, f.linhaAsteriscos).contains("******"));
            continue;
        }
        EXPECT_EQ(cells(d, 0, ultimaDoPrimeiro + 1, 28, 33), "A TRANSPORTAR....    " + total(n));
        EXPECT_EQ(cells(d, 0, f.linhaAsteriscos, f.colunaAsteriscos, 6), "******");
        EXPECT_EQ(cells(d, 0, 61, 86, 6), "000101");
        EXPECT_EQ(cells(d, 1, f.linhaNumero, f.colunaNumero, 6), "000101");  // the header again
        EXPECT_EQ(cells(d, 1, f.primeiraLinha, 10, 35), "DE TRANSPORTE .....  " + total(n));
        EXPECT_EQ(cells(d, 1, f.primeiraLinha + 1, 7, 7), QString("ITEM %1").arg(n + 1));
        if (caso.paginas == 3) {
            EXPECT_EQ(cells(d, 1, f.primeiraLinha + n - 1, 7, 7), QString("ITEM %1").arg(2 * n - 1));
            EXPECT_EQ(cells(d, 2, f.primeiraLinha, 10, 35), "DE TRANSPORTE .....  " + total(2 * n - 1));
            EXPECT_TRUE(line(d, 2, f.primeiraLinha + 1).trimmed().isEmpty());
        }
        EXPECT_FALSE(line(d, ultima, f.linhaAsteriscos).contains("******"));
    }
}

// A description of 100 characters takes three lines of 40, 40 and 20.
TEST_P(CarryOver, ALongDescriptionTakesLinesOfForty)
{
    const Forma& f = GetParam();
    empresa(1, 100);
    Nota n = NotaDe(10, 2);
    n.itens[0].descricao = QString(40, 'A') + QString(40, 'B') + QString(20, 'C');
    n.observacoesCorpo = QString(400, 'X');
    n.observacoesAdicionais = QString(43, 'Y');
    nota(n);
    seleciona({10});
    imprime();
    const auto& d = documento();
    EXPECT_EQ(cells(d, 0, f.primeiraLinha, 7, 40), QString(40, 'A'));
    EXPECT_EQ(cells(d, 0, f.primeiraLinha + 1, 7, 40), QString(40, 'B'));
    EXPECT_EQ(cells(d, 0, f.primeiraLinha + 2, 7, 21), QString(20, 'C'));
    EXPECT_EQ(cells(d, 0, f.primeiraLinha + 3, 7, 6), "ITEM 2");
    // 400 characters of body observations: four lines of 90 from line 34, the rest cut
    EXPECT_EQ(cells(d, 0, 37, 7, 91), QString(90, 'X'));
    EXPECT_TRUE(line(d, 0, 38).trimmed().isEmpty());
    // 43 characters of additional observations: 42 on line 53, 1 on line 54
    EXPECT_EQ(line(d, 0, 53).trimmed(), QString(42, 'Y'));
    EXPECT_EQ(line(d, 0, 54).trimmed(), "Y");
}

// Numbers from the sequence, one after the other, written onto the notes with their titles and
// the last number; a reprint keeps its number and writes nothing.
TEST_P(CarryOver, NumbersComeFromTheSequence)
{
    empresa(1, 100);
    Nota a = NotaDe(10, 1);
    a.titulos = {"123-1", "77"};
    nota(a);
    nota(NotaDe(11, 1));
    Nota impressa = NotaDe(12, 1);
    impressa.numero = 55;
    impressa.situacao = "I";
    nota(impressa);
    seleciona({10, 11, 12});
    imprime();
    const auto& d = documento();
    ASSERT_EQ(d.pages.size(), 3);
    EXPECT_EQ(numero(10).toInt(), 101);
    EXPECT_EQ(numero(11).toInt(), 102);
    EXPECT_EQ(numero(12).toInt(), 55);
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(situacao(11), "I");
    EXPECT_EQ(titulos(10), "101-1,101");
    EXPECT_EQ(int(sequencia()), 102);
    const Forma& f = GetParam();
    // notes print in number order: the reprint (55) first, then the new ones
    EXPECT_EQ(cells(d, 0, f.linhaNumero, f.colunaNumero, 6), "000055");
    EXPECT_EQ(cells(d, 1, f.linhaNumero, f.colunaNumero, 6), "000101");
    EXPECT_EQ(cells(d, 2, 61, 86, 6), "000102");
}

// With the forms numbered elsewhere every note keeps its own number; a lower one leaves the last.
TEST_P(CarryOver, ControlledFormsKeepTheirOwnNumbers)
{
    empresa(1, 100);
    controlaFormulario(1);
    Nota n = NotaDe(10, 1);
    n.numero = 50;
    n.titulos = {"X-1"};
    nota(n);
    seleciona({10});
    imprime();
    EXPECT_EQ(numero(10).toInt(), 50);
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(titulos(10), "50-1");
    EXPECT_EQ(int(sequencia()), 100);
}

// A company without a sequence row is refused; a cancelled print dialog does nothing.
TEST_P(CarryOver, RefusalsAndCancelWriteNothing)
{
    empresa(1, 0, false);
    nota(NotaDe(10, 1));
    seleciona({10});
    expectPrintDialog();
    EXPECT_THROW(GetParam().layout(tela.get(), tela->RDprint), Exception);
    expectPrintDialog(false);
    GetParam().layout(tela.get(), tela->RDprint);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacao(10), "G");
    EXPECT_TRUE(numero(10).isNull());
    EXPECT_FALSE(tela->RDprint->Aberto());
    EXPECT_FALSE(database->InTransaction());
}

// Another workstation holding the lock: a reprint goes on (it takes no lock), a new note waits and
// the run stops with nothing taken.
TEST_P(CarryOver, TheLockOfAnotherWorkstation)
{
    empresa(1, 100);
    nota(NotaDe(10, 1));
    Nota impressa = NotaDe(11, 1);
    impressa.numero = 55;
    impressa.situacao = "I";
    nota(impressa);
    QSqlDatabase outra = fresh.open(QStringLiteral("outra_estacao"));
    QSqlQuery q(outra);
    ASSERT_TRUE(q.exec("BEGIN"));
    ASSERT_TRUE(q.exec("LOCK TABLE tavro_mat.nota_saida_sequencia IN EXCLUSIVE MODE"));
    qputenv("TAVRO_LOCK_TIMEOUT", "1");
    tavro::forgetSettingsForTests();
    seleciona({11});
    imprime();
    EXPECT_EQ(output.reports.size(), 1u);
    seleciona({10});
    try {
        imprime();
        ADD_FAILURE() << "numbered under another workstation's lock";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Outra estação está numerando notas desta empresa; tente novamente.");
    }
    qunsetenv("TAVRO_LOCK_TIMEOUT");
    tavro::forgetSettingsForTests();
    ASSERT_TRUE(q.exec("ROLLBACK"));
    EXPECT_EQ(output.reports.size(), 1u);
    EXPECT_TRUE(numero(10).isNull());
    EXPECT_EQ(int(sequencia()), 100);
}

// ----- the forms' own rules

// Lunavex's number box: a number of more than six digits whose last six are 0 moves on, and prints
// its last six digits.
TEST_F(StandaloneFixture, LunavexNumbersPastAMillionPrintTheirLastSixDigits)
{
    empresa(1, 1999999);
    nota(NotaDe(10, 1));
    seleciona({10});
    expectPrintDialog();
    impressao_nota_avulsa_lunavex(tela.get(), tela->RDprint);
    EXPECT_EQ(numero(10).toInt(), 2000001);
    EXPECT_EQ(int(sequencia()), 2000001);
    const auto& d = output.reports.at(0).document;
    EXPECT_EQ(cells(d, 0, 3, 86, 7), "000001");
    EXPECT_EQ(cells(d, 0, 61, 86, 7), "000001");
    EXPECT_EQ(cells(d, 0, 3, 60, 2), "XX");
    EXPECT_EQ(cells(d, 0, 8, 2, 25), "5101-VENDA DE PRODUCAO DO");
    EXPECT_EQ(cells(d, 0, 11, 2, 15), "CLIENTE UM LTDA");  // the name alone
    EXPECT_EQ(cells(d, 0, 15, 62, 9), "123456789");
    EXPECT_EQ(cells(d, 0, 48, 48, 19), "BALNEARIO CAMBORIU ");  // the city's first 18 characters
}

// Lunavexnorte keeps a next number of 1000000 as it is.
TEST_F(StandaloneFixture, LunavexnorteKeepsAMillion)
{
    empresa(1, 999999);
    nota(NotaDe(10, 1));
    seleciona({10});
    expectPrintDialog();
    impressao_nota_avulsa_lunavexnorte(tela.get(), tela->RDprint);
    EXPECT_EQ(numero(10).toInt(), 1000000);
    const auto& d = output.reports.at(0).document;
    EXPECT_EQ(cells(d, 0, 2, 88, 7), "1000000");
    EXPECT_EQ(cells(d, 0, 7, 2, 28), "VENDA DE PRODUCAO DO ESTABEL");
    EXPECT_EQ(cells(d, 0, 45, 4, 15), "TRANSPORTES SUL");
    EXPECT_EQ(cells(d, 0, 47, 48, 22), "BALNEARIO CAMBORIU DO ");  // not cut; the state follows at 70
}

// Two workstations: while the first holds the lock and numbers a note, the second's run waits,
// then reads the number after it.
TEST_F(StandaloneFixture, TwoWorkstationsGetDifferentNumbers)
{
    empresa(1, 100);
    nota(NotaDe(10, 1));
    nota(NotaDe(11, 1));
    QSqlDatabase primeira = fresh.open(QStringLiteral("primeira_estacao"));
    QSqlQuery q(primeira);
    ASSERT_TRUE(q.exec("BEGIN"));
    ASSERT_TRUE(q.exec("LOCK TABLE tavro_mat.nota_saida_sequencia IN EXCLUSIVE MODE"));
    ASSERT_TRUE(q.exec("UPDATE tavro_mat.nota_saida SET nota_saida = 101 WHERE sequencial_nota_saida = 10"));
    ASSERT_TRUE(q.exec("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = 101"));

    QTemporaryDir dir;
    const QString answers = EscreveRespostas(dir, "Imprimir => OK\n");
    ASSERT_FALSE(answers.isEmpty());
    QProcess segunda;
    AmbienteHost(segunda);
    segunda.start(TAVRO_HOST_PATH, {"--db", fresh.connInfo(), "--answers", answers, "--out", dir.filePath("out"), "print",
                                    "ex_impressao_nota_avulsa_lunavex", "--select", "11"});
    ASSERT_TRUE(segunda.waitForStarted());
    // the second workstation is waiting for the lock when the first commits
    EXPECT_TRUE(EsperaBloqueio(conn, segunda)) << "the second workstation did not wait for the lock";
    ASSERT_TRUE(q.exec("COMMIT"));
    ASSERT_TRUE(segunda.waitForFinished(60000));
    EXPECT_EQ(segunda.exitCode(), 0) << segunda.readAllStandardError().toStdString();
    EXPECT_EQ(numero(10).toInt(), 101);
    EXPECT_EQ(numero(11).toInt(), 102);
    EXPECT_EQ(int(sequencia()), 102);
    EXPECT_TRUE(QFile::exists(dir.filePath("out/ex_impressao_nota_avulsa_lunavex-1.prn")));
}

}  // namespace
}  // namespace standalone_test
