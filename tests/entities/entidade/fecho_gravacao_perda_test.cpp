// The entity detail screen's save at its commit points while the server ends the clerk's session
// in the middle of it: at the entity's row, at its copy into the customer row, at the commit. The
// save is "Sim" to "Deseja gravar os dados?" at the close ("Sair", the window's close), "Grava" or
// "Novo". One box says the loss (at the commit, that its outcome is asked of the server once the
// connection is back: here the server undid it) and the screen stays with what was typed, for an entity being
// altered and for one registered in the screen, with and without an e-mail added (its row written
// into the same transaction); after the host opens its connection again the same
// save stores it once and says nothing more; while the connection is still lost, "Sair" and "Não"
// leave and nothing is stored.

#include "../papeis/papeis_fixture.h"
#include "support/corta_commit.h"
#include "support/encerra_durante.h"
#include "support/fecho_detalhe.h"
#include "support/fecho_perda.h"

#include "platform/db/errors.h"

#include <QAbstractButton>
#include <QPointer>
#include <vector>

using papeistest::PapeisTest;
using tavro::entities::Papel;
using tavro::ui::Button;
using tavro::ui::TForm;

namespace {

// Where the save meets the loss: the statement held in the server until the session is ended.
struct Ponto {
    const char* nome;
    const char* gatilho;  // the trigger that holds it
    const char* tabela;
    bool noCommit = false;  // the COMMIT was sent: its outcome is asked of the server after the reopen
};

const Ponto kPontos[] = {
    {"the entity's row", "CREATE TRIGGER espera BEFORE UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION public.espera()",
     "tavro_ven.entidade"},
    {"the customer's copy", "CREATE TRIGGER espera BEFORE UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION public.espera()",
     "tavro_fin.cliente"},
    {"the commit",
     "CREATE CONSTRAINT TRIGGER espera AFTER UPDATE ON %1 DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION "
     "public.espera()",
     "tavro_ven.entidade", true},
};

// How the clerk saves: a button, and whether the close asks first.
struct Gravacao {
    const char* nome;
    const char* botao;
    bool pergunta;
    bool fecha;  // a save that ends well closes the screen
};

const Gravacao kGravacoes[] = {
    {"Sair", "B_Sair", true, true},
    {"the window's close", nullptr, true, true},
    {"Grava", "B_Grava", false, true},
    {"Novo", "B_Novo", false, false},
};

void aciona(TForm& f, const char* botao)
{
    if (botao)
        f.findChild<QAbstractButton*>(QString::fromLatin1(botao))->click();
    else
        f.close();
}

struct Caso {
    int ponto;
    int gravacao;
    bool nova;    // the entity was registered in this screen (its role step committed it)
    bool email;   // an e-mail added first: its row is written at once, into the same transaction
    bool reabre;  // the host opens its connection again, and the clerk saves once more
};

const char* const kEmail = "faturamento@frigorifico.com.br";
const char* const kTexto[][2] = {{"NOME", "NOME DIGITADO"}, {"FANTASIA", "FANTASIA DIGITADA"}};

class FechoGravacaoPerdaTest : public PapeisTest, public ::testing::WithParamInterface<Caso> {
protected:
    FechoGravacaoPerdaTest() { balconista = true; }
    void SetUp() override
    {
        PapeisTest::SetUp();
        entidade(700, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("FRIGORIFICO ANTIGO"));
        papel(700, Papel::Cliente);
        comoDono(tavro::test::FuncaoEspera());
    }
    void TearDown() override
    {
        reabre();
        PapeisTest::TearDown();
    }
    // The host closes the clerk's connection and opens it again under the same name.
    void reabre()
    {
        QSqlDatabase sessao = QSqlDatabase::database(handle.connectionName, false);
        ASSERT_TRUE(tavro::test::Reopen(sessao));
    }
    // What is stored of entity 700: its rows, names, customer rows, links and e-mails.
    QString guardado()
    {
        return committed(
                   QStringLiteral(
                       "SELECT concat_ws('/', (SELECT string_agg(concat(nome, ':', fantasia), ',') FROM tavro_ven.entidade "
                       "WHERE id_entidade = 700), (SELECT string_agg(razao_social, ',') FROM tavro_fin.cliente WHERE "
                       "id_entidade = 700), (SELECT count(*) FROM tavro_ven.relacionamento_entidade WHERE id_entidade = 700), "
                       "(SELECT coalesce(string_agg(email, ','), '-') FROM tavro_ven.entidade_email WHERE id_entidade = 700))"))
            .toString();
    }
};

std::vector<Caso> casos()
{
    std::vector<Caso> r;
    for (int p = 0; p < int(std::size(kPontos)); ++p)
        for (int f = 0; f < int(std::size(kGravacoes)); ++f)
            for (bool nova : {false, true})
                for (bool email : {false, true})
                    for (bool reabre : {true, false})
                        r.push_back({p, f, nova, email, reabre});
    return r;
}

}  // namespace

