// The run every standalone form shares: the selection, the owner, cancelled dialogs, the preview,
// a failing note, a mark lost with the connection, and the host's print command.

#include "fixture.h"
#include "host_run.h"

#include "platform/core/exceptions.h"
#include "platform/report/rdprint.h"
#include "printing/standalone/layouts.h"
#include "support/encerra_durante.h"

#include <QProcess>
#include <QTemporaryDir>

namespace standalone_test {
namespace {

class Run : public StandaloneFixture {};

// An empty selection, a note not manual and a key of no note print nothing.
TEST_F(Run, NothingToPrintOutputsNothing)
{
    empresa(1, 100);
    Nota automatica = NotaDe(10, 1);
    automatica.numero = 5;
    automatica.origem = "P";
    nota(automatica);
    for (const QList<double>& selecao : {QList<double>{}, QList<double>{10}, QList<double>{99}}) {
        seleciona(selecao);
        expectSetup();
        ImpressaoNotaAvulsaBrusqal(tela.get(), tela->RDprint);
        expectPrintDialog();
        impressao_nota_avulsa_lunavex(tela.get(), tela->RDprint);
        expectSetup();
        impressao_nota_avulsa_orvelo(tela.get(), tela->RDprint);
    }
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacao(10), "G");
    EXPECT_FALSE(tela->RDprint->Aberto());
}

// A form with the print dialog needs the standalone-note screen.
TEST_F(Run, AnotherOwnerIsAnErrorNamingItsClass)
{
    QObject outro;
    try {
        impressao_nota_avulsa_lunavexnorte(&outro, tela->RDprint);
        ADD_FAILURE() << "ran with another owner";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "A impressão da nota avulsa espera a tela TF_Nota_Avulsa, recebeu QObject.");
    }
}

// A cancelled set-up ends silently, writing nothing; a preview closed unprinted records nothing,
// one printed from its button records as a direct print.
TEST_F(Run, CancelAndPreviewFollowTheRecordingRule)
{
    empresa(1, 100);
    Nota n = NotaDe(10, 1);
    n.numero = 321;
    n.titulos = {"9-1"};
    nota(n);
    seleciona({10});
    expectSetup(false);
    EXPECT_THROW(impressao_nota_avulsa_orvelo_taquemo(tela.get(), tela->RDprint), EAbort);
    EXPECT_TRUE(output.reports.empty());

    expectSetup(true, true);
    impressao_nota_avulsa_orvelo_taquemo(tela.get(), tela->RDprint);
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_TRUE(output.reports[0].previewed);
    EXPECT_EQ(situacao(10), "G");
    EXPECT_EQ(titulos(10), "9-1");
    EXPECT_EQ(int(sequencia()), 100);

    output.onPreview = [] { return true; };
    expectSetup(true, true);
    impressao_nota_avulsa_orvelo_taquemo(tela.get(), tela->RDprint);
    ASSERT_EQ(output.reports.size(), 3u);
    EXPECT_TRUE(output.reports[2].fromPreview);
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(titulos(10), "321-1");
    EXPECT_EQ(int(sequencia()), 321);
}

// A second note that fails leaves no trace of the run; the next run opens the report again.
TEST_F(Run, AFailingNoteLeavesNoTrace)
{
    empresa(1, 100);
    Nota boa = NotaDe(10, 1);
    boa.numero = 200;
    boa.titulos = {"A-1"};
    nota(boa);
    Nota repetida = NotaDe(11, 1);
    repetida.numero = 201;
    nota(repetida);
    Nota dona = NotaDe(12, 1);
    dona.numero = 201;  // another note holds the number
    dona.origem = "P";
    nota(dona);
    seleciona({10, 11});
    expectSetup();
    try {
        ImpressaoNotaAvulsaBrusqal(tela.get(), tela->RDprint);
        ADD_FAILURE() << "printed a number twice";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "O número de nota 000201 já pertence a outra nota da empresa 1; a nota não foi impressa.");
    }
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacao(10), "G");
    EXPECT_EQ(titulos(10), "A-1");
    EXPECT_EQ(int(sequencia()), 100);
    EXPECT_FALSE(tela->RDprint->Aberto());
    EXPECT_FALSE(database->InTransaction());

    seleciona({10});
    expectSetup();
    ImpressaoNotaAvulsaBrusqal(tela.get(), tela->RDprint);
    EXPECT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(situacao(10), "I");
}

