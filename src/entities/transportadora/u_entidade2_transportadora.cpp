/*
 * Edits the single carrier row of the entity open in the entity detail screen, with the lists that
 * hang on it. The constructor builds queries, lists and controls and then joins the events;
 * FormCreate loads the configuration and the row and makes the row dialogs; FormShow fits the
 * controls to the row. The save button posts pending split rows and the series first and the
 * carrier row last, whose checks run in its BeforePost. Two flags decide whether clicks on the
 * switches act, and a global pointer tells the dialogs which carrier screen is open.
 */
#include "entities/transportadora/u_entidade2_transportadora.h"

#include "entities/transportadora/transportadora_aberto.h"

#include "entities/componentes.h"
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

// Set by the constructor and again in FormCreate; FormDestroy and the destructor clear it only if
// it still points to the screen going away, so a newer screen keeps it.
TF_Entidade2_Transportadora* F_Entidade2_Transportadora = nullptr;

namespace {

const QString kTag = QStringLiteral("/*PRG # 6003*/");

// The columns the update object writes; the key and the entity only on insert.
const char* const kColunas[] = {
    "RAZAO_SOCIAL",
    "ENDERECO",
    "NUMERO",
    "BAIRRO",
    "CIDADE",
    "CEP",
    "UF",
    "CGC",
    "INSCRICAO_ESTADUAL",
    "TELEFONE",
    "FAX",
    "PLACA_VEICULO",
    "UF_PLACA",
    "CAPACIDADE_CARGA",
    "CAPACIDADE_M3",
    "CODIGO_CONTA_CONTABIL",
    "ID_CALCULO_FRETE_COMPRA",
    "GERA_CTRC",
    "ESPECIE",
    "SERIE",
    "SEQUENCIAL_CATEGORIA_ENTRADA",
    "NATUREZA_OPERACAO_DE",
    "NATUREZA_OPERACAO_FE",
    "ACEITA_OBS_SUBCONTRATO",
    "DESCONTAR_TAXA_MONITORAMENTO",
    "TAXA_MONITORAMENTO",
    "FORMA_DESCONTO",
    "TIPO_COMESTIVEL",
    "TIPO_NAO_COMESTIVEL",
    "ENVIAR_EMAIL_TRANSPORTADORA",
    "ID_AUTO_TEXTO",
    "GERAR_CONHECIMENTO_TRANSPORTE",
    "SERIE_TRANSPORTE",
    "UTILIZA_SERIE_TRAN_FORA_ESTADO",
    "SERIE_TRANSPORTE_FORA_ESTADO",
    "SITUACAO_TRIBUTARIA_PIS_COFINS",
    "ALIQUOTA_PIS",
    "ALIQUOTA_COFINS",
    "RNTRC",
    "SUBCONTRATADO",
    "TIPO_SUBCONTRATACAO",
    "EMPRESA_LOCAL_PAGAR",
    "ESPECIE_TITULO_PAGAR",
    "CODIGO_EMPENHO_PAGAR",
    "CODIGO_BANCO",
    "NUMERO_CARTAO",
    "TIPO_CARTAO",
    "NUMERO_CONTROLE",
    "PORTADOR_NOME",
    "PORTADOR_CPF",
    "PORTADOR_RG",
    "PORTADOR_DATA_NASCIMENTO",
    "OPERADORA_CELULAR",
    "TIPO_PROPRIEDADE",
    "RESIDE_DESDE",
    "STATUS",
    "ID_ENTIDADE_GERENTE",
    "MDFE_GERAR",
    "MDFE_SERIE",
    "TIPO_EMITENTE",
    "TIPO_TRANSPORTADOR",
    "SEQUENCIAL_CATEGORIA_PEDIDO",
    "GERA_MDFE_AUTOMATICO",
    "UTILIZA_SISTEMA_MONITORAMENTO",
};

const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Transportadora"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Transportadora>(owner);
});

}  // namespace

// ---------------------------------------------------------------- construction

