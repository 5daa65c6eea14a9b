/*
 * Runs the customer role of an entity: it loads the entity's one customer row, sets up the
 * controls from configuration, permissions and the row's own state, and writes the row back.
 * Construction builds the queries and the SQL texts, FormCreate opens the role and its first
 * lists, and FormShow reads the remaining lists and then applies the enabling rules, where later
 * steps override earlier ones. Saving goes from B_GravaClick through GravaCliente to GravaUnidade
 * inside savepoints, so a failure takes back the whole unit. The edit state of qryCliente is
 * shared by nearly all of it, and the entity detail screen must exist before this one is created.
 */
#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/forms.h"

#include <QDate>
#include <QLabel>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

// Set at the end of the constructor and cleared by FormDestroy or the destructor, in both cases
// just when it still points to the instance going away.
TF_Entidade2_Cliente* F_Entidade2_Cliente = nullptr;

namespace {

// The columns the customer screen writes (modify and insert).
const char* const kColunasCliente[] = {
    "SEQUENCIAL_MODELO_ROTULO",
    "SEQUENCIAL_REGIAO_VENDA",
    "SEQUENCIAL_SITUACAO_CLIENTE",
    "CODIGO_CONTA_CONTABIL",
    "RAZAO_SOCIAL",
    "NOME_FANTAZIA",
    "ENDERECO",
    "NUMERO",
    "BAIRRO",
    "CGC",
    "INSCRICAO_ESTADUAL",
    "E_MAIL",
    "FONE",
    "FAX",
    "CEP_COBRANCA",
    "CIDADE",
    "CIDADE_COBRANCA",
    "CAIXA_POSTAL",
    "ENDERECO_COBRANCA",
    "NUMERO_COBRANCA",
    "BAIRRO_COBRANCA",
    "UF_COBRANCA",
    "CEP",
    "E_MAIL_COBRANCA",
    "FONE_COBRANCA",
    "FAX_COBRANCA",
    "CAIXA_POSTAL_COBRANCA",
    "TIPO_PESSOA",
    "UF",
    "SUFRAMA",
    "CGC_MATRIZ",
    "SEQUENCIAL_TIPO_CLIENTE",
    "CONTATO",
    "CARGO_CONTATO",
    "TIPO_TROCA",
    "SEQUENCIAL_TABELA_PRECO",
    "OBSERVACAO",
    "PONTO_REFERENCIA",
    "CODIGO_CIDADE",
    "CODIGO_CIDADE_COBRANCA",
    "QUEBRA_NOTA_ITENS",
    "QUEBRA_NOTA_LINHA",
    "ESPECIE_PAGAMENTO",
    "ID_SETOR_ENTREGA",
    "QUANTIDADE_DIAS_BLOQUEIO",
    "BLOQUEIO_AUTOMATICO",
    "TOTAL_ITENS_QUEBRA",
    "INCLUIR_TAXA_ADICIONAL",
    "PERCENTUAL_MORA_DIARIA",
    "ID_TIPO_TABELA",
    "ORIGEM",
    "ID_TIPO_CADASTRO",
    "INSCRICAO_MUNICIPAL",
    "CNPJ_COBRANCA",
    "PERMITIR_DESCONTO_ESPECIAL",
    "ID_TIPO_FATURAMENTO",
    "REGIME_RICMS_DECRETO_49113",
    "INCLUIR_TELEMARKETING",
    "DATA_VALIDADE_SUFRAMA",
    "BENEFICIO_PIS_COFINS",
    "ALIQUOTA_PIS",
    "ALIQUOTA_COFINS",
    "CODIGO_EAN",
    "UTILIZA_PARAMETRO_EXPORTACAO",
    "HORARIO_ENTREGA",
    "OBS_PIS_COFINS_BENEFICIO",
    "ISENTA_PEPS",
    "SEQUENCIA_ENTREGA",
    "CONSUMIDOR_FINAL",
    "LIMITE_DATA_PRODUCAO",
    "ISENTO_SUBSTITUICAO_TRIBUTARIA",
    "ORGAO_PUBLICO",
    "DESCONTO_VENDA_ECF",
    "EXPORTAR_MODULO_PDV",
    "ID_ARQUIVO_FATURAMENTO",
    "ID_CIDADE_REGIAO",
    "ID_CLIENTE_TAMANHO",
    "ID_TIPO_ATENDIMENTO",
    "ID_CLIENTE_METRAGEM",
    "ID_CLIENTE_FUNCIONARIOS",
    "BANDEJADO",
    "ID_PUBLICO_VENDAS",
    "ID_CANAL_VENDAS",
    "ID_CLIENTE_NIVEIS",
    "EXIGE_INF_PEDIDO_COMPRA_XML",
    "LATITUDE",
    "LONGITUDE",
    "LATITUDE_COBRANCA",
    "LONGITUDE_COBRANCA",
    "PERMITE_EXPEDIR_PROD_VENCIDO",
    "COBRAR_FRETE_VENDA",
    "CODIGO_MODALIDADE_FRETE",
    "LAYOUT_ETQ_CLIENTE_EXPEDICAO",
    "FORMA_ANALISE_CREDITO",
    "HORARIO_RECEBIMENTO",
    "CALCULA_ICMSST_ANTECIPADO",
    "LIMINAR_EXCLUIR_ICMS_BASE_PIS",
    "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL",
    "ID_LAYOUT_ARQUIVO_EXP_REC",
    "DIAS_VENCIMENTO_PERMITIDOS",
    "UTILIZA_DIAS_FIXOS_VENCIMENTO",
    "TIPO_DIAS_PERMITIDOS",
    "DIAS_SEMANA_PERMITIDOS",
    "MOTIVO_ICMSST_ANTECIPADO",
    "IMPRIMIR_PESO_PADRAO_DANFE",
};
// Written by the insert only.
const char* const kColunasInsercao[] = {
    "COMPRA_SEG_HORARIO", "COMPRA_TER_HORARIO", "COMPRA_QUA_HORARIO",        "COMPRA_QUI_HORARIO",
    "COMPRA_SEX_HORARIO", "COMPRA_SAB_HORARIO", "LIMITE_CREDITO_SOLICITADO", "STATUS_COMPRA",
};

// Building this static object registers the factory under the class name at program start, so the
// screen can be created by name without its header.
const tavro::entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Cliente"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Cliente>(owner);
});

// The sub-dialogs made at creation, in their order.
const char* const kSubDialogos[] = {
    "TF_Entidade2_Cliente_Dependente",        "TF_Entidade2_Cliente_Agente",       "TF_Entidade2_Cliente_Proprietario",
    "TF_Entidade2_Cliente_Informacao",        "TF_Entidade2_Cliente_CND",          "TF_Entidade2_Cliente_Solicitacao_Credito",
    "TF_Entidade2_Cliente_Documento_Credito", "TF_Entidade2ClienteContaCategoria", "TF_PropriedadeRuralDetalhe",
};

}  // namespace

// The datasets are built before criaControles and ligaCobranca run, and the global pointer is set
// last, so code that reaches the screen through it finds the construction done.
TF_Entidade2_Cliente::TF_Entidade2_Cliente(QWidget* owner) : TTelaPapel(owner, entities::Papel::Cliente)
{
    setObjectName(QStringLiteral("F_Entidade2_Cliente"));
    SetCaption(QStringLiteral("Entidade Cliente"));
    resize(900, 640);
    criaDados();
    criaControles();
    ligaCobranca();
    F_Entidade2_Cliente = this;
}

