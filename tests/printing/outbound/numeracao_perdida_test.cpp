// A print run whose numbering transaction goes with the connection: the server ends the session at
// one of the numbering's statements (the sequence lock, a write), on a form of one report per note (brusqal) and one of one report
// per run (lunavex); the host opens its connection again in the middle of the numbering while
// another workstation numbers in the gap; the answer to the numbering's COMMIT is cut. The run says
// which notes were not printed (nor numbered, but where the commit's answer was lost), no number is
// on two notes, and printed again each note is numbered once.

#include "fixture.h"

#include "platform/db/errors.h"
#include "printing/outbound/layouts.h"
#include "printing/outbound/skeleton.h"
#include "support/corta_commit.h"
#include "support/encerra_durante.h"

#include <optional>

namespace outbound_test {
namespace {

using namespace tavro::printing;
using namespace tavro::printing::outbound;

const QString kParou = QStringLiteral("A impressão parou: nada dela foi gravado nem impresso.");

class NumeracaoPerdida : public OutboundFixture {
protected:
    NumeracaoPerdida() : OutboundFixture(true)
    {
        empresa(1, 100);
        comoDono(tavro::test::FuncaoEspera());
    }
    // The host's connection opened again as a new session, set up as the host does.
    void reabre()
    {
        reconecta();
        exec("SELECT pkg_tavro.set_empresa(1)");
    }
    // Runs the layout; the database error it raised, if any.
    std::optional<EDatabaseError> roda(const std::function<void()>& layout)
    {
        try {
            layout();
        } catch (const EDatabaseError& e) {
            return e;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not a database error: " << e.what();
        }
        return std::nullopt;
    }
    // How many notes of company 1 hold each number given: every number once.
    int repetidos()
    {
        return scalar(
                   "SELECT count(*) FROM (SELECT nota_saida FROM tavro_mat.nota_saida WHERE codigo_empresa = 1 "
                   "AND nota_saida > 0 GROUP BY nota_saida HAVING count(*) > 1) r")
            .toInt();
    }
};

struct Forma {
    const char* nome;
    void (*layout)(TF_Nota_Faturada**);
    bool setupPorNota;  // the setup is shown for each note's report, else once for the run
};
const Forma kFormas[] = {
    {"brusqal", ImpressaoNotaSaidaBrusqal, true},
    {"lunavex", impressao_nota_saida_lunavex, false},
};

struct Escrita {
    const char* nome;
    const char* tabela;  // nullptr: the sequence lock, which another session holds meanwhile
};
const Escrita kEscritas[] = {
    {"the sequence lock", nullptr},
    {"the note's number", "tavro_mat.nota_saida"},
    {"the company's last number", "tavro_mat.nota_saida_sequencia"},
    {"the titles' numbers", "tavro_fin.titulo_receber"},
};

// The server ends the session while the run numbers the first note (waiting for the sequence lock,
// or writing the number, the last number or the titles): the run fails
// naming both selected notes, nothing is numbered or printed; once the host has opened its
// connection again the same print numbers each note once.
TEST_F(NumeracaoPerdida, LostAtAStatementOfTheNumberingTheRunNamesItsNotesAndPrintedAgainEachIsNumberedOnce)
{
    double sequencial = 10;
    for (const Forma& f : kFormas) {
        for (const Escrita& e : kEscritas) {
            SCOPED_TRACE(testing::Message() << f.nome << ", lost at " << e.nome);
            // Each case on new notes, the numbers of the earlier ones given up.
            exec("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = 100");
            exec("UPDATE tavro_mat.nota_saida SET nota_saida = NULL");
            const QList<double> notas{sequencial, sequencial + 1};
            for (double n : notas)
                notaComTitulos(n);
            if (e.tabela)
                comoDono(tavro::test::GatilhoEspera(QStringLiteral("UPDATE"), QString::fromLatin1(e.tabela)));
            seleciona(notas);
            output.reports.clear();
            expectSetup();
            const int pid = scalar("SELECT pg_backend_pid()").toInt();
            // Held by the trigger at the write, or waiting for the sequence lock another session holds.
            auto encerra = e.tabela ? tavro::test::EncerraQuandoDormir(fresh.connInfo(), pid,
                                                                       QStringLiteral("UPDATE ") + QString::fromLatin1(e.tabela))
                                    : tavro::test::EncerraQuandoEsperar(
                                          fresh.connInfo(), pid,
                                          QStringLiteral("LOCK TABLE tavro_mat.nota_saida_sequencia IN EXCLUSIVE MODE"),
                                          QStringLiteral("lock table tavro_mat.nota_saida_sequencia"));
            const std::optional<EDatabaseError> erro = roda([&] { f.layout(&referencia); });
            encerra.join();
            EXPECT_TRUE(dialogs.verify());
            reabre();
            if (e.tabela)
                comoDono(QStringLiteral("DROP TRIGGER espera ON %1").arg(QString::fromLatin1(e.tabela)));
            ASSERT_TRUE(erro.has_value());
            EXPECT_FALSE(erro->LostConnection().isEmpty());
            const QString texto = erro->Message();
            EXPECT_TRUE(texto.startsWith(kParou)) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("selecionados %1, %2 ").arg(sequencial).arg(sequencial + 1)))
                << texto.toStdString();
            EXPECT_EQ(printed(), 0);
            for (double n : notas) {
                EXPECT_EQ(numero(n).toInt(), 0) << n;
                EXPECT_EQ(titulos(n), "X-01,X-02") << n;
            }
            EXPECT_EQ(sequencia(), 100);
            EXPECT_FALSE(database->InTransaction());
            EXPECT_FALSE(database->TransactionLost());

            // Printed again as the run says.
            seleciona(notas);
            output.reports.clear();
            for (int i = 0; i < (f.setupPorNota ? 2 : 1); ++i)
                expectSetup();
            EXPECT_NO_THROW(f.layout(&referencia));
            EXPECT_TRUE(dialogs.verify());
            EXPECT_EQ(printed(), f.setupPorNota ? 2 : 1);
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(numero(notas[i]).toInt(), 101 + i);
                EXPECT_EQ(situacao(notas[i]), "I");
                EXPECT_EQ(titulos(notas[i]), QString("%1-01,%1-02").arg(101 + i));
            }
            EXPECT_EQ(sequencia(), 102);
            EXPECT_EQ(repetidos(), 0);
            sequencial += 2;
        }
    }
}

