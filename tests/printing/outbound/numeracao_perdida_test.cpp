// A print run whose numbering transaction goes with the connection: the server ends the session at
// one of the numbering's statements (the sequence lock, a write), on a form of one report per note (brusqal) and one of one report
// per run (lunavex); the host opens its connection again in the middle of the numbering while
// another workstation numbers in the gap; the answer to the numbering's COMMIT is cut. The run says
// which notes were not printed (nor numbered, but where the commit's answer was lost), no number is
// on two notes, and printed again each note is numbered once. And a run that meets the loss after
// its pages went out (at a report's printed mark, its session ended while the pages went out or
// the answer to the mark's COMMIT cut) or before a later report's numbering began: it names the
// notes printed and marked, printed and not marked, and not printed.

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

// The forms of the marking cases: two of one report per note, one numbering from the sequence
// (brusqal, the printed mark's block) and one printing each note's own number (altobor, its own
// block), and one of one report for the run (lunavex).
struct FormaMarcada {
    const char* nome;
    void (*layout)(TF_Nota_Faturada**);
    bool porNota;        // one report per note, its setup shown for each
    bool numeroProprio;  // the note prints the number it holds (else the run numbers it: 101, 102...)
};
const FormaMarcada kBrusqal{"brusqal", ImpressaoNotaSaidaBrusqal, true, false};
const FormaMarcada kAltobor{"altobor", impressao_nota_saida_altobor, true, true};
const FormaMarcada kLunavex{"lunavex", impressao_nota_saida_lunavex, false, false};

class MarcaPerdida : public NumeracaoPerdida {
protected:
    MarcaPerdida() { exec("UPDATE tavro_ven.parametros SET serie = 'A', controla_numeracao_nota = 1"); }
    // Three new notes, the numbers of the earlier cases given up; a form's own number is 700 + key.
    QList<double> notasNovas(const FormaMarcada& f, double& sequencial)
    {
        exec("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = 100");
        exec("UPDATE tavro_mat.nota_saida SET nota_saida = NULL");
        const QList<double> notas{sequencial, sequencial + 1, sequencial + 2};
        sequencial += 3;
        for (double n : notas) {
            notaComTitulos(n);
            if (f.numeroProprio)
                exec(QString("UPDATE tavro_mat.nota_saida SET nota_saida = %1 WHERE sequencial_nota_saida = %2")
                         .arg(700 + n)
                         .arg(n));
        }
        return notas;
    }
    // The number the i-th note of the run holds once it went out.
    static int numeroImpresso(const FormaMarcada& f, const QList<double>& notas, int i)
    {
        return f.numeroProprio ? int(700 + notas[i]) : 101 + i;
    }
    // The run's text above the layer's: the notes printed and marked, the notes printed and not
    // marked (the first one's mark in doubt), the notes not printed.
    static QString esperada(const QList<double>& marcadas, const QList<double>& semMarca, bool emDuvida,
                            const QList<double>& naoImpressas)
    {
        const auto lista = [](const QList<double>& notas) {
            QStringList textos;
            for (double n : notas)
                textos << QString::number(n);
            return textos.join(", ");
        };
        QString texto = "A impressão parou ao marcar como impressos os documentos que imprimiu.";
        if (!marcadas.isEmpty())
            texto += " Os documentos selecionados " + lista(marcadas) + " foram impressos e marcados como impressos antes disso.";
        QList<double> outras = semMarca;
        if (emDuvida)
            texto += " O documento selecionado " + lista({outras.takeFirst()}) +
                     " foi impresso, e a resposta à gravação da sua marca de impresso se perdeu com a conexão: o servidor "
                     "pode tê-la gravado ou não.";
        if (!outras.isEmpty())
            texto +=
                " Os documentos selecionados " + lista(outras) + " foram impressos, mas não ficaram marcados como impressos.";
        texto += " Os papéis desses documentos valem; impressos de novo, eles não tomam número novo.";
        if (!naoImpressas.isEmpty())
            texto += " Os documentos selecionados " + lista(naoImpressas) +
                     " não foram impressos nem numerados por ela; imprima-os de novo quando a conexão for restabelecida.";
        return texto + "\r\r";
    }
    // The whole selection printed again once the connection is back: every note printed and marked
    // once with the number its pages showed, no number taken twice.
    void imprimeDeNovo(const FormaMarcada& f, const QList<double>& notas)
    {
        seleciona(notas);
        output.reports.clear();
        for (int i = 0; i < (f.porNota ? 3 : 1); ++i)
            expectSetup();
        EXPECT_NO_THROW(f.layout(&referencia));
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(printed(), f.porNota ? 3 : 1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(numero(notas[i]).toInt(), numeroImpresso(f, notas, i)) << notas[i];
            EXPECT_EQ(situacao(notas[i]), "I") << notas[i];
        }
        if (!f.numeroProprio) {
            EXPECT_EQ(sequencia(), 103);
        }
        EXPECT_EQ(repetidos(), 0);
    }
};

