// The agent row's rules: the new row's defaults, the checks before a post as an ordered table, the
// agent-type rules of team commission and the wholesale/retail grouping.

#include "entities/representante/u_entidade2_representante.h"

#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/kit/verificacoes.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

#include <QButtonGroup>
#include <QGroupBox>

#include <memory>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Holds the rules that keep an agent's row consistent while it is created, edited and posted. New
// rows get their defaults from two tables, and before a post kVerificacoes runs from top to
// bottom, mixing checks that refuse with steps that only write fields. A change of agent type
// shows or hides the team commission box, and the checks later read that box's state to decide
// whether team commission applies. The wholesale/retail grouping stands apart: it is stored in its
// own table by agent code and committed at once. Types 'G' and 'S' are the ones that allow team
// commission.
bool Gerencia(const QString& tipo)
{
    return tipo == QLatin1String("G") || tipo == QLatin1String("S");
}

}  // namespace

// ---------------------------------------------------------------- defaults and checks

namespace {

using Tela = TF_Entidade2_Representante;
using entities::TPadrao;

// No field is in both default tables, so the order in which the two events fire does not matter.
// Type 'R' starts a new agent without team commission.
const TPadrao kNovoRegistro[] = {
    {"TIPO_AGENTE", QStringLiteral("R")},
    {"COMISSAO", 0.0},
    {"COMISSAO_AVISTA", 0.0},
    {"COMISSAO_OUTROS", 0.0},
    {"PERCENTUAL_FATURAMENTO", 0.0},
    {"PERCENTUAL_RECEBIMENTO", 0.0},
};
// TIPO_PESSOA is copied from the entity by the save; a natural person until then.
const TPadrao kAposInsercao[] = {
    {"TIPO_PESSOA", QStringLiteral("F")},
    {"RECEBE_COMISSAO_EQUIPE", 0},
    {"VENDA_BALCAO", 0},
    {"VENDA_TELEFONE", 0},
    {"VENDA_VISITA", 0},
    {"DESCONTO_PROMOCIONAL", 0},
    {"DESCONTO_CONCEDIDO", 0},
    {"DESCONTO_ESPECIAL", 0},
    {"ACESSAR_COBRANCA", 0},
    {"ABATIMENTO_AUTOMATICO_TIT", 0},
    {"PARTICIPA_CAMPANHA_VENDA", 0},
    {"BASE_COMISSAO_SUPERVISOR", QStringLiteral("C")},
    {"BLOQUEIO_AUTOMATICO", 1},
    {"VERIFICA_LIMITE_CREDITO", 1},
    {"VENDA_PADRAO", QStringLiteral("BA")},
    {"PERCENTUAL_LIMITE_PEDIDO", 20.0},
};

}  // namespace

// Tells whether team commission counts for this row: the box must not be hidden and the mark must
// be 1. The two checks on the commission type start with it, so they pass when it is false.
bool TF_Entidade2_Representante::RecebeComissaoEquipe(const Tela& t)
{
    // isHidden tells of an explicit hide, while isVisible would also be false when just a parent
    // is not shown, for example on another tab.
    return !t.gbComissaoEquipe->isHidden() && t.Campo("RECEBE_COMISSAO_EQUIPE")->AsInteger() == 1;
}

namespace {

// The ledger accounts with the row's number: key, active mark and whether it has children.
std::unique_ptr<TQuery> ContaDoAgente(const Tela& t)
{
    // Each call runs a new query, and the caller owns it. Callers test NUMERO_CONTA for null
    // first, and values must be read before the returned pointer goes.
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().SetText(
        QStringLiteral("SELECT /* PRG #4379 */ codigo_conta_contabil, ativa,\n"
                       "       pkg_conta_contabil.possui_filhos(codigo_conta_contabil) possui_filhos\n"
                       "  FROM TAVRO_FIS.Conta_Contabil\n"
                       " WHERE conta = :numero_conta"));
    q->ParamByName(QStringLiteral("numero_conta")).SetAsString(t.Campo("NUMERO_CONTA")->AsString());
    q->Open();
    return q;
}

}  // namespace

