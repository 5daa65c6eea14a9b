// TF_Entidade2_Representante_Detalhe_Especie_Cobranca: one collection kind of the agent with its
// minimum order; saves its row itself and reopens the agent's list on leaving.

#include "entities/kit/campo_codificado.h"
#include "entities/representante/dialogos/u_dialogo_agente.h"
#include "entities/kit/lista.h"
#include "entities/registro_telas.h"
#include "entities/representante/representante_aberto.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"

#include <QFormLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Edits the link between the open agent and one collection kind. The code is typed into DBEdit1 or
// picked from a list, and leaving the edit looks it up and writes its description into the row
// that Item() gives. An unknown code stops there with a message and Abort. Closing the form runs
// the base close and then Reabre, which lists the agent's rows again unless the row is still being
// edited.
class TF_Entidade2_Representante_Detalhe_Especie_Cobranca : public TDialogoAgente {
public:
    explicit TF_Entidade2_Representante_Detalhe_Especie_Cobranca(QWidget* owner) : TDialogoAgente(owner)
    {
        setObjectName(QStringLiteral("F_Entidade2_Representante_Detalhe_Especie_Cobranca"));
        SetCaption(QStringLiteral("Detalhe Cobrança Entidade Representante"));
        // Edita also hands back the button through SpeedButton1, so this call has to come before
        // LigaPesquisa uses both.
        DBEdit1 = Edita("DBEdit1", "ID_ESPECIE_COBRANCA", QStringLiteral("Código"), &SpeedButton1, "SpeedButton1");
        auto* descricao = new TDBText(this);
        descricao->setObjectName(QStringLiteral("DBText1"));
        descricao->SetDataSource(Fonte);
        descricao->SetDataField(QStringLiteral("DESCRICAO"));
        Formulario()->addRow(QString(), descricao);
        Edita("DBEdit2", "PEDIDO_MINIMO", QStringLiteral("Pedido Mínimo"));
        FormLayout->addStretch(1);
        LigaPesquisa(DBEdit1, SpeedButton1, QStringLiteral("ID_ESPECIE_COBRANCA"), [this] {
            entities::TPesquisaCodigo p;
            p.variante = entities::TDialogoPesquisa::PesquisaGlobal2;
            // The inner select leaves out the link row being edited, so its own kind stays on
            // offer: for link 7 holding kind 3, kind 3 is still listed, while a kind held by the
            // agent's link 8 is not.
            p.sql = QStringLiteral(
                "SELECT /* PRG #4379 */ E.ID_ESPECIE_COBRANCA \"Código\", E.DESCRICAO \"Descrição\" , E.TIPO \"Tipo\"\n"
                "  FROM TAVRO_FIN.ESPECIE_COBRANCA E\n"
                " WHERE NOT EXISTS (SELECT 1 FROM TAVRO_FIN.ESPECIE_COBRANCA_REPRES ER\n"
                "                    WHERE ER.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA\n"
                "                      AND ER.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
                "                      AND ER.ID_ESPECIE_COBRANCA_REPRES <> :ID_ESPECIE_COBRANCA_REPRES)");
            // Columns count from 1 in the order of the select: 1 returns the code, 2 is the
            // description. Reordering the select means changing both.
            p.resultado = 1;
            p.coluna = 2;
            p.parametros = {QStringLiteral("CODIGO_REPRESENTANTE"), QStringLiteral("ID_ESPECIE_COBRANCA_REPRES")};
            return entities::AbrePesquisa(p, Item());
        });
        DBEdit1->OnExit = [this](QObject*) { DBEdit1Exit(); };
        resize(460, 200);
    }

    void FormClose(QObject* sender, TCloseAction& action) override
    {
        // The base close goes first, so that Reabre judges the row's state as the close left it.
        TDialogoLinha::FormClose(sender, action);
        Reabre();
    }

    QToolButton* SpeedButton1 = nullptr;

protected:
    void Reabre() override
    {
        // Reopening the query would lose a pending edit, hence the EmEdicaoLinha test; the open
        // agent supplies the code to filter by.
        if (entities::representante::Aberta() && Item() && !EmEdicaoLinha())
            entities::AbreLista(Item(), "CODIGO_REPRESENTANTE", entities::representante::CodigoRepresentante());
    }

private:
    // Every exit, also of an empty code: the kind must be registered.
    void DBEdit1Exit()
    {
        TQuery* linha = Item();
        if (!linha || !EmEdicaoLinha())
            return;
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(
            QStringLiteral("SELECT /* PRG #4379 */ Descricao FROM TAVRO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID"));
        TParam& p = q.ParamByName(QStringLiteral("ID"));
        // The type is set even when no value follows: an empty code stays a null parameter, which
        // equals no ID, so the query finds nothing and the code is refused.
        p.SetDataType(ftFloat);
        TField* codigo = linha->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"));
        if (!codigo->IsNull())
            p.SetAsFloat(codigo->AsFloat());
        q.Open();
        if (q.IsEmpty()) {
            MessageDlg(QStringLiteral("Espécie Cobrança não Cadastrada !"), MsgKind::Error, kOK);
            // The focus goes back before Abort, because Abort leaves the method.
            if (DBEdit1->isVisible())
                DBEdit1->setFocus();
            Abort();
        }
        linha->FieldByName(QStringLiteral("DESCRICAO"))->SetValue(q.Fields(0)->Value());
    }
};

// Made by the agent screen at its creation.
const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Representante_Detalhe_Especie_Cobranca"),
                                        [](QWidget* owner) -> TForm* {
                                            return TForm::Create<TF_Entidade2_Representante_Detalhe_Especie_Cobranca>(owner);
                                        });

}  // namespace