// The loss met at the printed mark of each report of a run (its UPDATE held until the server ends
// the session, or the session ended while the report's pages went out, so that the mark's first
// statement finds it lost), and at the mark of each note of a run of one report: the run names the
// notes printed and marked before, the notes printed whose mark was not recorded (numbered, with
// their numbers stored) and the notes not printed, which took no number; printed again, each
// note keeps the number its pages showed.
TEST_F(MarcaPerdida, LostAtTheMarkOfAReportTheRunNamesTheNotesPrintedAndMarkedPrintedAndNotMarkedAndNotPrinted)
{
    struct Caso {
        const FormaMarcada* forma;
        int nota;      // the note whose mark meets the loss
        bool naSaida;  // the session ended while the pages went out, else at the mark's UPDATE
    };
    std::vector<Caso> casos;
    for (const FormaMarcada* f : {&kBrusqal, &kAltobor})
        for (int nota = 0; nota < 3; ++nota)
            for (bool naSaida : {false, true})
                casos.push_back({f, nota, naSaida});
    for (int nota = 0; nota < 3; ++nota)
        casos.push_back({&kLunavex, nota, false});
    casos.push_back({&kLunavex, 0, true});

    double sequencial = 100;
    for (const Caso& c : casos) {
        const FormaMarcada& f = *c.forma;
        SCOPED_TRACE(testing::Message() << f.nome << ", lost at the mark of note " << c.nota
                                        << (c.naSaida ? ", the session ended while the pages went out" : ", at its UPDATE"));
        const QList<double> notas = notasNovas(f, sequencial);
        const int relatorio = f.porNota ? c.nota : 0;  // the report of that note
        int saidas = 0;
        std::optional<tavro::test::Encerramento> encerra;
        if (c.naSaida) {
            output.onPrint = [&] {
                if (saidas++ == relatorio)
                    encerraSessao();
            };
        } else {
            comoDono(tavro::test::GatilhoEsperaQuando(
                QStringLiteral("UPDATE"), QStringLiteral("tavro_mat.nota_saida"),
                tavro::test::MarcaImpressaDe(QStringLiteral("sequencial_nota_saida"), notas[c.nota])));
            encerra.emplace(tavro::test::EncerraQuandoDormir(fresh.connInfo(), scalar("SELECT pg_backend_pid()").toInt(),
                                                             QStringLiteral("UPDATE tavro_mat.nota_saida")));
        }
        seleciona(notas);
        output.reports.clear();
        for (int i = 0; i <= relatorio; ++i)
            expectSetup();
        const std::optional<EDatabaseError> erro = roda([&] { f.layout(&referencia); });
        if (encerra)
            encerra->join();
        output.onPrint = nullptr;
        EXPECT_TRUE(dialogs.verify());
        reabre();
        if (!c.naSaida)
            comoDono("DROP TRIGGER espera ON tavro_mat.nota_saida");
        ASSERT_TRUE(erro.has_value());
        EXPECT_FALSE(erro->LostConnection().isEmpty());
        EXPECT_EQ(erro->CommitOutcome(), TCommitOutcome::None);
        // A report per note: the notes of the reports before are marked, its own is not, the later
        // ones were not printed; one report: the notes before the lost mark are marked, the others not.
        const int marcadas = c.naSaida && !f.porNota ? 0 : c.nota;
        const int impressas = f.porNota ? c.nota + 1 : 3;
        const QString texto = erro->Message();
        EXPECT_TRUE(texto.startsWith(
            esperada(notas.mid(0, marcadas), notas.mid(marcadas, impressas - marcadas), false, notas.mid(impressas))))
            << texto.toStdString();
        EXPECT_EQ(printed(), relatorio + 1);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(notas[i]);
            EXPECT_EQ(situacao(notas[i]), i < marcadas ? "I" : "G");
            EXPECT_EQ(numero(notas[i]).toInt(), i < impressas || f.numeroProprio ? numeroImpresso(f, notas, i) : 0);
        }
        if (!f.numeroProprio) {
            EXPECT_EQ(sequencia(), 100 + impressas);
        }
        EXPECT_FALSE(database->InTransaction());

        imprimeDeNovo(f, notas);
    }
}

