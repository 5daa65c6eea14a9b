// The entity screens closed after the clerk's session was ended by the server: the list, the
// detail screen and each role screen, closed by "Sair" and by the window's close. The process goes
// on, the screen closes, one box says the loss (the list's naming its preferences, the detail
// screen's the transaction that went with it), and nothing is stored; also when the detail
// screen's leaving saves a typed e-mail or looks the billing e-mail up. A role screen whose
// row is in edit asks to save: "Não" closes it; "Sim" meets the loss, says it and keeps what was
// typed on the screen, and the next close without saving closes it saying nothing more.

#include "../papeis/papeis_fixture.h"
#include "support/fecho_perda.h"

#include "entities/entidade/u_entidade2.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"

#include <QAbstractButton>
#include <QDate>
#include <QPointer>
#include <QSqlQuery>
#include <functional>
#include <vector>

using papeistest::PapeisTest;
using tavro::entities::Papel;
using tavro::ui::Button;
using tavro::ui::TForm;

namespace {

// How the clerk closes the screen.
struct Fecho {
    const char* nome;
    void (*fecha)(TForm&);
};

const Fecho kFechos[] = {
    {"Sair", [](TForm& f) { f.findChild<QAbstractButton*>(QStringLiteral("B_Sair"))->click(); }},
    {"the window's close", [](TForm& f) { f.close(); }},
};

// The clerk's answer to "Deseja gravar os dados?" when the close asks it.
enum class Resposta { Nenhuma, Nao, Sim };

struct Caso {
    int tela;
    int fecho;
    Resposta resposta;
    bool novo;  // a role screen on a role the entity does not have yet
};

struct Tela;

class FechoPerdaTest : public PapeisTest, public ::testing::WithParamInterface<Caso> {
public:
    FechoPerdaTest() { balconista = true; }
    using Acao = std::function<void(TForm&)>;

    // The screens as the clerk opens them; acao runs while the screen is shown.
    void abreLista(const Tela&, const Acao& acao)
    {
        dialogs.expectForm(QStringLiteral("F_Entidade2"), acao);
        pid = backendPid();
        EXPECT_TRUE(roda([] { tavro::entities::ExEntidade2(true); }));
    }
    void abreDetalhe(const Tela&, const Acao& acao)
    {
        dialogs.expectForm(QStringLiteral("F_Entidade2_Detalhe"), acao);
        pid = backendPid();
        EXPECT_TRUE(roda([] { AbreDetalheEntidade(nullptr, 700, false, QStringLiteral("A")); }));
    }
    // The detail screen of a client registered after the day from which a billing e-mail is
    // required: its close looks the e-mail up.
    void abreDetalheRegraEmail(const Tela& tela, const Acao& acao)
    {
        config(QStringLiteral("ENTIDADE_INICIO_VALIDA_EMAIL"), QDate(2024, 1, 1));
        papel(700, Papel::Cliente);
        abreDetalhe(tela, acao);
    }
    // The detail screen with an e-mail typed and not yet saved: its close saves it.
    void abreDetalheEmailDigitado(const Tela& tela, const Acao& acao)
    {
        abreDetalhe(tela, [acao](TForm& f) {
            TQuery* email = dynamic_cast<TF_Entidade2_Detalhe&>(f).Q_Email;
            email->Append();
            email->FieldByName(QStringLiteral("EMAIL"))->SetAsString(QStringLiteral("faturamento@frigorifico.com.br"));
            acao(f);
        });
    }
    // The role screen from the detail screen's role panel, by its "Detalhe" button.
    void abrePapel(const Tela& tela, const Acao& acao);

protected:
    void SetUp() override
    {
        PapeisTest::SetUp();
        entidade(700, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("FRIGORIFICO PERDIDO"));
        // The session's company, which the carrier screen asks for.
        exec(
            QStringLiteral("INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, cgc) VALUES (1, 'FRIGORIFICO UM', "
                           "'11.222.333/0001-81')"));
        exec(QStringLiteral("SELECT pkg_tavro.set_empresa(1)"));
    }
    void TearDown() override
    {
        // The fixture's last statements find a session that answers.
        QSqlDatabase sessao = QSqlDatabase::database(handle.connectionName, false);
        tavro::test::Reopen(sessao);
        PapeisTest::TearDown();
    }
    void encerra() { execOutside(QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(pid)); }
    // What a close might have stored: preferences, the entities' names, role links, e-mails, the
    // role's row.
    QString guardado(const char* tabela)
    {
        // A NULL name or fantasy name still counts, as does an empty table.
        QStringList partes = {
            QStringLiteral("(SELECT count(*) FROM tavro.preferencia_usuario)"),
            QStringLiteral("(SELECT coalesce(string_agg(concat(id_entidade, ':', nome, ':', fantasia), ',' ORDER BY "
                           "id_entidade), '-') FROM tavro_ven.entidade)"),
            QStringLiteral("(SELECT count(*) FROM tavro_ven.relacionamento_entidade)"),
            QStringLiteral("(SELECT count(*) FROM tavro_ven.entidade_email)"),
        };
        if (tabela)
            partes << QStringLiteral(
                          "(SELECT coalesce(string_agg(row_to_json(t)::text, ','), '-') FROM %1 t WHERE id_entidade = 700)")
                          .arg(QString::fromLatin1(tabela));
        const QString sql = QStringLiteral("SELECT concat_ws('/', %1)").arg(partes.join(QStringLiteral(", ")));
        return committed(sql).toString();
    }