TF_Entidade2_Transportadora::TF_Entidade2_Transportadora(QWidget* owner) : TTelaPapel(owner, entities::Papel::Transportadora)
{
    setObjectName(QStringLiteral("F_Entidade2_Transportadora"));
    SetCaption(QStringLiteral("Detalhes Transportadora"));
    resize(980, 680);
    // The queries and sources come first, since the later steps join events and lists to them.
    criaDados();
    criaListas();
    criaControles();
    criaCartao();
    criaFreteCompra();
    criaCamposCodificados();
    ligaFiscal();
    ligaListas();
    // Comes after the steps that make lists and controls: it uses DS_SerieEmpresa and
    // PageControl1, which criaDados doesn't make.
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
    // The joins are all LEFT joins, so a carrier without a bank, a manager or another optional
    // code still comes back. The joined names and codes are for the screen; what is stored are the
    // columns of T. The filter is the entity, so the query gives that entity's carrier or no row.
    CriaPapel(
        {"QryTransportadora",
         QStringLiteral(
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
             " WHERE T.ID_ENTIDADE = :ID_ENTIDADE"),
         "UpdQryTransportadora", "DsqryTransportadora", kTag});
    QryTransportadora = QueryPapel();
    UpdQryTransportadora = UpdatePapel();
    DsqryTransportadora = FontePapel();
    QryTransportadora->ParamByName(QStringLiteral("ID_ENTIDADE")).SetDataType(ftFloat);
    QStringList sets, colunas, valores;
    // One loop fills the three lists, so the INSERT's columns and values stay in the same order.
    // RNTRC gives "RNTRC = :RNTRC" for the UPDATE, and "RNTRC" with ":RNTRC" for the INSERT. A
    // name added to kColunas must be a column of the table and a field of the query above.
    for (const char* c : kColunas) {
        const QString n = QString::fromLatin1(c);
        // An emitter type 0 is stored empty.
        const QString valor =
            n == QLatin1String("TIPO_EMITENTE") ? QStringLiteral("NULLIF(:TIPO_EMITENTE, 0)") : QLatin1Char(':') + n;
        // For the emitter type this reads "TIPO_EMITENTE = NULLIF(:TIPO_EMITENTE, 0)": 1 is stored
        // as 1, 0 as NULL.
        sets << QStringLiteral("  %1 = %2").arg(n, valor);
        colunas << n;
        valores << valor;
    }
    // The row is found by the key as it was loaded (the OLD_ value). The key and the entity aren't
    // in kColunas, so an update never changes them.
    UpdQryTransportadora->ModifySQL().SetText(
        QStringLiteral("UPDATE %1 TAVRO_VEN.TRANSPORTADORA\nSET\n").arg(kTag) + sets.join(QStringLiteral(",\n")) +
        QStringLiteral("\nWHERE SEQUENCIAL_TRANSPORTADORA = :OLD_SEQUENCIAL_TRANSPORTADORA"));
    // The notes print by codigo_transportadora: a new carrier's is its key.
    UpdQryTransportadora->InsertSQL().SetText(
        QStringLiteral(
            "INSERT %1 INTO TAVRO_VEN.TRANSPORTADORA\n  (CODIGO_TRANSPORTADORA, SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, ")
            .arg(kTag) +
        colunas.join(QStringLiteral(", ")) +
        QStringLiteral(")\nVALUES\n  (:SEQUENCIAL_TRANSPORTADORA, :SEQUENCIAL_TRANSPORTADORA, :ID_ENTIDADE, ") +
        valores.join(QStringLiteral(", ")) + QStringLiteral(")"));
    UpdQryTransportadora->DeleteSQL().SetText(
        QStringLiteral(
            "DELETE %1 FROM TAVRO_VEN.TRANSPORTADORA\nWHERE SEQUENCIAL_TRANSPORTADORA = :OLD_SEQUENCIAL_TRANSPORTADORA")
            .arg(kTag));

    Q_ConfigTavro = NovaQuery(this, "Q_ConfigTavro",
                              QStringLiteral("SELECT CTE_VALIDA_CAD_SUBCONTRATADO,"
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
    lista(Q_Operadora, DS_Operadora, "Q_Operadora", "DS_Operadora",
          QStringLiteral("SELECT * \n  FROM TAVRO_VEN.V_OPERADORA_CELULAR"));
    lista(Q_TipoCartao, DS_TipoCartao, "Q_TipoCartao", "DS_TipoCartao",
          QStringLiteral("select *\n  from TAVRO_FIS.V_TIPO_CARTAO"));
    lista(Q_TipoPropriedade, DS_TipoPropriedade, "Q_TipoPropriedade", "DS_TipoPropriedade",
          QStringLiteral("SELECT *\n  FROM TAVRO_FIS.V_TIPO_PROPRIEDADE"));
    // The list has a 0 so that the choice can be taken back; the update object turns it into NULL.
    lista(qryTipoEmitente, dsTipoEmitente, "qryTipoEmitente", "dsTipoEmitente",
          QStringLiteral("SELECT 0 CODIGO, 'Nenhum' DESCRICAO FROM DUAL\n"
                         "UNION ALL SELECT 1, 'Prestação de Serviço de Transporte' FROM DUAL\n"
                         "UNION ALL SELECT 2, 'Não Prestação de Serviço de Transporte' FROM DUAL"));
    // ORDEM keeps "Não selecionado" at the top; by code the order would be CTC, ETC, NS, TAC. A
    // new row starts with that NS.
    lista(Q_tipoTransportador, DS_tipoTransportador, "Q_tipoTransportador", "DS_tipoTransportador",
          QStringLiteral("SELECT 1 ORDEM, 'NS' CODIGO, 'Não selecionado' DESCRICAO FROM DUAL\n"
                         "UNION ALL SELECT 2, 'ETC', 'ETC' FROM DUAL\n"
                         "UNION ALL SELECT 3, 'TAC', 'TAC' FROM DUAL\n"
                         "UNION ALL SELECT 4, 'CTC', 'CTC' FROM DUAL\n"
                         "ORDER BY 1"));
    // The current user's employee row, by the trimmed database user.
    Q_PermissaoFuncionario = NovaQuery(this, "Q_PermissaoFuncionario",
                                       QStringLiteral("SELECT PERMITE_ALTERAR_DADOS_SEGURO"
                                                      "  FROM TAVRO_RH.FUNCIONARIO"
                                                      " WHERE USERNAME = TRIM(upper(session_user)) "));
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
        // A changed field and a changed state can each alter whether there is something to save,
        // so both go to the same handler.
        ds->OnDataChange = [this](TDataSource*, TField*) { DsqryTransportadoraDataChange(); };
        ds->OnStateChange = [this](TDataSource*) { DsqryTransportadoraDataChange(); };
    }
    PageControl1->OnChange = [this](QObject* s) { PageControl1Change(s); };
}

// ---------------------------------------------------------------- helpers

double TF_Entidade2_Transportadora::Sequencial() const
{
    // 0 stands for no carrier row, a closed query included, so callers needn't test first;
    // FormShow passes it on to the lists as their key.
    return QryTransportadora->Active() && !QryTransportadora->IsEmpty() ? Campo("SEQUENCIAL_TRANSPORTADORA")->AsFloat() : 0;
}

QString TF_Entidade2_Transportadora::TipoPessoa() const
{
    return EntidadeDetalhe("TIPO_ENTIDADE").toString().left(1);
}

// ---------------------------------------------------------------- the row

void TF_Entidade2_Transportadora::QryTransportadoraAfterOpen(TDataSet*)
{
    // The format is set on the fields, which are there once the query is open; the rates then show
    // two decimals.
    for (const char* c : {"TAXA_MONITORAMENTO", "ALIQUOTA_PIS", "ALIQUOTA_COFINS"})
        Campo(c)->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    const std::pair<TDBLookupComboBox*, const char*> listas[] = {
        {DBLookupComboBox1, "TIPO_CARTAO"}, {DBLookupComboBox2, "OPERADORA_CELULAR"}, {DBLookupComboBox3, "TIPO_PROPRIEDADE"}};
    // Null or no row becomes key 0, which the card step before a post reads as nothing chosen. The
    // test on l allows for an opening before the combos are made.
    for (const auto& [l, coluna] : listas)
        if (l)
            l->SetKeyValue(QryTransportadora->IsEmpty() || Campo(coluna)->IsNull() ? 0 : Campo(coluna)->AsInteger());
}

void TF_Entidade2_Transportadora::QryTransportadoraAfterEdit(TDataSet*)
{
    // While the flags are on, a click on a switch counts as the user's; an edit turns them on
    // again after a post has turned them off.
    AcionaEventoChkBox = true;
    AcionaEventoCbxManifesto = true;
}

void TF_Entidade2_Transportadora::QryTransportadoraAfterPost(TDataSet*)
{
    // Off until the next edit, so switches set by the program after the post don't count as
    // clicks.
    AcionaEventoChkBox = false;
    AcionaEventoCbxManifesto = false;
}

void TF_Entidade2_Transportadora::DsqryTransportadoraDataChange()
{
    // The events can come while there is no save button to update.
    if (!B_Grava)
        return;
    entities::GravaSegueEstado(*this, QryTransportadora);
}

// ---------------------------------------------------------------- lifecycle

void TF_Entidade2_Transportadora::FormCreate(QObject*)
{
    // The entity's type and country are read from the open entity through EntidadeDetalhe, so the
    // screen stops here with a clear message rather than at the first read.
    if (!F_Entidade2_Detalhe)
        throw Exception(QStringLiteral("A tela TF_Entidade2_Transportadora precisa da tela de entidade aberta."));
    // The configuration and the card's lists.
    for (TQuery* q : {Q_ConfigTavro, Q_Operadora, Q_TipoCartao, Q_TipoPropriedade}) {
        q->Close();
        q->Open();
    }
    // The switches inert until the screen shows; a carrier has one row.
    AcionaEventoChkBox = false;
    AcionaEventoCbxManifesto = false;
    entities::EscondeNovo(*this);
    Novo1->setVisible(false);
    AbrePapel();
    // The bearer's CPF mask.
    {
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("select /*PRG#4370*/ mascara_cnpj, mascara_cpf from tavro.config_tavro"));
        q.Open();
        MASK_CPF = q.FieldByName(QStringLiteral("mascara_cpf"))->AsString();
        Campo("PORTADOR_CPF")->SetEditMask(MASK_CPF);
    }
    // Without the session company's row the carrier cannot be edited: refused with the reason.
    {
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(
            QStringLiteral("SELECT CGC FROM TAVRO_FIS.EMPRESA"
                           " WHERE CODIGO_EMPRESA = pkg_tavro.get_empresa()"));
        q.Open();
        // The message comes before Abort, because Abort raises a silent exception. Creation ends
        // here, before the row dialogs are made.
        if (q.IsEmpty()) {
            MessageDlg(QStringLiteral("A empresa atual não está cadastrada; a transportadora não pode ser editada."),
                       MsgKind::Error, kOK);
            Abort();
        }
        CNPJ_Empresa = q.FieldByName(QStringLiteral("CGC"))->AsString();
    }
    // The row dialogs, made with the screen.
    F_Entidade2_Transportadora = this;
    // Each dialog is made by its registered name. The pointer must already name this screen: the
    // series dialog asks for its list through Fonte, which raises when no carrier screen is open.
    F_Entidade2_Transportadora_Seguro = entities::CriaTela(QStringLiteral("TF_Entidade2_Transportadora_Seguro"), this);
    F_Entidade2_Transportadora_Serie = entities::CriaTela(QStringLiteral("TF_Entidade2_Transportadora_Serie"), this);
    F_Entidade2_Transportadora_CND = entities::CriaTela(QStringLiteral("TF_Entidade2_Transportadora_CND"), this);
    PageControl1->SetActivePage(tsFreteCompra);
    // Called by hand to fit the controls that depend on the subcontract type, as no click has
    // happened yet.
    rdgTipoSubcontratoClick(rdgTipoSubcontrato);
}

