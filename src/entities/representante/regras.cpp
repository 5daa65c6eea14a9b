// The agent row's rules: the new row's defaults, the checks before a post as an ordered table, the
// agent-type rules of team commission and the wholesale/retail grouping.

#include "entities/representante/u_entidade2_representante.h"

#include "entities/entidade/u_entidade2_detalhe.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

#include <QButtonGroup>
#include <QGroupBox>

using namespace tavro;
using namespace tavro::ui;

namespace {

bool Gerencia(const QString& tipo)
{
    return tipo == QLatin1String("G") || tipo == QLatin1String("S");
}

}  // namespace

// ---------------------------------------------------------------- defaults

void TF_Entidade2_Representante::qryRepresentanteNewRecord(TDataSet*)
{
    Campo("TIPO_AGENTE")->SetAsString(QStringLiteral("R"));
    for (const char* c : {"COMISSAO", "COMISSAO_AVISTA", "COMISSAO_OUTROS", "PERCENTUAL_FATURAMENTO", "PERCENTUAL_RECEBIMENTO"})
        Campo(c)->SetAsFloat(0);
}

void TF_Entidade2_Representante::qryRepresentanteAfterInsert(TDataSet*)
{
    // Copied from the entity by the save; a natural person until then.
    Campo("TIPO_PESSOA")->SetAsString(QStringLiteral("F"));
    for (const char* c : {"RECEBE_COMISSAO_EQUIPE", "VENDA_BALCAO", "VENDA_TELEFONE", "VENDA_VISITA", "DESCONTO_PROMOCIONAL",
                          "DESCONTO_CONCEDIDO", "DESCONTO_ESPECIAL", "ACESSAR_COBRANCA", "ABATIMENTO_AUTOMATICO_TIT",
                          "PARTICIPA_CAMPANHA_VENDA"})
        Campo(c)->SetAsInteger(0);
    Campo("BASE_COMISSAO_SUPERVISOR")->SetAsString(QStringLiteral("C"));
    Campo("BLOQUEIO_AUTOMATICO")->SetAsInteger(1);
    Campo("VERIFICA_LIMITE_CREDITO")->SetAsInteger(1);
    Campo("VENDA_PADRAO")->SetAsString(QStringLiteral("BA"));
    Campo("PERCENTUAL_LIMITE_PEDIDO")->SetAsFloat(20);
}

// ---------------------------------------------------------------- checks before a post

void TF_Entidade2_Representante::qryRepresentanteBeforePost(TDataSet*)
{
    // Each check shows its box and abandons the post; they run in this order.
    const std::function<void()> verificacoes[] = {
        // 1. team commission for managers and supervisors; cleared for the other types
        [this] {
            if (gbComissaoEquipe->isHidden()) {
                Campo("RECEBE_COMISSAO_EQUIPE")->SetAsInteger(0);
                Campo("ID_TIPO_COMISSAO_EQUIPE")->Clear();
                return;
            }
            if (Campo("RECEBE_COMISSAO_EQUIPE")->AsInteger() != 1)
                return;
            if (Campo("ID_TIPO_COMISSAO_EQUIPE")->AsString().trimmed().isEmpty())
                RecusaPost(QStringLiteral("É necessário informar o Tipo de Comissão referente a Comissão por Equipe!"), MsgKind::Warning);
            if (Campo("COMPOSICAO")->AsString() != QLatin1String("S"))
                RecusaPost(QStringLiteral("O Tipo Comissão por Equipe informado não é do Tipo Método Apuração Padrão! "
                                          "Informe outro Tipo Comissão que seja do Tipo Método Apuração Padrão."),
                           MsgKind::Warning);
        },
        // 2. a team type needs the box ticked
        [this] {
            if (!Campo("ID_TIPO_COMISSAO_EQUIPE")->AsString().trimmed().isEmpty() && Campo("RECEBE_COMISSAO_EQUIPE")->AsInteger() != 1)
                RecusaPost(QStringLiteral("É necessário marcar o parâmetro \"Recebe Comissão por Equipe\" quando o \"Tipo Comissão\" "
                                          "for informado!"),
                           MsgKind::Warning);
        },
        // 3. the manager is a supervisor or a manager
        [this] {
            TField* gerente = Campo("CODIGO_GERENTE");
            if (gerente->IsNull())
                return;
            TQuery q;
            q.SetDatabaseName(QStringLiteral("Data_Base"));
            q.SQL().SetText(QStringLiteral("SELECT /* PRG #4379 */ 1 \"gerente\" FROM TAVRO_FIN.REPRESENTANTE\n"
                                           " WHERE CODIGO_REPRESENTANTE = :p_codigo_gerente AND TIPO_AGENTE IN ('S','G')"));
            q.ParamByName(QStringLiteral("p_codigo_gerente")).SetAsFloat(gerente->AsFloat());
            q.Open();
            if (q.IsEmpty())
                RecusaPost(QStringLiteral("ATENÇÃO: O Gerente deve ser um Agente do Tipo \"Supervisor\" ou \"Gerente\""), MsgKind::Warning);
        },
        // 4. the ledger account: registered, active, of the last level
        [this] {
            TField* numero = Campo("NUMERO_CONTA");
            if (numero->IsNull()) {
                Campo("CODIGO_CONTA_CONTABIL")->Clear();
                return;
            }
            TQuery q;
            q.SetDatabaseName(QStringLiteral("Data_Base"));
            q.SQL().SetText(QStringLiteral("SELECT /* PRG #4379 */ codigo_conta_contabil, ativa,\n"
                                           "       pkg_conta_contabil.possui_filhos(codigo_conta_contabil) possui_filhos\n"
                                           "  FROM TAVRO_FIS.Conta_Contabil\n"
                                           " WHERE conta = :numero_conta"));
            q.ParamByName(QStringLiteral("numero_conta")).SetAsString(numero->AsString());
            q.Open();
            if (q.IsEmpty())
                RecusaPost(QStringLiteral("Conta Contábil não cadastrada!"), MsgKind::Error, DBEdit19);
            if (q.FieldByName(QStringLiteral("ativa"))->AsInteger() == 0)
                RecusaPost(QStringLiteral("Conta Contábil informada está desativada!"), MsgKind::Error, DBEdit19);
            if (q.FieldByName(QStringLiteral("possui_filhos"))->AsFloat() > 0)
                RecusaPost(QStringLiteral("A conta contábil não é do último nível !"), MsgKind::Error);
            Campo("CODIGO_CONTA_CONTABIL")->SetValue(q.FieldByName(QStringLiteral("codigo_conta_contabil"))->Value());
        },
        // 5. the change log of the commission type (null is a value of its own)
        [this] {
            const QVariant atual = Campo("ID_TIPO_COMISSAO")->Value();
            const bool igual = atual.isNull() == tipoComissaoAnterior.isNull()
                               && (atual.isNull() || atual.toDouble() == tipoComissaoAnterior.toDouble());
            if (igual)
                return;
            Campo("DATA_ALTERACAO_TIPO_COMISSAO")->SetAsDateTime(GetDataServidor());
            Campo("USUARIO_ALTERA_TIPO_COMISSAO")->SetAsString(GetUsuario());
        },
    };
    for (const auto& verifica : verificacoes)
        verifica();
}