// The server ends the session at the printed mark of the second of three notes, the report
// printed: the run names the first as printed and marked and the others as printed and not marked;
// printed again, each keeps its number and is marked.
TEST_F(Run, ALostMarkNamesTheNotesMarkedApartFromThoseNot)
{
    empresa(1, 100);
    const QList<double> notas{10, 11, 12};
    for (double n : notas) {
        Nota a = NotaDe(n, 1);
        a.numero = 191 + n;
        nota(a);
    }
    comoDono(tavro::test::FuncaoEspera());
    comoDono(tavro::test::GatilhoEsperaQuando(QStringLiteral("UPDATE"), QStringLiteral("tavro_mat.nota_saida"),
                                              tavro::test::MarcaImpressaDe(QStringLiteral("sequencial_nota_saida"), 11)));
    seleciona(notas);
    expectSetup();
    const std::optional<EDatabaseError> perda = tavro::test::PerdaAoDormir(
        fresh.connInfo(), scalar("SELECT pg_backend_pid()").toInt(), QStringLiteral("UPDATE tavro_mat.nota_saida"),
        [&] { ImpressaoNotaAvulsaBrusqal(tela.get(), tela->RDprint); });
    EXPECT_TRUE(dialogs.verify());
    reconecta();
    exec("SELECT pkg_tavro.set_empresa(1)");
    comoDono("DROP TRIGGER espera ON tavro_mat.nota_saida");
    ASSERT_TRUE(perda.has_value());
    EXPECT_FALSE(perda->LostConnection().isEmpty());
    const QString erro = perda->Message();
    EXPECT_TRUE(erro.startsWith(
        "A impressão parou ao marcar como impressos os documentos que imprimiu. Os documentos selecionados 10 foram "
        "impressos e marcados como impressos antes disso. Os documentos selecionados 11, 12 foram impressos, mas não "
        "ficaram marcados como impressos. Os papéis desses documentos valem; impressos de novo, eles não tomam número "
        "novo.\r\r"))
        << erro.toStdString();
    EXPECT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(situacao(11), "G");
    EXPECT_EQ(situacao(12), "G");

    seleciona(notas);
    expectSetup();
    EXPECT_NO_THROW(ImpressaoNotaAvulsaBrusqal(tela.get(), tela->RDprint));
    EXPECT_TRUE(dialogs.verify());
    EXPECT_EQ(output.reports.size(), 2u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(numero(notas[k]).toInt(), 201 + k);
        EXPECT_EQ(situacao(notas[k]), "I");
    }
}

// The host's print command gives a standalone export its screen and the keys under CHAVE 0, and
// refuses a user's number for it.
TEST_F(Run, TheHostPrintsAStandaloneExport)
{
    empresa(1, 100);
    Nota n = NotaDe(10, 15);
    n.titulos = {"123-1"};
    nota(n);
    QTemporaryDir dir;
    const QString answers = EscreveRespostas(dir, "Imprimir => OK\n");
    ASSERT_FALSE(answers.isEmpty());
    auto host = [&](const QStringList& extra) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("TAVRO_DB");
        p.setProcessEnvironment(env);
        p.start(TAVRO_HOST_PATH, QStringList{"--db", fresh.connInfo(), "--answers", answers, "--out", dir.filePath("out"),
                                             "print", "ex_impressao_nota_avulsa_lunavex", "--select", "10"} +
                                     extra);
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::pair{p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
    };
    const auto [recusado, erro] = host({"--number", "700"});
    EXPECT_EQ(recusado, 1);
    EXPECT_TRUE(erro.contains("--number does not apply")) << erro.toStdString();
    EXPECT_TRUE(numero(10).isNull());

    const auto [status, mensagem] = host({});
    EXPECT_EQ(status, 0) << mensagem.toStdString();
    EXPECT_EQ(numero(10).toInt(), 101);
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(titulos(10), "101-1");
    QFile texto(dir.filePath("out/ex_impressao_nota_avulsa_lunavex-1.txt"));
    ASSERT_TRUE(texto.open(QIODevice::ReadOnly));
    const QString paginas = QString::fromUtf8(texto.readAll());
    EXPECT_TRUE(paginas.contains("A TRANSPORTAR....    1.050,00"));
    EXPECT_TRUE(paginas.contains("DE TRANSPORTE .....  1.050,00"));
}

}  // namespace
}  // namespace standalone_test