    int pid = 0;
    bool ficouAberta = true;
};

// The box of the entity's transaction, gone with the session while nothing typed was held: the
// screen closes, nothing is to be repeated.
const QString kSemDigitado = QStringLiteral(
    "Problemas ao confirmar as alterações no Banco.\rA conexão com o banco de dados foi perdida; a operação em andamento "
    "não foi feita. Nada do que foi digitado nesta tela ficou por gravar: quando a conexão for restabelecida, abra a "
    "entidade de novo para conferir o que está gravado.");
// The list's preferences, not saved as it closes: nothing is to be repeated.
const QString kPreferencias =
    QStringLiteral("As preferências da tela \"Entidade\" não foram salvas: a conexão com o banco de dados foi perdida.");

// A screen kind: its opener and the start of the one box its close shows, with the loss's text; a
// role screen's role, form and table, and whether it opens with its row in edit (its close asks to
// save).
struct Tela {
    const char* nome;
    void (FechoPerdaTest::*abre)(const Tela&, const FechoPerdaTest::Acao&);
    QString caixa;
    Papel papel = Papel::Assessor;
    const char* forma = nullptr;
    const char* tabela = nullptr;
    bool pergunta = false;
    bool perguntaNovo = false;  // as pergunta, on a new role
};

// The role screens' transaction held nothing: the box is the loss itself.
const QString kPerda = ConnectionLostText();

const Tela kTelas[] = {
    {"the list", &FechoPerdaTest::abreLista, kPreferencias},
    {"the detail screen", &FechoPerdaTest::abreDetalhe, kSemDigitado},
    {"the detail screen under the billing e-mail rule", &FechoPerdaTest::abreDetalheRegraEmail, kPerda},
    {"the detail screen with an e-mail typed", &FechoPerdaTest::abreDetalheEmailDigitado, kPerda},
    {"the client screen", &FechoPerdaTest::abrePapel, kPerda, Papel::Cliente, "F_Entidade2_Cliente", "tavro_fin.cliente", true,
     true},
    {"the supplier screen", &FechoPerdaTest::abrePapel, kPerda, Papel::Fornecedor, "F_Entidade2_Fornecedor",
     "tavro_mat.fornecedor", false},
    {"the carrier screen", &FechoPerdaTest::abrePapel, kPerda, Papel::Transportadora, "F_Entidade2_Transportadora",
     "tavro_ven.transportadora", false},
    {"the agent screen", &FechoPerdaTest::abrePapel, kPerda, Papel::Representante, "F_Entidade2_Representante",
     "tavro_fin.representante", false},
    {"the advisor screen", &FechoPerdaTest::abrePapel, kPerda, Papel::Assessor, "F_Entidade2_AssessorPecuario",
     "tavro_pec.assessor_pecuario", true, true},
    {"the cooperative member screen", &FechoPerdaTest::abrePapel, kPerda, Papel::Cooperado, "F_Entidade2_Cooperado",
     "tavro_coop.cooperado", false},
    {"the cattle breeder screen", &FechoPerdaTest::abrePapel, kPerda, Papel::Pecuarista, "F_Entidade2_Pecuarista",
     "tavro_pec.pecuarista", true, true},
    {"the employee screen", &FechoPerdaTest::abrePapel, kPerda, Papel::Funcionario, "F_Entidade2_Funcionario",
     "tavro_rh.funcionario", false},
    {"the third party screen", &FechoPerdaTest::abrePapel, kPerda, Papel::Terceiro, "F_Entidade2_Terceiro",
     "tavro_rh.funcionario", false},
};

void FechoPerdaTest::abrePapel(const Tela& tela, const Acao& acao)
{
    if (!GetParam().novo)
        papel(700, tela.papel);
    abre(700);
    pid = backendPid();
    detalhe->rbTipos[int(tela.papel)]->setChecked(true);
    dialogs.expectForm(QString::fromLatin1(tela.forma), acao);
    detalhe->bbEditTipoEntidade->click();
}

// Each screen by each close, a role screen on a stored and on a new role; a screen that asks to
// save, by each answer.
std::vector<Caso> casos()
{
    std::vector<Caso> r;
    for (int t = 0; t < int(std::size(kTelas)); ++t)
        for (int f = 0; f < int(std::size(kFechos)); ++f) {
            for (bool novo : {false, true}) {
                if (novo && !kTelas[t].tabela)
                    continue;
                if (!(novo ? kTelas[t].perguntaNovo : kTelas[t].pergunta)) {
                    r.push_back({t, f, Resposta::Nenhuma, novo});
                    continue;
                }
                for (Resposta resposta : {Resposta::Nao, Resposta::Sim})
                    r.push_back({t, f, resposta, novo});
            }
        }
    return r;
}

const char* nomeDa(Resposta r)
{
    switch (r) {
    case Resposta::Nao: return "answered Nao";
    case Resposta::Sim: return "answered Sim";
    default: return "";
    }
}

}  // namespace

