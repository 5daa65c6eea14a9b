#include "entities/transportadora/u_entidade2_transportadora.h"

#include "entities/transportadora/transportadora_aberto.h"

#include "entities/entidade/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/kit/verificacoes.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QCheckBox>
#include <QStringList>

using namespace tavro;
using namespace tavro::ui;

TF_Entidade2_Transportadora* F_Entidade2_Transportadora = nullptr;

namespace {

const QString kTag = QStringLiteral("/*PRG # 6003*/");

// The entity whose carrier row is edited (the role save fills it).
TEntidade Entidade;

// The columns the update object writes; the key and the entity only on insert.
const char* const kColunas[] = {
    "RAZAO_SOCIAL", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "CEP", "UF", "CGC", "INSCRICAO_ESTADUAL", "TELEFONE", "FAX",
    "PLACA_VEICULO", "UF_PLACA", "CAPACIDADE_CARGA", "CAPACIDADE_M3", "CODIGO_CONTA_CONTABIL",
    "ID_CALCULO_FRETE_COMPRA", "GERA_CTRC", "ESPECIE", "SERIE", "SEQUENCIAL_CATEGORIA_ENTRADA", "NATUREZA_OPERACAO_DE",
    "NATUREZA_OPERACAO_FE", "ACEITA_OBS_SUBCONTRATO", "DESCONTAR_TAXA_MONITORAMENTO", "TAXA_MONITORAMENTO",
    "FORMA_DESCONTO", "TIPO_COMESTIVEL", "TIPO_NAO_COMESTIVEL", "ENVIAR_EMAIL_TRANSPORTADORA", "ID_AUTO_TEXTO",
    "GERAR_CONHECIMENTO_TRANSPORTE", "SERIE_TRANSPORTE", "UTILIZA_SERIE_TRAN_FORA_ESTADO",
    "SERIE_TRANSPORTE_FORA_ESTADO", "SITUACAO_TRIBUTARIA_PIS_COFINS", "ALIQUOTA_PIS", "ALIQUOTA_COFINS", "RNTRC",
    "SUBCONTRATADO", "TIPO_SUBCONTRATACAO", "EMPRESA_LOCAL_PAGAR", "ESPECIE_TITULO_PAGAR", "CODIGO_EMPENHO_PAGAR",
    "CODIGO_BANCO", "NUMERO_CARTAO", "TIPO_CARTAO", "NUMERO_CONTROLE", "PORTADOR_NOME", "PORTADOR_CPF", "PORTADOR_RG",
    "PORTADOR_DATA_NASCIMENTO", "OPERADORA_CELULAR", "TIPO_PROPRIEDADE", "RESIDE_DESDE", "STATUS",
    "ID_ENTIDADE_GERENTE", "MDFE_GERAR", "MDFE_SERIE", "TIPO_EMITENTE", "TIPO_TRANSPORTADOR",
    "SEQUENCIAL_CATEGORIA_PEDIDO", "GERA_MDFE_AUTOMATICO", "UTILIZA_SISTEMA_MONITORAMENTO",
};

// The entity's columns a new carrier row copies (carrier column, entity column).
const std::pair<const char*, const char*> kCopia[] = {
    {"RAZAO_SOCIAL", "NOME"}, {"ENDERECO", "ENDERECO"}, {"NUMERO", "NUMERO"}, {"BAIRRO", "BAIRRO"},
    {"CIDADE", "CIDADE"}, {"CEP", "CEP"}, {"UF", "UF"}, {"CGC", "CPF_CNPJ"},
    {"INSCRICAO_ESTADUAL", "RG_INSCRICAO"}, {"TELEFONE", "FONE"}, {"FAX", "FAX"},
};

// The defaults of a new row besides the key, the entity and its copy.
const std::pair<const char*, QVariant> kPadroes[] = {
    {"CAPACIDADE_CARGA", 0}, {"CAPACIDADE_M3", 0}, {"GERA_CTRC", 0}, {"ACEITA_OBS_SUBCONTRATO", 1},
    {"DESCONTAR_TAXA_MONITORAMENTO", 0}, {"TAXA_MONITORAMENTO", 0}, {"FORMA_DESCONTO", QStringLiteral("R")},
    {"TIPO_COMESTIVEL", 0}, {"TIPO_NAO_COMESTIVEL", 0}, {"ENVIAR_EMAIL_TRANSPORTADORA", 0},
    {"GERAR_CONHECIMENTO_TRANSPORTE", 0}, {"UTILIZA_SERIE_TRAN_FORA_ESTADO", 0}, {"SUBCONTRATADO", 0},
    {"MDFE_GERAR", 0}, {"TIPO_TRANSPORTADOR", QStringLiteral("NS")}, {"GERA_MDFE_AUTOMATICO", 0},
    {"UTILIZA_SISTEMA_MONITORAMENTO", 0},
};

const entities::TRegistroTela registro(QStringLiteral("TF_Entidade2_Transportadora"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Transportadora>(owner);
});

QVariant EntidadeDetalhe(const char* coluna)
{
    return F_Entidade2_Detalhe->qryEntidade->FieldByName(QString::fromLatin1(coluna))->Value();
}

bool Vazio(const TField* f)
{
    return f->IsNull() || f->AsString().trimmed().isEmpty();
}

bool VazioOuZero(const TField* f)
{
    return Vazio(f) || f->AsString().trimmed() == QLatin1String("0");
}

// ---------------------------------------------------------------- checks before a post

using Tela = TF_Entidade2_Transportadora;

QVariant BuscaEmpresa(const QVariant& codigo)
{
    return BuscaCampo(QStringLiteral("TAVRO_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"),
                      QString(), codigo);
}

QVariant BuscaEspecie(const char* campo, const QVariant& codigo)
{
    return BuscaCampo(QStringLiteral("TAVRO_FIN.ESPECIE_TITULO"), QString::fromLatin1(campo), QStringLiteral("CODIGO_ESPECIE"),
                      QString(), codigo);
}

// A lookup's description written (found) or cleared (not found); true when not found.
bool Descricao(Tela& t, const char* campo, const QVariant& valor)
{
    if (valor.isNull()) {
        t.Campo(campo)->Clear();
        return true;
    }
    t.Campo(campo)->SetValue(valor);
    return false;
}

const char* const kAbaSubcontratacao[] = {"tsFreteVenda", "tsSubcontratacao"};

const std::vector<entities::TGrupoVerificacoes<Tela>>& Verificacoes()
{
    static const std::vector<entities::TGrupoVerificacoes<Tela>> v = {
        {"the ledger account", {},
         {
             {"the ledger account is of the last level",
              [](Tela& t) {
                  return entities::ContaComFilhos(t.Campo("NUMERO_CONTA"), t.Campo("CODIGO_CONTA_CONTABIL"), kTag);
              },
              {ui::MsgKind::Error, "A conta contábil não é do último nível !"}},
         }},
        {"the transport document", [](Tela& t) { return t.Campo("GERAR_CONHECIMENTO_TRANSPORTE")->AsInteger() == 1; },
         {
             {"the series", [](Tela& t) { return VazioOuZero(t.Campo("SERIE_TRANSPORTE")); },
              {ui::MsgKind::Information, "ATENÇÃO: É necessário informar o campo \"Série\" na aba Conhecimento de Transporte!", "edtSerie", false, {"tsConhecimento", "tsCTeGeral", "tsGeral"}}},
             {"the out-of-state series", [](Tela& t) {
                 return t.Campo("UTILIZA_SERIE_TRAN_FORA_ESTADO")->AsInteger() == 1 && VazioOuZero(t.Campo("SERIE_TRANSPORTE_FORA_ESTADO"));
             },
              {ui::MsgKind::Information, "ATENÇÃO: É necessário informar o campo \"Série Fora do Estado\" na aba Conhecimento de Transporte!", "edtSerieForaEstado", false, {"tsConhecimento", "tsCTeGeral", "tsGeral"}}},
             {"the tax situation", [](Tela& t) { return Vazio(t.Campo("SITUACAO_TRIBUTARIA_PIS_COFINS")); },
              {ui::MsgKind::Information, "ATENÇÃO: É necessário informar o campo \"Situação Tributária\" na aba Conhecimento de Transporte!", "edtSituacaoTributariaPisCofins", false, {"tsConhecimento", "tsCTeGeral", "tsGeral"}}},
             {"the tax situation is valid", [](Tela& t) { return !t.ValidaSituacaoPisCofins(); },
              {ui::MsgKind::None, nullptr, "edtSituacaoTributariaPisCofins", false, {"tsConhecimento", "tsCTeGeral", "tsGeral"}}},
         }},
        {"the payable title of subcontracted freight", [](Tela& t) {
          const QString tipo = t.Campo("TIPO_SUBCONTRATACAO")->AsString();
          const bool titulo = tipo == QLatin1String("CF") || tipo == QLatin1String("CI") || tipo == QLatin1String("CA");
          if (!titulo)
              t.Campo("CODIGO_ESPECIE")->Clear();
          return titulo;
      },
         {
             {"the local company given", [](Tela& t) { return Vazio(t.Campo("EMPRESA_LOCAL_PAGAR")); },
              {ui::MsgKind::Warning, "ATENÇÃO! É necessário informar a \"Empresa Local\" na aba Frete Venda, por favor verifique.", "dbeEmpresaLocalPag", false, {kAbaSubcontratacao[0], kAbaSubcontratacao[1]}}},
             {"the local company exists", [](Tela& t) { return Descricao(t, "DESCRICAO_LOCAL_PAGAR", BuscaEmpresa(t.Campo("EMPRESA_LOCAL_PAGAR")->Value())); },
              {ui::MsgKind::Warning, "ATENÇÃO! Empresa Local não localizado, por favor verifique!", "dbeEmpresaLocalPag", true, {kAbaSubcontratacao[0], kAbaSubcontratacao[1]}}},
             {"the title kind given", [](Tela& t) { return Vazio(t.Campo("CODIGO_ESPECIE")); },
              {ui::MsgKind::Warning, "ATENÇÃO! É necessário informar a \"Espécie Título\" na aba Frete Venda, por favor verifique.", "dbeEspecieTituloPag", false, {kAbaSubcontratacao[0], kAbaSubcontratacao[1]}}},
             {"the title kind exists", [](Tela& t) {
                 return Descricao(t, "DESCRICAO_ESPECIE_TITULO", BuscaEspecie("DESCRICAO", t.Campo("CODIGO_ESPECIE")->AsString()));
             },
              {ui::MsgKind::Warning, "ATENÇÃO! Espécie do Título não localizada, por favor verifique!", "dbeEspecieTituloPag", true, {kAbaSubcontratacao[0], kAbaSubcontratacao[1]}}},
             {"the ledger account given", [](Tela& t) { return Vazio(t.Campo("CODIGO_EMPENHO_PAGAR")); },
              {ui::MsgKind::Warning, "ATENÇÃO! É necessário informar a \"Conta Contábil\" na aba Frete Venda, por favor verifique.", "dbeContaContabilPag", false, {kAbaSubcontratacao[0], kAbaSubcontratacao[1]}}},
             {"the ledger account exists", [](Tela& t) {
                 return Descricao(t, "DESCRICAO_EMPENHO", entities::transportadora::DescricaoEmpenho(t.Campo("CODIGO_EMPENHO_PAGAR")->AsString()));
             },
              {ui::MsgKind::Warning, "ATENÇÃO! Conta Contábil não localizada, por favor verifique!", "dbeContaContabilPag", true, {kAbaSubcontratacao[0], kAbaSubcontratacao[1]}}},
             {"the payable title kind written", [](Tela& t) {
                 t.Campo("ESPECIE_TITULO_PAGAR")->SetAsString(BuscaEspecie("SEQUENCIAL_ESPECIE_TITULO", t.Campo("CODIGO_ESPECIE")->AsString()).toString());
                 return false;
             }, {ui::MsgKind::None}},
         }},
        {"the manager", [](Tela& t) { return !Vazio(t.Campo("CODIGO_GERENTE")); },
         {
             {"the manager exists", [](Tela& t) {
                 const QVariant id = BuscaCampo(QStringLiteral("TAVRO_VEN.ENTIDADE E"), QStringLiteral("E.ID_ENTIDADE"),
                                                QStringLiteral("E.CODIGO_ENTIDADE"), QStringLiteral("E.TIPO_ENTIDADE = 'F'"),
                                                t.Campo("CODIGO_GERENTE")->AsString().trimmed());
                 if (id.isNull())
                     return true;
                 t.Campo("ID_ENTIDADE_GERENTE")->SetValue(id);
                 return false;
             },
              {ui::MsgKind::Warning, "ATENÇÃO! Gerente não localizado, por favor verifique!", "edtGerente", false, {}, true}},
         }},
        {"the electronic manifest", [](Tela& t) { return t.Campo("MDFE_GERAR")->AsInteger() == 1; },
         {
             {"the manifest series", [](Tela& t) {
                 TQuery q;
                 q.SetDatabaseName(QStringLiteral("Data_Base"));
                 // A new carrier's series are written before its row: they are looked for by its key alone.
                 q.SQL().SetText(QStringLiteral("SELECT TC.SERIE_MDFE "
                                                " FROM  TAVRO_VEN.TRANSPORTADORA_CTE TC, "
                                                "       TAVRO_FIS.EMPRESA E "
                                                " WHERE  TC.CODIGO_EMPRESA            = E.CODIGO_EMPRESA "
                                                " AND    TC.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSP "
                                                " AND    TC.SERIE_MDFE IS NOT NULL"));
                 q.ParamByName(QStringLiteral("SEQUENCIAL_TRANSP")).SetAsFloat(t.Sequencial());
                 q.Open();
                 return q.IsEmpty();
             },
              {ui::MsgKind::Warning, "ATENÇÃO! É necessário informar o Número de Série na aba Manifesto de Documentos Fiscais!", "cxGridSerieEmpresa", false, {"tsManifesto"}}},
             {"the RNTRC", [](Tela& t) { return VazioOuZero(t.Campo("RNTRC")) && t.Campo("TIPO_EMITENTE")->AsInteger() == 1; },
              {ui::MsgKind::Warning, "ATENÇÃO! É necessário informar o \"RNTRC\" na aba Manifesto de Documentos Fiscais!", "edtRntrcManifesto", false, {"tsManifesto"}}},
             {"the issuer type", [](Tela& t) { return VazioOuZero(t.Campo("TIPO_EMITENTE")); },
              {ui::MsgKind::Information, "ATENÇÃO: É necessário informar o campo \"Tipo Emitente\" na aba Manifesto de Documentos Fiscais!", "cbxTipoEmitente", false, {"tsManifesto"}}},
             {"the order category", [](Tela& t) { return VazioOuZero(t.Campo("SEQUENCIAL_CATEGORIA_PEDIDO")); },
              {ui::MsgKind::Information, "ATENÇÃO: É necessário informar o campo \"Categoria\" na aba Manifesto de Documentos Fiscais!", "edtCategoriaPedido", false, {"tsManifesto"}}},
         }},
        {"the card lists", {},
         {
             {"the card lists written", [](Tela& t) {
                 const std::pair<TDBLookupComboBox*, const char*> listas[] = {
                     {t.DBLookupComboBox1, "TIPO_CARTAO"}, {t.DBLookupComboBox2, "OPERADORA_CELULAR"}, {t.DBLookupComboBox3, "TIPO_PROPRIEDADE"}};
                 for (const auto& [lista, coluna] : listas) {
                     const double chave = lista->KeyValue().toDouble();
                     if (chave != 0)
                         t.Campo(coluna)->SetAsFloat(chave);
                 }
                 return false;
             }, {ui::MsgKind::None}},
         }},
        {"a subcontractor", {},
         {
             {"a subcontractor's type", [](Tela& t) { return t.Campo("SUBCONTRATADO")->AsInteger() == 1 && t.rdgTipoSubcontrato->ItemIndex() < 0; },
              {ui::MsgKind::Information, "ATENÇÃO: É necessário informar o Tipo de Subcontratação.", nullptr, false, {"tsFreteVenda"}}},
         }},
    };
    return v;
}

}  // namespace

