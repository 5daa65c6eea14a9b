// A new row of a customer's list whose key is drawn after the server ended the clerk's session: one
// box says the loss (not a missing sequence, not nothing at all), no dialog opens, nothing is stored.

#include "cliente_acesso.h"
#include "cliente_fixture.h"

#include "platform/db/errors.h"

#include <QToolButton>

namespace clientetest {
namespace {

class ClienteChavePerdaTest : public ClienteTest {
protected:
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

}  // namespace clientetest
