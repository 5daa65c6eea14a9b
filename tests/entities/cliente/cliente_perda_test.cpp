// The customer screen after the server ended the clerk's session: a pop-up menu item's action
// ends, one box says the loss in Portuguese, and the screen goes on; the dependant dialog whose save
// met the loss keeps the row as typed.

#include "cliente_acesso.h"
#include "cliente_fixture.h"

#include "framework/c_detail_grid2.h"
#include "platform/db/errors.h"
#include "support/encerra_durante.h"
#include "support/fecho_perda.h"
#include "../papeis/corte_commit.h"
#include "../papeis/gravacao_perda.h"
#include "../papeis/linha_retida.h"

#include <QToolButton>
#include <optional>
#include <tuple>

namespace clientetest {
namespace {

class ClientePerdaTest : public ClienteTest {
protected:
    ClientePerdaTest() { balconista = true; }
    void TearDown() override
    {
        reconecta();
        ClienteTest::TearDown();
    }
    // A customer the screen opens as it is (its situation set).
    void cliente(int id)
    {
        entidade(id, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("CLIENTE"));
        papel(id, Papel::Cliente);
        exec(QStringLiteral("UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10 WHERE id_entidade = %1").arg(id));
    }
    // A customer whose one dependant, 1, is named ANTIGO; the dependants are controlled.
    void clienteComDependente(int id)
    {
        cliente(id);
        config(QStringLiteral("controla_dependente"), QStringLiteral("1"));
        exec(QStringLiteral("INSERT INTO tavro_fin.dependentes (sequencial_dependentes, codigo_cliente, nome, inativo, sexo, "
                            "grau_parentesco) VALUES (1, %1, 'ANTIGO', 0, 'F', 7)")
                 .arg(id));
    }
};

struct Item {
    const char* menu;
    const char* item;
};
// The items whose action reads the database before anything else.
const Item kItens[] = {{"PopupMenu17", "MenuItem15"}, {"popCND", "popCND1"}};

}  // namespace

TEST_F(ClientePerdaTest, AMenuItemAfterTheSessionEndedSaysTheLossOnce)
{
    int id = 320;
    for (const Item& k : kItens) {
        SCOPED_TRACE(k.item);
        ++id;
        cliente(id);
        database->Commit();
        abre(id);
        bool disparado = false;
        int caixas = 0;
        abreCliente([&](TF_Entidade2_Cliente& c) {
            encerraSessao();
            const qsizetype desde = dialogs.seen().size();
            dialogs.expect(ConnectionLostText(), Button::OK);
            disparado = disparaItem(c, k.menu, k.item);
            caixas = caixasDesde(desde);
            EXPECT_TRUE(dialogs.verify());
            // The clerk signs in again and gives up what the item began.
            reconecta();
            cancelaEdicoes(c);
        });
        EXPECT_TRUE(disparado);
        EXPECT_EQ(caixas, 1);
        fecha();
    }
}

// How the clerk asks the dependant dialog to save the row in edit: "Sair", or the window's close
// answered "Sim".
struct SalvaDependente {
    const char* nome;
    bool pergunta;
};
const SalvaDependente kSalvas[] = {{"Sair", false}, {"the window's close", true}};

class DependentePerdaTest : public ClientePerdaTest, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

// The save meets the loss: one box, the dialog stays with the name typed. Once the host has opened
// its connection again, the clerk's next leaving saves it once; while the connection stays lost, it
// leaves by "Não" storing nothing and saying nothing more, and the customer screen goes on.
TEST_P(DependentePerdaTest, TheSaveKeepsTheTypedRowAndStoresItOnceAfterTheReopen)
{
    const SalvaDependente& salva = kSalvas[std::get<0>(GetParam())];
    const bool reabre = std::get<1>(GetParam());
    SCOPED_TRACE(salva.nome);
    clienteComDependente(330);
    // Every name the server stores, in order.
    comoDono(QStringLiteral("CREATE TABLE public.gravacao (n serial, nome text)"));
    comoDono(
        QStringLiteral("CREATE FUNCTION public.grava_dependente() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "INSERT INTO public.gravacao (nome) VALUES (NEW.nome); RETURN NEW; END $$"));
    comoDono(
        QStringLiteral("CREATE TRIGGER grava_dependente AFTER INSERT OR UPDATE ON tavro_fin.dependentes FOR EACH ROW "
                       "EXECUTE FUNCTION public.grava_dependente()"));
    database->Commit();
    abre(330);
    const QString pergunta = QStringLiteral("Dados alterados. Deseja gravar o registro?");
    int abertos = 0;
    bool ficouAberta = false;
    bool fechou = false;
    QString lido;
    abreCliente([&](TF_Entidade2_Cliente& c) {
        parte<TQuery>(c, "qryCliente")->Cancel();
        auto& lista = Acesso<TF_Entidade2_Cliente>::Dependentes(c);
        ASSERT_EQ(lista.Query->RecordCount(), 1);
        dialogs.expectForm(QStringLiteral("Detalhe Dependentes"), [&](TForm& f) {
            ++abertos;
            auto& d = dynamic_cast<TF_DetailGrid2&>(f);
            lista.Query->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("NOVO"));
            encerraSessao();
            qsizetype desde = dialogs.seen().size();
            if (salva.pergunta)
                dialogs.expect(pergunta, Button::Yes);
            dialogs.expect(ConnectionLostText(), Button::OK);
            if (salva.pergunta)
                d.close();
            else
                d.B_Sair->click();
            EXPECT_TRUE(dialogs.verify());
            tavro::test::ConfereCaixaDaPerda(dialogs, desde, ConnectionLostText());
            ficouAberta = d.isVisible();
            EXPECT_EQ(lista.Query->FieldByName(QStringLiteral("NOME"))->AsString().toStdString(), "NOVO");
            // Leaving again asks: "Sim" saves, "Não" gives the change up.
            desde = dialogs.seen().size();
            if (reabre)
                reconecta();
            dialogs.expect(pergunta, reabre ? Button::Yes : Button::No);
            if (salva.pergunta)
                d.close();
            else
                d.B_Sair->click();
            EXPECT_TRUE(dialogs.verify());
            tavro::test::ConfereCaixaDaPerda(dialogs, desde);
            fechou = !d.isVisible();
        });
        lista.Modifica->click();
        EXPECT_TRUE(dialogs.verify());
        if (!reabre)
            reconecta();
        else if (lista.Query->Active())
            lido = lista.Query->FieldByName(QStringLiteral("NOME"))->AsString();
        cancelaEdicoes(c);
    });
    EXPECT_EQ(abertos, 1);
    EXPECT_TRUE(ficouAberta) << "the save that met the loss kept the dialog";
    EXPECT_TRUE(fechou);
    EXPECT_EQ(committed(QStringLiteral("SELECT coalesce(string_agg(nome, ',' ORDER BY n), '-') FROM public.gravacao"))
                  .toString()
                  .toStdString(),
              reabre ? "NOVO" : "-");
    EXPECT_EQ(committed(QStringLiteral("SELECT nome FROM tavro_fin.dependentes WHERE sequencial_dependentes = 1"))
                  .toString()
                  .toStdString(),
              reabre ? "NOVO" : "ANTIGO");
    if (reabre) {
        EXPECT_EQ(lido.toStdString(), "NOVO") << "the list shows the stored row";
    }
}

INSTANTIATE_TEST_SUITE_P(Salvas, DependentePerdaTest,
                         ::testing::Combine(::testing::Range(0, int(std::size(kSalvas))), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
                             return tavro::test::NomeDoCaso(
                                 {kSalvas[std::get<0>(info.param)].nome,
                                  std::get<1>(info.param) ? "saved again after the reopen" : "left by Nao while lost"});
                         });

// The dependant dialog's save met the loss (the session ended before it, or the server ended it
// during the write, which the entity's transaction then held), the dialog said it and the clerk
// left it by "Não": the customer screen's close, still lost, closes it, and neither it nor the role
// panel's commit says the loss again (nothing typed was left to keep). Nothing is stored.
TEST_F(ClientePerdaTest, TheCloseAfterADialogSaidTheLossSaysItAtMostOnce)
{
    const struct {
        const char* como;
        bool duranteAEscrita;
    } casos[] = {{"the session ended before the save", false}, {"the server ended the write", true}};
    clienteComDependente(335);
    comoDono(tavro::test::FuncaoEspera());
    database->Commit();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.como);
        if (caso.duranteAEscrita) {
            comoDono(tavro::test::GatilhoEspera(QStringLiteral("UPDATE"), QStringLiteral("tavro_fin.dependentes")));
            database->Commit();
        }
        abre(335);
        const int pid = backendPid();
        qsizetype desde = 0;
        bool fechou = false;
        detalhe->rbTipos[int(Papel::Cliente)]->setChecked(true);
        dialogs.expectForm(QStringLiteral("Entidade Cliente"), [&](TForm& f) {
            auto& c = dynamic_cast<TF_Entidade2_Cliente&>(f);
            parte<TQuery>(c, "qryCliente")->Cancel();
            auto& lista = Acesso<TF_Entidade2_Cliente>::Dependentes(c);
            dialogs.expectForm(QStringLiteral("Detalhe Dependentes"), [&](TForm& d) {
                lista.Query->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("NOVO"));
                std::optional<tavro::test::Encerramento> encerra;
                if (caso.duranteAEscrita)
                    encerra.emplace(
                        tavro::test::EncerraQuandoDormir(db->connInfo(), pid, QStringLiteral("UPDATE tavro_fin.dependentes")));
                else
                    encerraSessao();
                auto* sair = d.findChild<QToolButton*>(QStringLiteral("B_Sair"));
                desde = dialogs.seen().size();
                dialogs.expect(ConnectionLostText(), Button::OK);
                sair->click();
                if (encerra)
                    encerra->join();
                EXPECT_TRUE(dialogs.verify());
                tavro::test::ConfereCaixaDaPerda(dialogs, desde, ConnectionLostText());
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), Button::No);
                sair->click();
                EXPECT_TRUE(dialogs.verify());
            });
            lista.Modifica->click();
            EXPECT_TRUE(dialogs.verify());
            desde = dialogs.seen().size();
            parte<QToolButton>(c, "B_Sair")->click();
            fechou = !c.isVisible();
        });
        detalhe->bbEditTipoEntidade->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_TRUE(fechou);
        tavro::test::ConfereCaixaDaPerda(dialogs, desde);
        reconecta();
        EXPECT_EQ(committed(QStringLiteral("SELECT nome FROM tavro_fin.dependentes WHERE sequencial_dependentes = 1"))
                      .toString()
                      .toStdString(),
                  "ANTIGO");
    }
}