// The comparison matters when a newer instance has taken over the global pointer: destroying the
// older one must leave it alone.
TF_Entidade2_Cliente::~TF_Entidade2_Cliente()
{
    if (F_Entidade2_Cliente == this)
        F_Entidade2_Cliente = nullptr;
}

// Builds the queries, their sources and events without opening any of them here. CriaPapel has to
// come first, because the SQL texts and the handlers are put on the objects it makes.
void TF_Entidade2_Cliente::criaDados()
{
    using entities::NovaQuery;
    // LS gives one row for each pair of value and situation with its highest request id, and the
    // join keeps the one whose id the customer points to. LIMITE_CREDITO_AJUSTADO takes a positive
    // limit as it is, turns a negative one into the requested value or 0, and for a limit of zero
    // or null shows the requested value, which can be null. So a limit of 500 gives 500, -1
    // without a request gives 0, and 0 with a request of 300 gives 300.
    CriaPapel(
        {"qryCliente",
         QStringLiteral(
             "SELECT /*PRG#4358*/ V.*,\n"
             "       CC.CONTA, CC.DESCRICAO \"DESCRICAO_CONTA\",\n"
             "       TC.CODIGO \"CODIGO_TIPO_CADASTRO\", TC.DESCRICAO \"DESCRICAO_TIPO_CADASTRO\",\n"
             "       TF.DESCRICAO \"DESCRICAO_TIPO_FATURAMENTO\",\n"
             "       TP.DESCRICAO \"DESCRICAO_TABELA_PRECO\", TP.NUMERO_TABELA,\n"
             "       LS.VALOR_SOLICITADO, LS.SITUACAO,\n"
             "       CASE LS.SITUACAO WHEN 'A' THEN 'Aprovado' WHEN 'P' THEN 'Pendente' WHEN 'E' THEN 'Em Avaliação'\n"
             "                        WHEN 'C' THEN 'Recusada' END \"INFO_SITUACAO\",\n"
             "       AF.DESCRICAO \"DESCRICAO_ARQUIVO_FATURAMENTO\",\n"
             "       LE.DESCRICAO \"LAYOUT_ETQ_CLIENTE_DESCRICAO\",\n"
             "       AC.DESCRICAO \"DESC_FORMA_ANALISE_CREDITO\",\n"
             "       CASE WHEN V.LIMITE_CREDITO > 0 THEN V.LIMITE_CREDITO\n"
             "            WHEN V.LIMITE_CREDITO < 0 THEN coalesce(LS.VALOR_SOLICITADO, 0)\n"
             "            ELSE LS.VALOR_SOLICITADO END \"LIMITE_CREDITO_AJUSTADO\",\n"
             "       LA.DESCRICAO \"DESCRICAO_LAYOUT\"\n"
             "  FROM TAVRO_FIN.V_CLIENTE V\n"
             "  JOIN TAVRO_FIN.CLIENTE C ON C.ID_ENTIDADE = V.ID_ENTIDADE\n"
             "  LEFT JOIN TAVRO_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = V.CODIGO_CONTA_CONTABIL\n"
             "  LEFT JOIN TAVRO_FIN.TIPO_CADASTRO TC ON TC.ID_TIPO_CADASTRO = V.ID_TIPO_CADASTRO\n"
             "  LEFT JOIN TAVRO_VEN.TIPO_FATURAMENTO TF ON TF.ID_TIPO_FATURAMENTO = V.ID_TIPO_FATURAMENTO\n"
             "  LEFT JOIN TAVRO_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = V.SEQUENCIAL_TABELA_PRECO\n"
             "  LEFT JOIN (SELECT MAX(L.ID_LIMITE_SOLICITACAO) ID_LIMITE_SOLICITACAO, L.VALOR_SOLICITADO, L.SITUACAO\n"
             "               FROM TAVRO_FIN.LIMITE_SOLICITACAO L\n"
             "               JOIN TAVRO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = L.CODIGO_CLIENTE\n"
             "              WHERE CL.ID_ENTIDADE = :ID_ENTIDADE\n"
             "              GROUP BY L.VALOR_SOLICITADO, L.SITUACAO) LS ON LS.ID_LIMITE_SOLICITACAO = C.ID_LIMITE_SOLICITACAO\n"
             "  LEFT JOIN TAVRO_VEN.ARQUIVO_FATURAMENTO AF ON AF.ID_ARQUIVO_FATURAMENTO = V.ID_ARQUIVO_FATURAMENTO\n"
             "  LEFT JOIN TAVRO_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = C.LAYOUT_ETQ_CLIENTE_EXPEDICAO\n"
             "  LEFT JOIN TAVRO_FIN.TIPO_ANALISE_CREDITO AC ON AC.ID_TIPO_ANALISE_CREDITO = C.FORMA_ANALISE_CREDITO\n"
             "  LEFT JOIN TAVRO_VEN.LAYOUT_ARQUIVO_EXP_REC LA ON LA.ID_LAYOUT_ARQUIVO_EXP_REC = V.ID_LAYOUT_ARQUIVO_EXP_REC\n"
             " WHERE V.ID_ENTIDADE = :ID_ENTIDADE\n"
             " ORDER BY V.RAZAO_SOCIAL"),
         "upd_Cliente", "dsCliente", QStringLiteral("/*PRG#4358*/")});
    // The objects belong to the role base; these members are the screen's own typed access to them
    // and are valid only after CriaPapel.
    qryCliente = QueryPapel();
    upd_Cliente = UpdatePapel();
    dsCliente = FontePapel();
    qryCliente->ParamByName(QStringLiteral("ID_ENTIDADE")).SetDataType(ftFloat);
    // A saved change that turns the point-of-sale export off cancels the queued deliveries.
    m_grava.antesDeAplicar = [this] { m_desligaPDV = DesligandoPDV(); };
    // The decision is taken before the apply and carried over in m_desligaPDV, so the cancel
    // depends on that earlier test and not on the row as it stands once applied.
    m_grava.depoisDeAplicar = [this] {
        if (m_desligaPDV)
            CancelaEntregasECF();
    };
    // Three lists built side by side: sets for the update, colunas and valores for the insert. The
    // last two are joined by position, so each column added to one needs its value added to the
    // other in the same step. BAIRRO, for example, gives "BAIRRO = :BAIRRO", "BAIRRO" and
    // ":BAIRRO".
    QStringList sets, colunas, valores;
    for (const char* c : kColunasCliente) {
        const QString n = QString::fromLatin1(c);
        // This column is stored as 0 when the field is null, in the update and in the insert
        // alike. INSCRICAO_ESTADUAL gets its '0' for null in the insert alone; an update can write
        // null there.
        const bool peso = n == QLatin1String("IMPRIMIR_PESO_PADRAO_DANFE");
        sets << (peso ? QStringLiteral("  %1 = coalesce(:%1, 0)").arg(n) : QStringLiteral("  %1 = :%1").arg(n));
        colunas << n;
        if (peso)
            valores << QStringLiteral("coalesce(:%1, 0)").arg(n);
        else if (n == QLatin1String("INSCRICAO_ESTADUAL"))
            valores << QStringLiteral("coalesce(:%1, '0')").arg(n);
        else
            valores << QLatin1Char(':') + n;
    }
    // These go into the insert's lists and not into sets, so a later modify leaves what the insert
    // stored in them untouched.
    for (const char* c : kColunasInsercao) {
        colunas << QString::fromLatin1(c);
        valores << QLatin1Char(':') + QString::fromLatin1(c);
    }
    upd_Cliente->ModifySQL().SetText(QStringLiteral("UPDATE /*PRG#4358*/ TAVRO_FIN.CLIENTE\nSET\n") +
                                     sets.join(QStringLiteral(",\n")) + QStringLiteral("\nWHERE ID_ENTIDADE = :OLD_ID_ENTIDADE"));
    // The two keys are placed by hand at the head of both the column and the value list. They are
    // absent from kColunasCliente, so the update does not assign them.
    upd_Cliente->InsertSQL().SetText(
        QStringLiteral("INSERT /*PRG#4358*/ INTO TAVRO_FIN.CLIENTE\n  (CODIGO_CLIENTE, ID_ENTIDADE, ") +
        colunas.join(QStringLiteral(", ")) + QStringLiteral(")\nVALUES\n  (:CODIGO_CLIENTE, :ID_ENTIDADE, ") +
        valores.join(QStringLiteral(", ")) + QStringLiteral(")"));
    upd_Cliente->DeleteSQL().SetText(
        QStringLiteral("delete /*PRG#4358*/ from TAVRO_FIN.CLIENTE\nwhere ID_ENTIDADE = :OLD_ID_ENTIDADE"));
    qryCliente->AfterOpen = [this](TDataSet* d) { qryClienteAfterOpen(d); };
    qryCliente->AfterInsert = [this](TDataSet* d) { qryClienteAfterInsert(d); };
    qryCliente->BeforePost = [this](TDataSet* d) { qryClienteBeforePost(d); };
    qryCliente->OnUpdateError = [this](TDataSet* d, EDatabaseError& e, TUpdateKind k, TUpdateAction& a) {
        qryClienteUpdateError(d, e, k, a);
    };
    dsCliente->OnDataChange = [this](TDataSource*, TField* f) { dsClienteDataChange(f); };

    // The head office is the customer whose own CGC equals its CGC_MATRIZ. A document that only
    // branches refer to gives no row.
    qryMatriz = NovaQuery(this, "qryMatriz",
                          QStringLiteral("SELECT /*PRG#4358*/ C.CGC_MATRIZ, E.NOME\n"
                                         "  FROM TAVRO_FIN.CLIENTE C\n"
                                         "  JOIN TAVRO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                                         " WHERE C.CGC_MATRIZ = :matriz\n"
                                         "   AND C.CGC = C.CGC_MATRIZ"));
    qryMatriz->ParamByName(QStringLiteral("matriz")).SetDataType(ftString);
    qryMatriz->AfterOpen = [this](TDataSet* d) { qryMatrizAfterOpen(d); };
    dsMatriz = new TDataSource(this);
    dsMatriz->setObjectName(QStringLiteral("dsMatriz"));
    dsMatriz->SetDataSet(qryMatriz);
    // The branches share the head office's document in CGC_MATRIZ; the second condition takes the
    // head office itself out of the list.
    qryFilial = NovaQuery(this, "qryFilial",
                          QStringLiteral("SELECT /*PRG#4358*/ E.CPF_CNPJ, E.NOME, E.FANTASIA\n"
                                         "  FROM TAVRO_FIN.CLIENTE C\n"
                                         "  JOIN TAVRO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                                         " WHERE C.CGC_MATRIZ = :CGC_MATRIZ\n"
                                         "   AND E.CPF_CNPJ <> :CGC_MATRIZ"));
    qryFilial->ParamByName(QStringLiteral("CGC_MATRIZ")).SetDataType(ftString);
    // The linked source supplies the parameter from the column of the same name in the current row
    // of qryMatriz. Renaming the parameter or that column breaks the link.
    qryFilial->SetDataSource(dsMatriz);
    dsFilial = new TDataSource(this);
    dsFilial->setObjectName(QStringLiteral("dsFilial"));
    dsFilial->SetDataSet(qryFilial);

    // DECODE has a default, so a type other than 'B', null included, is shown as Desbloqueado.
    Q_Bloqueio = NovaQuery(this, "Q_Bloqueio",
                           QStringLiteral("SELECT /*PRG#4358*/ ID_HISTORICO_BLOQUEIO, DATA, MOTIVO,\n"
                                          "       DECODE(TIPO, 'B', 'Bloqueado', 'Desbloqueado') \"TIPO\", USUARIO\n"
                                          "  FROM TAVRO_FIN.HISTORICO_BLOQUEIO_CLIENTE\n"
                                          " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                                          " ORDER BY DATA ASC"));
    Q_Bloqueio->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetDataType(ftFloat);
    DS_Bloqueio = new TDataSource(this);
    DS_Bloqueio->setObjectName(QStringLiteral("DS_Bloqueio"));
    DS_Bloqueio->SetDataSet(Q_Bloqueio);

    qryCEP = NovaQuery(this, "qryCEP", QStringLiteral("SELECT /*PRG#4358*/ * FROM TAVRO_FIN.CEP WHERE CEP = :CEP"));
    qryCEP->ParamByName(QStringLiteral("CEP")).SetDataType(ftString);
    qryCidade = NovaQuery(this, "qryCidade",
                          QStringLiteral("SELECT /*PRG#4358*/ C.DESCRICAO, C.UF, C.ID_CIDADE\n"
                                         "  FROM TAVRO_FIN.CIDADE C\n"
                                         "  JOIN TAVRO_FIN.CEP P ON P.CODIGO_CIDADE = C.ID_CIDADE\n"
                                         " WHERE P.CEP = :CEP"));
    qryCidade->ParamByName(QStringLiteral("CEP")).SetDataType(ftString);
    // The inner join makes the result empty for a user without a row in PERMISSAO_ANALISE_CREDITO,
    // whatever the company parameter says. FormShow reads that emptiness as a reason to hide the
    // credit panel. The user name is compared without regard to case.
    Q_ValidaPanel =
        NovaQuery(this, "Q_ValidaPanel",
                  QStringLiteral("SELECT /*PRG#4358*/ P.ATIVAR_CONTROLE_ANALI_CREDITO, PA.SOLICITAR_CREDITO\n"
                                 "  FROM TAVRO_VEN.PARAMETROS P\n"
                                 "  JOIN TAVRO_VEN.PERMISSAO_ANALISE_CREDITO PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
                                 " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                                 "   AND upper(PA.USUARIO) = upper(:USUARIO)"));
    Q_ValidaPanel->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetDataType(ftFloat);
    Q_ValidaPanel->ParamByName(QStringLiteral("USUARIO")).SetDataType(ftString);
    Q_ParametrosVenda =
        NovaQuery(this, "Q_ParametrosVenda",
                  QStringLiteral("SELECT /*PRG#4358*/ OBRIG_INF_ADIC_PRE_CADASTRO, TABELA_PRECO_DESCENTRALIZADA,\n"
                                 "       NVL(OBRIGA_INF_HORARIO_RECEBIMENTO, 0) \"OBRIGA_INF_HORARIO_RECEBIMENTO\"\n"
                                 "  FROM TAVRO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_ParametrosVenda->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetDataType(ftFloat);
    Q_HorarioRecebimento = NovaQuery(this, "Q_HorarioRecebimento",
                                     QStringLiteral("SELECT /*PRG#4358*/ DISTINCT HORARIO_RECEBIMENTO FROM TAVRO_FIN.CLIENTE\n"
                                                    " WHERE HORARIO_RECEBIMENTO IS NOT NULL ORDER BY HORARIO_RECEBIMENTO"));
    Q_ModalidadeFrete = NovaQuery(
        this, "Q_ModalidadeFrete",
        QStringLiteral("SELECT /*PRG#4358*/ CODIGO_MODALIDADE_FRETE,\n"
                       "       substr(CONCAT(CODIGO_MODALIDADE_FRETE, ' - ', DESCRICAO), 1, 100) \"DESCRICAO_MODALIDADE\"\n"
                       "  FROM TAVRO_FIS.MODALIDADE_FRETE_NFE ORDER BY CODIGO_MODALIDADE_FRETE"));
    DS_ModalidadeFrete = new TDataSource(this);
    DS_ModalidadeFrete->SetDataSet(Q_ModalidadeFrete);
}

// ---------------------------------------------------------------- small helpers

QVariant TF_Entidade2_Cliente::Config(const char* coluna) const
{
    // A column that the detail screen's open configuration query carries is taken from there, even
    // when its value is null; one it does not carry is looked up with GetConfiguracao. The detail
    // screen is used without a check, which relies on the test in FormCreate.
    TField* f = F_Entidade2_Detalhe->Q_ConfigTavro->FindField(QString::fromLatin1(coluna));
    return f ? f->Value() : GetConfiguracao(QString::fromLatin1(coluna));
}

// A null setting converts to 0 and therefore counts as off; 1 is the one value that turns the
// service on here.
bool TF_Entidade2_Cliente::ServicoCep() const
{
    return Config("UTILIZA_WEBSERVICE_CEP").toInt() == 1;
}

void TF_Entidade2_Cliente::criaSubDialogos()
{
    // Those not registered yet are left out; their buttons reach the registry's error.
    QPointer<TForm>* alvos[] = {&F_Dependente,         &F_Agente,           &F_Proprietario,   &F_Informacao,      &F_CND,
                                &F_SolicitacaoCredito, &F_DocumentoCredito, &F_ContaCategoria, &F_PropriedadeRural};
    // Class names and target pointers are paired by index, so both arrays must keep the same order
    // and length. Index 3, for instance, creates TF_Entidade2_Cliente_Informacao and stores it in
    // F_Informacao.
    for (int i = 0; i < int(std::size(kSubDialogos)); ++i) {
        const QString c = QString::fromLatin1(kSubDialogos[i]);
        if (!entities::TelaRegistrada(c))
            continue;
        // These three get no owner, so the destruction of this screen's children does not reach
        // them. FormDestroy frees them together with the owned ones.
        const bool daAplicacao = c == QLatin1String("TF_Entidade2_Cliente_Solicitacao_Credito") ||
                                 c == QLatin1String("TF_Entidade2_Cliente_Documento_Credito") ||
                                 c == QLatin1String("TF_Entidade2ClienteContaCategoria");
        *alvos[i] = entities::CriaTela(c, daAplicacao ? nullptr : this);
    }
}

// ---------------------------------------------------------------- lifecycle

void TF_Entidade2_Cliente::FormCreate(QObject*)
{
    // Config, AjustaRotuloDocumento and GravaUnidade use the detail screen's pointer without
    // testing it, so creation stops here with a message when it is missing.
    if (!F_Entidade2_Detalhe)
        throw Exception(QStringLiteral("A tela TF_Entidade2_Cliente precisa da tela de entidade aberta."));
    criaSubDialogos();
    B_Novo->hide();
    B_Novo->setFixedWidth(0);
    PageControl1->SetActivePage(tsDadosPessoais);
    // Both masks have to be read before AbrePapel: opening the customer query runs
    // qryClienteAfterOpen, which puts them on the document fields.
    MASK_CNPJ = GetConfiguracao(QStringLiteral("mascara_cnpj")).toString();
    MASK_CPF = GetConfiguracao(QStringLiteral("mascara_cpf")).toString();
    AbrePapel();
    AbreLista(LocalEntrega.Query);
    AbreLista(FamiliasGrupos.Query);
    AbreLista(ContasEmpresa.Query);
    FSolicitouAlteracaoCredito = false;
}

// Works out the caption and the edit mask of the document from the legal form and the company's
// country. Index 0 takes the CNPJ settings and index 1 the CPF settings; abroad, the configured
// names replace these where they are filled in. On show only the captions change; after the query
// opens the mask is set as well. Index 1 abroad with no configured name, for example, gives the
// caption "CPF" and leaves the mask alone.
void TF_Entidade2_Cliente::AjustaRotuloDocumento(bool aoMostrar)
{
    const int forma = F_Entidade2_Detalhe->dbrgFormaJuridica->ItemIndex();
    const bool brasil = Config("CODIGO_PAIS_EMPRESA").toInt() == 55;
    QString rotulo = QStringLiteral("CNPJ/CPF");
    QString mascara;
    // Tells an empty mask that must be applied from no decision at all. Without it, the last
    // branch could not clear a mask left by another legal form, or the case abroad without a
    // configured name would wipe one.
    bool defineMascara = false;
    if (forma == 0 || forma == 1) {
        const bool juridica = forma == 0;
        const QString padrao = juridica ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
        if (brasil) {
            rotulo = padrao;
            mascara = juridica ? MASK_CNPJ : MASK_CPF;
            defineMascara = true;
        } else {
            const QString nomenclatura =
                Config(juridica ? "NOMENCLATURA_REGISTRO_EXTERIOR" : "EXTERIOR_NOMENCLATURA_FISICA").toString();
            rotulo = nomenclatura.isEmpty() ? padrao : nomenclatura;
            if (!nomenclatura.isEmpty()) {
                mascara = Config(juridica ? "EXTERIOR_MASCARA_PESSOA_JURID" : "EXTERIOR_MASCARA_PESSOA_FISICA").toString();
                defineMascara = true;
            }
        }
    } else {
        rotulo = aoMostrar ? QStringLiteral("NºDocumento") : QStringLiteral("CNPJ/CPF");
        defineMascara = true;
    }
    Label5->setText(rotulo);
    // A grid without columns has no title to change. The title is a plain member, so the grid has
    // to be told of the change with ColumnsChanged.
    if (dbgRede->ColumnCount() > 0) {
        dbgRede->Columns(0)->Title = rotulo;
        dbgRede->ColumnsChanged();
    }
    if (!aoMostrar && defineMascara && qryCliente->Active())
        Campo("CGC")->SetEditMask(mascara);
}

void TF_Entidade2_Cliente::qryClienteAfterOpen(TDataSet*)
{
    AjustaRotuloDocumento(false);
    Campo("CGC_MATRIZ")->SetEditMask(MASK_CNPJ);
    // The mask turns what is typed into upper case and takes up to two letters; both places are
    // optional, so the field can stay empty.
    Campo("UF_COBRANCA")->SetEditMask(QStringLiteral(">ll"));
    Campo("LIMITE_CREDITO")->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    Campo("LIMITE_CREDITO_AJUSTADO")->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    Campo("DESCONTO_VENDA_ECF")->SetDisplayFormat(QStringLiteral("##0.00"));
}

void TF_Entidade2_Cliente::qryMatrizAfterOpen(TDataSet*)
{
    qryMatriz->FieldByName(QStringLiteral("CGC_MATRIZ"))->SetEditMask(MASK_CNPJ);
}

// Acts on the whole page control at once, so rules for single controls must be applied again after
// each call. The end of FormShow does this.
void TF_Entidade2_Cliente::HabilitaEdicao(bool habilita)
{
    HabilitaControles(PageControl1, habilita);
}

// The order of the steps carries the rules. Lists and the customer row come first, then the
// general enabling by origin and by the entity's active flag, and last the exceptions for single
// controls. Moving a general step below an exception would undo that exception.
void TF_Entidade2_Cliente::FormShow(QObject*)
{
    const double empresa = GetEmpresaAtual().toDouble();
    // The credit panel's switch of the company and user.
    Q_ValidaPanel->Close();
    Q_ValidaPanel->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa);
    Q_ValidaPanel->ParamByName(QStringLiteral("USUARIO")).SetAsString(GetUsuario());
    Q_ValidaPanel->Open();
    AjustaRotuloDocumento(true);
    const bool dependentes = GetConfiguracao(QStringLiteral("CONTROLA_DEPENDENTE")).toString() == QLatin1String("1");
    TsDependentes->SetTabVisible(dependentes);
    TsInformacoes->SetTabVisible(GetConfiguracao(QStringLiteral("CLIENTE_FORNECEDOR")).toString() == QLatin1String("1"));
    if (dependentes)
        AbreLista(Dependentes.Query);
    // The block history.
    Q_Bloqueio->Close();
    Q_Bloqueio->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    Q_Bloqueio->Open();
    AbreLista(InstrucoesCobranca.Query);
    AbreLista(EspeciesCobranca.Query);
    AbreLista(Ocorrencias.Query);
    AbreLista(Proprietarios.Query);
    AbreLista(Q_Entidade2_Fornecedor);
    AbreLista(Linhas.Query);
    AbreLista(Etiquetas.Query);
    AbreLista(CategoriasPedido.Query);
    ContasCategoria.Query->Close();
    ContasCategoria.Query->ParamByName(QStringLiteral("codigo_cliente")).SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    ContasCategoria.Query->Open();
    const bool aprovacaoLimite = GetConfiguracao(QStringLiteral("APROVACAO_LIMITE_CREDITO")).toInt() == 1;
    // Without limit approval these two lists are not read here, and their tab is hidden further
    // down by the same flag. Both are keyed by the customer's code, which the loop sets before
    // each open.
    if (aprovacaoLimite) {
        for (TQuery* q : {Limites.Query, Documentos.Query}) {
            q->Close();
            q->ParamByName(QStringLiteral("CLIENTE")).SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
            q->Open();
        }
    }
    if (auto* suframa = qobject_cast<TDBEdit*>(Controle(QStringLiteral("dbeSuframa")))) {
        suframa->SetReadOnly(false);
        suframa->setEnabled(true);
    }
    // Runs the field's exit handler as if the user had just left it, so what the handler does for
    // a typed code is also done for a stored one. A code of 0 or null is skipped.
    if (Campo("CODIGO_SITUACAO")->AsFloat() != 0)
        if (auto* situacao = qobject_cast<TDBEdit*>(Controle(QStringLiteral("DBESITUACAO"))); situacao && situacao->OnExit)
            situacao->OnExit(situacao);
    if (PermiteAlterarRegiao()) {
        QWidget* regiao = Controle(QStringLiteral("dbeRegiaoVenda"));
        if (regiao->isEnabled() && regiao->isVisible() && isVisible())
            regiao->setFocus();
    }
    PageControl1->SetActivePage(tsDadosPessoais);
    // The screen always edits its one row; an entity without one gets a new row here.
    if (Campo("ORIGEM")->AsString().isEmpty() && !EmEdicao()) {
        // Edit on an empty query starts an insert, and this is how a missing customer row comes
        // into being. Origin 'C' is written at once because the test just below decides by it
        // whether the screen can be edited.
        qryCliente->Edit();
        Campo("ORIGEM")->SetAsString(QStringLiteral("C"));
    }
    auto* taxa = Controle(QStringLiteral("DBCheckBox4"));
    // A row of another origin is shown locked, with the exit button turned on again. A row that
    // got its origin just above takes the editable branch.
    if (Campo("ORIGEM")->AsString() != QLatin1String("C")) {
        HabilitaEdicao(false);
        taxa->setEnabled(false);
        B_Sair->setEnabled(true);
    } else {
        HabilitaEdicao(true);
        if (!m_regiaoPermitida)
            sbPesquisaRegiao->setEnabled(false);
        taxa->setEnabled(true);
    }
    // In a new row the situation is free to choose. For a stored row TravaSituacao decides from
    // the database whether it can still be changed here.
    if (qryCliente->State() == dsInsert) {
        Label13->setEnabled(true);
        Controle(QStringLiteral("DBESITUACAO"))->setEnabled(true);
        Controle(QStringLiteral("DBESITUACAO"))->setStyleSheet(QString());
        sbPesquisaSituacao->setEnabled(true);
        SpeedButton18->setEnabled(true);
    } else {
        TravaSituacao(Campo("ID_ENTIDADE")->AsFloat());
    }
    TbSCredito->SetTabVisible(aprovacaoLimite);
    if (aprovacaoLimite)
        EstadoBotoesCredito();
    TabPropriedade->SetTabVisible(GetRamoAtividade(empresa) == QLatin1String("AGRI"));
    auto* telemarketing = qobject_cast<TDBCheckBox*>(Controle(QStringLiteral("DBCheckBox3")));
    telemarketing->setEnabled(!telemarketing->isChecked());
    const bool juridica = F_Entidade2_Detalhe->dbrgFormaJuridica->Value() == QLatin1String("J");
    Label40->setVisible(juridica);
    Controle(QStringLiteral("DBEdit21"))->setVisible(juridica);
    // The argument is false in one case: the person type is not 'E' and the postal code service is
    // configured. With the service off, or for type 'E', it is true.
    HabilitaEnderecoCobranca(
        !(Campo("TIPO_PESSOA")->AsString() != QLatin1String("E") && Config("UTILIZA_WEBSERVICE_CEP").toInt() != 0));
    // The head-office document by the user's entity setup.
    auto* matriz = qobject_cast<TDBEdit*>(Controle(QStringLiteral("dbeCNPJMatriz")));
    {
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral(
            "SELECT /*PRG#4358*/ I.ALTERA_CNPJ_MATRIZ\n"
            "  FROM TAVRO_VEN.ITEM_SETUP_ENTIDADE I\n"
            "  JOIN TAVRO_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = I.ID_TIPO_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 1\n"
            "  JOIN TAVRO_VEN.SETUP_ENTIDADE S ON S.ID_SETUP_ENTIDADE = I.ID_SETUP_ENTIDADE\n"
            " WHERE upper(S.USERNAME) = upper(:USUARIO)"));
        q.ParamByName(QStringLiteral("USUARIO")).SetAsString(GetUsuario());
        q.Open();
        // A user without a setup row for this entity type is treated like one whose flag is not 1:
        // the head-office document stays read-only and greyed.
        const bool altera = !q.IsEmpty() && q.Fields(0)->AsInteger() == 1;
        matriz->SetReadOnly(!altera);
        matriz->setStyleSheet(altera ? QString() : QStringLiteral("background-color: palette(button);"));
    }
    {
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        // The existence of a single row decides whether the tab is shown, so the query stops at
        // the first one.
        q.SQL().SetText(QStringLiteral("SELECT /*PRG#4358*/ 1 FROM TAVRO_PDV.PARAMETRO_EMPRESA LIMIT 1"));
        q.Open();
        tabECF->SetTabVisible(!q.IsEmpty());
    }
    edtRotaExit(nullptr);
    // Both values are kept as they were at show time, before the user can change them, for a later
    // comparison with the edited row.
    vIdTipoAtendimentoOld = Campo("ID_TIPO_ATENDIMENTO")->AsFloat();
    vCodigoTipoClienteOld = Campo("CODIGO_TIPO_CLIENTE")->AsFloat();
    Q_ParametrosVenda->Close();
    Q_ParametrosVenda->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa);
    Q_ParametrosVenda->Open();
    auto* pdv = Controle(QStringLiteral("cbExportarParaModuloPDV"));
    // An inactive entity locks the page again whatever its origin, and leaves the exit button on.
    if (EntidadeDetalhe("ATIVA").toInt() == 0) {
        HabilitaEdicao(false);
        pdv->setEnabled(false);
        B_Sair->setEnabled(true);
    } else {
        // The origin is tested again because HabilitaEdicao(true) would otherwise unlock a row
        // that the earlier origin test had locked.
        if (Campo("ORIGEM")->AsString() == QLatin1String("C"))
            HabilitaEdicao(true);
        pdv->setEnabled(true);
        B_Grava->setEnabled(false);
    }
    AbreLista(TabelasPreco.Query);
    Q_ModalidadeFrete->Close();
    Q_ModalidadeFrete->Open();
    if (!EmEdicao()) {
        qryCliente->Edit();
        // INFO_SITUACAO is in neither list of written columns, so these assignments change what is
        // shown and not what is stored. A limit of 500 shows "Aprovado", and 0 or null shows
        // "Pendente". A negative limit keeps the text from the query and does not disable the
        // field here.
        TField* limite = Campo("LIMITE_CREDITO");
        auto* limiteCliente = Controle(QStringLiteral("DBE_LimiteCliente"));
        if (limite->AsFloat() > 0) {
            Campo("INFO_SITUACAO")->SetAsString(QStringLiteral("Aprovado"));
            limiteCliente->setEnabled(false);
        } else if (limite->AsFloat() == 0) {
            Campo("INFO_SITUACAO")->SetAsString(QStringLiteral("Pendente"));
            limiteCliente->setEnabled(false);
        }
    }
    const bool painel = !Q_ValidaPanel->IsEmpty() &&
                        Q_ValidaPanel->FieldByName(QStringLiteral("ATIVAR_CONTROLE_ANALI_CREDITO"))->AsInteger() == 1;
    panLimiteCredito->setVisible(painel);
    // One value that is not null among the three is enough to turn the button on. This has to
    // follow the assignments to INFO_SITUACAO above, which can supply that value.
    B_SolicitarCredito->setEnabled(
        !(Campo("INFO_SITUACAO")->IsNull() && Campo("LIMITE_CREDITO")->IsNull() && Campo("LIMITE_CREDITO_AJUSTADO")->IsNull()));
    // B_GravaClick compares the field's text with this copy to see whether the limit was changed.
    // It is taken after the row's values are in place, since a copy read earlier could differ
    // without any action of the user.
    FGuardaValorCredito = qobject_cast<TDBEdit*>(Controle(QStringLiteral("DBE_LimiteCliente")))->text();
    const bool terceiros = Config("ANALISE_CREDITO_TERCEIROS").toInt() != 0;
    Controle(QStringLiteral("DBEditFormaAnaliseCredito"))->setEnabled(terceiros);
    if (auto* b = findChild<QToolButton*>(QStringLiteral("b_formaAnaliseCredito")))
        b->setEnabled(terceiros);
    Controle(QStringLiteral("DBCheckBox10"))
        ->setEnabled(GetConfiguracao(QStringLiteral("ATUALIZA_CONSUMIDOR_FINAL")).toInt() == 0);
    P_HorarioRecebimento();
    // The activity, certificate and contact lists, the point-of-sale discount and the switches.
    MostraAbasComplementares();
    // The list buttons and the region right as their rules left them, over the enabling above.
    if (EntidadeDetalhe("ATIVA").toInt() != 0 && Campo("ORIGEM")->AsString() == QLatin1String("C")) {
        if (aprovacaoLimite)
            EstadoBotoesCredito();
        DS_CategoriaSaidaDataChange(nullptr);
        DS_ParametroContaDataChange(nullptr);
        // The second HabilitaEdicao(true) above ran after the region search had been turned off,
        // so the restriction is applied once more here, to the field and to its button.
        if (!m_regiaoPermitida) {
            Controle(QStringLiteral("dbeRegiaoVenda"))->setEnabled(false);
            sbPesquisaRegiao->setEnabled(false);
        }
    }
}

// Reopening the query picks up the times stored since the last show. The values are copied into
// the combo, so the query can be closed again at once.
void TF_Entidade2_Cliente::P_HorarioRecebimento()
{
    Q_HorarioRecebimento->Close();
    Q_HorarioRecebimento->Open();
    auto* combo = qobject_cast<TDBComboBox*>(Controle(QStringLiteral("cxDBCB_HorarioRecebimento")));
    QStringList itens;
    for (Q_HorarioRecebimento->First(); !Q_HorarioRecebimento->Eof(); Q_HorarioRecebimento->Next())
        itens << Q_HorarioRecebimento->Fields(0)->AsString();
    // With no time stored by any customer the combo still gets one blank entry in place of an
    // empty list.
    if (itens.isEmpty())
        itens << QString();
    combo->SetItems(itens);
    Q_HorarioRecebimento->Close();
}

// Locks the situation once the entity has both a relationship of type code 1 and a stored customer
// row. If either is missing, the field and its two buttons are opened and the grey background is
// removed.
void TF_Entidade2_Cliente::TravaSituacao(double idEntidade)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT /*PRG#4358*/ R.ID_RELACIONAMENTO_ENTIDADE\n"
                       "  FROM TAVRO_VEN.RELACIONAMENTO_ENTIDADE R\n"
                       "  JOIN TAVRO_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE\n"
                       " WHERE T.CODIGO_TIPO_ENTIDADE = 1\n"
                       "   AND R.ID_ENTIDADE = :ID_ENTIDADE\n"
                       "   AND EXISTS (SELECT 1 FROM TAVRO_FIN.CLIENTE C WHERE C.ID_ENTIDADE = R.ID_ENTIDADE)"));
    q.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(idEntidade);
    q.Open();
    QWidget* situacao = Controle(QStringLiteral("DBESITUACAO"));
    const bool cliente = !q.IsEmpty();
    situacao->setEnabled(!cliente);
    sbPesquisaSituacao->setEnabled(!cliente);
    SpeedButton18->setEnabled(!cliente);
    situacao->setStyleSheet(cliente ? QStringLiteral("background-color: palette(button);") : QString());
    // The caption and the description text are turned on for the open case; the locked case leaves
    // them as they are.
    if (!cliente) {
        Label13->setEnabled(true);
        Controle(QStringLiteral("DBText4"))->setEnabled(true);
    }
}

