// "Subordinados": the employees under this one, added in the subordinate dialog and deleted here.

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

// Builds the list of subordinates on its tab and handles adding and deleting its rows.
// criaSubordinados sets up the query, the delete statement, the grid and the buttons that the
// other methods reach through Subordinados and qryExcFuncSubordinado, so it has to run before
// them. Both a change in the data source and a reload through AtualizaGridSubordinados end in
// HabilitaListas. Adding opens a dialog for the current employee, while deleting works on the
// list's own row.
void TF_Entidade2_Funcionario::criaSubordinados(QWidget* pagina)
{
    entities::CriaDadosLista(
        this, Subordinados,
        {"qryFuncSubordinado",
         QStringLiteral("SELECT FS.SEQUENCIAL_SUBORDINADO, FS.CODIGO_FUNCIONARIO, FS.CODIGO_SUBORDINADO, F.NOME, F.USERNAME\n"
                        "  FROM TAVRO_RH.FUNCIONARIO_SUBORDINADO FS\n"
                        "  JOIN TAVRO_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = FS.CODIGO_SUBORDINADO\n"
                        " WHERE FS.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO\n"
                        " ORDER BY F.NOME"),
         "CODIGO_FUNCIONARIO",
         nullptr,
         {},
         {},
         {},
         "dsFuncSubordinado"});
    // The delete goes by the pair of codes, not by SEQUENCIAL_SUBORDINADO: if employee 10 had
    // subordinate 20 in two rows, one delete would remove both.
    qryExcFuncSubordinado = entities::NovaQuery(
        this, "qryExcFuncSubordinado",
        QStringLiteral("DELETE FROM TAVRO_RH.FUNCIONARIO_SUBORDINADO\n WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO\n"
                       "   AND CODIGO_SUBORDINADO = :CODIGO_SUBORDINADO"));
    // Fonte is used here and again for the grid, so CriaDadosLista has to come first.
    Subordinados.Fonte->OnDataChange = [this](TDataSource*, TField*) { dsFuncSubordinadoDataChange(); };

    auto* h = new QHBoxLayout(pagina);
    Subordinados.Grade =
        entities::CriaGrade(pagina, "grdSubordinados", Subordinados.Fonte,
                            {{"CODIGO_SUBORDINADO", "Código"}, {"NOME", "Nome"}, {"USERNAME", "User name"}}, 160);
    h->addWidget(Subordinados.Grade, 1);
    static const char* const itens[3] = {"Adiciona2", "Modifica2", "Exclui2"};
    entities::BotoesLista(Subordinados, pagina,
                          {"sbAddSubordinado", "sbModSubordinado", "sbExcSubordinado", "PopupMenu4", itens});
    TeclasLista(Subordinados, "PopupMenu4", false);
    ui::on(Subordinados.Adiciona, &QToolButton::clicked, this, [this](bool) { sbAddSubordinadoClick(Subordinados.Adiciona); });
    ui::on(Subordinados.Exclui, &QToolButton::clicked, this, [this](bool) { sbExcSubordinadoClick(Subordinados.Exclui); });
}

void TF_Entidade2_Funcionario::dsFuncSubordinadoDataChange()
{
    HabilitaListas();
}

void TF_Entidade2_Funcionario::AtualizaGridSubordinados(int seq)
{
    entities::AbreLista(Subordinados.Query, "CODIGO_FUNCIONARIO", CodigoFuncionario());
    // When no row carries seq, the cursor goes to the last row, which is the last by name because
    // the query orders by F.NOME.
    if (!Subordinados.Query->Locate(QStringLiteral("SEQUENCIAL_SUBORDINADO"), seq))
        Subordinados.Query->Last();
    HabilitaListas();
}

void TF_Entidade2_Funcionario::sbAddSubordinadoClick(QObject*)
{
    // A false result ends the click before the dialog opens.
    if (!PreparaLista(Subordinados.Adiciona, false))
        return;
    entities::funcionario::AbreSubordinado(this, int(CodigoFuncionario()));
}

void TF_Entidade2_Funcionario::sbExcSubordinadoClick(QObject*)
{
    // The two column names match the parameters of the delete statement, and the list's SELECT
    // returns both.
    ExcluiLinha(Subordinados, qryExcFuncSubordinado, "NOME", {"CODIGO_FUNCIONARIO", "CODIGO_SUBORDINADO"});
}