TEST_P(FechoGravacaoPerdaTest, TheScreenKeepsWhatWasTypedAndTheSameSaveStoresItOnce)
{
    const Caso& caso = GetParam();
    const Ponto& ponto = kPontos[caso.ponto];
    const Gravacao& gravacao = kGravacoes[caso.gravacao];
    const QString antes = guardado();
    const QString pergunta = QStringLiteral("Deseja gravar os dados?");
    comoDono(QString::fromLatin1(ponto.gatilho).arg(QString::fromLatin1(ponto.tabela)));
    bool ficou = false;
    dialogs.expectForm(QStringLiteral("F_Entidade2_Detalhe"), [&](TForm& f) {
        auto& tela = dynamic_cast<TF_Entidade2_Detalhe&>(f);
        QPointer<TForm> aberta(&f);
        ASSERT_TRUE(tela.TipoMarcado(Papel::Cliente));
        if (caso.email) {
            tela.Q_Email->Append();
            tela.Q_Email->FieldByName(QStringLiteral("EMAIL"))->SetAsString(QString::fromLatin1(kEmail));
            tela.Q_Email->Post();
            ASSERT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_ven.entidade_email")).toInt(), 1);
        }
        tela.qryEntidade->Edit();
        for (const auto& [coluna, valor] : kTexto)
            tela.qryEntidade->FieldByName(QString::fromLatin1(coluna))->SetAsString(QString::fromLatin1(valor));
        const int pid = backendPid();

        qsizetype desde = dialogs.seen().size();
        if (gravacao.pergunta)
            dialogs.expect(pergunta, Button::Yes);
        const QString perda = ponto.noCommit ? CommitInDoubtText() : ConnectionLostText();
        dialogs.expect(perda, Button::OK);
        {
            auto encerra = tavro::test::EncerraQuandoDormir(
                db->connInfo(), pid,
                ponto.noCommit ? QStringLiteral("COMMIT") : QStringLiteral("UPDATE ") + QString::fromLatin1(ponto.tabela));
            aciona(f, gravacao.botao);
            encerra.join();
        }
        execOutside(QStringLiteral("DROP TRIGGER espera ON %1").arg(QString::fromLatin1(ponto.tabela)));
        EXPECT_TRUE(dialogs.verify());
        tavro::test::ConfereCaixaDaPerda(dialogs, desde, perda);
        ASSERT_TRUE(aberta && aberta->isVisible());
        EXPECT_EQ(tela.qryEntidade->State(), dsEdit);
        EXPECT_TRUE(tela.B_Grava->isEnabled());
        for (const auto& [coluna, valor] : kTexto)
            EXPECT_EQ(tela.qryEntidade->FieldByName(QString::fromLatin1(coluna))->AsString().toStdString(), valor) << coluna;
        EXPECT_TRUE(tela.TipoMarcado(Papel::Cliente));
        EXPECT_EQ(guardado(), antes);

        desde = dialogs.seen().size();
        if (caso.reabre) {
            reabre();
            if (gravacao.pergunta)
                dialogs.expect(pergunta, Button::Yes);
            aciona(f, gravacao.botao);
        } else {
            dialogs.expect(pergunta, Button::No);
            aciona(f, "B_Sair");
        }
        EXPECT_TRUE(dialogs.verify());
        tavro::test::ConfereCaixaDaPerda(dialogs, desde);
        ficou = aberta && aberta->isVisible();
        EXPECT_EQ(ficou, caso.reabre && !gravacao.fecha);
        if (ficou) {
            // "Novo" went on to the next entity.
            EXPECT_EQ(tela.qryEntidade->State(), dsInsert);
            cancelaEdicoes(f);
            aciona(f, "B_Sair");
            ficou = aberta && aberta->isVisible();
        }
    });
    EXPECT_TRUE(roda([&] { AbreDetalheEntidade(nullptr, 700, false, caso.nova ? QStringLiteral("N") : QStringLiteral("A")); }));
    EXPECT_TRUE(dialogs.verify());
    EXPECT_FALSE(ficou);
    EXPECT_EQ(guardado(), caso.reabre ? QStringLiteral("NOME DIGITADO:FANTASIA DIGITADA/NOME DIGITADO/1/") +
                                            QString::fromLatin1(caso.email ? kEmail : "-")
                                      : antes);
}

