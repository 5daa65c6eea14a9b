// "Dependentes": the third party's dependants, added and changed in the staff dependant dialog and
// deleted from the list. A dependant without nationality or marital status is listed too.

#include "entities/terceiro/u_entidade2_terceiro.h"

#include "entities/entidade/componentes.h"
#include "entities/kit/lista.h"
#include "frame/u_tavro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

void TF_Entidade2_Terceiro::criaDependentes(QWidget* aba)
{
    qryFuncDependente = entities::NovaQuery(this, "qryFuncDependente", QStringLiteral(
        "SELECT /*PRG #4375*/ d.id_dependente, d.codigo_funcionario, d.id_nacionalidade, d.id_estado_civil, d.nome, d.cpf,\n"
        "       d.data_nascimento, d.local_nascimento, d.data_entrega_certidao, d.grau_parentesco, d.depende_salario_familia,\n"
        "       d.depende_imposto_renda, d.depende_plano_saude, d.cartorio, d.numero_registro, d.numero_livro, d.numero_folha,\n"
        "       d.sexo, n.descricao descricao_nacionalidade, ec.descricao descricao_estado_civil\n"
        "  FROM tavro_rh.dependente d\n"
        "  LEFT JOIN tavro_rh.nacionalidade n ON n.id_nacionalidade = d.id_nacionalidade\n"
        "  LEFT JOIN tavro_rh.estado_civil ec ON ec.id_estado_civil = d.id_estado_civil\n"
        " WHERE d.codigo_funcionario = :codigo_funcionario\n"
        " ORDER BY d.id_dependente"));
    qryFuncDependente->ParamByName(QStringLiteral("codigo_funcionario")).SetDataType(ftFloat);
    qryFuncDependente->AfterOpen = [this](TDataSet* d) { qryFuncDependenteAfterOpen(d); };
    dsFuncDependente = new TDataSource(this);
    dsFuncDependente->setObjectName(QStringLiteral("dsFuncDependente"));
    dsFuncDependente->SetDataSet(qryFuncDependente);
    qryFuncDependente->SetDataSource(dsFuncionario);
    qryExcFuncDependente = entities::NovaQuery(this, "qryExcFuncDependente", QStringLiteral(
        "DELETE /*PRG #4375*/ FROM TAVRO_RH.DEPENDENTE D\n"
        " WHERE D.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO AND D.ID_DEPENDENTE = :ID_DEPENDENTE"));
    for (const char* p : {"CODIGO_FUNCIONARIO", "ID_DEPENDENTE"})
        qryExcFuncDependente->ParamByName(QString::fromLatin1(p)).SetDataType(ftFloat);

    auto* h = new QHBoxLayout(aba);
    DBGrid1 = entities::CriaGrade(aba, "DBGrid1", dsFuncDependente, {{"ID_DEPENDENTE", "Código"}, {"NOME", "Nome"}, {"CPF", "CPF"}}, 130);
    DBGrid1->Columns(0)->Width = 80;
    DBGrid1->Columns(1)->Width = 320;
    DBGrid1->ColumnsChanged();
    h->addWidget(DBGrid1, 1);
    const char* const itens[3] = {"Adiciona3", "Modifica3", "Exclui3"};
    entities::BotoesLista(DBGrid1, DBGrid1->OnDblClick, aba, {"SpeedButton21", "SpeedButton23", "SpeedButton22", "PopupMenu3", itens},
                          SpeedButton21, SpeedButton23, SpeedButton22);
    ui::on(SpeedButton21, &QToolButton::clicked, this, [this](bool) { SpeedButton21Click(SpeedButton21); });
    ui::on(SpeedButton23, &QToolButton::clicked, this, [this](bool) { SpeedButton23Click(SpeedButton23); });
    ui::on(SpeedButton22, &QToolButton::clicked, this, [this](bool) { SpeedButton22Click(SpeedButton22); });
}

void TF_Entidade2_Terceiro::qryFuncDependenteAfterOpen(TDataSet*)
{
    qryFuncDependente->FieldByName(QStringLiteral("CPF"))->SetEditMask(GetConfiguracao(QStringLiteral("mascara_cpf")).toString());
}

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
    const int dependente = qryFuncDependente->FieldByName(QStringLiteral("ID_DEPENDENTE"))->AsInteger();
    if (GuardaLinha())
        entities::funcionario::AbreDependente(this, QStringLiteral("Terceiro"), int(CodigoFuncionario()), dependente);
}

void TF_Entidade2_Terceiro::SpeedButton22Click(QObject*)
{
    if (SpeedButton22->isEnabled())
        entities::funcionario::ExcluiLinha(qryFuncDependente, qryExcFuncDependente, "NOME", {"CODIGO_FUNCIONARIO", "ID_DEPENDENTE"},
                                           [this] { AtualizaGridDependente(-1); });
}
