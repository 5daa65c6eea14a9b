// "Dependentes": the third party's dependants, added and changed in the staff dependant dialog and
// deleted from the list; the list is the staff screens' one.

#include "entities/terceiro/u_entidade2_terceiro.h"

#include "entities/papeis/dependentes_pessoal.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

// Builds the dependants tab on the shared staff list and sends its add, change and delete buttons
// to the shared staff dialogs. CriaDependentes makes the query, source, grid and buttons, and the
// screen's own pointers are then aimed at the same objects, so that call must come first. Adding
// and changing go through GuardaLinha before the dialog opens, while deleting goes straight to
// ExcluiLinha and then reopens the list.
void TF_Entidade2_Terceiro::criaDependentes(QWidget* aba)
{
    entities::CriaDependentes(this, aba, Dependentes, qryExcFuncDependente, "PopupMenu3", 130);
    qryFuncDependente = Dependentes.Query;
    dsFuncDependente = Dependentes.Fonte;
    DBGrid1 = Dependentes.Grade;
    SpeedButton21 = Dependentes.Adiciona;
    SpeedButton23 = Dependentes.Modifica;
    SpeedButton22 = Dependentes.Exclui;
    // The list follows the shown staff row.
    qryFuncDependente->SetDataSource(dsFuncionario);
    DBGrid1->Columns(0)->Width = 80;
    DBGrid1->Columns(1)->Width = 320;
    DBGrid1->ColumnsChanged();
    ui::on(SpeedButton21, &QToolButton::clicked, this, [this](bool) { SpeedButton21Click(SpeedButton21); });
    ui::on(SpeedButton23, &QToolButton::clicked, this, [this](bool) { SpeedButton23Click(SpeedButton23); });
    ui::on(SpeedButton22, &QToolButton::clicked, this, [this](bool) { SpeedButton22Click(SpeedButton22); });
}

// Reopens the list and asks for the row whose ID_DEPENDENTE is cSeq; the delete handler passes -1,
// having no row to return to.
void TF_Entidade2_Terceiro::AtualizaGridDependente(int cSeq)
{
    ReabreEm(qryFuncDependente, "ID_DEPENDENTE", cSeq);
}

void TF_Entidade2_Terceiro::SpeedButton21Click(QObject*)
{
    if (SpeedButton21->isEnabled() && GuardaLinha())
        entities::funcionario::AbreDependente(this, QStringLiteral("Terceiro"), int(CodigoFuncionario()));
}

void TF_Entidade2_Terceiro::SpeedButton23Click(QObject*)
{
    if (!SpeedButton23->isEnabled() || !qryFuncDependente->Active() || qryFuncDependente->IsEmpty())
        return;
    // The key is read before GuardaLinha runs, so the dialog gets the dependant selected at the
    // click even if saving moves the list.
    const int dependente = qryFuncDependente->FieldByName(QStringLiteral("ID_DEPENDENTE"))->AsInteger();
    if (GuardaLinha())
        entities::funcionario::AbreDependente(this, QStringLiteral("Terceiro"), int(CodigoFuncionario()), dependente);
}

void TF_Entidade2_Terceiro::SpeedButton22Click(QObject*)
{
    if (SpeedButton22->isEnabled())
        entities::funcionario::ExcluiLinha(qryFuncDependente, qryExcFuncDependente, "NOME",
                                           {"CODIGO_FUNCIONARIO", "ID_DEPENDENTE"}, [this] { AtualizaGridDependente(-1); });
}
