// The member's rules: the new row's defaults, the payment form's bank fields and the ledger-account
// check before a post.

#include "entities/cooperado/u_entidade2_cooperado.h"

#include "entities/kit/verificacoes.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"

using namespace tavro;

namespace {

using Tela = TF_Entidade2_Cooperado;
using entities::TPadrao;

// Fills a new member row from fixed defaults and the entity on the detail screen, keeps the bank
// panel in step with the payment form, and runs the table of checks before a post. A new row
// starts with payment C, the second option, which needs no bank fields.
const TPadrao kPadroes[] = {
    {"TIPO_CARRETO", QStringLiteral("C")},
    {"FORNECEDOR_NAO_COOPERADO", 0},
};

// A further rule is another entry here; the before-post handler stays as it is.
const entities::TVerificacao<Tela> kVerificacoes[] = {
    {"a conta contábil do último nível",
     [](Tela& t) {
         return entities::ContaComFilhos(t.Campo("NUMERO_CONTA"), t.Campo("CODIGO_CONTA_CONTABIL"),
                                         QStringLiteral("/*PRG # 4369*/"));
     },
     {ui::MsgKind::Error, "A conta contábil não é do último nível !"}},
};

}  // namespace

void TF_Entidade2_Cooperado::QryCooperadoAfterInsert(TDataSet*)
{
    entities::AplicaPadroes(QryCooperado, kPadroes);
    Campo("ID_COOPERADO")->SetAsFloat(GetSequencia(QStringLiteral("Tavro_coop.Sq_cooperado")));
    Campo("ID_ENTIDADE")->SetValue(EntidadeDetalhe("ID_ENTIDADE"));
    Campo("CODIGO_COOPERADO")->SetValue(EntidadeDetalhe("CODIGO_ENTIDADE"));
    Campo("FORMA_PAGAMENTO")->SetAsString(QStringLiteral("C"));
    // Just "J" gives J; any other entity type, an empty one included, gives F.
    Campo("TIPO_PESSOA")
        ->SetAsString(EntidadeDetalhe("TIPO_ENTIDADE").toString() == QLatin1String("J") ? QStringLiteral("J")
                                                                                        : QStringLiteral("F"));
}

void TF_Entidade2_Cooperado::AdrockDBRadioGroup1Click(QObject*)
{
    const int item = AdrockDBRadioGroup1->ItemIndex();
    const bool banco = item == 0 || item == 3;  // "Depósito Bancário", "NPR"
    pnlBanco->setVisible(banco);
    // While merely browsing, only the visibility changes and the stored bank data stays. In edit
    // mode, choosing "Cheque" (index 1) hides the panel and goes on to clear its four fields, so
    // no hidden bank data is posted.
    if (banco || !EmEdicao())
        return;
    for (const char* c : {"CODIGO_BANCO", "AGENCIA", "CONTA_CORRENTE", "CODIGO_AGENCIA"})
        Campo(c)->Clear();
}

void TF_Entidade2_Cooperado::QryCooperadoBeforePost(TDataSet*)
{
    entities::Verifica<Tela>(*this, kVerificacoes);
}