void TF_Entidade2_Cliente::dsClienteDataChange(TField*)
{
    // criaDados connects this handler before criaControles has run, so a data change can arrive
    // while the button does not exist yet.
    if (!B_Grava)
        return;
    B_Grava->setEnabled(EmEdicao());
    if (!qryCliente->Active())
        return;
    HourGlass ampulheta;
    // The changed field is not looked at, so the head office and the branches are read again on
    // each change the source reports. Work added here is repeated just as often.
    qryMatriz->Close();
    // The statement stays prepared between calls, so the repeated reads need just the new
    // parameter value.
    if (!qryMatriz->Prepared())
        qryMatriz->Prepare();
    qryMatriz->ParamByName(QStringLiteral("matriz")).SetAsString(Campo("CGC_MATRIZ")->AsString());
    qryMatriz->Open();
    if (!qryFilial->Prepared())
        qryFilial->Prepare();
    // The branches follow the head office just read (also when none was found).
    qryFilial->Close();
    qryFilial->Open();
}

// Some of the work waits until its tab is chosen. The agents are read on entering their tab, and
// the billing postal code handler is run by hand for a new row. The controls that depend on
// another value are set on entry too.
void TF_Entidade2_Cliente::PageControl1Change(QObject*)
{
    TTabSheet* aba = PageControl1->ActivePage();
    if (aba == TbsCliente_Repres)
        AbreLista(Agentes.Query);
    else if (aba == tsEnderecoCobranca && qryCliente->State() == dsInsert)
        dbeCEPExit(nullptr);
    else if (aba == tsPreferencias) {
        PageControlPreferencias->SetActivePageIndex(0);
        // The reason group follows the stored flag at the moment of entry: 1 opens it, while 0 or
        // null closes it.
        Controle(QStringLiteral("RdG_MotivoAntecipacaoICMSST"))->setEnabled(Campo("CALCULA_ICMSST_ANTECIPADO")->AsInteger() == 1);
    } else if (aba == TbsContabilidade) {
        Pnl_ContaAnaliticaAutomatica->setVisible(UsaContaAnaliticaAutomatica(GetEmpresaAtual().toDouble()));
        // isVisibleTo tells whether the panel would show if its tab did, so the answer does not
        // depend on the tab or the window being on screen at this moment.
        if (Pnl_ContaAnaliticaAutomatica->isVisibleTo(TbsContabilidade))
            AtualizaContaAnalitica();
    }
}

