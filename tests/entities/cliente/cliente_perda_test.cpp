// The customer screen after the server ended the clerk's session: a pop-up menu item's action
// ends, one box says the loss in Portuguese, and the screen goes on; the dependant dialog leaves by
// "Sair" with its change given up.

#include "cliente_acesso.h"
#include "cliente_fixture.h"

#include "framework/c_detail_grid2.h"
#include "platform/db/errors.h"

#include <QToolButton>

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

TEST_F(ClientePerdaTest, TheDependantDialogLeavesBySairAfterTheSessionEndedStoringNothing)
{
    entidade(330, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("CLIENTE"));
    papel(330, Papel::Cliente);
    exec(QStringLiteral("UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10 WHERE id_entidade = 330"));
    config(QStringLiteral("controla_dependente"), QStringLiteral("1"));
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.dependentes (sequencial_dependentes, codigo_cliente, nome, inativo, sexo, grau_parentesco) "
        "VALUES (1, 330, 'ANTIGO', 0, 'F', 7)"));
    database->Commit();
    abre(330);
    int caixas = 0;
    qsizetype desde = 0;
    int abertos = 0;
    bool fechou = false;
    abreCliente([&](TF_Entidade2_Cliente& c) {
        parte<TQuery>(c, "qryCliente")->Cancel();
        auto& lista = Acesso<TF_Entidade2_Cliente>::Dependentes(c);
        ASSERT_EQ(lista.Query->RecordCount(), 1);
        dialogs.expectForm(QStringLiteral("Detalhe Dependentes"), [&](TForm& f) {
            ++abertos;
            lista.Query->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("NOVO"));
            encerraSessao();
            desde = dialogs.seen().size();
            dialogs.expect(ConnectionLostText(), Button::OK);
            dynamic_cast<TF_DetailGrid2&>(f).B_Sair->click();
            fechou = !f.isVisible();
        });
        lista.Modifica->click();
        caixas = caixasDesde(desde);
        EXPECT_TRUE(dialogs.verify());
        reconecta();
        cancelaEdicoes(c);
    });
    EXPECT_EQ(abertos, 1);
    EXPECT_TRUE(fechou) << "the dialog closes by Sair";
    EXPECT_EQ(caixas, 1);
    EXPECT_EQ(committed(QStringLiteral("SELECT nome FROM tavro_fin.dependentes WHERE sequencial_dependentes = 1")).toString(),
              QStringLiteral("ANTIGO"));
}

}  // namespace clientetest