// ---------------------------------------------------------------- construction

TF_Entidade2_Transportadora::TF_Entidade2_Transportadora(QWidget* owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Entidade2_Transportadora"));
    SetCaption(QStringLiteral("Detalhes Transportadora"));
    resize(980, 680);
    criaDados();
    criaListas();
    criaControles();
    criaCartao();
    criaFreteCompra();
    criaCamposCodificados();
    ligaListas();
    ligaEventos();
    F_Entidade2_Transportadora = this;
}

TF_Entidade2_Transportadora::~TF_Entidade2_Transportadora()
{
    if (F_Entidade2_Transportadora == this)
        F_Entidade2_Transportadora = nullptr;
}

void TF_Entidade2_Transportadora::criaDados()
{
    using entities::NovaQuery;
    QryTransportadora = NovaQuery(this, "QryTransportadora", QStringLiteral(
        "SELECT /*PRG # 6003*/ T.*,\n"
        "       CF.DESCRICAO DESCRICAO_CALCULO_FRETE, CFC.DESCRICAO DESCRICAO_CALCULO_FRETE_COMPRA,\n"
        "       CC.CONTA NUMERO_CONTA, CC.DESCRICAO DESCRICAO_CONTA_CONTABIL,\n"
        "       CNE.DESCRICAO DESCRICAO_CATEGORIA,\n"
        "       NDE.NOME NOME_NATUREZA_DE, NFE.NOME NOME_NATUREZA_FE,\n"
        "       SPC.DESCRICAO DESC_SITUACAO_PIS_COFIS,\n"
        "       EMP.RAZAO_SOCIAL DESCRICAO_LOCAL_PAGAR,\n"
        "       ET.CODIGO_ESPECIE, ET.DESCRICAO DESCRICAO_ESPECIE_TITULO,\n"
        "       EMPE.DESCRICAO DESCRICAO_EMPENHO,\n"
        "       G.CODIGO_ENTIDADE CODIGO_GERENTE, G.NOME NOME_GERENTE,\n"
        "       CP.DESCRICAO DESCRICAO_CATEGORIA_PEDIDO,\n"
        "       ATX.NOME DESCRICAO_AUTO_TEXTO,\n"
        "       B.NOME DESCRICAO_BANCO\n"
        "  FROM TAVRO_VEN.TRANSPORTADORA T\n"
        "  LEFT JOIN TAVRO_VEN.CALCULO_FRETE CF ON CF.ID_CALCULO_FRETE = T.ID_CALCULO_FRETE\n"
        "  LEFT JOIN TAVRO_VEN.CALCULO_FRETE CFC ON CFC.ID_CALCULO_FRETE = T.ID_CALCULO_FRETE_COMPRA\n"
        "  LEFT JOIN TAVRO_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = T.CODIGO_CONTA_CONTABIL\n"
        "  LEFT JOIN TAVRO_MAT.CATEGORIA_NOTA_ENTRADA CNE ON CNE.SEQUENCIAL_CATEGORIA_ENTRADA = T.SEQUENCIAL_CATEGORIA_ENTRADA\n"
        "  LEFT JOIN TAVRO_MAT.NATUREZA_OPERACAO NDE ON NDE.CODIGO_NATUREZA_OPERACAO = T.NATUREZA_OPERACAO_DE\n"
        "  LEFT JOIN TAVRO_MAT.NATUREZA_OPERACAO NFE ON NFE.CODIGO_NATUREZA_OPERACAO = T.NATUREZA_OPERACAO_FE\n"
        "  LEFT JOIN TAVRO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SPC\n"
        "         ON SPC.CODIGO_SITUACAO_PIS_COFINS = T.SITUACAO_TRIBUTARIA_PIS_COFINS\n"
        "  LEFT JOIN TAVRO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.EMPRESA_LOCAL_PAGAR\n"
        "  LEFT JOIN TAVRO_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.ESPECIE_TITULO_PAGAR\n"
        "  LEFT JOIN TAVRO_GER.EMPENHO EMPE ON EMPE.CODIGO_EMPENHO = T.CODIGO_EMPENHO_PAGAR\n"
        "  LEFT JOIN TAVRO_VEN.ENTIDADE G ON G.ID_ENTIDADE = T.ID_ENTIDADE_GERENTE\n"
        "  LEFT JOIN TAVRO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = T.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  LEFT JOIN TAVRO.AUTO_TEXTO ATX ON ATX.ID_AUTO_TEXTO = T.ID_AUTO_TEXTO\n"
        "  LEFT JOIN TAVRO_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
        " WHERE T.ID_ENTIDADE = :ID_ENTIDADE"));
    QryTransportadora->ParamByName(QStringLiteral("ID_ENTIDADE")).SetDataType(ftFloat);
    QryTransportadora->SetCachedUpdates(true);
    UpdQryTransportadora = new TUpdateSQL(this);
    UpdQryTransportadora->setObjectName(QStringLiteral("UpdQryTransportadora"));
    QStringList sets, colunas, valores;
    for (const char* c : kColunas) {
        const QString n = QString::fromLatin1(c);
        // An emitter type 0 is stored empty.
        const QString valor = n == QLatin1String("TIPO_EMITENTE") ? QStringLiteral("NULLIF(:TIPO_EMITENTE, 0)")
                                                                  : QLatin1Char(':') + n;
        sets << QStringLiteral("  %1 = %2").arg(n, valor);
        colunas << n;
        valores << valor;
    }
    UpdQryTransportadora->ModifySQL().SetText(QStringLiteral("UPDATE %1 TAVRO_VEN.TRANSPORTADORA\nSET\n").arg(kTag) +
                                              sets.join(QStringLiteral(",\n")) +
                                              QStringLiteral("\nWHERE SEQUENCIAL_TRANSPORTADORA = :OLD_SEQUENCIAL_TRANSPORTADORA"));
    // The notes print by codigo_transportadora: a new carrier's is its key.
    UpdQryTransportadora->InsertSQL().SetText(
        QStringLiteral("INSERT %1 INTO TAVRO_VEN.TRANSPORTADORA\n  (CODIGO_TRANSPORTADORA, SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, ").arg(kTag) +
        colunas.join(QStringLiteral(", ")) +
        QStringLiteral(")\nVALUES\n  (:SEQUENCIAL_TRANSPORTADORA, :SEQUENCIAL_TRANSPORTADORA, :ID_ENTIDADE, ") +
        valores.join(QStringLiteral(", ")) + QStringLiteral(")"));
    UpdQryTransportadora->DeleteSQL().SetText(
        QStringLiteral("DELETE %1 FROM TAVRO_VEN.TRANSPORTADORA\nWHERE SEQUENCIAL_TRANSPORTADORA = :OLD_SEQUENCIAL_TRANSPORTADORA").arg(kTag));
    QryTransportadora->SetUpdateObject(UpdQryTransportadora);
    DsqryTransportadora = new TDataSource(this);
    DsqryTransportadora->setObjectName(QStringLiteral("DsqryTransportadora"));
    DsqryTransportadora->SetDataSet(QryTransportadora);

    Q_ConfigTavro = NovaQuery(this, "Q_ConfigTavro", QStringLiteral(
        "SELECT CTE_VALIDA_CAD_SUBCONTRATADO,"
        "       CTE_CODIGO_EMPENHO_CIOT,"
        "       CTE_CODIGO_EMPENHO_CF,"
        "       CTE_ESPECIE_TITULO_CIOT,"
        "       CTE_EMPRESA_TITULO_CIOT,"
        "       CTE_ESPECIE_TITULO_CF,"
        "       CTE_EMPRESA_TITULO_CF"
        "  FROM TAVRO.CONFIG_TAVRO"));
    auto lista = [this](TQuery*& q, TDataSource*& ds, const char* nome, const char* fonte, const QString& sql) {
        q = NovaQuery(this, nome, sql);
        ds = new TDataSource(this);
        ds->setObjectName(QString::fromLatin1(fonte));
        ds->SetDataSet(q);
    };
    lista(Q_Operadora, DS_Operadora, "Q_Operadora", "DS_Operadora", QStringLiteral("SELECT * \n  FROM TAVRO_VEN.V_OPERADORA_CELULAR"));
    lista(Q_TipoCartao, DS_TipoCartao, "Q_TipoCartao", "DS_TipoCartao", QStringLiteral("select *\n  from TAVRO_FIS.V_TIPO_CARTAO"));
    lista(Q_TipoPropriedade, DS_TipoPropriedade, "Q_TipoPropriedade", "DS_TipoPropriedade",
          QStringLiteral("SELECT *\n  FROM TAVRO_FIS.V_TIPO_PROPRIEDADE"));
    lista(qryTipoEmitente, dsTipoEmitente, "qryTipoEmitente", "dsTipoEmitente", QStringLiteral(
        "SELECT 0 CODIGO, 'Nenhum' DESCRICAO FROM DUAL\n"
        "UNION ALL SELECT 1, 'Prestação de Serviço de Transporte' FROM DUAL\n"
        "UNION ALL SELECT 2, 'Não Prestação de Serviço de Transporte' FROM DUAL"));
    lista(Q_tipoTransportador, DS_tipoTransportador, "Q_tipoTransportador", "DS_tipoTransportador", QStringLiteral(
        "SELECT 1 ORDEM, 'NS' CODIGO, 'Não selecionado' DESCRICAO FROM DUAL\n"
        "UNION ALL SELECT 2, 'ETC', 'ETC' FROM DUAL\n"
        "UNION ALL SELECT 3, 'TAC', 'TAC' FROM DUAL\n"
        "UNION ALL SELECT 4, 'CTC', 'CTC' FROM DUAL\n"
        "ORDER BY 1"));
    // The current user's employee row, by the trimmed database user.
    Q_PermissaoFuncionario = NovaQuery(this, "Q_PermissaoFuncionario", QStringLiteral(
        "SELECT PERMITE_ALTERAR_DADOS_SEGURO"
        "  FROM TAVRO_RH.FUNCIONARIO"
        " WHERE USERNAME = TRIM(upper(session_user)) "));

    m_grava = entities::NovaGravacao(this, entities::Papel::Transportadora, QryTransportadora, kTag, &Entidade);
    qryRelacEntidade = m_grava.qryRelacEntidade;
    qryProxIdRelacEntidade = m_grava.qryProxIdRelacEntidade;
    qryInsRelacEntidade = m_grava.qryInsRelacEntidade;
}