// ---------------------------------------------------------------- saving

bool TF_Entidade2_Cliente::ValidaCNPJMatriz()
{
    const QString matriz = Campo("CGC_MATRIZ")->AsString();
    // A head-office document is checked for person type 'J' alone, and leaving it empty is
    // allowed. Both cases pass without asking the database.
    if (Campo("TIPO_PESSOA")->AsString() != QLatin1String("J") || matriz.isEmpty())
        return true;
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("select /*PRG#4370*/ tavro_mat.cnpj(:cnpj) \"valido\" from dual"));
    q.ParamByName(QStringLiteral("cnpj")).SetAsString(matriz);
    q.Open();
    // The database function signals an invalid number with 'N'. The number made up of nines is
    // refused separately, whatever the function answers for it.
    if (q.FieldByName(QStringLiteral("valido"))->AsString() != QLatin1String("N") &&
        matriz != QLatin1String("99.999.999/9999-99"))
        return true;
    MessageDlg(QStringLiteral("CNPJ Matriz inválido! "), MsgKind::Information, kOK);
    return false;
}

// Type 'E' passes without a lookup. An empty code fails silently, while an unknown one fails with
// a message. In both cases B_GravaClick then moves the user to the field.
bool TF_Entidade2_Cliente::CEPCadastrado(const QString& cep)
{
    if (Campo("TIPO_PESSOA")->AsString() == QLatin1String("E"))
        return true;
    if (cep.isEmpty())
        return false;
    qryCEP->Close();
    if (!qryCEP->Prepared())
        qryCEP->Prepare();
    qryCEP->ParamByName(QStringLiteral("CEP")).SetAsString(cep);
    qryCEP->Open();
    // The result is kept before the query is closed, since it is needed afterwards for the message
    // and the answer.
    const bool achou = !qryCEP->IsEmpty();
    qryCEP->Close();
    if (!achou)
        MessageDlg(QStringLiteral("O CEP %1 não está cadastrado.").arg(cep), MsgKind::Information, kOK);
    return achou;
}

