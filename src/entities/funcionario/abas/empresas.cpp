// "Empresas Permitidas": the companies the employee's user may work in, added in the company dialog
// and deleted here.

#include "entities/funcionario/u_entidade2_funcionario.h"

#include "entities/componentes.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

// The data side comes first, because the grid is created on Empresas.Fonte and the buttons are
// added to the same group.
void TF_Entidade2_Funcionario::criaEmpresas(QWidget* pagina)
{
    // The join is an inner one, so a permission whose company has no row in EMPRESA is not listed.
    // The company's name and CGC are there for display; the table behind the list holds only the
    // link.
    entities::CriaDadosLista(
        this, Empresas,
        {"qryFuncEmpresa",
         QStringLiteral("SELECT F.SEQUENCIAL_FUNCIONARIO_EMPRESA, F.CODIGO_EMPRESA, F.CODIGO_FUNCIONARIO, E.RAZAO_SOCIAL, E.CGC\n"
                        "  FROM TAVRO_RH.FUNCIONARIO_EMPRESA F\n"
                        "  JOIN TAVRO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = F.CODIGO_EMPRESA\n"
                        " WHERE F.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO\n"
                        " ORDER BY F.CODIGO_EMPRESA"),
         "CODIGO_FUNCIONARIO",
         nullptr,
         {},
         {},
         {},
         "dsFuncEmpresa"});
    // Deletes by employee and company, not by SEQUENCIAL_FUNCIONARIO_EMPRESA. The parameter names
    // must equal the field names that sbExcEmpresaClick passes to ExcluiLinha.
    qryExcFuncEmpresa = entities::NovaQuery(
        this, "qryExcFuncEmpresa",
        QStringLiteral(
            "DELETE FROM TAVRO_RH.FUNCIONARIO_EMPRESA\n WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO\n   AND CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // Moving to another row or reloading the list sets the buttons again.
    Empresas.Fonte->OnDataChange = [this](TDataSource*, TField*) { dsFuncEmpresaDataChange(); };

    auto* h = new QHBoxLayout(pagina);
    Empresas.Grade = entities::CriaGrade(pagina, "grdEmpresas", Empresas.Fonte,
                                         {{"CODIGO_EMPRESA", "Empresa"}, {"RAZAO_SOCIAL", "Razão Social"}, {"CGC", "CNPJ"}}, 160);
    h->addWidget(Empresas.Grade, 1);
    static const char* const itens[3] = {"Adiciona1", "Modifica1", "Exclui1"};
    entities::BotoesLista(Empresas, pagina, {"sbAddEmpresa", "sbModEmpresa", "sbExcEmpresa", "PopupMenu3", itens});
    TeclasLista(Empresas, "PopupMenu3", false);
    ui::on(Empresas.Adiciona, &QToolButton::clicked, this, [this](bool) { sbAddEmpresaClick(Empresas.Adiciona); });
    ui::on(Empresas.Exclui, &QToolButton::clicked, this, [this](bool) { sbExcEmpresaClick(Empresas.Exclui); });
}

void TF_Entidade2_Funcionario::dsFuncEmpresaDataChange()
{
    HabilitaListas();
}

// Here the sequence number does find the row: the list is read again and the cursor goes to that
// permission, or to the last one when it is not there.
void TF_Entidade2_Funcionario::AtualizaGridEmpresa(int seq)
{
    entities::AbreLista(Empresas.Query, "CODIGO_FUNCIONARIO", CodigoFuncionario());
    if (!Empresas.Query->Locate(QStringLiteral("SEQUENCIAL_FUNCIONARIO_EMPRESA"), seq))
        Empresas.Query->Last();
    HabilitaListas();
}

// The dialog opens only after PreparaLista agrees, so it gets an employee code that is ready to be
// linked.
void TF_Entidade2_Funcionario::sbAddEmpresaClick(QObject*)
{
    if (!PreparaLista(Empresas.Adiciona, true))
        return;
    entities::funcionario::AbreEmpresa(this, QStringLiteral("Funcionario"), int(CodigoFuncionario()));
}

// RAZAO_SOCIAL is passed apart from the two key fields; those two give the delete statement its
// values.
void TF_Entidade2_Funcionario::sbExcEmpresaClick(QObject*)
{
    ExcluiLinha(Empresas, qryExcFuncEmpresa, "RAZAO_SOCIAL", {"CODIGO_FUNCIONARIO", "CODIGO_EMPRESA"});
}