// ---------------------------------------------------------------- agent type

void TF_Entidade2_Representante::dbrgTipoAgenteChange(QObject*)
{
    if (!qryRepresentante->Active())
        return;
    const QString tipo = qryRepresentante->IsEmpty() && !EmEdicao() ? QStringLiteral("R") : Campo("TIPO_AGENTE")->AsString();
    if (Gerencia(tipo)) {
        m_tipoAgente = tipo;
        gbComissaoEquipe->setVisible(true);
        PnlBaseCalculo->setVisible(GetConfiguracao(QStringLiteral("UTILIZA_COMISSAO_VARIAVEL")).toInt() == 0);
        Pn_BaseCalculo->setVisible(PnlBaseCalculo->isHidden());
        return;
    }
    auto recusa = [this](const QString& texto) {
        MessageDlg(texto, MsgKind::Warning, kOK);
        // The radio shows the row's type again.
        const QString anterior = m_tipoAgente;
        if (EmEdicao() && Campo("TIPO_AGENTE")->AsString() != anterior)
            Campo("TIPO_AGENTE")->SetAsString(anterior);
        Abort();
    };
    if (!qryRepresentante->IsEmpty() || EmEdicao()) {
        if (Campo("RECEBE_COMISSAO_EQUIPE")->AsInteger() == 1)
            recusa(QStringLiteral("Não é Permitido alterar o Tipo do Agente quando o Parâmetro \"Recebe Comissão por Equipe\" "
                                  "estiver marcado. !"));
        if (Campo("ID_TIPO_COMISSAO_EQUIPE")->AsFloat() != 0)
            recusa(QStringLiteral("Não é Permitido alterar o Tipo do Agente quando o Parâmetro \"Tipo Comissão\" do grupo "
                                  "\"Recebe Comissão por Equipe\" for informado. !"));
    }
    m_tipoAgente = tipo;
    gbComissaoEquipe->setVisible(false);
}

// ---------------------------------------------------------------- grouping

int TF_Entidade2_Representante::Agrupamento(double codigo) const
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT /* PRG #4379 */ TIPO_AGRUPAMENTO FROM TAVRO_VEN.AGRUPAMENTO_AGENTE\n"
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
    const int indice = rgTipoAgenteItens->checkedId();
    if (indice != 0 && indice != 1)
        return;
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT /* PRG #4379 */ tavro_ven.atualiza_agrupamento_agente(:CODIGO_REPRESENTANTE, "
                                   ":TIPO_AGRUPAMENTO)"));
    q.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetAsFloat(CodigoRepresentante());
    q.ParamByName(QStringLiteral("TIPO_AGRUPAMENTO")).SetAsInteger(indice);
    q.Open();
    q.Close();
    // The block ends with the commit of the connection's transaction.
    TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    if (db->InTransaction())
        db->Commit();
}