void TF_Entidade2_Transportadora::FormShow(QObject*)
{
    // The plate's mask by the entity's country.
    Campo("PLACA_VEICULO")
        ->SetEditMask(EntidadeDetalhe("CODIGO_PAIS").toInt() == 55 ? QStringLiteral("LLL 0A00") : QStringLiteral("LLL 000"));
    // The lists of the carrier.
    for (TQuery* q : {Seguros.Query, Series.Query, CNDs.Query, Q_Rateio_Frete_Compra, Q_Transportadora_Frete_Venda})
        entities::AbreLista(q, "SEQUENCIAL_TRANSPORTADORA", Sequencial());
    PageControl1->SetActivePage(tsFreteCompra);
    PageControlCTe->SetActivePage(tsCTeGeral);
    // The fee, the freight document and the subcontract as the row holds them.
    CbDescontarTaxaMonitoramentoClick(CbDescontarTaxaMonitoramento);
    HabilitaCtrc(Campo("GERA_CTRC")->AsInteger() == 1);
    cbxSubcontratadoClick(cbxSubcontratado);
    // The switches from the row (inert: the flags are still off).
    chkGerarConhecimentoTransporte->setChecked(Campo("GERAR_CONHECIMENTO_TRANSPORTE")->AsInteger() == 1);
    ckbUtilizaSerieForaDoEstado->setChecked(Campo("UTILIZA_SERIE_TRAN_FORA_ESTADO")->AsInteger() == 1);
    cbxGerarManifesto->setChecked(Campo("MDFE_GERAR")->AsInteger() == 1);
    // With the flags off, ticking the boxes above doesn't do the switches' work, so their look is
    // applied by direct calls.
    HabilitaConhecimento(chkGerarConhecimentoTransporte->isChecked());
    HabilitaManifesto(cbxGerarManifesto->isChecked());
    // Turned on only now that the boxes match the row; earlier, loading the row would pass for the
    // user's click.
    AcionaEventoChkBox = true;
    AcionaEventoCbxManifesto = true;
    // The manifest's lists and the notice e-mail.
    for (TQuery* q : {qryTipoEmitente, Q_tipoTransportador}) {
        q->Close();
        q->Open();
    }
    controlaCheckEnvEmail();
    // An inactive entity's screen is read-only.
    const bool ativa = entities::EntidadeAtiva();
    entities::RegraAtividade(*this, ativa);
    // RegraAtividade acts on the whole screen and can enable controls that a switch keeps off, so
    // the switches are applied a second time. For an inactive entity this is skipped, or it would
    // open controls on a read-only screen.
    if (ativa) {
        // The look of the switches again: the controls they hold stay as they set them.
        HabilitaConhecimento(chkGerarConhecimentoTransporte->isChecked());
        HabilitaManifesto(cbxGerarManifesto->isChecked());
        CbDescontarTaxaMonitoramentoClick(CbDescontarTaxaMonitoramento);
        controlaCheckEnvEmail();
        rdgTipoSubcontratoClick(rdgTipoSubcontrato);
        // Comes after the click handler, so the tick has the last word: without it the type can't
        // be chosen.
        rdgTipoSubcontrato->setEnabled(cbxSubcontratado->isChecked());
        HabilitaCtrc(Campo("GERA_CTRC")->AsInteger() == 1);
    }
    // 2 is "Não Prestação de Serviço de Transporte" in the emitter list, the one type that turns
    // the carrier type off; an empty emitter type leaves the field on.
    if (ativa)
        dbTpTrnsp->setEnabled(Campo("TIPO_EMITENTE")->AsString() != QLatin1String("2"));
    // The user's insurance right and the manifest series.
    Q_PermissaoFuncionario->Close();
    Q_PermissaoFuncionario->Open();
    Q_SerieEmpresa->Close();
    Q_SerieEmpresa->Open();
    // Only for an active entity, so that the read-only screen isn't given its controls back.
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
        // The switch hasn't changed; its handler is called to fit the page's controls to it when
        // the page opens.
        chkGerarConhecimentoTransporteClick(chkGerarConhecimentoTransporte);
    } else if (aba == tsManifesto) {
        cbxGerarManifestoClick(cbxGerarManifesto);
    }
}

