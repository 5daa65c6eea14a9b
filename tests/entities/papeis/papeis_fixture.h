#pragma once
// The role screens' tests: the entity detail screen opened as the clerk opens it, a role screen
// opened from its role panel, the lookup dialogs answered by the scripted dialogs.

#include "../fixture.h"

#include "entities/entidade/u_entidade2_detalhe.h"
#include "framework/c_pesquisa_global.h"
#include "framework/c_pesquisa_global2.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/db/field.h"
#include "platform/ui/application.h"
#include "platform/ui/forms.h"

#include <QList>
#include <QRadioButton>
#include <functional>

namespace papeistest {

using enttest::EntidadesTest;
using tavro::entities::Papel;
using tavro::ui::Button;
using tavro::ui::TForm;

class PapeisTest : public EntidadesTest {
protected:
    void SetUp() override
    {
        EntidadesTest::SetUp();
        setupUsuario();
        if (!F_PesquisaGlobal)
            F_PesquisaGlobal = proprio(TForm::Create<TF_PesquisaGlobal>(nullptr));
        if (!F_PesquisaGlobal2)
            F_PesquisaGlobal2 = proprio(TForm::Create<TF_PesquisaGlobal2>(nullptr));
        if (!F_PesquisaGlobal5)
            F_PesquisaGlobal5 = proprio(TForm::Create<TF_PesquisaGlobal5>(nullptr));
    }
    void TearDown() override
    {
        fecha();
        for (TForm* f : proprios) {
            if (f == F_PesquisaGlobal)
                F_PesquisaGlobal = nullptr;
            if (f == F_PesquisaGlobal2)
                F_PesquisaGlobal2 = nullptr;
            if (f == F_PesquisaGlobal5)
                F_PesquisaGlobal5 = nullptr;
            delete f;
        }
        proprios.clear();
        EntidadesTest::TearDown();
    }
    template <class T> T* proprio(T* f)
    {
        proprios << f;
        return f;
    }
    // The detail screen on the entity, its transaction open.
    void abre(int id)
    {
        fecha();
        detalhe = TForm::Create<TF_Entidade2_Detalhe>(nullptr);
        F_Entidade2_Detalhe = detalhe;
        detalhe->PreparaDetalhe(id, false);
        detalhe->situacao = QStringLiteral("A");
        detalhe->show();
    }
    void fecha()
    {
        if (!detalhe)
            return;
        detalhe->qryEntidade->Close();
        detalhe->Free();
        detalhe = nullptr;
        F_Entidade2_Detalhe = nullptr;
    }
    // Opens the role's screen from the role panel as the clerk does (clicaDetalhe); acao runs on the
    // shown screen (captioned titulo) and the screen is closed after it when still open. True when
    // the click ended normally.
    template <class Tela> bool abrePapel(Papel papel, const QString& titulo, const std::function<void(Tela&)>& acao)
    {
        detalhe->rbTipos[int(papel)]->setChecked(true);
        dialogs.expectForm(titulo, [acao](TForm& f) {
            auto& t = dynamic_cast<Tela&>(f);
            acao(t);
            if (t.isVisible())
                t.Close();
        });
        return clicaDetalhe();
    }
    // The role panel's "Detalhe" as one action of the clerk, the screens it opens nested in it; true
    // when it ended normally.
    bool clicaDetalhe()
    {
        return roda([&] {
            const tavro::ui::THandlerRun clique;
            detalhe->bbEditTipoEntidadeClick(nullptr);
        });
    }
    // Accepts the row of the open lookup whose first column is valor; Null cancels.
    template <class Dialogo> static void escolhe(TForm& f, const QVariant& valor)
    {
        auto& d = dynamic_cast<Dialogo&>(f);
        if (valor.isNull()) {
            d.B_Cancela->click();
            return;
        }
        ASSERT_TRUE(d.Query->Locate(d.Query->Fields(0)->FieldName(), valor)) << valor.toString().toStdString();
        d.B_OK->click();
    }
    // The database refuses an update of a staff row whose CNH is 'X' with "CNH recusada pelo banco".
    void recusaCnh()
    {
        exec(
            QStringLiteral("CREATE FUNCTION tavro_rh.recusa_cnh() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "IF NEW.cnh = 'X' THEN RAISE EXCEPTION 'CNH recusada pelo banco'; END IF; RETURN NEW; END $$"));
        exec(QStringLiteral(
            "CREATE TRIGGER recusa_cnh BEFORE UPDATE ON tavro_rh.funcionario FOR EACH ROW EXECUTE FUNCTION tavro_rh.recusa_cnh()"));
    }
    int links(int id, Papel papel)
    {
        return value(QStringLiteral("SELECT count(*) FROM tavro_ven.relacionamento_entidade WHERE id_entidade = %1 "
                                    "AND id_tipo_entidade = %2")
                         .arg(id)
                         .arg(chave(papel)))
            .toInt();
    }

    TF_Entidade2_Detalhe* detalhe = nullptr;
    QList<TForm*> proprios;
};

}  // namespace papeistest
