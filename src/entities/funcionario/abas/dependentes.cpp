// "Dependentes" (a payroll sub-tab): the employee's dependants, added and changed in the dependant
// dialog and deleted here.

#include "entities/funcionario/u_entidade2_funcionario.h"

#include "entities/papeis/dependentes_pessoal.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

// CriaDependentes receives the Dependentes group and has to come first, since the lines after it
// use the group's source, grid and buttons.
void TF_Entidade2_Funcionario::criaDependentes(QWidget* pagina)
{
    entities::CriaDependentes(this, pagina, Dependentes, qryExcFuncDependente, "PopupMenu5", 160);
    // Fires as the cursor moves or the data changes, so the buttons follow the current row.
    Dependentes.Fonte->OnDataChange = [this](TDataSource*, TField*) { HabilitaListas(); };
    TeclasLista(Dependentes, "PopupMenu5", true);
    Dependentes.Grade->OnDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
    ui::on(Dependentes.Adiciona, &QToolButton::clicked, this, [this](bool) { SpeedButton21Click(Dependentes.Adiciona); });
    ui::on(Dependentes.Modifica, &QToolButton::clicked, this, [this](bool) { SpeedButton23Click(Dependentes.Modifica); });
    ui::on(Dependentes.Exclui, &QToolButton::clicked, this, [this](bool) { SpeedButton22Click(Dependentes.Exclui); });
}

// Reads the list again and puts the cursor on the given dependant. When that code is not found the
// cursor goes to the last row.
void TF_Entidade2_Funcionario::AtualizaGridDependente(int id)
{
    entities::AbreLista(Dependentes.Query, "CODIGO_FUNCIONARIO", CodigoFuncionario());
    if (!Dependentes.Query->Locate(QStringLiteral("ID_DEPENDENTE"), id))
        Dependentes.Query->Last();
    HabilitaListas();
}

// Goes through the button's own click, so a double click obeys the same enabled state and ends in
// SpeedButton23Click.
void TF_Entidade2_Funcionario::DBGrid1DblClick(QObject*)
{
    if (Dependentes.Modifica->isEnabled())
        Dependentes.Modifica->click();
}

// PreparaLista has to succeed before CodigoFuncionario is read, as the dialog needs the code of
// the employee the new dependant belongs to.
void TF_Entidade2_Funcionario::SpeedButton21Click(QObject*)
{
    if (!PreparaLista(Dependentes.Adiciona, false))
        return;
    entities::funcionario::AbreDependente(this, QStringLiteral("Funcionario"), int(CodigoFuncionario()));
}

// The enabled test is repeated here for calls that do not come from a mouse click. The dependant's
// code as a fourth argument is what sets this call apart from adding one.
void TF_Entidade2_Funcionario::SpeedButton23Click(QObject*)
{
    if (!Dependentes.Modifica->isEnabled() || Dependentes.Query->IsEmpty())
        return;
    // The dependant chosen, before the store step reopens the lists.
    const int dependente = Dependentes.Query->FieldByName(QStringLiteral("ID_DEPENDENTE"))->AsInteger();
    if (!PreparaLista(Dependentes.Modifica, false))
        return;
    entities::funcionario::AbreDependente(this, QStringLiteral("Funcionario"), int(CodigoFuncionario()), dependente);
}

// The two fields listed last identify the row to delete: the employee and the dependant within it.
void TF_Entidade2_Funcionario::SpeedButton22Click(QObject*)
{
    ExcluiLinha(Dependentes, qryExcFuncDependente, "NOME", {"CODIGO_FUNCIONARIO", "ID_DEPENDENTE"});
}