// The answer to the COMMIT of a report's printed mark is cut, the server having stored it: the run
// names that note as printed with its mark in doubt, apart from the notes printed and marked
// before and those not printed; once the host has opened its connection again the clerk's next
// action is told the mark was stored, and printed again each note keeps its number.
TEST_F(MarcaPerdida, TheAnswerToAMarksCommitLostTheRunNamesThatNotesMarkInDoubt)
{
    tavro::test::CortaCommit corte(fresh.connInfo());
    conn.close();
    conn.setHostName(corte.pasta());
    ASSERT_TRUE(tavro::test::Reopen(conn));
    exec("SELECT pkg_tavro.set_empresa(1)");
    double sequencial = 200;
    for (const FormaMarcada* forma : {&kBrusqal, &kAltobor}) {
        const FormaMarcada& f = *forma;
        for (int relatorio = 0; relatorio < 3; ++relatorio) {
            SCOPED_TRACE(testing::Message() << f.nome << ", the mark of report " << relatorio);
            const QList<double> notas = notasNovas(f, sequencial);
            int saidas = 0;
            output.onPrint = [&] {
                if (saidas++ == relatorio)
                    corte.arma();
            };
            seleciona(notas);
            output.reports.clear();
            for (int i = 0; i <= relatorio; ++i)
                expectSetup();
            const int cortes = corte.cortes();
            const std::optional<EDatabaseError> erro = roda([&] { f.layout(&referencia); });
            output.onPrint = nullptr;
            EXPECT_TRUE(dialogs.verify());
            EXPECT_EQ(corte.cortes(), cortes + 1);
            ASSERT_TRUE(erro.has_value());
            EXPECT_EQ(erro->CommitOutcome(), TCommitOutcome::InDoubt);
            const QString texto = erro->Message();
            EXPECT_TRUE(texto.startsWith(esperada(notas.mid(0, relatorio), {notas[relatorio]}, true, notas.mid(relatorio + 1))))
                << texto.toStdString();
            EXPECT_EQ(printed(), relatorio + 1);

            reabre();
            try {
                database->Execute(QStringLiteral("SELECT 1"));
                ADD_FAILURE() << "the stored mark was not told";
            } catch (const EDatabaseError& e) {
                EXPECT_EQ(e.CommitOutcome(), TCommitOutcome::Stored);
            }
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(situacao(notas[i]), i <= relatorio ? "I" : "G") << notas[i];
            imprimeDeNovo(f, notas);
        }
    }
}

// A run of one report per note (brusqal) whose second report is previewed, the first printed and
// marked: the session ended while the preview is shown, its print button pressed (the loss met at
// the BEGIN of that report's numbering) or the preview closed without printing (met at the BEGIN
// of the third report's preview). The run names the first note as printed and marked and the notes
// of the reports not printed after it.
TEST_F(MarcaPerdida, LostBeforeALaterReportsTransactionBeganTheRunNamesTheNotesPrintedApartFromTheOthers)
{
    double sequencial = 300;
    for (bool imprime : {true, false}) {
        SCOPED_TRACE(imprime ? "printed from the preview" : "the preview closed");
        const QList<double> notas = notasNovas(kBrusqal, sequencial);
        int previas = 0;
        output.onPreview = [&] {
            if (previas++ != 1)
                return true;
            encerraSessao();
            return imprime;
        };
        seleciona(notas);
        output.reports.clear();
        // Printed from the preview, the run stops at the second report; closed, the third is set up.
        for (int i = 0; i < (imprime ? 2 : 3); ++i)
            expectSetup(true, true);
        const std::optional<EDatabaseError> erro = roda([&] { ImpressaoNotaSaidaBrusqal(&referencia); });
        output.onPreview = nullptr;
        EXPECT_TRUE(dialogs.verify());
        reabre();
        ASSERT_TRUE(erro.has_value());
        EXPECT_FALSE(erro->LostConnection().isEmpty());
        const QString texto = erro->Message();
        const QString naoImpressas = imprime ? QStringLiteral("%1, %2").arg(notas[1]).arg(notas[2]) : QString::number(notas[2]);
        EXPECT_TRUE(texto.startsWith(QStringLiteral("A impressão parou no meio. Os documentos selecionados %1 foram "
                                                    "impressos e marcados como impressos antes disso. Os documentos "
                                                    "selecionados %2 não foram impressos nem numerados por ela;")
                                         .arg(notas[0])
                                         .arg(naoImpressas)))
            << texto.toStdString();
        EXPECT_EQ(printed(), 1);
        EXPECT_EQ(situacao(notas[0]), "I");
        for (int i = 1; i < 3; ++i) {
            EXPECT_EQ(numero(notas[i]).toInt(), 0) << notas[i];
            EXPECT_EQ(situacao(notas[i]), "G") << notas[i];
        }
        EXPECT_EQ(sequencia(), 101);
        imprimeDeNovo(kBrusqal, notas);
    }
}

}  // namespace
}  // namespace outbound_test