bool TF_Entidade2_Cliente::GravaCliente()
{
    // The row, its link, a new firm's registry record and the apply after the postal code, one
    // unit: a failure at any of them leaves none of them in the transaction (the row's change
    // pending again, back in edit), and the save done again writes each once. An answer of false
    // keeps what was written.
    bool gravou = false;
    try {
        // The lambda hands its answer out through gravou. A refusal comes back as false, while an
        // error leaves through the catch, which puts the row back in edit and passes the error on.
        qryCliente->Database()->RunInSavepoint([&] { gravou = GravaUnidade(); });
    } catch (...) {
        RetomaEdicao();
        throw;
    }
    return gravou;
}

// Called inside the savepoint of GravaCliente, because GravaDados writes the row before the
// billing postal code is judged. A false answer means that the user has already had a message
// about the code.
bool TF_Entidade2_Cliente::GravaUnidade()
{
    // The role save: the code of a new row, the entity's columns again, apply and the link. A row
    // whose insert a failed save left pending is still new.
    inserindoNovo = qryCliente->State() == dsInsert || qryCliente->UpdateStatus() == usInserted;
    GravaDados();
    // Read after GravaDados, which gives a new row its code. Read earlier, it would hand the
    // registry query an empty one.
    const double codigo = Campo("CODIGO_CLIENTE")->AsFloat();
    // A new firm is verified in the taxpayer registry.
    if (inserindoNovo && m_entidade.TipoPessoa == QLatin1String("J"))
        F_Entidade2_Detalhe->ConsultarDadosSefaz(m_entidade.CGC, m_entidade.UF, codigo, codigo, Consulta);
    // The billing postal code.
    const QString cepCobranca = Campo("CEP_COBRANCA")->AsString();
    // Without the service, legal form index 2 passes unchecked and other forms need a postal code
    // that has a city.
    if (!ServicoCep()) {
        if (F_Entidade2_Detalhe->dbrgFormaJuridica->ItemIndex() == 2) {
            // GravaDados has already applied the row once. A second apply is made just when the
            // row is in edit again by now.
            if (EmEdicao())
                entities::AplicaPapel(m_grava);
            return true;
        }
        if (entities::CepComCidade(cepCobranca)) {
            if (EmEdicao())
                entities::AplicaPapel(m_grava);
            return true;
        }
        MessageDlg(QStringLiteral("CEP não encontrado!"), MsgKind::Warning, kOK);
        return false;
    }
    QVariantMap dados;
    // A result of 0 means that the code was found. The service is asked first, also for type 'E',
    // but for that type a failed lookup does not stop the save.
    if (ServicoCepConsulta(cepCobranca, &dados) != 0 && Campo("TIPO_PESSOA")->AsString() != QLatin1String("E")) {
        MessageDlg(QStringLiteral("CEP não encontrado!"), MsgKind::Error, kOK);
        return false;
    }
    return true;
}

