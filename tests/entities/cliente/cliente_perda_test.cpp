// The customer screen's pop-up menus after the server ended the clerk's session: the item's
// action ends, one box says the loss in Portuguese, and the screen goes on.

#include "cliente_fixture.h"

#include "platform/db/errors.h"

namespace clientetest {
namespace {

class ClientePerdaTest : public ClienteTest {
protected:
    void TearDown() override
    {
        reconecta();
        ClienteTest::TearDown();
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
        entidade(id, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("CLIENTE"));
        papel(id, Papel::Cliente);
        exec(QStringLiteral("UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10 WHERE id_entidade = %1").arg(id));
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

}  // namespace clientetest
