// The member's rules: the new row's defaults, the payment form's bank fields and the ledger-account
// check before a post.

#include "entities/cooperado/u_entidade2_cooperado.h"

#include "entities/entidade/u_entidade2_detalhe.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"

using namespace tavro;

void TF_Entidade2_Cooperado::QryCooperadoAfterInsert(TDataSet*)
{
    auto campo = [this](const char* nome) { return QryCooperado->FieldByName(QString::fromLatin1(nome)); };
    auto entidade = [](const char* nome) { return F_Entidade2_Detalhe->qryEntidade->FieldByName(QString::fromLatin1(nome)); };
    campo("TIPO_CARRETO")->SetAsString(QStringLiteral("C"));
    campo("FORNECEDOR_NAO_COOPERADO")->SetAsInteger(0);
    campo("ID_COOPERADO")->SetAsFloat(GetSequencia(QStringLiteral("Tavro_coop.Sq_cooperado")));
    campo("ID_ENTIDADE")->SetValue(entidade("ID_ENTIDADE")->Value());
    campo("CODIGO_COOPERADO")->SetValue(entidade("CODIGO_ENTIDADE")->Value());
    campo("FORMA_PAGAMENTO")->SetAsString(QStringLiteral("C"));
    campo("TIPO_PESSOA")->SetAsString(entidade("TIPO_ENTIDADE")->AsString() == QLatin1String("J") ? QStringLiteral("J")
                                                                                                 : QStringLiteral("F"));
}

void TF_Entidade2_Cooperado::AdrockDBRadioGroup1Click(QObject*)
{
    const int item = AdrockDBRadioGroup1->ItemIndex();
    const bool banco = item == 0 || item == 3;  // "Depósito Bancário", "NPR"
    pnlBanco->setVisible(banco);
    if (banco || !EmEdicao())
        return;
    for (const char* c : {"codigo_banco", "agencia", "conta_corrente", "codigo_agencia"})
        QryCooperado->FieldByName(QString::fromLatin1(c))->Clear();
}

void TF_Entidade2_Cooperado::QryCooperadoBeforePost(TDataSet*)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT /*PRG # 4369*/ codigo_conta_contabil, "
                                   "pkg_conta_contabil.possui_filhos(codigo_conta_contabil) possui_filhos "
                                   "  FROM TAVRO_FIS.Conta_Contabil "
                                   " WHERE conta = :numero_conta "));
    q.ParamByName(QStringLiteral("numero_conta")).SetAsString(QryCooperado->FieldByName(QStringLiteral("NUMERO_CONTA"))->AsString());
    q.Open();
    TField* conta = QryCooperado->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"));
    if (q.IsEmpty()) {
        conta->Clear();
        return;
    }
    if (q.FieldByName(QStringLiteral("possui_filhos"))->AsFloat() > 0) {
        ui::MessageDlg(QStringLiteral("A conta contábil não é do último nível !"), ui::MsgKind::Error, ui::kOK);
        Abort();
    }
    conta->SetValue(q.FieldByName(QStringLiteral("codigo_conta_contabil"))->Value());
}