void TF_Entidade2_Transportadora::ligaEventos()
{
    QryTransportadora->AfterOpen = [this](TDataSet* d) { QryTransportadoraAfterOpen(d); };
    QryTransportadora->AfterInsert = [this](TDataSet* d) { QryTransportadoraAfterInsert(d); };
    QryTransportadora->AfterEdit = [this](TDataSet* d) { QryTransportadoraAfterEdit(d); };
    QryTransportadora->AfterPost = [this](TDataSet* d) { QryTransportadoraAfterPost(d); };
    QryTransportadora->BeforePost = [this](TDataSet* d) { QryTransportadoraBeforePost(d); };
    // One handler for the four sources.
    for (TDataSource* ds : {DsqryTransportadora, DS_SerieEmpresa, dsTipoEmitente, DS_tipoTransportador}) {
        ds->OnDataChange = [this](TDataSource*, TField*) { DsqryTransportadoraDataChange(); };
        ds->OnStateChange = [this](TDataSource*) { DsqryTransportadoraDataChange(); };
    }
    PageControl1->OnChange = [this](QObject* s) { PageControl1Change(s); };
}

// ---------------------------------------------------------------- helpers

TField* TF_Entidade2_Transportadora::Campo(const char* nome) const
{
    return QryTransportadora->FieldByName(QString::fromLatin1(nome));
}

