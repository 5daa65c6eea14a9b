/*
 * Lists the companies in which an entity has employee rows and leads from there to the employee
 * screen. The constructor prepares the query and the grid, and the buttons or a double click call
 * AbreFuncionario. A new employment passes a company code reserved for that purpose, while an edit
 * passes the registration and company of the current line.
 */
#include "entities/funcionario/dialogos/u_entidade2_detalhe_funcionario_empresa.h"

#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/funcionario/funcionario_aberto.h"
#include "entities/kit/tela_papel.h"
#include "entities/registro_telas.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QAction>
#include <QToolButton>

using namespace tavro;
using tavro::ui::TForm;

namespace {

// Built when the program loads, this object registers a factory under the class name, so the
// screen can be created from its name; the text must follow any renaming.
const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Detalhe_Funcionario_Empresa"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Detalhe_Funcionario_Empresa>(owner);
});

// A company code under which the employee query finds no row: the screen starts a new employment.
constexpr double kEmpresaNova = 543281;

}  // namespace

TF_Entidade2_Detalhe_Funcionario_Empresa::TF_Entidade2_Detalhe_Funcionario_Empresa(QWidget* owner) : TF_EntryGrid5(owner)
{
    setObjectName(QStringLiteral("F_Entidade2_Detalhe_Funcionario_Empresa"));
    resize(520, 360);
    // Search, filter and print are not offered; a role is removed on the detail screen's panel.
    for (QToolButton* b : {B_Localiza, B_Filtro, B_Print, B_Exclui})
        if (b)
            b->setVisible(false);
    for (QAction* a : {Filtro1, Imprime1, Exclui1})
        a->setVisible(false);
    // Several employee rows in one company become one line with the highest codes: registrations
    // 10 and 25 give 25, which B_AlteraClick then opens. NOME is also part of the grouping, so
    // different names in one company give separate lines.
    MainTable->SQL().SetText(
        QStringLiteral("SELECT /*PRG # 8650*/ F.CODIGO_EMPRESA, E.RAZAO_SOCIAL, F.NOME,\n"
                       "       MAX(F.CODIGO_FUNCIONARIO) CODIGO_FUNCIONARIO, MAX(F.CODIGO_RE) CODIGO_RE\n"
                       "  FROM TAVRO_RH.FUNCIONARIO F\n"
                       "  JOIN TAVRO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = F.CODIGO_EMPRESA\n"
                       " WHERE F.ID_ENTIDADE = :id_entidade\n"
                       "   AND F.TIPO = 'PR'\n"
                       " GROUP BY F.CODIGO_EMPRESA, E.RAZAO_SOCIAL, F.NOME\n"
                       " ORDER BY F.CODIGO_EMPRESA"));
    MainTable->ParamByName(QStringLiteral("id_entidade")).SetDataType(ftFloat);
    cxGrid1 = new ui::TDBGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Código"), 70);
    cxGrid1->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Empresa"), 380);
    cxGrid1->SetReadOnly(true);
    cxGrid1->SetDataSource(DS_MainTable);
    cxGrid1->OnDblClick = [this](QObject* s) { B_AlteraClick(s); };
    cxGridTV = cxGrid1;
    FormLayout->addWidget(cxGrid1, 1);
    // B_NovoClick is declared in this class and overrides nothing, so its button is connected
    // here. The call is virtual, so a derived class can still replace it.
    ui::on(B_Novo, &QToolButton::clicked, this, [this](bool) { B_NovoClick(B_Novo); });
}

void TF_Entidade2_Detalhe_Funcionario_Empresa::FormShow(QObject* sender)
{
    TF_EntryGrid5::FormShow(sender);
    SetCaption(QStringLiteral("Funcionário: ") + entities::TPapelTela::EntidadeDetalhe("CODIGO_ENTIDADE").toString() +
               QStringLiteral(" - ") + entities::TPapelTela::EntidadeDetalhe("NOME").toString());
}

void TF_Entidade2_Detalhe_Funcionario_Empresa::B_NovoClick(QObject*)
{
    // The employee screen's close reopens it while the list shows.
    MainTable->Close();
    // The registration 0 and the final false mark a new employment; B_AlteraClick passes true with
    // the codes of an existing one.
    entities::funcionario::AbreFuncionario(this, 0, kEmpresaNova, false);
}

void TF_Entidade2_Detalhe_Funcionario_Empresa::B_AlteraClick(QObject*)
{
    // Without a current row there are no codes to pass, so a double click on an empty or closed
    // list does nothing. The list is closed, for example, once B_NovoClick has run.
    if (!MainTable->Active() || MainTable->IsEmpty())
        return;
    entities::funcionario::AbreFuncionario(this, MainTable->FieldByName(QStringLiteral("CODIGO_RE"))->AsFloat(),
                                           MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(), true);
}