INSTANTIATE_TEST_SUITE_P(Pontos, FechoGravacaoPerdaTest, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<Caso>& info) {
                             return tavro::test::NomeDoCaso(
                                 {kPontos[info.param.ponto].nome, kGravacoes[info.param.gravacao].nome,
                                  info.param.nova ? "a new entity" : "an entity altered",
                                  info.param.email ? "with an e-mail added" : "",
                                  info.param.reabre ? "the host reopens and the same save stores" : "still lost Nao leaves"});
                         });

// Only an e-mail was added, its row written at once into the transaction whose commit, at the
// close that asks nothing, meets the loss: one box, the screen stays and its close now asks; after
// the host's reopen "Sim" stores the e-mail once.
TEST_F(FechoGravacaoPerdaTest, AnEMailWhoseCommitMeetsTheLossIsStoredByTheNextSim)
{
    comoDono(QString::fromLatin1(kPontos[2].gatilho)
                 .arg(QStringLiteral("tavro_ven.entidade_email"))
                 .replace(QStringLiteral("AFTER UPDATE"), QStringLiteral("AFTER INSERT")));
    const QString antes = guardado();
    dialogs.expectForm(QStringLiteral("F_Entidade2_Detalhe"), [&](TForm& f) {
        auto& tela = dynamic_cast<TF_Entidade2_Detalhe&>(f);
        QPointer<TForm> aberta(&f);
        tela.Q_Email->Append();
        tela.Q_Email->FieldByName(QStringLiteral("EMAIL"))->SetAsString(QString::fromLatin1(kEmail));
        tela.Q_Email->Post();
        const int pid = backendPid();
        qsizetype desde = dialogs.seen().size();
        dialogs.expect(CommitInDoubtText(), Button::OK);
        {
            auto encerra = tavro::test::EncerraQuandoDormir(db->connInfo(), pid, QStringLiteral("COMMIT"));
            aciona(f, "B_Sair");
            encerra.join();
        }
        execOutside(QStringLiteral("DROP TRIGGER espera ON tavro_ven.entidade_email"));
        EXPECT_TRUE(dialogs.verify());
        tavro::test::ConfereCaixaDaPerda(dialogs, desde, CommitInDoubtText());
        ASSERT_TRUE(aberta && aberta->isVisible());
        EXPECT_EQ(tela.qryEntidade->State(), dsEdit);
        EXPECT_EQ(tela.Q_Email->FieldByName(QStringLiteral("EMAIL"))->AsString(), QString::fromLatin1(kEmail));
        EXPECT_EQ(guardado(), antes);

        desde = dialogs.seen().size();
        reabre();
        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::Yes);
        aciona(f, "B_Sair");
        EXPECT_TRUE(dialogs.verify());
        tavro::test::ConfereCaixaDaPerda(dialogs, desde);
        EXPECT_FALSE(aberta && aberta->isVisible());
    });
    EXPECT_TRUE(roda([] { AbreDetalheEntidade(nullptr, 700, false, QStringLiteral("A")); }));
    EXPECT_TRUE(dialogs.verify());
    // The save copies the entity into its customer row, as every save of the entity does.
    const QString esperado = QStringLiteral("FRIGORIFICO ANTIGO:FANTASIA/FRIGORIFICO ANTIGO/1/") + QString::fromLatin1(kEmail);
    EXPECT_EQ(guardado().toStdString(), esperado.toStdString());
}