bool TF_Entidade2_Transportadora::EmEdicao() const
{
    return QryTransportadora->State() == dsEdit || QryTransportadora->State() == dsInsert;
}

void TF_Entidade2_Transportadora::PoeEmEdicao()
{
    if (QryTransportadora->State() == dsBrowse)
        QryTransportadora->Edit();
}

double TF_Entidade2_Transportadora::Sequencial() const
{
    return QryTransportadora->Active() && !QryTransportadora->IsEmpty() ? Campo("SEQUENCIAL_TRANSPORTADORA")->AsFloat() : 0;
}

QString TF_Entidade2_Transportadora::TipoPessoa() const
{
    return EntidadeDetalhe("TIPO_ENTIDADE").toString().left(1);
}

// ---------------------------------------------------------------- the row

void TF_Entidade2_Transportadora::QryTransportadoraAfterOpen(TDataSet*)
{
    for (const char* c : {"TAXA_MONITORAMENTO", "ALIQUOTA_PIS", "ALIQUOTA_COFINS"})
        Campo(c)->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    const std::pair<TDBLookupComboBox*, const char*> listas[] = {
        {DBLookupComboBox1, "TIPO_CARTAO"}, {DBLookupComboBox2, "OPERADORA_CELULAR"}, {DBLookupComboBox3, "TIPO_PROPRIEDADE"}};
    for (const auto& [l, coluna] : listas)
        if (l)
            l->SetKeyValue(QryTransportadora->IsEmpty() || Campo(coluna)->IsNull() ? 0 : Campo(coluna)->AsInteger());
}