// The checks before a post, in their order; the first that refuses shows its box and abandons it.
const entities::TVerificacao<Tela> TF_Entidade2_Representante::kVerificacoes[] = {
    {"a comissão por equipe apagada nos tipos sem equipe",
     [](Tela& t) {
         // A step, not a check: it returns false and so refuses nothing. It stands first so that
         // the checks below see the mark and the type already cleared for types without team
         // commission.
         if (t.gbComissaoEquipe->isHidden()) {
             t.Campo("RECEBE_COMISSAO_EQUIPE")->SetAsInteger(0);
             t.Campo("ID_TIPO_COMISSAO_EQUIPE")->Clear();
         }
         return false;
     }},
    {"o tipo de comissão da comissão por equipe",
     [](Tela& t) { return RecebeComissaoEquipe(t) && t.Campo("ID_TIPO_COMISSAO_EQUIPE")->AsString().trimmed().isEmpty(); },
     {MsgKind::Warning, "É necessário informar o Tipo de Comissão referente a Comissão por Equipe!"}},
    {"o tipo de comissão por equipe do método de apuração padrão",
     [](Tela& t) { return RecebeComissaoEquipe(t) && t.Campo("COMPOSICAO")->AsString() != QLatin1String("S"); },
     {MsgKind::Warning,
      "O Tipo Comissão por Equipe informado não é do Tipo Método Apuração Padrão! "
      "Informe outro Tipo Comissão que seja do Tipo Método Apuração Padrão."}},
    {"a marca da comissão por equipe quando o tipo é informado",
     [](Tela& t) {
         // The counterpart of the check that asks for a type when the mark is set. With both, a
         // row gets through only with mark and type together or with neither.
         return !t.Campo("ID_TIPO_COMISSAO_EQUIPE")->AsString().trimmed().isEmpty() &&
                t.Campo("RECEBE_COMISSAO_EQUIPE")->AsInteger() != 1;
     },
     {MsgKind::Warning,
      "É necessário marcar o parâmetro \"Recebe Comissão por Equipe\" quando o \"Tipo Comissão\" for informado!"}},
    {"o gerente, um supervisor ou gerente",
     [](Tela& t) {
         // The manager is optional, so null passes. Otherwise the query finds a row only for an
         // agent of type 'S' or 'G', and an empty result refuses.
         TField* gerente = t.Campo("CODIGO_GERENTE");
         if (gerente->IsNull())
             return false;
         TQuery q;
         q.SetDatabaseName(QStringLiteral("Data_Base"));
         q.SQL().SetText(
             QStringLiteral("SELECT /* PRG #4379 */ 1 \"gerente\" FROM TAVRO_FIN.REPRESENTANTE\n"
                            " WHERE CODIGO_REPRESENTANTE = :p_codigo_gerente AND TIPO_AGENTE IN ('S','G')"));
         q.ParamByName(QStringLiteral("p_codigo_gerente")).SetAsFloat(gerente->AsFloat());
         q.Open();
         return q.IsEmpty();
     },
     {MsgKind::Warning, "ATENÇÃO: O Gerente deve ser um Agente do Tipo \"Supervisor\" ou \"Gerente\""}},
    {"a conta contábil cadastrada",
     [](Tela& t) { return !t.Campo("NUMERO_CONTA")->IsNull() && ContaDoAgente(t)->IsEmpty(); },
     {MsgKind::Error, "Conta Contábil não cadastrada!", "DBEdit19"}},
    {"a conta contábil ativa",
     [](Tela& t) {
         // Reads the account's row without testing for an empty result, relying on the check above
         // having refused unknown numbers. Keep this order.
         return !t.Campo("NUMERO_CONTA")->IsNull() && ContaDoAgente(t)->FieldByName(QStringLiteral("ativa"))->AsInteger() == 0;
     },
     {MsgKind::Error, "Conta Contábil informada está desativada!", "DBEdit19"}},
    {"a conta contábil do último nível",
     [](Tela& t) {
         // An account with children only groups others, so one that has any is refused.
         return !t.Campo("NUMERO_CONTA")->IsNull() &&
                ContaDoAgente(t)->FieldByName(QStringLiteral("possui_filhos"))->AsFloat() > 0;
     },
     {MsgKind::Error, "A conta contábil não é do último nível !"}},
    {"a chave da conta contábil pelo número",
     [](Tela& t) {
         // Runs after the account checks, so the number is known to exist. The key follows the
         // number: an emptied number clears it, and the query's value is copied before the
         // temporary query is destroyed.
         if (t.Campo("NUMERO_CONTA")->IsNull())
             t.Campo("CODIGO_CONTA_CONTABIL")->Clear();
         else
             t.Campo("CODIGO_CONTA_CONTABIL")
                 ->SetValue(ContaDoAgente(t)->FieldByName(QStringLiteral("codigo_conta_contabil"))->Value());
         return false;
     }},
    {"o registro da troca do tipo de comissão (nulo é um valor próprio)",
     [](Tela& t) {
         // A null reads as 0 when turned into a number, so nulls are compared first. From null to
         // 0 counts as a change and is stamped with the server's date and the user; from 3 to 3
         // does not.
         const QVariant atual = t.Campo("ID_TIPO_COMISSAO")->Value();
         const QVariant& anterior = t.tipoComissaoAnterior;
         const bool igual = atual.isNull() == anterior.isNull() && (atual.isNull() || atual.toDouble() == anterior.toDouble());
         if (!igual) {
             t.Campo("DATA_ALTERACAO_TIPO_COMISSAO")->SetAsDateTime(GetDataServidor());
             t.Campo("USUARIO_ALTERA_TIPO_COMISSAO")->SetAsString(GetUsuario());
         }
         return false;
     }},
};

