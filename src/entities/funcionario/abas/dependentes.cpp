// "Dependentes" (a payroll sub-tab): the employee's dependants, added and changed in the dependant
// dialog and deleted here.

#include "entities/funcionario/u_entidade2_funcionario.h"

#include "entities/entidade/componentes.h"
#include "frame/u_tavro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

void TF_Entidade2_Funcionario::criaDependentes(QWidget* pagina)
{
    // Outer joins: a dependant without nationality or civil state is listed all the same.
    entities::CriaDadosLista(this, Dependentes, {"qryFuncDependente",
        QStringLiteral("SELECT D.ID_DEPENDENTE, D.CODIGO_FUNCIONARIO, D.ID_NACIONALIDADE, D.ID_ESTADO_CIVIL, D.NOME, D.CPF,\n"
                       "       D.DATA_NASCIMENTO, D.LOCAL_NASCIMENTO, D.DATA_ENTREGA_CERTIDAO, D.GRAU_PARENTESCO,\n"
                       "       D.DEPENDE_SALARIO_FAMILIA, D.DEPENDE_IMPOSTO_RENDA, D.DEPENDE_PLANO_SAUDE, D.CARTORIO,\n"
                       "       D.NUMERO_REGISTRO, D.NUMERO_LIVRO, D.NUMERO_FOLHA, D.SEXO,\n"
                       "       N.DESCRICAO DESCRICAO_NACIONALIDADE, EC.DESCRICAO DESCRICAO_ESTADO_CIVIL\n"
                       "  FROM TAVRO_RH.DEPENDENTE D\n"
                       "  LEFT JOIN TAVRO_RH.NACIONALIDADE N ON N.ID_NACIONALIDADE = D.ID_NACIONALIDADE\n"
                       "  LEFT JOIN TAVRO_RH.ESTADO_CIVIL EC ON EC.ID_ESTADO_CIVIL = D.ID_ESTADO_CIVIL\n"
                       " WHERE D.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO\n"
                       " ORDER BY D.ID_DEPENDENTE"),
        "CODIGO_FUNCIONARIO", nullptr, {}, {}, {}, "dsFuncDependente"});
    qryExcFuncDependente = entities::NovaQuery(this, "qryExcFuncDependente", QStringLiteral(
        "DELETE FROM TAVRO_RH.DEPENDENTE D\n WHERE D.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO\n   AND D.ID_DEPENDENTE = :ID_DEPENDENTE"));
    Dependentes.Query->AfterOpen = [this](TDataSet* d) { qryFuncDependenteAfterOpen(d); };
    Dependentes.Fonte->OnDataChange = [this](TDataSource*, TField*) { HabilitaListas(); };

    auto* h = new QHBoxLayout(pagina);
    Dependentes.Grade = entities::CriaGrade(pagina, "DBGrid1", Dependentes.Fonte, {{"ID_DEPENDENTE", "Código"}, {"NOME", "Nome"}, {"CPF", "CPF"}}, 160);
    h->addWidget(Dependentes.Grade, 1);
    static const char* const itens[3] = {"Adiciona3", "Modifica3", "Exclui3"};
    entities::BotoesLista(Dependentes, pagina, {"SpeedButton21", "SpeedButton23", "SpeedButton22", "PopupMenu5", itens});
    TeclasLista(Dependentes, "PopupMenu5", true);
    Dependentes.Grade->OnDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
    ui::on(Dependentes.Adiciona, &QToolButton::clicked, this, [this](bool) { SpeedButton21Click(Dependentes.Adiciona); });
    ui::on(Dependentes.Modifica, &QToolButton::clicked, this, [this](bool) { SpeedButton23Click(Dependentes.Modifica); });
    ui::on(Dependentes.Exclui, &QToolButton::clicked, this, [this](bool) { SpeedButton22Click(Dependentes.Exclui); });
}

void TF_Entidade2_Funcionario::qryFuncDependenteAfterOpen(TDataSet*)
{
    Dependentes.Query->FieldByName(QStringLiteral("CPF"))->SetEditMask(GetConfiguracao(QStringLiteral("mascara_cpf")).toString());
}

void TF_Entidade2_Funcionario::AtualizaGridDependente(int id)
{
    entities::AbreLista(Dependentes.Query, "CODIGO_FUNCIONARIO", CodigoFuncionario());
    if (!Dependentes.Query->Locate(QStringLiteral("ID_DEPENDENTE"), id))
        Dependentes.Query->Last();
    HabilitaListas();
}

void TF_Entidade2_Funcionario::DBGrid1DblClick(QObject*)
{
    if (Dependentes.Modifica->isEnabled())
        Dependentes.Modifica->click();
}

void TF_Entidade2_Funcionario::SpeedButton21Click(QObject*)
{
    if (!PreparaLista(Dependentes.Adiciona, false))
        return;
    entities::funcionario::AbreDependente(this, QStringLiteral("Funcionario"), int(CodigoFuncionario()));
}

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

void TF_Entidade2_Funcionario::SpeedButton22Click(QObject*)
{
    ExcluiLinha(Dependentes, qryExcFuncDependente, "NOME", {"CODIGO_FUNCIONARIO", "ID_DEPENDENTE"});
}
