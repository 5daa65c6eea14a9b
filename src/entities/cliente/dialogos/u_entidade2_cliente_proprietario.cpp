/*
 * Shows the owner form of a customer and registers it under its class name, so that it can be
 * created by that name. The inputs are bound to the row through Fonte, so typed values go to the
 * dataset. Only the percentage is also kept in a member, refreshed when its field is left.
 */
#include "entities/cliente/dialogos/u_entidade2_cliente_proprietario.h"

#include "entities/registro_telas.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>

using namespace tavro::ui;

TF_Entidade2_Cliente_Proprietario::TF_Entidade2_Cliente_Proprietario(QWidget* owner)
    : TDialogoLinha(owner, TGravacaoLinha::PelaLista)
{
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Proprietario"));
    SetCaption(QStringLiteral("Cliente Proprietário"));
    auto* nome = Edita("DBEdit1", "NOME", QStringLiteral("Nome"));
    DBEdit4 = Edita("DBEdit4", "CPF", QStringLiteral("CPF"));
    DBEdit4->setToolTip(QStringLiteral("Não usar Formatação"));
    DBEdit3 = Edita("DBEdit3", "PERCENTUAL", QStringLiteral("Percentual"));
    auto* entrada = new TDBDateEdit(this);
    entrada->setObjectName(QStringLiteral("DBDateEdit1"));
    entrada->SetDataSource(Fonte);
    entrada->SetDataField(QStringLiteral("DATA_ENTRADA"));
    Formulario()->addRow(QStringLiteral("Data Entrada"), entrada);
    FormLayout->addStretch(1);
    FirstTabField = nome;
    // The number is read from the dataset field, not parsed from the edit's text. Without an open
    // table the copy is skipped and percentual keeps its former value, 0 at first.
    DBEdit3->OnExit = [this](QObject*) {
        if (MainTable && MainTable->Active())
            percentual = MainTable->FieldByName(QStringLiteral("PERCENTUAL"))->AsFloat();
    };
    resize(420, 220);
}

void TF_Entidade2_Cliente_Proprietario::FormShow(QObject* sender)
{
    // The length limit is set after the inherited FormShow, so it has the last word over whatever
    // that call does to the edit.
    TDialogoLinha::FormShow(sender);
    // The CPF without formatting: at most 14 characters, whatever the column holds.
    DBEdit4->setMaxLength(14);
}

namespace {

const tavro::entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Cliente_Proprietario"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Cliente_Proprietario>(owner);
});

}  // namespace
