// The entity detail screen's own actions after the server ended the clerk's session: "Inativar"
// opens the login confirmation, whose activation reads the user again each time a box closes over
// it, and the registry lookup; each says the loss in one box, and the screen goes on.

#include "../fixture.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "frame/u_login_confirmacao.h"
#include "platform/db/errors.h"
#include "platform/ui/controls.h"
#include "support/caixas_reais.h"
#include "support/fecho_perda.h"

#include <QPointer>
#include <QTest>
#include <QToolButton>

using tavro::ui::Button;
using tavro::ui::TForm;

namespace {

class UmaPerdaTest : public enttest::EntidadesTest {
protected:
    UmaPerdaTest() { balconista = true; }
    void SetUp() override
    {
        EntidadesTest::SetUp();
        setupUsuario();
        entidade(140, QStringLiteral("J"), QStringLiteral("45723174000110"));
        database->Commit();
        tela = TForm::Create<TF_Entidade2_Detalhe>(nullptr);
        F_Entidade2_Detalhe = tela;
        tela->PreparaDetalhe(140, false);
        tela->situacao = QStringLiteral("A");
        tela->show();
    }
    void TearDown() override
    {
        reconecta();
        if (tela) {
            tela->qryEntidade->Close();
            tela->Free();
        }
        EntidadesTest::TearDown();
    }
    int ativa() { return committed(QStringLiteral("SELECT ativa FROM tavro_ven.entidade WHERE id_entidade = 140")).toInt(); }
    QPointer<TF_Entidade2_Detalhe> tela;
};

// Each box is a window that gives the activation back to the confirmation as it closes. The clerk
// leaves the confirmation by Esc: it closes, nothing changes, and the screen goes on.
TEST_F(UmaPerdaTest, InativarAfterTheLossSaysItOnceAndTheConfirmationCloses)
{
    tavro::test::CaixasReais caixas;
    tavro::ui::ScopedDialogs reais{caixas};
    encerraSessao();
    bool fechou = false;
    caixas.expectForm(QStringLiteral("Login"), [&](TForm& f) {
        auto& d = static_cast<TF_Login_Confirmacao&>(f);
        EXPECT_TRUE(caixas.verify());
        QTest::keyClick(d.Usuario, Qt::Key_Escape);
        fechou = !d.isVisible();
    });
    caixas.expect(ConnectionLostText(), Button::OK);
    tela->B_Bloquear->click();
    EXPECT_TRUE(caixas.verify());
    EXPECT_TRUE(fechou);
    tavro::test::ConfereCaixaDaPerda(caixas, 0, ConnectionLostText());
    EXPECT_TRUE(tela->isVisible());
    EXPECT_EQ(tela->B_Bloquear->text(), QStringLiteral("&Inativar"));
    reconecta();
    EXPECT_EQ(ativa(), 1);
}

// The lookup meets the loss: the loss alone is said, not that the lookup found nothing.
TEST_F(UmaPerdaTest, TheRegistryLookupAfterTheLossSaysOnlyTheLoss)
{
    encerraSessao();
    dialogs.expect(ConnectionLostText(), Button::OK);
    tela->SpeedButton1->click();
    EXPECT_TRUE(dialogs.verify());
    tavro::test::ConfereCaixaDaPerda(dialogs, 0, ConnectionLostText());
    EXPECT_FALSE(tela->PnlSefaz->isVisible());
    EXPECT_TRUE(tela->isVisible());
}

}  // namespace