TEST_P(FechoPerdaTest, TheScreenClosesAndSaysTheLossOnce)
{
    const Caso& caso = GetParam();
    const Tela& tela = kTelas[caso.tela];
    const Fecho& fecho = kFechos[caso.fecho];
    SCOPED_TRACE(tela.nome);
    SCOPED_TRACE(fecho.nome);
    const QString pergunta = QStringLiteral("Deseja gravar os dados?");
    qsizetype desde = dialogs.seen().size();
    QString antes;
    QString caixa = tela.caixa;
    (this->*tela.abre)(tela, [&](TForm& f) {
        antes = guardado(tela.tabela);
        encerra();
        QPointer<TForm> aberta(&f);
        if (caso.resposta == Resposta::Sim) {
            // The save meets the loss: said once, and the screen keeps what the clerk typed.
            dialogs.expect(pergunta, Button::Yes);
            dialogs.expect(ConnectionLostText(), Button::OK);
            fecho.fecha(f);
            EXPECT_TRUE(dialogs.verify());
            EXPECT_TRUE(aberta && aberta->isVisible());
            tavro::test::ConfereCaixaDaPerda(dialogs, desde, ConnectionLostText());
            desde = dialogs.seen().size();
            // The loss was said on this way out: the close that follows says nothing more.
            caixa.clear();
        }
        if (caso.resposta != Resposta::Nenhuma)
            dialogs.expect(pergunta, Button::No);
        if (!caixa.isEmpty())
            dialogs.expect(caixa, Button::OK);
        if (aberta)
            fecho.fecha(f);
        ficouAberta = aberta && aberta->isVisible();
    });
    // A box of its own names the loss in its own words, whole.
    const bool propria = !caixa.isEmpty() && caixa != kPerda;
    tavro::test::ConfereFechoAposPerda(dialogs, desde, ficouAberta, caixa, propria ? caixa : QString());
    if (propria) {
        EXPECT_EQ(tavro::test::CaixasDesde(dialogs, desde).last().text, caixa);
    }
    EXPECT_EQ(guardado(tela.tabela), antes);
}

INSTANTIATE_TEST_SUITE_P(Telas, FechoPerdaTest, ::testing::ValuesIn(casos()), [](const ::testing::TestParamInfo<Caso>& info) {
    return tavro::test::NomeDoCaso({kTelas[info.param.tela].nome, info.param.novo ? "on a new role" : "",
                                    kFechos[info.param.fecho].nome, nomeDa(info.param.resposta)});
});
