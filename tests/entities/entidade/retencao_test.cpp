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

// The name kept after the given-up transaction, another user working on the entity in the gap: the
// next write of the row, by the entity's "Grava" or first in a role's save, puts the name on the row
// as the database now holds it. A column the clerk did
// not type keeps the other user's value; the name both changed shows the clerk's and one box names
// the other's, the save stopping for the clerk to check; a row removed is inserted again only when
// the clerk confirms.
TEST_F(RetencaoTest, TheNameKeptIsSavedOverTheRowAsTheDatabaseNowHoldsIt)
{
    enum class Intervalo { Nada, Nome, Fantasia, Exclui };
    struct Caso {
        const char* nome;
        Intervalo intervalo;
        bool confirma;
    };
    const Caso casos[] = {
        {"nothing in the gap", Intervalo::Nada, false},
        {"another user changed the name", Intervalo::Nome, false},
        {"another user changed a column the clerk did not", Intervalo::Fantasia, false},
        {"another user removed the entity, the clerk inserts it again", Intervalo::Exclui, true},
        {"another user removed the entity, the clerk declines", Intervalo::Exclui, false},
    };
    int id = 870;
    for (const bool peloPapel : {false, true})
        for (const Caso& c : casos) {
            SCOPED_TRACE(peloPapel ? "written by a role's save" : "written by the entity's Grava");
            SCOPED_TRACE(c.nome);
            // The entity's row as a role's save writes it first, in the panel's transaction.
            const auto grava = [&] {
                if (!peloPapel) {
                    detalhe->B_Grava->click();
                    return;
                }
                if (!database->InTransaction())
                    database->StartTransaction();
                try {
                    detalhe->GravaEntidadePendente();
                } catch (const EAbort&) {
                    // stopped, as the role's save is, by the box
                }
            };
            nomeNaTransacao(++id);
            encerraSessao();
            reconecta();
            dialogs.expect(ConnectionLostText(), Button::OK);
            EXPECT_TRUE(retem(EDatabaseError::Lost(ConnectionLostText(), handle.connectionName)));
            ASSERT_TRUE(dialogs.verify());
            const QString onde = QStringLiteral(" WHERE id_entidade = %1").arg(id);
            const QString linha = QStringLiteral(" FROM tavro_ven.entidade") + onde;
            switch (c.intervalo) {
            case Intervalo::Nada: break;
            case Intervalo::Nome: execOutside(QStringLiteral("UPDATE tavro_ven.entidade SET nome = 'DO OUTRO'") + onde); break;
            case Intervalo::Fantasia: execOutside(QStringLiteral("UPDATE tavro_ven.entidade SET fantasia = 'Z9'") + onde); break;
            case Intervalo::Exclui: execOutside(QStringLiteral("DELETE") + linha); break;
            }
            const qsizetype desde = dialogs.seen().size();
            if (c.intervalo == Intervalo::Nome)
                dialogs.expect(QStringLiteral("Outro usuário alterou, depois que o registro desta entidade foi lido"),
                               Button::OK);
            if (c.intervalo == Intervalo::Exclui)
                dialogs.expect(QStringLiteral("O registro desta entidade foi excluído por outro usuário"),
                               c.confirma ? Button::Yes : Button::No);
            grava();
            ASSERT_TRUE(dialogs.verify());
            if (c.intervalo == Intervalo::Nome) {
                EXPECT_TRUE(
                    dialogs.last().text.contains(QStringLiteral("\"DO OUTRO\" gravado por outro usuário; na tela, \"DEPOIS\"")))
                    << dialogs.last().text.toStdString();
                EXPECT_EQ(nome(id), QStringLiteral("DO OUTRO")) << "stopped for the clerk to check";
                EXPECT_EQ(detalhe->qryEntidade->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("DEPOIS"));
                grava();
            }
            const bool declina = c.intervalo == Intervalo::Exclui && !c.confirma;
            if (!declina && peloPapel)
                database->Commit();
            else if (!declina)
                detalhe->B_Sair->click();
            ASSERT_TRUE(dialogs.verify());
            EXPECT_EQ(caixasDesde(desde), c.intervalo == Intervalo::Nome || c.intervalo == Intervalo::Exclui ? 1 : 0);
            EXPECT_EQ(committed(QStringLiteral("SELECT count(*)") + linha).toInt(), declina ? 0 : 1);
            if (!declina) {
                EXPECT_EQ(nome(id), QStringLiteral("DEPOIS"));
            }
            if (c.intervalo == Intervalo::Fantasia) {
                EXPECT_EQ(committed(QStringLiteral("SELECT fantasia") + linha).toString(), QStringLiteral("Z9"))
                    << "another user's change to a column the clerk did not type stays";
            }
            fecha();
        }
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