void TF_Entidade2_Transportadora::B_GravaClick(QObject*)
{
    // Split rows still in edit go first: a row that refuses to post raises here and the carrier
    // row isn't saved.
    PostaRateio();
    // The manifest check looks for the series in the table, so a pending one must be written
    // before GravaDados posts the carrier row.
    if (Q_SerieEmpresa->Active())
        entities::GravaJa(Q_SerieEmpresa);
    // The screen closes only when the save succeeds; otherwise it stays open with the data.
    if (GravaDados())
        SetModalResult(mrOk);
}

void TF_Entidade2_Transportadora::B_NovoClick(QObject*)
{
    // hidden: a carrier has one row
}

// A split row still being edited is posted when the screen saves or closes.
void TF_Entidade2_Transportadora::PostaRateio()
{
    for (TQuery* q : {Q_Rateio_Frete_Compra, Q_Transportadora_Frete_Venda}) {
        if (!q->Editing())
            continue;
        // An EAbort has two meanings here. If the row was dropped and the query is back in browse,
        // nothing is pending and the next list follows; if the row is still in edit, the post was
        // refused and the exception goes on, which stops the save or the close. Other exceptions
        // aren't caught.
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
    // The question saves through the function given to it and answers through canClose, taken by
    // reference, so it can keep the screen open.
    entities::PerguntaGravar(
        m_grava, [this] { return GravaDados(); }, canClose);
}

void TF_Entidade2_Transportadora::FormClose(QObject*, TCloseAction&)
{
    QryTransportadora->Close();
}

void TF_Entidade2_Transportadora::FormDestroy(QObject*)
{
    for (QPointer<TForm>* f :
         {&F_Entidade2_Transportadora_Seguro, &F_Entidade2_Transportadora_Serie, &F_Entidade2_Transportadora_CND}) {
        // A QPointer turns null by itself when its dialog was already destroyed, so the test keeps
        // a dialog from being freed twice.
        if (*f)
            (*f)->Free();
        *f = nullptr;
    }
    if (F_Entidade2_Transportadora == this)
        F_Entidade2_Transportadora = nullptr;
}
