// The companies the third party may work for: the list of the row's links on "Dados Pessoais" with
// the screen's grid menu (add through the company dialog, delete of the selected link).

#include "entities/terceiro/u_entidade2_terceiro.h"

#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/kit/lista.h"
#include "entities/papeis/grava_papel.h"
#include "framework/fw_controls.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbgrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QGroupBox>

using namespace tavro;
using namespace tavro::ui;

// Shows the companies linked to the current staff row and lets links be added or deleted, but not
// changed. The list query takes its parameter from the staff source, so moving to another staff
// row brings that row's links. Data and state changes of the list both run HabilitaEmpresas, which
// sets what the grid menu offers. The click handlers test the menu items' enabled state again,
// then pass the work to the shared company dialog or the shared delete routine.
void TF_Entidade2_Terceiro::criaEmpresas(QWidget* aba, QBoxLayout* onde)
{
    qryFuncEmpresa = entities::NovaQuery(
        this, "qryFuncEmpresa",
        QStringLiteral(
            "SELECT /*PRG #4375*/ F.SEQUENCIAL_FUNCIONARIO_EMPRESA, F.CODIGO_EMPRESA, F.CODIGO_FUNCIONARIO, E.RAZAO_SOCIAL, E.CGC\n"
            "  FROM TAVRO_RH.FUNCIONARIO_EMPRESA F\n"
            "  JOIN TAVRO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = F.CODIGO_EMPRESA\n"
            " WHERE F.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO\n"
            " ORDER BY F.CODIGO_EMPRESA"));
    // Typed by hand as a float, like the delete's parameters below; its value comes from the staff
    // source's field of the same name.
    qryFuncEmpresa->ParamByName(QStringLiteral("CODIGO_FUNCIONARIO")).SetDataType(ftFloat);
    dsFuncEmpresa = new TDataSource(this);
    dsFuncEmpresa->setObjectName(QStringLiteral("dsFuncEmpresa"));
    dsFuncEmpresa->SetDataSet(qryFuncEmpresa);
    qryFuncEmpresa->SetDataSource(dsFuncionario);
    dsFuncEmpresa->OnDataChange = [this](TDataSource*, TField*) { HabilitaEmpresas(); };
    dsFuncEmpresa->OnStateChange = [this](TDataSource*) { HabilitaEmpresas(); };
    // The list joins two tables, so a deletion has its own statement on the link table alone. The
    // code pair selects what goes, not SEQUENCIAL_FUNCIONARIO_EMPRESA: links sharing both codes
    // would be deleted together.
    qryExcFuncEmpresa = entities::NovaQuery(
        this, "qryExcFuncEmpresa",
        QStringLiteral("DELETE FROM /*PRG #4375*/ TAVRO_RH.FUNCIONARIO_EMPRESA\n"
                       " WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO AND CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    for (const char* p : {"CODIGO_FUNCIONARIO", "CODIGO_EMPRESA"})
        qryExcFuncEmpresa->ParamByName(QString::fromLatin1(p)).SetDataType(ftFloat);

    auto* grupo = new QGroupBox(QStringLiteral("Empresas"), aba);
    auto* caixa = new QVBoxLayout(grupo);
    grdEmpresas = entities::CriaGrade(grupo, "grdEmpresas", dsFuncEmpresa,
                                      {{"CODIGO_EMPRESA", "Empresa"}, {"RAZAO_SOCIAL", "Razão Social"}, {"CGC", "CGC"}}, 120);
    grdEmpresas->Columns(0)->Width = 55;
    grdEmpresas->Columns(1)->Width = 190;
    grdEmpresas->ColumnsChanged();
    caixa->addWidget(grdEmpresas);
    onde->addWidget(grupo, 1);
    // The links have no change of their own.
    Modifica1->setEnabled(false);
    framework::AttachPopupMenu(grdEmpresas, PopupMenu2);
    ui::on(Adiciona1, &QAction::triggered, this, [this](bool) { sbAddEmpresaClick(Adiciona1); });
    ui::on(Exclui1, &QAction::triggered, this, [this](bool) { sbExcEmpresaClick(Exclui1); });
    // Nothing is selected yet; HabilitaEmpresas turns it on once the list is open with a row in
    // it.
    Exclui1->setEnabled(false);
}

void TF_Entidade2_Terceiro::HabilitaEmpresas()
{
    // Also reached while the screen closes, when the entity may be gone.
    const bool ativa = F_Entidade2_Detalhe && F_Entidade2_Detalhe->qryEntidade->Active() && entities::EntidadeAtiva();
    Adiciona1->setEnabled(ativa);
    // Deleting also needs a row: with an active entity and no links, adding is on and deleting is
    // off. Active is tested before IsEmpty, so a closed list is not asked for its rows.
    Exclui1->setEnabled(ativa && qryFuncEmpresa->Active() && !qryFuncEmpresa->IsEmpty());
}

void TF_Entidade2_Terceiro::AtualizaGridEmpresa(int cSeq)
{
    ReabreEm(qryFuncEmpresa, "SEQUENCIAL_FUNCIONARIO_EMPRESA", cSeq);
}

void TF_Entidade2_Terceiro::sbAddEmpresaClick(QObject*)
{
    // The enabled test comes first, so a disabled item does not cause GuardaLinha to run; when
    // GuardaLinha returns false the dialog stays closed.
    if (!Adiciona1->isEnabled() || !GuardaLinha())
        return;
    entities::funcionario::AbreEmpresa(this, QStringLiteral("Terceiro"), int(CodigoFuncionario()));
}

void TF_Entidade2_Terceiro::sbExcEmpresaClick(QObject*)
{
    // The two field names match the parameters of qryExcFuncEmpresa, so they must be renamed
    // together. The callback reopens the list with -1, as the deleted link can no longer be found.
    if (Exclui1->isEnabled())
        entities::funcionario::ExcluiLinha(qryFuncEmpresa, qryExcFuncEmpresa, "RAZAO_SOCIAL",
                                           {"CODIGO_FUNCIONARIO", "CODIGO_EMPRESA"}, [this] { AtualizaGridEmpresa(-1); });
}