void TF_Entidade2_Transportadora::QryTransportadoraAfterInsert(TDataSet*)
{
    Campo("SEQUENCIAL_TRANSPORTADORA")->SetValue(EntidadeDetalhe("CODIGO_ENTIDADE"));
    Campo("ID_ENTIDADE")->SetValue(EntidadeDetalhe("ID_ENTIDADE"));
    for (const auto& [coluna, entidade] : kCopia)
        Campo(coluna)->SetValue(EntidadeDetalhe(entidade));
    for (const auto& [coluna, valor] : kPadroes)
        Campo(coluna)->SetValue(valor);
}

void TF_Entidade2_Transportadora::QryTransportadoraAfterEdit(TDataSet*)
{
    AcionaEventoChkBox = true;
    AcionaEventoCbxManifesto = true;
}

void TF_Entidade2_Transportadora::QryTransportadoraAfterPost(TDataSet*)
{
    AcionaEventoChkBox = false;
    AcionaEventoCbxManifesto = false;
}

void TF_Entidade2_Transportadora::QryTransportadoraBeforePost(TDataSet*)
{
    entities::Verifica<Tela>(*this, Verificacoes());
}

void TF_Entidade2_Transportadora::DsqryTransportadoraDataChange()
{
    if (!B_Grava)
        return;
    entities::GravaSegueEstado(*this, QryTransportadora);
}

