#include "entities/assessor/u_entidade2_assessor.h"

#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/registro_telas.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/forms.h"

using namespace tavro;
using namespace tavro::ui;

TF_Entidade2_AssessorPecuario* F_Entidade2_AssessorPecuario = nullptr;

namespace {

const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_AssessorPecuario"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_AssessorPecuario>(owner);
});

}  // namespace

TF_Entidade2_AssessorPecuario::TF_Entidade2_AssessorPecuario(QWidget* owner) : TTelaPapel(owner, entities::Papel::Assessor)
{
    setObjectName(QStringLiteral("F_Entidade2_AssessorPecuario"));
    SetCaption(QStringLiteral("Entidade Assessor Pecuário"));
    resize(560, 220);
    criaDados();
    criaControles();
    criaCamposCodificados();
    F_Entidade2_AssessorPecuario = this;
}

TF_Entidade2_AssessorPecuario::~TF_Entidade2_AssessorPecuario()
{
    if (F_Entidade2_AssessorPecuario == this)
        F_Entidade2_AssessorPecuario = nullptr;
}

void TF_Entidade2_AssessorPecuario::criaDados()
{
    CriaPapel(
        {"Q_AssessorPecuario",
         QStringLiteral(
             "SELECT A.id_assessor_pecuario, A.id_entidade, A.id_tipo_comissao, T.descricao descricao_tipo_comissao,\n"
             "       C.ID_TIPO_FECHAMENTO_COMISSAO, C.descricao descricao_tipo_fechamento\n"
             "  FROM tavro_pec.assessor_pecuario A\n"
             "  LEFT JOIN tavro_pec.tipo_comissao T ON T.id_tipo_comissao = A.id_tipo_comissao\n"
             "  LEFT JOIN tavro_fin.tipo_fechamento_comissao C ON C.id_tipo_fechamento_comissao = A.id_tipo_fechamento_comissao\n"
             " WHERE A.id_entidade = :entidade"),
         "UPD_Q_AssessorPecurario", "DS_Q_AssessorPecurario", QString()});
    Q_AssessorPecuario = QueryPapel();
    UPD_Q_AssessorPecurario = UpdatePapel();
    DS_Q_AssessorPecurario = FontePapel();
    Q_AssessorPecuario->ParamByName(QStringLiteral("entidade")).SetDataType(ftFloat);
    UPD_Q_AssessorPecurario->InsertSQL().SetText(
        QStringLiteral("insert into tavro_pec.assessor_pecuario\n"
                       "  (ID_ASSESSOR_PECUARIO, ID_ENTIDADE, ID_TIPO_COMISSAO, ID_TIPO_FECHAMENTO_COMISSAO)\n"
                       "values\n"
                       "  (:ID_ASSESSOR_PECUARIO, :ID_ENTIDADE, :ID_TIPO_COMISSAO, :ID_TIPO_FECHAMENTO_COMISSAO)"));
    UPD_Q_AssessorPecurario->ModifySQL().SetText(
        QStringLiteral("update tavro_pec.assessor_pecuario\n"
                       "set\n"
                       "  ID_ASSESSOR_PECUARIO = :ID_ASSESSOR_PECUARIO,\n"
                       "  ID_ENTIDADE = :ID_ENTIDADE,\n"
                       "  ID_TIPO_COMISSAO = :ID_TIPO_COMISSAO,\n"
                       "  ID_TIPO_FECHAMENTO_COMISSAO = :ID_TIPO_FECHAMENTO_COMISSAO\n"
                       "where\n"
                       "  ID_ASSESSOR_PECUARIO = :OLD_ID_ASSESSOR_PECUARIO"));
    UPD_Q_AssessorPecurario->DeleteSQL().SetText(
        QStringLiteral("delete from tavro_pec.assessor_pecuario\nwhere\n  ID_ASSESSOR_PECUARIO = :OLD_ID_ASSESSOR_PECUARIO"));
    Q_AssessorPecuario->AfterInsert = [this](TDataSet* d) { Q_AssessorPecuarioAfterInsert(d); };
    DS_Q_AssessorPecurario->OnDataChange = [this](TDataSource*, TField*) { DS_Q_AssessorPecurarioDataChange(); };
    DS_Q_AssessorPecurario->OnStateChange = [this](TDataSource*) { DS_Q_AssessorPecurarioDataChange(); };
}

void TF_Entidade2_AssessorPecuario::FormCreate(QObject*)
{
    if (!F_Entidade2_Detalhe)
        throw Exception(QStringLiteral("A tela TF_Entidade2_AssessorPecuario precisa da tela de entidade aberta."));
    entities::EscondeNovo(*this);
    AbrePapel("entidade");
}

void TF_Entidade2_AssessorPecuario::FormShow(QObject*)
{
    Q_AssessorPecuario->Edit();  // a new row when the entity has none
    entities::RegraAtividade(*this, entities::EntidadeAtiva());
}

void TF_Entidade2_AssessorPecuario::DS_Q_AssessorPecurarioDataChange()
{
    entities::GravaSegueEstado(*this, Q_AssessorPecuario);
}

void TF_Entidade2_AssessorPecuario::FormDestroy(QObject*)
{
    if (F_Entidade2_AssessorPecuario == this)
        F_Entidade2_AssessorPecuario = nullptr;
}