// The commit at the close cut after the server stored it (a go-between closes the connection before
// its answer): one box says its outcome is asked of the server, and the screen stays with the row
// in edit. After the host's reopen the close's "Sim" is told the server stored it; nothing is left
// to save then, and the next close, by "Sair" or the window's, asks nothing and closes. The entity
// is stored once.
TEST_F(FechoGravacaoPerdaTest, AfterTheBoxThatTheCommitWasStoredTheCloseAsksNothing)
{
    const QString pergunta = QStringLiteral("Deseja gravar os dados?");
    for (const bool sair : {true, false}) {
        SCOPED_TRACE(sair ? "Sair" : "the window's close");
        execOutside(QStringLiteral("UPDATE tavro_ven.entidade SET nome = 'FRIGORIFICO ANTIGO' WHERE id_entidade = 700"));
        tavro::test::CortaCommit corte(db->connInfo());
        const tavro::test::SessaoPeloCorte pelaPonte(handle.connectionName, corte);
        ASSERT_TRUE(pelaPonte.aberta());
        bool fechou = false;
        dialogs.expectForm(QStringLiteral("F_Entidade2_Detalhe"), [&](TForm& f) {
            auto& tela = dynamic_cast<TF_Entidade2_Detalhe&>(f);
            QPointer<TForm> aberta(&f);
            tela.qryEntidade->Edit();
            tela.qryEntidade->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("NOME GUARDADO"));
            corte.arma();
            qsizetype desde = dialogs.seen().size();
            dialogs.expect(pergunta, Button::Yes);
            dialogs.expect(CommitInDoubtText(), Button::OK);
            tavro::test::FechaDetalhe(f, sair);
            EXPECT_TRUE(dialogs.verify());
            EXPECT_EQ(corte.cortes(), 1) << "the COMMIT's answer was cut";
            tavro::test::ConfereCaixaDaPerda(dialogs, desde, CommitInDoubtText());
            ASSERT_TRUE(aberta && aberta->isVisible());
            EXPECT_EQ(tela.qryEntidade->State(), dsEdit);

            reabre();
            desde = dialogs.seen().size();
            dialogs.expect(pergunta, Button::Yes);
            dialogs.expect(CommitStoredText(), Button::OK);
            tavro::test::FechaDetalhe(f, sair);
            EXPECT_TRUE(dialogs.verify());
            ASSERT_EQ(tavro::test::CaixasDesde(dialogs, desde).size(), 2);

            // Nothing left to save: no question.
            desde = dialogs.seen().size();
            if (aberta && aberta->isVisible())
                tavro::test::FechaDetalhe(f, sair);
            EXPECT_TRUE(dialogs.verify());
            EXPECT_TRUE(tavro::test::CaixasDesde(dialogs, desde).isEmpty())
                << tavro::test::CaixasDesde(dialogs, desde).first().text.toStdString();
            fechou = !(aberta && aberta->isVisible());
            if (!fechou)
                cancelaEdicoes(f);
        });
        EXPECT_TRUE(roda([] { AbreDetalheEntidade(nullptr, 700, false, QStringLiteral("A")); }));
        EXPECT_TRUE(dialogs.verify());
        EXPECT_TRUE(fechou);
        EXPECT_EQ(committed(QStringLiteral("SELECT nome FROM tavro_ven.entidade WHERE id_entidade = 700")).toString(),
                  QStringLiteral("NOME GUARDADO"));
    }
}