// ---------------------------------------------------------------- lifecycle

void TF_Entidade2_Transportadora::FormCreate(QObject*)
{
    if (!F_Entidade2_Detalhe)
        throw Exception(QStringLiteral("A tela TF_Entidade2_Transportadora precisa da tela de entidade aberta."));
    // 1.
    for (TQuery* q : {Q_ConfigTavro, Q_Operadora, Q_TipoCartao, Q_TipoPropriedade}) {
        q->Close();
        q->Open();
    }
    // 3. and 4.
    AcionaEventoChkBox = false;
    AcionaEventoCbxManifesto = false;
    entities::EscondeNovo(*this);
    Novo1->setVisible(false);
    // 5.
    QryTransportadora->Close();
    QryTransportadora->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(EntidadeDetalhe("ID_ENTIDADE").toDouble());
    QryTransportadora->Open();
    // 6.
    {
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("select /*PRG#4370*/ mascara_cnpj, mascara_cpf from tavro.config_tavro"));
        q.Open();
        MASK_CPF = q.FieldByName(QStringLiteral("mascara_cpf"))->AsString();
        Campo("PORTADOR_CPF")->SetEditMask(MASK_CPF);
    }
    // 7. Without the session company's row the carrier cannot be edited: refused with the reason.
    {
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("SELECT CGC FROM TAVRO_FIS.EMPRESA"
                                       " WHERE CODIGO_EMPRESA = pkg_tavro.get_empresa()"));
        q.Open();
        if (q.IsEmpty()) {
            MessageDlg(QStringLiteral("A empresa atual não está cadastrada; a transportadora não pode ser editada."),
                       MsgKind::Error, kOK);
            Abort();
        }
        CNPJ_Empresa = q.FieldByName(QStringLiteral("CGC"))->AsString();
    }
    // 8.
    F_Entidade2_Transportadora = this;
    F_Entidade2_Transportadora_Seguro = entities::CriaTela(QStringLiteral("TF_Entidade2_Transportadora_Seguro"), this);
    F_Entidade2_Transportadora_Serie = entities::CriaTela(QStringLiteral("TF_Entidade2_Transportadora_Serie"), this);
    F_Entidade2_Transportadora_CND = entities::CriaTela(QStringLiteral("TF_Entidade2_Transportadora_CND"), this);
    // 9.
    PageControl1->SetActivePage(tsFreteCompra);
    rdgTipoSubcontratoClick(rdgTipoSubcontrato);
}

