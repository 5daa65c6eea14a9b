// What the clerk types on the entity screens reaches the row: a value refused on leaving its field,
// the correction typed after it, text still in the focused field when a toolbar button saves.

#include "fixture.h"

#include "entities/entidade/u_entidade2_detalhe.h"
#include "platform/ui/dbcontrols.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

using namespace tavro::entities;
using tavro::ui::Button;
using enttest::EntidadesTest;

namespace {

class DigitacaoTest : public EntidadesTest {
protected:
    void SetUp() override
    {
        EntidadesTest::SetUp();
        setupUsuario();
    }
    void TearDown() override
    {
        fecha();
        EntidadesTest::TearDown();
    }
    void abre(int id)
    {
        tela = tavro::ui::TForm::Create<TF_Entidade2_Detalhe>(nullptr);
        F_Entidade2_Detalhe = tela;
        tela->PreparaDetalhe(id, false);
        tela->situacao = QStringLiteral("A");
        tela->show();
        tela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela));
        QApplication::processEvents();
    }
    void fecha()
    {
        if (!tela)
            return;
        tela->qryEntidade->Close();
        tela->Free();
        tela = nullptr;
    }
    // Types over the whole text of an edit that has the focus.
    void digita(QWidget* w, const QString& texto)
    {
        w->setFocus();
        QApplication::processEvents();
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->selectAll();
        }
        QTest::keyClicks(w, texto);
    }
    void tab(QWidget* w)
    {
        QTest::keyClick(w, Qt::Key_Tab);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    TF_Entidade2_Detalhe* tela = nullptr;
};

TEST_F(DigitacaoTest, Experimento)
{
    config(QStringLiteral("validar_cnpj_cpf"), 1);
    entidade(140, QStringLiteral("F"), QStringLiteral("52998224725"));
    papel(140, Papel::Cliente);
    database->Commit();
    abre(140);
    dialogs.expect(QStringLiteral("CPF inválido !"), Button::OK);
    digita(tela->dbeCPF_CNPJ, QStringLiteral("12345678900"));
    tab(tela->dbeCPF_CNPJ);
    EXPECT_TRUE(tela->dbeCPF_CNPJ->hasFocus());
    qDebug() << "after refusal" << tela->dbeCPF_CNPJ->text() << tela->qryEntidade->FieldByName("CPF_CNPJ")->AsString()
             << tela->dbeCPF_CNPJ->Modified();
    digita(tela->dbeCPF_CNPJ, QStringLiteral("98765432100"));
    qDebug() << "typed" << tela->dbeCPF_CNPJ->text() << tela->dbeCPF_CNPJ->Modified();
    tab(tela->dbeCPF_CNPJ);
    qDebug() << "after tab" << tela->dbeCPF_CNPJ->text() << tela->qryEntidade->FieldByName("CPF_CNPJ")->AsString()
             << QApplication::focusWidget();
}

}  // namespace