void TF_Entidade2_Cliente::B_GravaClick(QObject*)
{
    // The toolbar takes no focus: the field being typed in hands over first.
    qryCliente->UpdateRecord();
    // Compares the text now shown with the copy from FormShow: "500,00" then and "800,00" now
    // makes the save add a credit request. The flag is worked out before the save, which can
    // refresh the field.
    FSolicitouAlteracaoCredito =
        qobject_cast<TDBEdit*>(Controle(QStringLiteral("DBE_LimiteCliente")))->text() != FGuardaValorCredito;
    // A price table row still being edited is posted first, so that it is not left half entered
    // when the screen closes.
    if (TabelasPreco.Query->Editing())
        TabelasPreco.Query->Post();
    // This check runs before the savepoint is opened, so a refused code ends the click with
    // nothing written. The page is switched before the focus is set, as a control on a hidden page
    // cannot take it.
    if (ServicoCep() && !CEPCadastrado(Campo("CEP_COBRANCA")->AsString())) {
        PageControl1->SetActivePage(tsEnderecoCobranca);
        Controle(QStringLiteral("dbeCEP"))->setFocus();
        return;
    }
    try {
        // The save and the credit request, one unit: done again, each is stored once.
        bool gravou = false;
        qryCliente->Database()->RunInSavepoint([&] {
            // The head-office check comes first, so a refused document stops the unit before the
            // row is written. GravaCliente opens its own savepoint within this one, and an error
            // in the credit request therefore takes the customer's changes back as well.
            gravou = ValidaCNPJMatriz() && GravaCliente();
            if (gravou && FSolicitouAlteracaoCredito)
                InsereLimiteCredito(qryCliente);
        });
        // The modal result is set on success alone; after a refusal the dialog stays open for a
        // correction.
        if (gravou)
            SetModalResult(mrOk);
    } catch (...) {
        // The post turned the button off; the row back in edit can be saved again.
        RetomaEdicao();
        B_Grava->setEnabled(EmEdicao());
        throw;
    }
}