void TF_Entidade2_Transportadora::FormShow(QObject*)
{
    // 1.
    Campo("PLACA_VEICULO")->SetEditMask(EntidadeDetalhe("CODIGO_PAIS").toInt() == 55 ? QStringLiteral("LLL 0A00")
                                                                                     : QStringLiteral("LLL 000"));
    // 3.
    for (TQuery* q : {Seguros.Query, Series.Query, CNDs.Query, Q_Rateio_Frete_Compra, Q_Transportadora_Frete_Venda})
        entities::AbreLista(q, "SEQUENCIAL_TRANSPORTADORA", Sequencial());
    // 4.
    PageControl1->SetActivePage(tsFreteCompra);
    PageControlCTe->SetActivePage(tsCTeGeral);
    // 5.
    CbDescontarTaxaMonitoramentoClick(CbDescontarTaxaMonitoramento);
    HabilitaCtrc(Campo("GERA_CTRC")->AsInteger() == 1);
    // 6.
    cbxSubcontratadoClick(cbxSubcontratado);
    // 7. (inert: the flags are still off)
    chkGerarConhecimentoTransporte->setChecked(Campo("GERAR_CONHECIMENTO_TRANSPORTE")->AsInteger() == 1);
    ckbUtilizaSerieForaDoEstado->setChecked(Campo("UTILIZA_SERIE_TRAN_FORA_ESTADO")->AsInteger() == 1);
    cbxGerarManifesto->setChecked(Campo("MDFE_GERAR")->AsInteger() == 1);
    HabilitaConhecimento(chkGerarConhecimentoTransporte->isChecked());
    HabilitaManifesto(cbxGerarManifesto->isChecked());
    // 8.
    AcionaEventoChkBox = true;
    AcionaEventoCbxManifesto = true;
    // 9.
    for (TQuery* q : {qryTipoEmitente, Q_tipoTransportador}) {
        q->Close();
        q->Open();
    }
    controlaCheckEnvEmail();
    // 10.
    const bool ativa = entities::EntidadeAtiva();
    entities::RegraAtividade(*this, ativa);
    if (ativa) {
        // The look of the switches again: the controls they hold stay as they set them.
        HabilitaConhecimento(chkGerarConhecimentoTransporte->isChecked());
        HabilitaManifesto(cbxGerarManifesto->isChecked());
        CbDescontarTaxaMonitoramentoClick(CbDescontarTaxaMonitoramento);
        controlaCheckEnvEmail();
        rdgTipoSubcontratoClick(rdgTipoSubcontrato);
        rdgTipoSubcontrato->setEnabled(cbxSubcontratado->isChecked());
        HabilitaCtrc(Campo("GERA_CTRC")->AsInteger() == 1);
    }
    // 11.
    if (ativa)
        dbTpTrnsp->setEnabled(Campo("TIPO_EMITENTE")->AsString() != QLatin1String("2"));
    // 12.
    Q_PermissaoFuncionario->Close();
    Q_PermissaoFuncionario->Open();
    Q_SerieEmpresa->Close();
    Q_SerieEmpresa->Open();
    if (ativa)
        HabilitaExcluiSerieEmpresa();
    DsqryTransportadoraDataChange();
    TF_DetailGrid2::FormShow(this);
}