// A run of one report per note (brusqal) whose second note's numbering is lost at one of its writes,
// the first note printed and marked: the run names the first as printed and marked and the second
// as neither; printed again, the second alone is numbered, once.
TEST_F(NumeracaoPerdida, LostAtALaterNotesNumberingTheRunNamesTheNotesPrintedApartFromTheOthers)
{
    struct Caso {
        const char* nome;
        const char* tabela;
        const char* quando;  // the second note's write only
    };
    const Caso casos[] = {
        {"the note's number", "tavro_mat.nota_saida", "NEW.sequencial_nota_saida = %2 AND NEW.nota_saida IS NOT NULL"},
        {"the company's last number", "tavro_mat.nota_saida_sequencia", "NEW.sequencia_nota = 102"},
        {"the titles' numbers", "tavro_fin.titulo_receber", "NEW.sequencial_titulo_receber BETWEEN %2 * 100 AND %2 * 100 + 99"},
    };
    double sequencial = 40;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = 100");
        exec("UPDATE tavro_mat.nota_saida SET nota_saida = NULL");
        const QList<double> notas{sequencial, sequencial + 1};
        for (double n : notas)
            notaComTitulos(n);
        const QString tabela = QString::fromLatin1(c.tabela);
        const QString quando = QString::fromLatin1(c.quando).replace(QStringLiteral("%2"), QString::number(notas[1]));
        comoDono(
            QStringLiteral("CREATE TRIGGER espera BEFORE UPDATE ON %1 FOR EACH ROW WHEN (%2) EXECUTE FUNCTION public.espera()")
                .arg(tabela, quando));
        seleciona(notas);
        output.reports.clear();
        expectSetup();
        expectSetup();
        const int pid = scalar("SELECT pg_backend_pid()").toInt();
        auto encerra = tavro::test::EncerraQuandoDormir(fresh.connInfo(), pid, QStringLiteral("UPDATE ") + tabela);
        const std::optional<EDatabaseError> erro = roda([&] { ImpressaoNotaSaidaBrusqal(&referencia); });
        encerra.join();
        EXPECT_TRUE(dialogs.verify());
        reabre();
        comoDono(QStringLiteral("DROP TRIGGER espera ON %1").arg(tabela));
        ASSERT_TRUE(erro.has_value());
        const QString texto = erro->Message();
        EXPECT_TRUE(texto.startsWith(QStringLiteral("A impressão parou no meio. Os documentos selecionados %1 foram "
                                                    "impressos e marcados como impressos antes disso. Os documentos "
                                                    "selecionados %2 não foram impressos nem numerados por ela;")
                                         .arg(notas[0])
                                         .arg(notas[1])))
            << texto.toStdString();
        EXPECT_EQ(printed(), 1);
        EXPECT_EQ(numero(notas[0]).toInt(), 101);
        EXPECT_EQ(situacao(notas[0]), "I");
        EXPECT_EQ(numero(notas[1]).toInt(), 0);
        EXPECT_EQ(titulos(notas[1]), "X-01,X-02");
        EXPECT_EQ(sequencia(), 101);

        // The second printed again as the run says.
        seleciona({notas[1]});
        output.reports.clear();
        expectSetup();
        EXPECT_NO_THROW(ImpressaoNotaSaidaBrusqal(&referencia));
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(printed(), 1);
        EXPECT_EQ(numero(notas[1]).toInt(), 102);
        EXPECT_EQ(situacao(notas[1]), "I");
        EXPECT_EQ(sequencia(), 102);
        EXPECT_EQ(repetidos(), 0);
        sequencial += 2;
    }
}