void TF_Entidade2_Cliente::FormCloseQuery(QObject*, bool& canClose)
{
    // The save is passed in as a callback, and the helper decides through canClose whether the
    // screen may go.
    entities::PerguntaGravar(
        m_grava, [this] { return GravaCliente(); }, canClose);
}

void TF_Entidade2_Cliente::FormClose(QObject*, TCloseAction& action)
{
    try {
        // The refusal comes before any cleanup, so a screen that stays open still has its lists
        // and prepared statements.
        if (!TemProprietarioEAgente()) {
            action = TCloseAction::caNone;
            return;
        }
    } catch (const EDatabaseError& e) {
        // The rows cannot be looked for on a lost connection: the screen closes, and the detail
        // screen says the loss once as it reads the entity again (as the report of the entity's
        // transaction when it held work).
        if (e.LostConnection().isEmpty())
            throw;
    }
    // Reached when the check has passed or the connection is lost. Because the statements are
    // released here, the code that uses them tests Prepared before each run.
    qryCEP->Unprepare();
    qryCidade->Unprepare();
    qryFilial->Close();
    qryFilial->Unprepare();
    B_SolicitarCredito->setEnabled(false);
    LocalEntrega.Query->Close();
    FamiliasGrupos.Query->Close();
    Controle(QStringLiteral("DBE_LimiteCliente"))->setEnabled(false);
}