// A new certificate whose save ("Sim" at the dialog's close) meets the loss at its write: one box, the
// dialog stays with the row typed. Once the host has opened its connection again the first "Sim"
// stores it, with no box: the loss was said once.
TEST_F(ClientePerdaTest, ACertificateSavedAfterTheReopenIsStoredByTheFirstSave)
{
    cliente(335);
    comoDono(tavro::test::FuncaoEspera());
    comoDono(tavro::test::GatilhoEspera(QStringLiteral("INSERT"), QStringLiteral("tavro_fin.cliente_cnd")));
    database->Commit();
    abre(335);
    const QString pergunta = QStringLiteral("Dados alterados. Deseja gravar o registro?");
    bool ficou = false;
    bool fechou = false;
    abreCliente([&](TF_Entidade2_Cliente& c) {
        parte<TQuery>(c, "qryCliente")->Cancel();
        TQuery* cnd = Acesso<TF_Entidade2_Cliente>::CNDs(c).Query;
        dialogs.expectForm(QStringLiteral("Certidão de Negatividade de Débitos"), [&](TForm& f) {
            cnd->FieldByName(QStringLiteral("NUMERO"))->SetAsString(QStringLiteral("N-1"));
            cnd->FieldByName(QStringLiteral("PROTOCOLO"))->SetAsString(QStringLiteral("P-1"));
            const int pid = backendPid();
            auto encerra = tavro::test::EncerraQuandoDormir(db->connInfo(), pid, QStringLiteral("INSERT tavro_fin.cliente_cnd"));
            qsizetype desde = dialogs.seen().size();
            dialogs.expect(pergunta, Button::Yes);
            dialogs.expect(ConnectionLostText(), Button::OK);
            f.close();
            encerra.join();
            EXPECT_TRUE(dialogs.verify());
            tavro::test::ConfereCaixaDaPerda(dialogs, desde, ConnectionLostText());
            ficou = f.isVisible();
            execOutside(QStringLiteral("DROP TRIGGER espera ON tavro_fin.cliente_cnd"));
            reconecta();
            desde = dialogs.seen().size();
            dialogs.expect(pergunta, Button::Yes);
            f.close();
            EXPECT_TRUE(dialogs.verify());
            tavro::test::ConfereCaixaDaPerda(dialogs, desde);
            fechou = !f.isVisible();
        });
        Acesso<TF_Entidade2_Cliente>::CNDs(c).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        cancelaEdicoes(c);
    });
    EXPECT_TRUE(ficou) << "the save that met the loss kept the dialog";
    EXPECT_TRUE(fechou) << "the first save after the reopen stored the row";
    EXPECT_EQ(committed(QStringLiteral("SELECT string_agg(CONCAT(numero, '/', protocolo), ',') FROM tavro_fin.cliente_cnd "
                                       "WHERE codigo_cliente = 335"))
                  .toString(),
              QStringLiteral("N-1/P-1"));
}