// The host opens its connection again while the run's report numbers its notes, the first one
// numbered, and another workstation numbers a note of the same company in the gap: the numbers the
// run took went with the old session and the other took the same one, so the run takes no number
// (none on two notes), prints nothing and names its two notes; printed again, they follow the
// other's number.
TEST_F(NumeracaoPerdida, AnotherRunNumberingInTheGapOfAReopenLeavesNoNumberOnTwoNotesAndTheRunTold)
{
    const QList<double> notas{20, 21};
    for (double n : notas)
        notaComTitulos(n);
    notaComTitulos(22);  // the other workstation's
    seleciona(notas);
    output.reports.clear();
    double outra = 0;
    QString erroOutra;
    OpcoesRelatorioUnico opcoes{.rd = tela->RDprint4,
                                .pagina = {},
                                .escolha = Escolha::Nenhuma,
                                .registro = Registro::Nota,
                                .ajustaNumero = nullptr,
                                .registroProprio = nullptr};
    const auto corpo = [&](NotaContexto& c) {
        c.rd.Imp(1, 1, QString("%1").arg(c.tela.NumeroNota, 6, 'f', 0, QChar('0')));
        if (c.numerada && Valor(c.nota, "SEQUENCIAL_NOTA_SAIDA") == notas.first() && outra == 0) {
            reabre();
            outra = outraSessaoNumera(1, 22, &erroOutra);
        }
    };
    const std::optional<EDatabaseError> erro = roda([&] { CicloRelatorioUnico(&referencia, opcoes, corpo); });
    EXPECT_TRUE(dialogs.verify());
    ASSERT_EQ(outra, 101) << erroOutra.toStdString();
    EXPECT_EQ(repetidos(), 0) << "a number on two notes";
    EXPECT_EQ(printed(), 0);
    for (double n : notas)
        EXPECT_EQ(numero(n).toInt(), 0) << n;
    EXPECT_EQ(sequencia(), 101);
    ASSERT_TRUE(erro.has_value()) << "the run was not told";
    EXPECT_TRUE(erro->Message().startsWith(kParou)) << erro->Message().toStdString();
    EXPECT_TRUE(erro->Message().contains(QStringLiteral("selecionados 20, 21 "))) << erro->Message().toStdString();

    reabre();
    seleciona(notas);
    output.reports.clear();
    EXPECT_NO_THROW(CicloRelatorioUnico(&referencia, opcoes, corpo));
    EXPECT_EQ(printed(), 1);
    EXPECT_EQ(numero(20).toInt(), 102);
    EXPECT_EQ(numero(21).toInt(), 103);
    EXPECT_EQ(repetidos(), 0);
}

// The server stores the run's numbers but the answer to its COMMIT is cut: the run prints nothing
// and names its notes as not printed, those the server numbered keeping their numbers; once the
// host has opened its connection again the clerk's next action is told the numbers were stored, and
// printed again the notes keep them: no number taken twice.
TEST_F(NumeracaoPerdida, ACommitWhoseAnswerWasLostNamesItsNotesAsNotPrintedAndPrintedAgainTheyKeepTheirNumbers)
{
    const QList<double> notas{30, 31};
    for (double n : notas)
        notaComTitulos(n);
    tavro::test::CortaCommit corte(fresh.connInfo());
    conn.close();
    conn.setHostName(corte.pasta());
    ASSERT_TRUE(tavro::test::Reopen(conn));
    exec("SELECT pkg_tavro.set_empresa(1)");
    seleciona(notas);
    output.reports.clear();
    expectSetup();
    corte.arma();
    const std::optional<EDatabaseError> erro = roda([&] { impressao_nota_saida_lunavex(&referencia); });
    EXPECT_TRUE(dialogs.verify());
    EXPECT_EQ(corte.cortes(), 1);
    ASSERT_TRUE(erro.has_value());
    EXPECT_EQ(erro->CommitOutcome(), TCommitOutcome::InDoubt);
    EXPECT_TRUE(erro->Message().startsWith(QStringLiteral("A impressão parou antes de imprimir:")))
        << erro->Message().toStdString();
    EXPECT_TRUE(erro->Message().contains(QStringLiteral("selecionados 30, 31;"))) << erro->Message().toStdString();
    EXPECT_EQ(printed(), 0);

    reabre();
    try {
        database->Execute(QStringLiteral("SELECT 1"));
        ADD_FAILURE() << "the stored commit was not told";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.CommitOutcome(), TCommitOutcome::Stored);
    }
    EXPECT_EQ(numero(30).toInt(), 101);
    EXPECT_EQ(numero(31).toInt(), 102);
    seleciona(notas);
    output.reports.clear();
    expectSetup();
    EXPECT_NO_THROW(impressao_nota_saida_lunavex(&referencia));
    EXPECT_TRUE(dialogs.verify());
    EXPECT_EQ(printed(), 1);
    EXPECT_EQ(numero(30).toInt(), 101);
    EXPECT_EQ(numero(31).toInt(), 102);
    EXPECT_EQ(situacao(31), "I");
    EXPECT_EQ(sequencia(), 102);
    EXPECT_EQ(repetidos(), 0);
}

}  // namespace
}  // namespace outbound_test