void TF_Entidade2_Representante::qryRepresentanteNewRecord(TDataSet*)
{
    entities::AplicaPadroes(qryRepresentante, kNovoRegistro);
}

void TF_Entidade2_Representante::qryRepresentanteAfterInsert(TDataSet*)
{
    entities::AplicaPadroes(qryRepresentante, kAposInsercao);
}

// Hands the screen itself to the table, since the checks use its controls as well as its fields.
void TF_Entidade2_Representante::qryRepresentanteBeforePost(TDataSet*)
{
    entities::Verifica<Tela>(*this, kVerificacoes);
}

// ---------------------------------------------------------------- agent type

void TF_Entidade2_Representante::dbrgTipoAgenteChange(QObject*)
{
    // The radio can change while the query is closed, when there is no field to read.
    if (!qryRepresentante->Active())
        return;
    // With no row and no edit under way the type is taken as 'R'. That skips the refusals below
    // and just hides the team commission box.
    const QString tipo = qryRepresentante->IsEmpty() && !EmEdicao() ? QStringLiteral("R") : Campo("TIPO_AGENTE")->AsString();
    if (Gerencia(tipo)) {
        m_tipoAgente = tipo;
        gbComissaoEquipe->setVisible(true);
        // The two panels exclude each other: setting 0 shows PnlBaseCalculo, another number shows
        // Pn_BaseCalculo. The second line reads the state set by the first, so they cannot be
        // swapped.
        PnlBaseCalculo->setVisible(GetConfiguracao(QStringLiteral("UTILIZA_COMISSAO_VARIAVEL")).toInt() == 0);
        Pn_BaseCalculo->setVisible(PnlBaseCalculo->isHidden());
        return;
    }
    // Puts back the last accepted type, kept in m_tipoAgente, and leaves the handler through
    // Abort. The field is written only during an edit and only if it differs.
    auto recusa = [this](const QString& texto) {
        MessageDlg(texto, MsgKind::Warning, kOK);
        // The radio shows the row's type again.
        const QString anterior = m_tipoAgente;
        if (EmEdicao() && Campo("TIPO_AGENTE")->AsString() != anterior)
            Campo("TIPO_AGENTE")->SetAsString(anterior);
        Abort();
    };
    // Leaving a type with team commission is allowed only once its mark and its commission type
    // have been removed. The user has to undo them; nothing is cleared here.
    if (!qryRepresentante->IsEmpty() || EmEdicao()) {
        if (Campo("RECEBE_COMISSAO_EQUIPE")->AsInteger() == 1)
            recusa(
                QStringLiteral("Não é Permitido alterar o Tipo do Agente quando o Parâmetro \"Recebe Comissão por Equipe\" "
                               "estiver marcado. !"));
        if (Campo("ID_TIPO_COMISSAO_EQUIPE")->AsFloat() != 0)
            recusa(
                QStringLiteral("Não é Permitido alterar o Tipo do Agente quando o Parâmetro \"Tipo Comissão\" do grupo "
                               "\"Recebe Comissão por Equipe\" for informado. !"));
    }
    // Reached only when no refusal aborted, so m_tipoAgente holds an accepted type for the next
    // refusal to go back to.
    m_tipoAgente = tipo;
    gbComissaoEquipe->setVisible(false);
}

// ---------------------------------------------------------------- grouping

int TF_Entidade2_Representante::Agrupamento(double codigo) const
{
    // Returns the stored grouping of an agent, or -1 if it has none. The -1 keeps "no grouping"
    // apart from 0, which is a real choice.
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT /* PRG #4379 */ TIPO_AGRUPAMENTO FROM TAVRO_VEN.AGRUPAMENTO_AGENTE\n"
                       " WHERE CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"));
    q.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetAsFloat(codigo);
    q.Open();
    return q.IsEmpty() ? -1 : q.Fields(0)->AsInteger();
}

void TF_Entidade2_Representante::rgTipoAgenteClick(QObject*)
{
    // A new agent is stored first: its grouping is kept by its code.
    if (!GravaAntesComCodigo())
        return;
    // checkedId is -1 when no button is checked; only 0 and 1 are groupings that can be stored.
    const int indice = rgTipoAgenteItens->checkedId();
    if (indice != 0 && indice != 1)
        return;
    // The database function does the storing and is called through a select, so Open is what runs
    // it. The result is not read.
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT /* PRG #4379 */ tavro_ven.atualiza_agrupamento_agente(:CODIGO_REPRESENTANTE, "
                       ":TIPO_AGRUPAMENTO)"));
    q.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetAsFloat(CodigoRepresentante());
    q.ParamByName(QStringLiteral("TIPO_AGRUPAMENTO")).SetAsInteger(indice);
    q.Open();
    q.Close();
    // The block ends with the commit of the connection's transaction.
    TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    // Commit is called only if a transaction is open. It covers whatever else is pending on this
    // connection, not the grouping alone.
    if (db->InTransaction())
        db->Commit();
}