// Answers whether the screen may close with regard to the customer's owner and sales agent.
// Entities registered up to the cut-off day, or without a valid registration date, pass unchecked,
// and so do those whose registration type asks for neither.
bool TF_Entidade2_Cliente::TemProprietarioEAgente()
{
    const QDateTime cadastro = EntidadeDetalhe("DATA_CADASTRO").toDateTime();
    if (cadastro.isValid() && cadastro.date() > QDate(2004, 1, 5)) {
        TQuery tipo;
        tipo.SetDatabaseName(QStringLiteral("Data_Base"));
        tipo.SQL().SetText(
            QStringLiteral("SELECT /*PRG#4358*/ PROPRIETARIO, AGENTE_VENDA FROM TAVRO_FIN.TIPO_CADASTRO\n"
                           " WHERE ID_TIPO_CADASTRO = :ID"));
        // The type is declared even when no value follows. With a null registration type the
        // parameter stays null, the comparison matches no row and nothing is required.
        tipo.ParamByName(QStringLiteral("ID")).SetDataType(ftFloat);
        if (!Campo("ID_TIPO_CADASTRO")->IsNull())
            tipo.ParamByName(QStringLiteral("ID")).SetAsFloat(Campo("ID_TIPO_CADASTRO")->AsFloat());
        tipo.Open();
        // Either flag set to 1 turns on both row checks below.
        const bool exige = !tipo.IsEmpty() && (tipo.Fields(0)->AsInteger() == 1 || tipo.Fields(1)->AsInteger() == 1);
        if (exige) {
            // A table name cannot be a query parameter, so it is placed in the text itself. The
            // callers must pass fixed names from the code, as the two below do; the customer's
            // code goes in as a parameter.
            auto temLinha = [this](const char* tabela) {
                TQuery q;
                q.SetDatabaseName(QStringLiteral("Data_Base"));
                q.SQL().SetText(QStringLiteral("SELECT /*PRG#4358*/ 1 FROM %1 WHERE CODIGO_CLIENTE = :CODIGO LIMIT 1")
                                    .arg(QString::fromLatin1(tabela)));
                q.ParamByName(QStringLiteral("CODIGO")).SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
                q.Open();
                return !q.IsEmpty();
            };
            // Customer type 14 is exempt from the owner, but it still needs a sales agent.
            if (Campo("CODIGO_TIPO_CLIENTE")->AsInteger() != 14 && !temLinha("tavro_fin.cliente_proprietario")) {
                MessageDlg(QStringLiteral("É necessário incluir o proprietário"), MsgKind::Warning, kOK);
                return false;
            }
            if (!temLinha("tavro_fin.cliente_representante")) {
                MessageDlg(QStringLiteral("É necessário incluir o Agente de Venda!"), MsgKind::Warning, kOK);
                return false;
            }
        }
    }
    return true;
}

void TF_Entidade2_Cliente::FormDestroy(QObject*)
{
    // Frees the nine sub-dialogs whether or not they have an owner. QPointer turns null when its
    // form was destroyed elsewhere, so such a form is skipped and not freed twice.
    for (QPointer<TForm>* f : {&F_Dependente, &F_Agente, &F_Proprietario, &F_Informacao, &F_CND, &F_SolicitacaoCredito,
                               &F_DocumentoCredito, &F_ContaCategoria, &F_PropriedadeRural}) {
        if (*f)
            (*f)->Free();
        *f = nullptr;
    }
    if (F_Entidade2_Cliente == this)
        F_Entidade2_Cliente = nullptr;
}

// Turns a failed write into a message for the user. Three known constraints lead to the page that
// holds the missing value, and other errors show the database text.
void TF_Entidade2_Cliente::qryClienteUpdateError(TDataSet*, EDatabaseError& e, TUpdateKind, TUpdateAction& action)
{
    // Matches the constraint name reported with the error or, failing that, its appearance in the
    // message text, both without regard to case. The names are tied to the database schema: a
    // constraint renamed there falls through to the general message.
    auto nomeia = [&e](const char* restricao) {
        const QString r = QString::fromLatin1(restricao);
        return e.Constraint().compare(r, Qt::CaseInsensitive) == 0 || e.Message().contains(r, Qt::CaseInsensitive);
    };
    if (nomeia("TAVRO_FIN.FIN0010_0051")) {
        MessageBox(QStringLiteral("A situação do cliente não pode ser nula."), QStringLiteral("Mensagem"),
                   MB_OK | MB_ICONWARNING);
        PageControl1->SetActivePage(tsDadosPessoais);
        Controle(QStringLiteral("DBESITUACAO"))->setFocus();
    } else if (nomeia("TAVRO_FIN.FIN0010_0060")) {
        MessageBox(QStringLiteral("O tipo de troca não pode estar indefinido."), QStringLiteral("Mensagem"),
                   MB_OK | MB_ICONWARNING);
        PageControl1->SetActivePage(tsPreferencias);
    } else if (nomeia("TAVRO_FIN.FIN0010_0057")) {
        MessageBox(QStringLiteral("A espécie de pagamento não pode estar indefinida."), QStringLiteral("Mensagem"),
                   MB_OK | MB_ICONWARNING);
        PageControl1->SetActivePage(tsPreferencias);
    } else {
        MessageDlg(QStringLiteral("Erro durante a gravação dos dados.\r") + e.Message(), MsgKind::Error, kOK);
    }
    // The user has been told in each branch above, so the apply is stopped here rather than
    // retried or skipped.
    action = uaAbort;
}

// The dialog is opened by its registered class name, which is why its header is not needed here.
void TF_Entidade2_Cliente::SpeedButton20Click(QObject*)
{
    entities::AbreDialogo(QStringLiteral("TF_Entidade2_Cliente_Anexo"), nullptr, {});
}
