#pragma once
// TF_Entidade2_Transportadora: the carrier role of the entity open on the detail screen: its
// vehicle, transport documents (CT-e), subcontracting with its payable title and the
// freight-payment card, the manager, the notice e-mail and the monitoring fee, the series per
// company, the electronic manifest (MDF-e), insurance policies and clearance certificates. Edits
// the one TAVRO_VEN.TRANSPORTADORA row of the entity inside the detail screen's transaction and
// saves it with the role save. Its parts: data, lifecycle and the save
// (u_entidade2_transportadora.cpp), the controls page by page (campos.cpp), the coded fields
// (campos_codificados.cpp), the new row's defaults and the checks before a post (regras.cpp), the
// fiscal, subcontracting and payment settings (abas/fiscal.cpp), the purchase and sales freight
// (abas/frete.cpp), the freight-payment card calls (abas/cartao.cpp), the series per company, the
// manifest, insurance and certificates (abas/series.cpp), the three row dialogs (dialogos/).

#include "entities/kit/lista.h"
#include "entities/transportadora/transportadora_aberto.h"
#include "entities/kit/tela_papel.h"
#include "entities/kit/verificacoes.h"
#include "services/other/comunicacao_pamcard.h"
#include "framework/c_detail_grid2.h"

#include <QHash>
#include <QPointer>

class QCheckBox;
class QDateTime;
class QFormLayout;
class QGroupBox;
class QLabel;
class QToolButton;
class TDataSet;
class TDataSource;
class TField;
class TQuery;
class TUpdateSQL;

namespace tavro::ui {
class TDBCheckBox;
class TDBEdit;
class TColumn;
class TDBGrid;
class TDBLookupComboBox;
class TDBNumEdit;
class TDBRadioGroup;
class TDBText;
class TForm;
class TPageControl;
class TTabSheet;
}  // namespace tavro::ui

class TF_Entidade2_Transportadora : public tavro::entities::TTelaPapel<TF_DetailGrid2> {
    Q_OBJECT
public:
    explicit TF_Entidade2_Transportadora(QWidget* owner = nullptr);
    ~TF_Entidade2_Transportadora() override;