using GravacaoClientePerdaTest = papeistest::GravacaoPerda<ClienteTest>;

TEST_P(GravacaoClientePerdaTest, TheSaveThatMetTheLossStoresTheRowOnceAfterTheReopen)
{
    pessoa(340);
    if (!GetParam().nova) {
        papel(340, Papel::Cliente);
        exec(
            QStringLiteral("UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10, cep_cobranca = '89010-025' "
                           "WHERE id_entidade = 340"));
    }
    database->Commit();
    confere({Papel::Cliente, "qryCliente", "tavro_fin.cliente", "CARGO_CONTATO",
             [this](const auto& acao) { return abreCliente([&](TF_Entidade2_Cliente& c) { acao(c); }); },
             // Its close check meets the loss the save said and closes without a box of its own.
             [](TQuery& q) { q.FieldByName(QStringLiteral("CODIGO_SITUACAO"))->SetAsInteger(1); }},
            340, GetParam(), QStringLiteral("GERENTE"));
}

INSTANTIATE_TEST_SUITE_P(Perdas, GravacaoClientePerdaTest, ::testing::ValuesIn(papeistest::CasosDaPerda()),
                         papeistest::NomeDaPerda);

// The customer screen and its row, for the kept-row cases.
class LinhaRetidaClienteTest : public papeistest::LinhaRetida<ClienteTest> {
protected:
    papeistest::TelaDaPerda tela()
    {
        return {Papel::Cliente, "qryCliente", "tavro_fin.cliente", "CARGO_CONTATO",
                [this](const auto& acao) { return abreCliente([&](TF_Entidade2_Cliente& c) { acao(c); }); }};
    }
    std::function<void(int)> criaLinha()
    {
        return [this](int id) {
            pessoa(id);
            papel(id, Papel::Cliente);
            exec(QStringLiteral("UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10, cep_cobranca = "
                                "'89010-025', cgc = '52998224725' WHERE id_entidade = %1")
                     .arg(id));
        };
    }
};