void TF_Entidade2_Transportadora::PageControl1Change(QObject*)
{
    TTabSheet* aba = PageControl1->ActivePage();
    if (aba == tsFreteVenda) {
        PageControlFrete->SetActivePage(tsFrete);
    } else if (aba == tsConhecimento) {
        chkGerarConhecimentoTransporteClick(chkGerarConhecimentoTransporte);
    } else if (aba == tsManifesto) {
        cbxGerarManifestoClick(cbxGerarManifesto);
    }
}

bool TF_Entidade2_Transportadora::GravaDados()
{
    // A new row's record is the entity's before its id is written.
    if (QryTransportadora->State() == dsInsert)
        F_Entidade2_Detalhe->PegaDadosEntidade(Entidade);
    return entities::GravaDados(m_grava);
}

void TF_Entidade2_Transportadora::B_GravaClick(QObject*)
{
    PostaRateio();
    if (Q_SerieEmpresa->Active())
        entities::GravaJa(Q_SerieEmpresa);
    if (GravaDados())
        SetModalResult(mrOk);
}

void TF_Entidade2_Transportadora::B_SairClick(QObject*)
{
    SetModalResult(mrCancel);
}

void TF_Entidade2_Transportadora::B_NovoClick(QObject*)
{
    // hidden: a carrier has one row
}

// A split row still being edited is posted when the screen saves or closes.
void TF_Entidade2_Transportadora::PostaRateio()
{
    for (TQuery* q : {Q_Rateio_Frete_Compra, Q_Transportadora_Frete_Venda}) {
        if (q->State() != dsEdit && q->State() != dsInsert)
            continue;
        try {
            q->Post();
        } catch (const EAbort&) {
            // a sales-freight row without company or method was dropped: go on
            if (q->State() != dsBrowse)
                throw;
        }
    }
}

void TF_Entidade2_Transportadora::FormCloseQuery(QObject*, bool& canClose)
{
    PostaRateio();
    entities::PerguntaGravar(QryTransportadora, [this] { return GravaDados(); }, canClose);
}

void TF_Entidade2_Transportadora::FormClose(QObject*, TCloseAction&)
{
    QryTransportadora->Close();
}

void TF_Entidade2_Transportadora::FormDestroy(QObject*)
{
    for (QPointer<TForm>* f : {&F_Entidade2_Transportadora_Seguro, &F_Entidade2_Transportadora_Serie, &F_Entidade2_Transportadora_CND}) {
        if (*f)
            (*f)->Free();
        *f = nullptr;
    }
    if (F_Entidade2_Transportadora == this)
        F_Entidade2_Transportadora = nullptr;
}