    // ----- lifecycle and the row
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormClose(QObject* sender, tavro::ui::TCloseAction& action) override;
    void FormDestroy(QObject* sender) override;
    void B_GravaClick(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;

private:
    // Reached from outside the class by the open screen's functions its dialogs call
    // (transportadora_aberto.h) and by the tests' accessor (kit/tela_papel.h).
    friend TDataSource* tavro::entities::transportadora::Fonte(tavro::entities::transportadora::TLista lista);
    friend TQuery* tavro::entities::transportadora::LinhaTransportadora();
    friend struct tavro::entities::TAcessoTeste<TF_Entidade2_Transportadora>;

    QString CNPJ_Empresa;

    // ----- data
    TQuery* QryTransportadora = nullptr;
    TQuery* Q_SerieEmpresa = nullptr;
    // The lists edited in the row dialogs: series per company, insurance, certificates.
    tavro::entities::TBlocoLista<tavro::ui::TDBGrid> Series;
    tavro::entities::TBlocoLista<tavro::ui::TDBGrid> Seguros;
    tavro::entities::TBlocoLista<tavro::ui::TDBGrid> CNDs;
    TUpdateSQL* UpdQryTransportadora = nullptr;
    TDataSource* DsqryTransportadora = nullptr;
    TQuery* Q_ConfigTavro = nullptr;
    // The freight-payment card calls: the service's registry rows, the call log, the bearer's data.
    TQuery* Q_VerificaAPI = nullptr;
    TQuery* Q_VerificaRecurso = nullptr;
    TQuery* Q_InsertLog = nullptr;
    TQuery* QueryIncluirCartao = nullptr;
    TQuery* Q_Operadora = nullptr;
    TQuery* Q_TipoCartao = nullptr;
    TQuery* Q_TipoPropriedade = nullptr;
    TDataSource* DS_Operadora = nullptr;
    TDataSource* DS_TipoCartao = nullptr;
    TDataSource* DS_TipoPropriedade = nullptr;
    TQuery* qryTipoEmitente = nullptr;
    TDataSource* dsTipoEmitente = nullptr;
    TQuery* Q_tipoTransportador = nullptr;
    TDataSource* DS_tipoTransportador = nullptr;
    TQuery* Q_PermissaoFuncionario = nullptr;
    TUpdateSQL* UPD_SerieEmpresa = nullptr;
    TDataSource* DS_SerieEmpresa = nullptr;
    tavro::ui::TDBGrid* cxGridSerieEmpresa = nullptr;  // the MDF-e series, edited in the grid

    // ----- pages
    tavro::ui::TPageControl* PageControl1 = nullptr;
    tavro::ui::TTabSheet* tsFreteCompra = nullptr;
    tavro::ui::TTabSheet* tsFreteVenda = nullptr;
    tavro::ui::TTabSheet* tsConhecimento = nullptr;
    tavro::ui::TTabSheet* tsManifesto = nullptr;
    tavro::ui::TTabSheet* tsMonitoramento = nullptr;
    tavro::ui::TPageControl* PageControlFrete = nullptr;
    tavro::ui::TTabSheet* tsFrete = nullptr;
    tavro::ui::TTabSheet* tsSubcontratacao = nullptr;
    tavro::ui::TPageControl* PageControl2 = nullptr;  // the card group's "Dados do Cartão", "Portador"
    tavro::ui::TTabSheet* tsPortador = nullptr;
    tavro::ui::TDBText* DBTextNome = nullptr;
    tavro::ui::TDBEdit* dbePlaca = nullptr;
    tavro::ui::TDBEdit* edtGerente = nullptr;
    QCheckBox* chkGerarConhecimentoTransporte = nullptr;
    QCheckBox* ckbUtilizaSerieForaDoEstado = nullptr;
    QCheckBox* cbxGerarManifesto = nullptr;
    tavro::ui::TDBEdit* edtSerie = nullptr;
    tavro::ui::TDBEdit* edtSerieForaEstado = nullptr;
    tavro::ui::TDBEdit* edtSituacaoTributariaPisCofins = nullptr;
    tavro::ui::TDBCheckBox* cbxSubcontratado = nullptr;
    tavro::ui::TDBRadioGroup* rdgTipoSubcontrato = nullptr;
    tavro::ui::TDBEdit* dbeEmpresaLocalPag = nullptr;
    tavro::ui::TDBEdit* dbeEspecieTituloPag = nullptr;
    tavro::ui::TDBEdit* dbeContaContabilPag = nullptr;
    QGroupBox* gbCartao = nullptr;  // "Cartão"
    // "Frete Compra": the purchase-freight method and the freight document (CTRC).
    tavro::ui::TDBEdit* DBEdit2 = nullptr;  // method
    tavro::ui::TDBCheckBox* DBCheckBox1 = nullptr;
    tavro::ui::TDBEdit* DBEdit3 = nullptr;  // species
    tavro::ui::TDBEdit* DBEdit4 = nullptr;  // series
    tavro::ui::TDBEdit* DBEdit5 = nullptr;  // entry category
    tavro::ui::TDBEdit* DBEdit6 = nullptr;  // nature inside the state
    tavro::ui::TDBEdit* DBEdit7 = nullptr;  // nature outside the state
    QToolButton* b_calculo_frete1 = nullptr;
    QToolButton* b_categoria = nullptr;
    QToolButton* b_natureza_de = nullptr;
    QToolButton* b_natureza_fe = nullptr;
    // The split of purchase freight per company into two title species, written row by row.
    TQuery* Q_Rateio_Frete_Compra = nullptr;
    tavro::ui::TDBGrid* DBGrid1 = nullptr;
    QToolButton* b_adiciona_rateio = nullptr;
    QToolButton* b_exclui_rateio = nullptr;
    // The sales and transshipment methods per company, written row by row.
    TQuery* Q_Transportadora_Frete_Venda = nullptr;
    tavro::ui::TDBGrid* DBGrid2 = nullptr;
    QLabel* Lbl_StatusGrid2 = nullptr;
    QToolButton* b_adiciona = nullptr;
    QToolButton* b_exclui = nullptr;
    QToolButton* SpeedButton2 = nullptr;     // "Consultar"
    QToolButton* SpeedButton3 = nullptr;     // "Incluir Cartão"
    tavro::ui::TDBEdit* DBEdit10 = nullptr;  // card number
    tavro::ui::TDBEdit* DBEdit12 = nullptr;  // control number
    tavro::ui::TDBEdit* EDTPortador_CPF = nullptr;
    tavro::ui::TDBEdit* EDTPortador_RG = nullptr;
    tavro::ui::TDBEdit* EDTPortador_Nome = nullptr;
    tavro::ui::TDBCheckBox* ckbEnviarEmailTransp = nullptr;
    tavro::ui::TDBEdit* edtAutoTextoTransp = nullptr;
    QToolButton* btnAutoTextoTransp = nullptr;
    tavro::ui::TDBCheckBox* CbDescontarTaxaMonitoramento = nullptr;
    tavro::ui::TDBNumEdit* EdTaxaMonitoramento = nullptr;
    tavro::ui::TDBRadioGroup* RgFormaDesconto = nullptr;
    tavro::ui::TDBCheckBox* cbComestivel = nullptr;
    tavro::ui::TDBEdit* edtRntrcManifesto = nullptr;
    tavro::ui::TDBLookupComboBox* cbxTipoEmitente = nullptr;
    tavro::ui::TDBEdit* edtCategoriaPedido = nullptr;
    QToolButton* B_IncluiSerieEmpresa = nullptr;
    QToolButton* B_ExcluiSerieEmpresa = nullptr;
    tavro::ui::TPageControl* PageControlCTe = nullptr;  // "Geral", "Seguro", "CND"
    tavro::ui::TTabSheet* tsCTeGeral = nullptr;
    tavro::ui::TTabSheet* tsSeguro = nullptr;
    tavro::ui::TTabSheet* tsCND = nullptr;
    tavro::ui::TPageControl* PageControlGeral = nullptr;  // "Geral", "Configuração por Empresa"
    tavro::ui::TTabSheet* tsGeral = nullptr;
    tavro::ui::TTabSheet* tsConfigEmpresa = nullptr;
    QWidget* pnlFreteVenda = nullptr;  // the sales freight per company, under "Frete"
    tavro::ui::TTabSheet* tsDadosCartao = nullptr;
    tavro::ui::TDBEdit* dbeBanco = nullptr;
    tavro::ui::TDBLookupComboBox* DBLookupComboBox1 = nullptr;  // card type
    tavro::ui::TDBLookupComboBox* DBLookupComboBox2 = nullptr;  // mobile operator
    tavro::ui::TDBLookupComboBox* DBLookupComboBox3 = nullptr;  // type of dwelling
    tavro::ui::TDBText* lblStatus = nullptr;

    // ----- handlers: the subcontract type, the card calls, the freight grids
    virtual void rdgTipoSubcontratoClick(QObject* sender);
    virtual void SpeedButton2Click(QObject* sender);
    void DBGrid1KeyDown(int key);
    void DBGrid1ColExit(tavro::ui::TColumn* coluna);
    void DBGrid2EditButtonClick();
    void DBGrid2ColEnter(int coluna);
    virtual void SpeedButton3Click(QObject* sender);
    // The carrier's key (0 while the screen has no row).
    double Sequencial() const;

    // ----- state
    // When false the check boxes of the transport document (and its out-of-state series) and of
    // the manifest only change their look.
    bool AcionaEventoChkBox = false;
    bool AcionaEventoCbxManifesto = false;
    QString MASK_CPF;

    // ----- controls named by the rules
    tavro::ui::TDBText* DBTextCodigo = nullptr;
    QToolButton* btnGerente = nullptr;
    QToolButton* btnPesquisaSituacaoTributariaPisCofins = nullptr;
    tavro::ui::TDBNumEdit* edtAliquotaPis = nullptr;
    tavro::ui::TDBNumEdit* edtAliquotaCofins = nullptr;
    tavro::ui::TDBEdit* edtRTNRC = nullptr;
    QToolButton* btnPesquisaEmpresaLocalPag = nullptr;
    QToolButton* btnPesquisaEspecieTituloPag = nullptr;
    QToolButton* btnPesquisaContaContabilPag = nullptr;
    QToolButton* btnPesquisaBanco = nullptr;
    TUpdateSQL* Upd_Rateio_Frete_Compra = nullptr;
    TDataSource* DS_Rateio_Frete_Compra = nullptr;
    TUpdateSQL* Upd_Transportadora_Frete_Venda = nullptr;
    TDataSource* DS_Transportadora_Frete_Venda = nullptr;
    QToolButton* b_modifica = nullptr;
    QLabel* lblAutoTextoTransp = nullptr;
    tavro::ui::TDBCheckBox* cbNaoComestivel = nullptr;
    tavro::ui::TDBLookupComboBox* dbTpTrnsp = nullptr;
    QToolButton* btnCategoriaPedido = nullptr;
    tavro::ui::TDBCheckBox* cbxMDFeAutomatico = nullptr;
    QWidget* pnlBotoesSeguro = nullptr;
    QWidget* pnlBotoesConfigEmpresa = nullptr;
    QWidget* pnlBotoesCND = nullptr;
    // The row dialogs, made at creation.
    QPointer<tavro::ui::TForm> F_Entidade2_Transportadora_Seguro;
    QPointer<tavro::ui::TForm> F_Entidade2_Transportadora_Serie;
    QPointer<tavro::ui::TForm> F_Entidade2_Transportadora_CND;

    // ----- the row
    virtual void QryTransportadoraAfterOpen(TDataSet* dataSet);
    virtual void QryTransportadoraAfterInsert(TDataSet* dataSet);
    virtual void QryTransportadoraAfterEdit(TDataSet* dataSet);
    virtual void QryTransportadoraAfterPost(TDataSet* dataSet);
    virtual void QryTransportadoraBeforePost(TDataSet* dataSet);
    virtual void DsqryTransportadoraDataChange();
    virtual void PageControl1Change(QObject* sender);

    // ----- fiscal, subcontracting and payment
    bool ValidaSituacaoPisCofins();
    bool ValidaTipoSubcontratacao(int index);
    bool PreencheDadosSubcontratacao();
    void controlaCheckEnvEmail();
    virtual void chkGerarConhecimentoTransporteClick(QObject* sender);
    virtual void ckbUtilizaSerieForaDoEstadoClick(QObject* sender);
    virtual void btnPesquisaSituacaoTributariaPisCofinsClick(QObject* sender);
    virtual void edtSituacaoTributariaPisCofinsExit(QObject* sender);
    virtual void cbxSubcontratadoClick(QObject* sender);
    virtual void dbeEmpresaLocalPagExit(QObject* sender);
    virtual void btnPesquisaEmpresaLocalPagClick(QObject* sender);
    virtual void dbeEspecieTituloPagExit(QObject* sender);
    virtual void btnPesquisaEspecieTituloPagClick(QObject* sender);
    virtual void dbeContaContabilPagExit(QObject* sender);
    virtual void btnPesquisaContaContabilPagClick(QObject* sender);
    virtual void dbeBancoExit(QObject* sender);
    virtual void btnPesquisaBancoClick(QObject* sender);
    virtual void DBLookupComboBoxDropDown(QObject* sender);
    virtual void PageControl2Changing(QObject* sender, bool& allowChange);
    virtual void DBCheckBox1Click(QObject* sender);
    virtual void b_adiciona_rateioClick(QObject* sender);
    virtual void b_exclui_rateioClick(QObject* sender);
    void Q_Rateio_Frete_CompraBeforePost();
    virtual void b_adicionaClick(QObject* sender);
    virtual void b_modificaClick(QObject* sender);
    virtual void b_excluiClick(QObject* sender);
    void DBGrid2ColExit(tavro::ui::TColumn* coluna);
    void Q_Transportadora_Frete_VendaBeforePost();
    // The CTRC fields enabled or not.
    void HabilitaCtrc(bool h);
    virtual void PageControlFreteChanging(QObject* sender, bool& allowChange);
    virtual void edtGerenteExit(QObject* sender);
    virtual void btnGerenteClick(QObject* sender);
    virtual void ckbEnviarEmailTranspClick(QObject* sender);
    virtual void edtAutoTextoTranspExit(QObject* sender);
    virtual void btnAutoTextoTranspClick(QObject* sender);
    virtual void CbDescontarTaxaMonitoramentoClick(QObject* sender);

    // ----- series per company, manifest, insurance, certificates
    virtual void btnIncluirconfempresaClick(QObject* sender);
    virtual void btnAlterarconfempresaClick(QObject* sender);
    virtual void btnExcluirconfempresaClick(QObject* sender);
    virtual void qryTransportadora_SerieAfterInsert(TDataSet* dataSet);
    virtual void qryTransportadora_SerieBeforePost(TDataSet* dataSet);
    virtual void cxgConfigEmpresaExit(QObject* sender);
    virtual void cbxGerarManifestoClick(QObject* sender);
    virtual void cbxTipoEmitenteCloseUp(QObject* sender);
    virtual void edtCategoriaPedidoExit(QObject* sender);
    virtual void btnCategoriaPedidoClick(QObject* sender);
    virtual void Q_SerieEmpresaBeforeOpen(TDataSet* dataSet);
    virtual void Q_SerieEmpresaAfterInsert(TDataSet* dataSet);
    virtual void B_IncluiSerieEmpresaClick(QObject* sender);
    virtual void B_ExcluiSerieEmpresaClick(QObject* sender);
    virtual void cxGridSerieEmpresaExit(QObject* sender);
    void HabilitaExcluiSerieEmpresa();
    virtual void btnIncluirSeguroClick(QObject* sender);
    virtual void btnAlteraSeguroClick(QObject* sender);
    virtual void btnExcluiSeguroClick(QObject* sender);
    virtual void qryTransportadora_SeguroAfterInsert(TDataSet* dataSet);
    virtual void qryTransportadora_SeguroBeforePost(TDataSet* dataSet);
    virtual void btnIncluirCNDClick(QObject* sender);
    virtual void btnAlterarCNDClick(QObject* sender);
    virtual void btnExcluiCNDClick(QObject* sender);
    virtual void qryCNDAfterInsert(TDataSet* dataSet);
    virtual void qryCNDBeforePost(TDataSet* dataSet);
    // The kind of person of the entity: "F", "J" or another.
    QString TipoPessoa() const;
    // The user may change insurance data.
    bool PermiteSeguro() const;

    // ----- construction and helpers
    void criaDados();
    // The controls, page by page: each page makes its groups, the bindings fill them at the end.
    void criaControles();
    void criaTopo(QHash<QString, QFormLayout*>& grupos);
    void criaAbaFreteCompra(QHash<QString, QFormLayout*>& grupos);
    void criaAbaFreteVenda(QHash<QString, QFormLayout*>& grupos);
    void criaAbaConhecimento(QHash<QString, QFormLayout*>& grupos);
    void criaAbaManifesto(QHash<QString, QFormLayout*>& grupos);
    void criaAbaMonitoramento(QHash<QString, QFormLayout*>& grupos);
    void achaControles();
    void criaListasConhecimento();
    void criaListas();
    void ligaListas();
    void criaCamposCodificados();
    // The events of the fiscal and subcontracting switches and of the card's lists.
    void ligaFiscal();
    void criaCartao();
    void criaFreteCompra();
    void criaRateio();
    void PostaRateio();
    void criaFreteVenda();
    void IniciaFreteVenda(bool novo);
    // A purchase-freight lookup's exit: the description of the code, no message.
    void SaidaFreteCompra(tavro::ui::TDBEdit* edit);
    QString DigitosCnpjEmpresa() const;
    QString CnpjParaChamada();
    int VerificaCadastroPamCard();
    void GravaLogPamCard(int recurso, const QDateTime& quando, tavro::services::pamcard::TContext contexto, const QString& chave,
                         const QString& situacao, const tavro::services::pamcard::TReturnPamCard& r,
                         const tavro::services::pamcard::ARFields& pares);
    void Saida(tavro::ui::TDBEdit* edit);
    void ligaEventos();
    // Before an action on a list: a carrier row in edit is posted and put into edit again.
    void PreambuloLista();
    // The transport-document controls and the manifest controls enabled or not.
    void HabilitaConhecimento(bool habilita);
    void HabilitaManifesto(bool habilita);
    // The payable-title edits editable or not.
    void HabilitaTituloPagar(bool habilita);
    // A lookup button of the fiscal settings: nothing while disabled; on a choice the row goes into
    // edit, the code is written and the exit runs (only when the edit can take the focus, unless
    // sempreSaida).
    void CliqueCodigo(QToolButton* botao, tavro::ui::TDBEdit* edit, bool sempreSaida);

    // ----- the checks before a post (regras.cpp)
    static const std::vector<tavro::entities::TGrupoVerificacoes<TF_Entidade2_Transportadora>>& Verificacoes();
    // The exit of a lookup of the payable title or the manager: the row into edit, an empty code
    // clears the description, a code found writes it, one not found clears it with the warning.
    void SaidaDescricao(tavro::ui::TDBEdit* edit, const char* codigo, const char* descricao,
                        const std::function<QVariant(const QString&)>& busca, const QString& aviso);
};

extern TF_Entidade2_Transportadora* F_Entidade2_Transportadora;