TEST_F(LinhaRetidaClienteTest, TheRowKeptAfterARefusedCommitIsTheStoredRowWithTheClerksChangesOnIt)
{
    confere(tela(), 350, criaLinha(), "CONTATO", QStringLiteral("GERENTE"));
}

TEST_F(LinhaRetidaClienteTest, TheSaveDoneAgainOnTheScreenWritesTheStoredRowWithTheClerksChangesOnIt)
{
    confereNaTela(tela(), 370, criaLinha(), "CONTATO", QStringLiteral("GERENTE"));
}

class CorteClienteTest : public papeistest::CorteDoCommit<ClienteTest> {
protected:
    // The person 345, a customer unless the case is a new row, and the customer screen under the
    // test.
    papeistest::TelaDaPerda cliente()
    {
        pessoa(345);
        if (!GetParam()) {
            papel(345, Papel::Cliente);
            exec(
                QStringLiteral("UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10, cep_cobranca = '89010-025' "
                               "WHERE id_entidade = 345"));
        }
        database->Commit();
        return {Papel::Cliente,
                "qryCliente",
                "tavro_fin.cliente",
                "CARGO_CONTATO",
                [this](const auto& acao) { return abreCliente([&](TF_Entidade2_Cliente& c) { acao(c); }); },
                [](TQuery& q) { q.FieldByName(QStringLiteral("CODIGO_SITUACAO"))->SetAsInteger(1); }};
    }
};

TEST_P(CorteClienteTest, ASaveWhoseCommitAnswerWasLostIsToldStoredAndStoredOnce)
{
    confere(cliente(), 345, GetParam(), QStringLiteral("GERENTE"));
}

TEST_P(CorteClienteTest, APanelCommitWhoseAnswerWasLostIsToldStoredAndStoredOnce)
{
    conferePainel(cliente(), 345, GetParam(), QStringLiteral("GERENTE"), QStringLiteral("DIRETOR"));
}

TEST_P(CorteClienteTest, ASaveCutWhileTheSessionHeldItsLocksIsStoredOnceAfterTheReopen)
{
    confereSessaoRetida(cliente(), 345, GetParam(), QStringLiteral("GERENTE"));
}

INSTANTIATE_TEST_SUITE_P(Cortes, CorteClienteTest, ::testing::Bool(), papeistest::NomeDoCorte);

}  // namespace clientetest
