// TF_Entidade2_Representante_Detalhe_Linha: one product line of the agent with its discount,
// increase and whether the agent is the line's main agent; saves its row itself.

#include "entities/kit/campo_codificado.h"
#include "entities/kit/dialogo_linha.h"
#include "entities/registro_telas.h"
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

// Edits the link between an agent and a product line. A line can be typed or picked, and both ways
// share the filter kNaoVinculada, so a line the agent already has through another row is neither
// offered nor accepted. The picker yields just the line's code; leaving DBEdit1 then resolves that
// code into the description and the line's key, SEQUENCIAL_LINHA. Both are written into the row
// that Item() gives, and only while it is being edited.
class TF_Entidade2_Representante_Detalhe_Linha : public TDialogoLinha<TF_DetailGrid2> {
public:
    explicit TF_Entidade2_Representante_Detalhe_Linha(QWidget* owner) : TDialogoLinha(owner, TGravacaoLinha::PeloDialogo)
    {
        setObjectName(QStringLiteral("F_Entidade2_Representante_Detalhe_Linha"));
        SetCaption(QStringLiteral("Detalhes Linha Entidade Representante"));
        // Edita fills SpeedButton1 as well, and LigaPesquisa below needs both the edit and the
        // button.
        DBEdit1 = Edita("DBEdit1", "CODIGO_LINHA", QStringLiteral("Código"), &SpeedButton1, "SpeedButton1");
        auto* descricao = new TDBText(this);
        descricao->setObjectName(QStringLiteral("DBText1"));
        descricao->SetDataSource(Fonte);
        descricao->SetDataField(QStringLiteral("DESCRICAO_LINHA"));
        Formulario()->addRow(QString(), descricao);
        Edita("DBEdit2", "DESCONTO", QStringLiteral("Desconto %"));
        Edita("DBEdit3", "ACRESCIMO", QStringLiteral("Acréscimo %"));
        Principal = new TDBCheckBox(this);
        Principal->setObjectName(QStringLiteral("DBCheckBox1"));
        Principal->setText(QStringLiteral("Principal"));
        Principal->SetDataSource(Fonte);
        Principal->SetDataField(QStringLiteral("PRINCIPAL"));
        Formulario()->addRow(QString(), Principal);
        FormLayout->addStretch(1);
        FirstTabField = DBEdit1;
        LigaPesquisa(DBEdit1, SpeedButton1, QStringLiteral("CODIGO_LINHA"), [this] {
            entities::TPesquisaCodigo p;
            p.variante = entities::TDialogoPesquisa::PesquisaGlobal2;
            // The text ends after the FROM because kNaoVinculada brings the WHERE. The table must
            // keep the alias L, which the filter refers to.
            p.sql = QStringLiteral(
                        "SELECT /* PRG #4379 */ DESCRICAO \"Descrição\", CODIGO_LINHA \"Código\", SIGLA \"Sigla\",\n"
                        "       SEQUENCIAL_LINHA \"Sequencial\"\n"
                        "  FROM TAVRO_VEN.LINHA L\n") +
                    QString::fromLatin1(kNaoVinculada);
            // Columns count from 1: the code is the second one here and the description the first,
            // the reverse of the collection kind's picker.
            p.resultado = 2;
            p.coluna = 1;
            // These names must match the markers inside kNaoVinculada; the current row is passed
            // along with them as Item().
            p.parametros = {QStringLiteral("CODIGO_REPRESENTANTE"), QStringLiteral("SEQUENCIAL_LINHA_REPRESENTANTE")};
            return entities::AbrePesquisa(p, Item());
        });
        DBEdit1->OnExit = [this](QObject*) { DBEdit1Exit(); };
        resize(460, 230);
    }

    TDBEdit* DBEdit1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    TDBCheckBox* Principal = nullptr;

private:
    // Lines not linked to the agent by another row (the row being changed keeps its own line).
    static constexpr const char* kNaoVinculada =
        " WHERE NOT EXISTS (SELECT 1 FROM TAVRO_VEN.LINHA_REPRESENTANTE LR\n"
        "                    WHERE LR.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA\n"
        "                      AND LR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
        "                      AND LR.SEQUENCIAL_LINHA_REPRESENTANTE <> :SEQUENCIAL_LINHA_REPRESENTANTE)";

    // Turns the code in the row into the line's description and key, or refuses it. It applies the
    // picker's filter again, since a typed code has not been through the picker.
    void DBEdit1Exit()
    {
        TQuery* linha = Item();
        if (!linha || !EmEdicaoLinha())
            return;
        TField* codigo = linha->FieldByName(QStringLiteral("CODIGO_LINHA"));
        // An empty code, or one of blanks alone, leaves quietly without a lookup or message.
        if (codigo->AsString().trimmed().isEmpty())
            return;
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        // The filter is an open WHERE clause, so the code's condition can be added with AND. If
        // the agent's row 5 holds a line, typing its code in row 9 finds nothing and is refused,
        // while in row 5 it is found.
        q.SQL().SetText(
            QStringLiteral("SELECT /* PRG #4379 */ L.descricao, L.codigo_linha, L.Sequencial_Linha FROM TAVRO_VEN.LINHA L\n") +
            QString::fromLatin1(kNaoVinculada) + QStringLiteral("\n   AND L.CODIGO_LINHA = :CODIGO_LINHA"));
        q.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE"))
            .SetAsFloat(linha->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsFloat());
        q.ParamByName(QStringLiteral("SEQUENCIAL_LINHA_REPRESENTANTE"))
            .SetAsFloat(linha->FieldByName(QStringLiteral("SEQUENCIAL_LINHA_REPRESENTANTE"))->AsFloat());
        q.ParamByName(QStringLiteral("CODIGO_LINHA")).SetAsString(codigo->AsString());
        q.Open();
        if (q.IsEmpty()) {
            MessageDlg(QStringLiteral("Linha não cadastrada ou já vinculada ao agente!"), MsgKind::Error, kOK);
            // An edit that is not visible cannot usefully take the focus. The call precedes Abort,
            // which ends the method before the writes below.
            if (DBEdit1->isVisible())
                DBEdit1->setFocus();
            Abort();
        }
        // Fields are read by position, from 0: 0 is the description, 1 the code and 2 the key. A
        // change in the select's column order must be followed here.
        linha->FieldByName(QStringLiteral("DESCRICAO_LINHA"))->SetValue(q.Fields(0)->Value());
        // SEQUENCIAL_LINHA is what LINHA_REPRESENTANTE is matched on, so the typed code alone
        // would not link the line.
        linha->FieldByName(QStringLiteral("SEQUENCIAL_LINHA"))->SetValue(q.Fields(2)->Value());
    }
};

// Made by the agent screen at its creation.
const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Representante_Detalhe_Linha"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Representante_Detalhe_Linha>(owner);
});

}  // namespace
