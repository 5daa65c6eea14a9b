/*
 * Builds and runs the screen over one entity's row in TAVRO_COOP.COOPERADO. The constructor makes
 * the query, its update object and its data source before the controls. FormCreate then opens the
 * role, provided the detail screen exists, FormShow applies the payment and activity rules to what
 * is shown, and FormClose closes the query. Dataset and data source events lead back to the
 * class's own handlers, and F_Entidade2_Cooperado points at the instance built last until that one
 * goes.
 */
#include "entities/cooperado/u_entidade2_cooperado.h"

#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/registro_telas.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/forms.h"

#include <QStringList>

using namespace tavro;
using namespace tavro::ui;

TF_Entidade2_Cooperado* F_Entidade2_Cooperado = nullptr;

namespace {

// The columns the update object writes (modify and insert).
const char* const kColunas[] = {
    "id_cooperado",
    "codigo_cooperado",
    "data_admissao",
    "data_desligamento",
    "id_entidade",
    "sequencial_transportadora",
    "tipo_carreto",
    "codigo_antigo",
    "fornecedor_nao_cooperado",
    "forma_pagamento",
    "codigo_banco",
    "agencia",
    "conta_corrente",
    "codigo_conta_contabil",
    "favorecido",
    "numero_matricula",
    "numero_livro",
    "numero_folha",
    "valor_cota_capital_social",
    "observacao",
    "codigo_agencia",
    "TIPO_PESSOA",
};

// Pairs the class name with its factory during static initialization. The text equals the tela
// entry of Papel::Cooperado in the role table, so the two must change together.
const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Cooperado"),
                                        [](QWidget* owner) -> TForm* { return TForm::Create<TF_Entidade2_Cooperado>(owner); });

}  // namespace

TF_Entidade2_Cooperado::TF_Entidade2_Cooperado(QWidget* owner) : TTelaPapel(owner, entities::Papel::Cooperado)
{
    setObjectName(QStringLiteral("F_Entidade2_Cooperado"));
    SetCaption(QStringLiteral("Detalhes Cooperado"));
    resize(720, 600);
    // Data comes first, so the two calls after it find QryCooperado and DsqryCooperado already
    // set.
    criaDados();
    criaControles();
    criaCamposCodificados();
    F_Entidade2_Cooperado = this;
}

TF_Entidade2_Cooperado::~TF_Entidade2_Cooperado()
{
    // Cleared only while it still points here: a newer instance may have taken the global over,
    // and its pointer must survive.
    if (F_Entidade2_Cooperado == this)
        F_Entidade2_Cooperado = nullptr;
}

void TF_Entidade2_Cooperado::criaDados()
{
    // The LEFT JOINs keep the member's row when it has no carrier, bank or ledger account. The
    // joined names and the account number are for display: they are missing from kColunas, so the
    // update object doesn't write them.
    CriaPapel(
        {"QryCooperado",
         QStringLiteral("SELECT /*PRG # 4369*/ C.*, T.RAZAO_SOCIAL, B.NOME NOME_BANCO,\n"
                        "       N.CONTA NUMERO_CONTA, N.DESCRICAO DESCRICAO_CONTA_CONTABIL\n"
                        "  FROM TAVRO_COOP.COOPERADO C\n"
                        "  LEFT JOIN TAVRO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = C.SEQUENCIAL_TRANSPORTADORA\n"
                        "  LEFT JOIN TAVRO_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO\n"
                        "  LEFT JOIN TAVRO_FIS.CONTA_CONTABIL N ON N.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL\n"
                        " WHERE C.ID_ENTIDADE = :ID_ENTIDADE"),
         "UpdQryCooperado", "DsqryCooperado", QStringLiteral("/*PRG # 4369*/")});
    QryCooperado = QueryPapel();
    UpdQryCooperado = UpdatePapel();
    DsqryCooperado = FontePapel();
    QryCooperado->ParamByName(QStringLiteral("ID_ENTIDADE")).SetDataType(ftFloat);
    QStringList sets, colunas, valores;
    // One pass feeds both statements, so SET, column and value lists stay in step. For "agencia"
    // it yields "  agencia = :agencia", "agencia" and ":agencia".
    for (const char* c : kColunas) {
        const QString n = QString::fromLatin1(c);
        sets << QStringLiteral("  %1 = :%1").arg(n);
        colunas << n;
        valores << QLatin1Char(':') + n;
    }
    // The key is itself in the SET list, so the row is found by :OLD_ID_COOPERADO, its value
    // before the edit.
    UpdQryCooperado->ModifySQL().SetText(QStringLiteral("update TAVRO_COOP.COOPERADO\nset\n") + sets.join(QStringLiteral(",\n")) +
                                         QStringLiteral("\nwhere\n  ID_COOPERADO = :OLD_ID_COOPERADO"));
    UpdQryCooperado->InsertSQL().SetText(QStringLiteral("insert into TAVRO_COOP.COOPERADO\n  (") +
                                         colunas.join(QStringLiteral(", ")) + QStringLiteral(")\nvalues\n  (") +
                                         valores.join(QStringLiteral(", ")) + QStringLiteral(")"));
    UpdQryCooperado->DeleteSQL().SetText(
        QStringLiteral("delete from TAVRO_COOP.COOPERADO\nwhere\n  ID_COOPERADO = :OLD_ID_COOPERADO"));
    QryCooperado->AfterInsert = [this](TDataSet* d) { QryCooperadoAfterInsert(d); };
    QryCooperado->BeforePost = [this](TDataSet* d) { QryCooperadoBeforePost(d); };
    QryCooperado->AfterOpen = [this](TDataSet*) {
        QryCooperado->FieldByName(QStringLiteral("VALOR_COTA_CAPITAL_SOCIAL"))
            ->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    };
    // Moving to another row or editing a field raises one event, entering or leaving edit mode the
    // other; both must refresh the save state.
    DsqryCooperado->OnDataChange = [this](TDataSource*, TField*) { DsqryCooperadoDataChange(); };
    DsqryCooperado->OnStateChange = [this](TDataSource*) { DsqryCooperadoDataChange(); };
}

void TF_Entidade2_Cooperado::FormCreate(QObject*)
{
    // Checked before the role is opened, so without the detail screen nothing is queried.
    if (!F_Entidade2_Detalhe)
        throw Exception(QStringLiteral("A tela TF_Entidade2_Cooperado precisa da tela de entidade aberta."));
    entities::EscondeNovo(*this);
    AbrePapel();
}

void TF_Entidade2_Cooperado::FormShow(QObject*)
{
    // Called by hand because no click has happened yet: the payment rule has to match the loaded
    // row from the start.
    AdrockDBRadioGroup1Click(AdrockDBRadioGroup1);
    entities::RegraAtividade(*this, entities::EntidadeAtiva());
}

void TF_Entidade2_Cooperado::DsqryCooperadoDataChange()
{
    entities::GravaSegueEstado(*this, QryCooperado);
}

void TF_Entidade2_Cooperado::B_NovoClick(QObject*)
{
    // hidden: a member has one row
}

void TF_Entidade2_Cooperado::FormClose(QObject*, TCloseAction&)
{
    QryCooperado->Close();
}

void TF_Entidade2_Cooperado::FormDestroy(QObject*)
{
    if (F_Entidade2_Cooperado == this)
        F_Entidade2_Cooperado = nullptr;
}
