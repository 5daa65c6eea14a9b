// A new row of a customer's list whose key is drawn after the server ended the clerk's session, and a
// save whose write the server ends: one box says the loss (not a missing sequence, not the row's
// refusal, not nothing at all), nothing is stored.

#include "cliente_acesso.h"
#include "cliente_fixture.h"

#include "platform/db/errors.h"
#include "support/encerra_durante.h"
#include "support/fecho_perda.h"

#include <QToolButton>

namespace clientetest {
namespace {

class ClienteChavePerdaTest : public ClienteTest {
protected:
    ClienteChavePerdaTest() { balconista = true; }
    void TearDown() override
    {
        reconecta();
        ClienteTest::TearDown();
    }
};

}  // namespace

TEST_F(ClienteChavePerdaTest, ANewDeliveryPlaceWhoseKeyDrawMeetsTheLossSaysTheLossAndStoresNothing)
{
    entidade(340, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("CLIENTE"));
    papel(340, Papel::Cliente);
    exec(QStringLiteral("UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10 WHERE id_entidade = 340"));
    database->Commit();
    abre(340);
    int caixas = -1;
    abreCliente([&](TF_Entidade2_Cliente& c) {
        parte<TQuery>(c, "qryCliente")->Cancel();
        auto& lista = Acesso<TF_Entidade2_Cliente>::LocalEntrega(c);
        ASSERT_TRUE(lista.Adiciona->isEnabled());
        encerraSessao();
        const qsizetype desde = dialogs.seen().size();
        dialogs.expect(ConnectionLostText(), Button::OK);
        lista.Adiciona->click();
        caixas = caixasDesde(desde);
        EXPECT_TRUE(dialogs.verify());
        reconecta();
        cancelaEdicoes(c);
    });
    EXPECT_EQ(caixas, 1);
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_fin.local_entrega")).toInt(), 0);
}

TEST_F(ClienteChavePerdaTest, ASaveWhoseWriteLosesTheSessionSaysTheLossAsItIsAndKeepsTheScreen)
{
    entidade(341, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("CLIENTE"));
    papel(341, Papel::Cliente);
    exec(QStringLiteral("UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10 WHERE id_entidade = 341"));
    database->Commit();
    // The customer's write waits in the server until another connection ends the session.
    comoDono(tavro::test::FuncaoEspera());
    comoDono(tavro::test::GatilhoEspera(QStringLiteral("UPDATE"), QStringLiteral("tavro_fin.cliente")));
    abre(341);
    const int pid = backendPid();
    bool fechou = true;
    abreCliente([&](TF_Entidade2_Cliente& c) {
        define(c, "CODIGO_SITUACAO", 1);
        const qsizetype desde = dialogs.seen().size();
        auto encerra = tavro::test::EncerraQuandoDormir(db->connInfo(), pid, QStringLiteral("UPDATE tavro_fin.cliente"));
        dialogs.expect(ConnectionLostText(), Button::OK);
        c.B_Grava->click();
        fechou = c.ModalResult() == tavro::ui::mrOk;
        encerra.join();
        EXPECT_TRUE(dialogs.verify());
        tavro::test::ConfereCaixaDaPerda(dialogs, desde, ConnectionLostText());
        EXPECT_EQ(campo(c, "CODIGO_SITUACAO")->AsInteger(), 1) << "what was typed stays";
        // On the new session the panel's transaction, lost with the loss said, is not told again.
        reconecta();
        EXPECT_NO_THROW(database->Execute(QStringLiteral("SELECT 1")));
        cancelaEdicoes(c);
    });
    EXPECT_FALSE(fechou);
    EXPECT_EQ(
        committed(QStringLiteral("SELECT sequencial_situacao_cliente FROM tavro_fin.cliente WHERE id_entidade = 341")).toInt(),
        10);
}

}  // namespace clientetest
