// The carrier screen's freight-payment card calls: "Consultar" asks the service about the card and
// stores its status, "Incluir Cartão" registers the card with its bearer; both need the service's
// registry rows and write one row of the integration call log.

#include "entities/transportadora/u_entidade2_transportadora.h"

#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "services/other/comunicacao_pamcard.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;
using namespace tavro::services::pamcard;

namespace {

const QString kSemApi =
    QStringLiteral("ATENÇÃO! Não foi encontrado nenhum cadastro de API referente a PamCard para executar a consulta.");
const QString kSemRecurso =
    QStringLiteral("ATENÇÃO! Não foi encontrado nenhum cadastro do recurso referente a consulta de cartão da PamCard.");

// The request as the log's text: every pair built, empty ones included, "key = value" and a carriage
// return; the card number masked to its last four digits.
QString TextoEnvio(const ARFields& pares)
{
    QString s;
    for (const RFields& p : pares) {
        QString v = p.value;
        // Either field id may carry the card number, so both are tested. A 16-digit number becomes
        // twelve asterisks and its last four digits; the size test keeps the asterisk count from
        // going negative on a shorter value.
        if (p.field == fCartaoNum || p.field == fCartaoNumero)
            v = v.size() > 4 ? QString(v.size() - 4, u'*') + v.right(4) : v;
        s += TTComunicacaoPamCard::fieldsTitle(p.field) + QStringLiteral(" = ") + v + QChar(13);
    }
    return s;
}

// A null date gives an empty text. Day and month are padded to two digits, so SpeedButton3Click
// can cut month and year out of the result by position.
QString Data(const TField* f)
{
    return f->IsNull() ? QString() : f->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

void TF_Entidade2_Transportadora::criaCartao()
{
    using entities::NovaQuery;
    Q_VerificaAPI = NovaQuery(this, "Q_VerificaAPI",
                              QStringLiteral("select id_integracao_api, nome\n"
                                             "  from tavro_mat.integracao_api\n"
                                             " where upper(nome) = :Api"));
    Q_VerificaRecurso = NovaQuery(this, "Q_VerificaRecurso",
                                  QStringLiteral("select id_integracao_recurso\n"
                                                 "     , stored_procedure url_wsdl\n"
                                                 "     , nome_recurso\n"
                                                 "  from tavro_mat.integracao_recurso\n"
                                                 " where upper(nome_recurso)   = 'FINDCARD'\n"
                                                 "   and id_integracao_recurso = :id_integracao_recurso"));
    // The row's id comes from the sequence, so no caller supplies it. The two JSON columns take
    // bytes: convert_to turns the bound text into UTF-8 on the server.
    Q_InsertLog = NovaQuery(
        this, "Q_InsertLog",
        QStringLiteral(
            "insert into tavro_mat.integracao_log (\n"
            "  id_integracao_log ,id_integracao_recurso,timestamp_log,identificador,chave,situacao,json_retorno,\n"
            "  mensagem_retorno,resolve_integracao,json_envio)\n"
            "values(\n"
            "  nextval('tavro_mat.sq_integracao_log') ,:p_id_integracao_recurso,:p_timestamp_log,:p_identificador,:p_chave,"
            ":p_situacao,convert_to(:p_json_retorno, 'UTF8'),\n"
            "  :p_mensagem_retorno,:p_resolve_integracao,convert_to(:p_json_envio, 'UTF8'))"));
    // T.RNTRC IS NOT NULL also discards entities with no TRANSPORTADORA row, despite the left
    // join, so a carrier without an RNTRC yields no rows, the case SpeedButton3Click reports.
    // Phones are cut by position: "(11)3456-7890" gives DDD_FONE "011" and TELEFONE "34567890".
    // LPAD makes the RNTRC "12345678" into "012345678".
    QueryIncluirCartao = NovaQuery(
        this, "QueryIncluirCartao",
        QStringLiteral("SELECT E.TIPO_ENTIDADE,\n"
                       "       COALESCE(E.NUMERO_RG, T.PORTADOR_RG) AS RG,\n"
                       "       F.UF_EMISSAO_RG, F.DATA_EMISSAO_RG, F.SEXO,\n"
                       "       E.NOME, E.ENDERECO, E.BAIRRO, E.CIDADE, E.UF, E.CPF_CNPJ,\n"
                       "       COALESCE(E.DATA_NASCIMENTO, T.PORTADOR_DATA_NASCIMENTO) AS DATA_NASCIMENTO,\n"
                       "       REGEXP_REPLACE(E.NUMERO, '[^[:digit:]]', '', 'g') AS NUMERO,\n"
                       "       CONCAT(E.COMPLEMENTO_ENDERECO, ', número ', E.NUMERO) AS COMPLEMENTO_ENDERECO,\n"
                       "       P.DESCRICAO,\n"
                       "       REPLACE(E.CEP, '-', '') AS CEP,\n"
                       "       T.RESIDE_DESDE, T.PORTADOR_NOME, T.TIPO_PROPRIEDADE, T.NUMERO_CONTROLE, T.OPERADORA_CELULAR,\n"
                       "       CASE WHEN E.TIPO_ENTIDADE = 'F' THEN E.CPF_CNPJ ELSE T.PORTADOR_CPF END AS CPF,\n"
                       "       LPAD(T.RNTRC, 9, '0') AS RNTRC,\n"
                       "       REPLACE(T.NUMERO_CARTAO, ' ', '') AS NUMERO_CARTAO,\n"
                       "       CONCAT('0', SUBSTR(E.FONE, 2, 2)) AS DDD_FONE,\n"
                       "       SUBSTR(REPLACE(E.FONE, '-', ''), 5, 13) AS TELEFONE,\n"
                       "       E.CELULAR AS NRO_CELULAR,\n"
                       "       CONCAT('0', SUBSTR(E.CELULAR, 2, 2)) AS DDD_CELULAR,\n"
                       "       SUBSTR(REPLACE(E.CELULAR, '-', ''), 5, 13) AS CELULAR\n"
                       "  FROM TAVRO_VEN.ENTIDADE E\n"
                       "  LEFT JOIN TAVRO_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS\n"
                       "  LEFT JOIN TAVRO_RH.FUNCIONARIO F ON F.ID_ENTIDADE = E.ID_ENTIDADE\n"
                       "  LEFT JOIN TAVRO_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = E.ID_ENTIDADE\n"
                       " WHERE T.RNTRC IS NOT NULL\n"
                       "   AND E.ID_ENTIDADE = :ID_ENTIDADE"));

    SpeedButton2 = entities::NovoBotao(gbCartao, "SpeedButton2", QStringLiteral("Consultar"));
    SpeedButton3 = entities::NovoBotao(gbCartao, "SpeedButton3", QStringLiteral("Incluir Cartão"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(SpeedButton2);
    linha->addWidget(SpeedButton3);
    linha->addStretch(1);
    // The buttons go above what the group already holds. The row is placed only in a box layout,
    // so gbCartao has to have one before this method runs.
    if (auto* caixa = qobject_cast<QBoxLayout*>(gbCartao->layout()))
        caixa->insertLayout(0, linha);
    on(SpeedButton2, &QToolButton::clicked, this, [this](bool) { SpeedButton2Click(SpeedButton2); });
    on(SpeedButton3, &QToolButton::clicked, this, [this](bool) { SpeedButton3Click(SpeedButton3); });
}

// Works on a copy: "12.345.678/0001-90" gives "12345678000190", while CNPJ_Empresa keeps its
// punctuation and is what the requests carry. A value without digits gives an empty text, which
// CnpjParaChamada refuses.
QString TF_Entidade2_Transportadora::DigitosCnpjEmpresa() const
{
    static const QRegularExpression naoDigito(QStringLiteral("[^0-9]"));
    QString d = CNPJ_Empresa;
    d.remove(naoDigito);
    return d;
}

// Yields the resource id that the log row will carry, or leaves through Abort after a message.
// Both buttons run it before the service call, so a missing registry row stops the operation while
// nothing has been sent.
int TF_Entidade2_Transportadora::VerificaCadastroPamCard()
{
    Q_VerificaAPI->Close();
    // The query compares with upper(nome), so the name bound here has to be in capitals to match.
    Q_VerificaAPI->ParamByName(QStringLiteral("Api")).SetAsString(QStringLiteral("PAMCARD"));
    Q_VerificaAPI->Open();
    if (Q_VerificaAPI->IsEmpty()) {
        ShowMessage(kSemApi);
        Abort();
    }
    Q_VerificaRecurso->Close();
    Q_VerificaRecurso->ParamByName(QStringLiteral("id_integracao_recurso"))
        .SetAsInteger(Q_VerificaAPI->FieldByName(QStringLiteral("ID_INTEGRACAO_API"))->AsInteger());
    Q_VerificaRecurso->Open();
    if (Q_VerificaRecurso->IsEmpty()) {
        ShowMessage(kSemRecurso);
        Abort();
    }
    return Q_VerificaRecurso->FieldByName(QStringLiteral("ID_INTEGRACAO_RECURSO"))->AsInteger();
}

// The CNPJ's digits are taken before anything is sent: none refuses the call.
QString TF_Entidade2_Transportadora::CnpjParaChamada()
{
    const QString d = DigitosCnpjEmpresa();
    if (d.isEmpty()) {
        MessageDlg(QStringLiteral("ATENÇÃO! A empresa atual não tem CNPJ cadastrado; o serviço PamCard não pode ser chamado."),
                   MsgKind::Warning, kOK);
        Abort();
    }
    return d;
}

// Runs after the reply is in, with pares being the same list that was passed to the service.
// situacao is the caller's choice: the consultation passes the status from the reply, the
// registration a text of its own.
void TF_Entidade2_Transportadora::GravaLogPamCard(int recurso, const QDateTime& quando, TContext contexto, const QString& chave,
                                                  const QString& situacao, const TReturnPamCard& r, const ARFields& pares)
{
    TQuery* q = Q_InsertLog;
    q->Close();
    q->ParamByName(QStringLiteral("p_id_integracao_recurso")).SetAsInteger(recurso);
    q->ParamByName(QStringLiteral("p_timestamp_log")).SetAsDateTime(quando);
    q->ParamByName(QStringLiteral("p_identificador")).SetAsString(TTComunicacaoPamCard::contextTitle(contexto));
    // The key is numeric, so leading zeros go: "01234567000190" is stored as 1234567000190. A
    // double holds whole numbers exactly up to 2^53, about 9 quadrillion, which is ample for 14
    // digits.
    q->ParamByName(QStringLiteral("p_chave")).SetAsFloat(chave.toDouble());
    // A missing pair is stored empty (null).
    if (situacao.isEmpty()) {
        q->ParamByName(QStringLiteral("p_situacao")).SetDataType(ftString);
        q->ParamByName(QStringLiteral("p_situacao")).Clear();
    } else
        q->ParamByName(QStringLiteral("p_situacao")).SetAsString(situacao);
    q->ParamByName(QStringLiteral("p_json_retorno")).SetAsString(r.toString());
    q->ParamByName(QStringLiteral("p_mensagem_retorno")).SetAsString(r.valor(1));
    q->ParamByName(QStringLiteral("p_resolve_integracao")).SetAsInteger(r.codigoResultado != 0 ? 1 : 0);
    q->ParamByName(QStringLiteral("p_json_envio")).SetAsString(TextoEnvio(pares));
    q->ExecSQL();
}

// "Consultar": the card's status at the service.
void TF_Entidade2_Transportadora::SpeedButton2Click(QObject*)
{
    if (Campo("NUMERO_CARTAO")->AsString().isEmpty()) {
        MessageDlg(QStringLiteral("Não existe cartão cadastrado. Verifique."), MsgKind::Warning, kOK);
        Abort();
    }
    const int recurso = VerificaCadastroPamCard();
    const QString cnpj = CnpjParaChamada();
    const ARFields pares = {{fContratanteDocNum, CNPJ_Empresa}, {fCartaoNum, Campo("NUMERO_CARTAO")->AsString()}};
    const std::unique_ptr<TReturnPamCard> r = TTComunicacaoPamCard::getPamCard(cFinCard, pares);
    // The time is set to midnight, so consultations of the same day share one timestamp_log, while
    // the registration logs the actual time. The log is written before the reply's size is
    // examined, so a reply without a status is recorded too.
    GravaLogPamCard(recurso, QDateTime(QDate::currentDate(), QTime(0, 0)), cFinCard, cnpj, r->valor(6), *r, pares);
    ShowMessage(r->valor(1));
    // A reply without the status leaves the row as it is.
    if (r->Return.size() < 7)
        return;
    // The row has to be in edit before STATUS can be assigned. GravaDados follows at once, so the
    // new status does not wait for the user to save.
    PoeEmEdicao();
    Campo("STATUS")->SetAsString(r->valor(6) + QStringLiteral(" - ") +
                                 QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    GravaDados();
}

// "Incluir Cartão": the card and its bearer from the stored rows.
void TF_Entidade2_Transportadora::SpeedButton3Click(QObject*)
{
    TQuery* q = QueryIncluirCartao;
    q->Close();
    // The id is the detail screen's, which must be open. The query then reads the database, so
    // values typed but not yet saved do not reach the card.
    q->ParamByName(QStringLiteral("ID_ENTIDADE"))
        .SetAsFloat(F_Entidade2_Detalhe->qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat());
    q->Open();
    if (q->IsEmpty()) {
        MessageDlg(QStringLiteral("Verifique o RNTRC está preenchido na aba Conhecimento de Transporte."), MsgKind::Warning, kOK);
        Abort();
    }
    const int recurso = VerificaCadastroPamCard();
    const QString cnpj = CnpjParaChamada();
    auto c = [q](const char* n) { return q->FieldByName(QString::fromLatin1(n))->AsString(); };
    // For 'F' the entity is itself the bearer and its own name is sent; otherwise the bearer's
    // name is PORTADOR_NOME and the entity is added as the company further down. The query picks
    // CPF by the same test, so the two have to change together.
    const bool pessoa = c("TIPO_ENTIDADE") == QLatin1String("F");
    // The raw mobile column is tested because CONCAT skips nulls: without a mobile, DDD_CELULAR is
    // "0" rather than empty. Area code and number then switch to the landline together, so the
    // pair does not mix two phones.
    const bool semCelular = c("NRO_CELULAR").isEmpty();
    const TField* desde = q->FieldByName(QStringLiteral("RESIDE_DESDE"));
    // RESIDE_DESDE goes out as month and year: in dd/MM/yyyy, mid(3, 7) skips the day and its
    // slash and keeps MM/yyyy; a null date stays empty.
    ARFields pares = {
        {fContratanteDocNum, CNPJ_Empresa},
        {fCartaoNum, c("NUMERO_CARTAO")},
        {fCartaoPortadorDocTipo, QStringLiteral("2")},
        {fCartaoPortadorDocNum, c("CPF")},
        {fCartaoPortadorRg, c("RG")},
        {fCartaoPortadorUfrg, c("UF_EMISSAO_RG")},
        {fCartaoPortadorRgEmissorId, QStringLiteral("1")},
        {fCartaoPortadorRgEmissaoData, Data(q->FieldByName(QStringLiteral("DATA_EMISSAO_RG")))},
        {fCartaoPortadorRntrc, c("RNTRC")},
        {fCartaoPortadorNome, pessoa ? c("NOME") : c("PORTADOR_NOME")},
        {fCartaoPortadorDataNasc, Data(q->FieldByName(QStringLiteral("DATA_NASCIMENTO")))},
        {fCartaoPortadorNacionalidadeId, QStringLiteral("1")},
        {fCartaoPortadorSexo, c("SEXO")},
        {fCartaoPortadorEndLogradouro, c("ENDERECO")},
        {fCartaoPortadorEndNum, c("NUMERO")},
        {fCartaoPortadorEndCocomplemento, c("COMPLEMENTO_ENDERECO")},
        {fCartaoPortadorEndBairro, c("BAIRRO")},
        {fCartaoPortadorEndCidade, c("CIDADE")},
        {fCartaoPortadorEndUf, c("UF")},
        {fCartaoPortadorEndPais, c("DESCRICAO")},
        {fCartaoPortadorEndCep, c("CEP")},
        {fCartaoPortadorEndPropTipoId, c("TIPO_PROPRIEDADE")},
        {fCartaoPortadorEndResideDesde, Data(desde).mid(3, 7)},
        {fCartaoPortadorTelFoneDdd, c("DDD_FONE")},
        {fCartaoPortadorTelFoneNum, c("TELEFONE")},
        {fCartaoPortadorCelOperadoraId, c("OPERADORA_CELULAR")},
        {fCartaoPortadorCelDdd, semCelular ? c("DDD_FONE") : c("DDD_CELULAR")},
        {fCartaoPortadorCelNumero, semCelular ? c("TELEFONE") : c("CELULAR")},
    };
    // NOME and CPF_CNPJ are the company's here; the RNTRC goes out a second time, under the
    // company's own field.
    if (!pessoa) {
        pares.push_back({fCartaoEmpresaNome, c("NOME")});
        pares.push_back({fCartaoEmpresaCnpj, c("CPF_CNPJ")});
        pares.push_back({fCartaoEmpresaRntrc, c("RNTRC")});
    }
    const std::unique_ptr<TReturnPamCard> r = TTComunicacaoPamCard::getPamCard(cInsertCardFreight, pares);
    // The logged situation comes from the result code, 0 alone counting as success, and not from
    // the reply's text as in the consultation.
    const QString situacao = r->codigoResultado == 0 ? QStringLiteral("Inclusão OK") : QStringLiteral("Erro de Inclusão");
    GravaLogPamCard(recurso, QDateTime::currentDateTime(), cInsertCardFreight, cnpj, situacao, *r, pares);
    // The whole reply is shown, on success and failure alike, and the carrier's row on the screen
    // is left unchanged.
    ShowMessage(r->toString());
}
