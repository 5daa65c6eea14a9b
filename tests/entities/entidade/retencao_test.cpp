// The role panel's end of a transaction whose reload or commit failed: the transaction is given up
// there, never stored, also when the host opened its connection again in the meantime (what the
// entity's "Grava" wrote into it stays on the screen and the next save stores it once); a failure of
// that rollback is said in the panel's one box.

#include "../cliente/cliente_fixture.h"

#include "platform/core/exceptions.h"
#include "platform/db/errors.h"

template <> struct tavro::entities::TAcessoTeste<TF_Entidade2_Detalhe> {
    using Tela = TF_Entidade2_Detalhe;
    ACESSO_FUNCAO(RetemAposFalha)
};

namespace {

using clientetest::ClienteTest;
using tavro::ui::Button;
using Detalhe = Acesso<TF_Entidade2_Detalhe>;

class RetencaoTest : public ClienteTest {
protected:
    RetencaoTest() { balconista = true; }
    QString nome(int id)
    {
        return committed(QStringLiteral("SELECT nome FROM tavro_ven.entidade WHERE id_entidade = %1").arg(id)).toString();
    }
    // The entity id opened, its name typed and written into the detail screen's transaction by
    // "Grava", not committed.
    void nomeNaTransacao(int id)
    {
        entidade(id, QStringLiteral("F"), cpf(id), QStringLiteral("ANTES"));
        database->Commit();
        abre(id);
        detalhe->qryEntidade->Edit();
        detalhe->qryEntidade->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("DEPOIS"));
        detalhe->B_Grava->click();
        ASSERT_TRUE(dialogs.verify());
        ASSERT_FALSE(detalhe->qryEntidade->Editing());
        ASSERT_EQ(nome(id), QStringLiteral("ANTES"));
    }
    // The panel's end after the failure causa; true when it ended with the silent abort.
    bool retem(const std::exception& causa)
    {
        try {
            Detalhe::RetemAposFalha(*detalhe, causa, false);
        } catch (const EAbort&) {
            return true;
        }
        return false;
    }
};

// The reload met the loss, and the host opened its connection again before the panel ended the
// transaction: nothing of it is stored there, the box says so, and the name stays typed for the next
// save, which stores it once.
TEST_F(RetencaoTest, ALostTransactionIsGivenUpAlsoWhenTheHostOpenedTheConnectionAgain)
{
    nomeNaTransacao(860);
    encerraSessao();
    reconecta();
    ASSERT_TRUE(database->TransactionLost());
    dialogs.expect(ConnectionLostText(), Button::OK);
    EXPECT_TRUE(retem(EDatabaseError::Lost(ConnectionLostText(), handle.connectionName)));
    ASSERT_TRUE(dialogs.verify());
    EXPECT_TRUE(dialogs.last().text.contains(QStringLiteral("Nada foi gravado. O que foi digitado na entidade foi mantido")))
        << dialogs.last().text.toStdString();
    EXPECT_EQ(nome(860), QStringLiteral("ANTES")) << "given up, not stored";
    EXPECT_TRUE(detalhe->qryEntidade->Editing());
    EXPECT_EQ(detalhe->qryEntidade->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("DEPOIS"));
    const qsizetype desde = dialogs.seen().size();
    detalhe->B_Grava->click();
    detalhe->B_Sair->click();
    ASSERT_TRUE(dialogs.verify());
    EXPECT_EQ(caixasDesde(desde), 0);
    EXPECT_EQ(nome(860), QStringLiteral("DEPOIS"));
}

// The server ended the session unseen, the transaction still open to the layer, and the commit was
// refused: the rollback fails, and the panel's one box says so beneath the refusal.
TEST_F(RetencaoTest, AFailedRollbackIsSaidInThePanelsOneBox)
{
    nomeNaTransacao(861);
    encerraSessao();
    ASSERT_TRUE(database->InTransaction());
    const qsizetype desde = dialogs.seen().size();
    dialogs.expect(QStringLiteral("Problemas ao confirmar as alterações no Banco.\r"), Button::OK);
    EXPECT_TRUE(retem(Exception(QStringLiteral("recusado na confirmação"))));
    ASSERT_TRUE(dialogs.verify());
    EXPECT_EQ(caixasDesde(desde), 1);
    const QString texto = dialogs.last().text;
    EXPECT_TRUE(texto.contains(QStringLiteral("recusado na confirmação"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Ao desfazer a transação o banco de dados respondeu com o erro abaixo")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(ConnectionLostText())) << texto.toStdString();
    EXPECT_EQ(nome(861), QStringLiteral("ANTES"));
    reconecta();
}

}  // namespace
