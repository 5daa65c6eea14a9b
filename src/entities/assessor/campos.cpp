// The advisor screen's controls: the entity, then the commission type and the closing type, each
// a coded field.

#include "entities/assessor/u_entidade2_assessor.h"

#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/kit/ligacoes.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

using entities::TLigacao;
using Tipo = entities::TTipoLigacao;

const TLigacao kLigacoes[] = {
    {"assessor", "DBEdit1", "ID_TIPO_COMISSAO", "Tipo Comissão", Tipo::Edit, "DBText2", "DESCRICAO_TIPO_COMISSAO",
     "sbPesquisaComissao"},
    {"assessor", "DBEdit2", "ID_TIPO_FECHAMENTO_COMISSAO", "Tipo Fechamento", Tipo::Edit, "DBText3", "DESCRICAO_TIPO_FECHAMENTO",
     "SpeedButton1"},
};

}  // namespace

void TF_Entidade2_AssessorPecuario::criaControles()
{
    auto* grupo = new QGroupBox(this);
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    QFormLayout* form = entities::Formulario(grupo);
    // The entity (code and name) of the detail screen.
    DBText1 = new TDBText(grupo);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    if (F_Entidade2_Detalhe) {
        DBText1->SetDataSource(F_Entidade2_Detalhe->dsEntidade);
        DBText1->SetDataField(QStringLiteral("DESCRICAO_ENTIDADE"));
    }
    form->addRow(QStringLiteral("Assessor Pecuário"), DBText1);
    entities::LigaGrupos({{QStringLiteral("assessor"), form}}, kLigacoes, DS_Q_AssessorPecurario, nullptr, nullptr);
    FormLayout->addWidget(grupo, 1);
    DBEdit1 = findChild<TDBEdit*>(QStringLiteral("DBEdit1"));
    DBEdit2 = findChild<TDBEdit*>(QStringLiteral("DBEdit2"));
    DBText2 = findChild<TDBText*>(QStringLiteral("DBText2"));
    DBText3 = findChild<TDBText*>(QStringLiteral("DBText3"));
    sbPesquisaComissao = findChild<QToolButton*>(QStringLiteral("sbPesquisaComissao"));
    SpeedButton1 = findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
    FirstTabField = DBEdit1;
}
