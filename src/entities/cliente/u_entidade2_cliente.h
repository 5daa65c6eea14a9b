#pragma once
// TF_Entidade2_Cliente: the customer role of the entity open on the detail screen. Edits the one
// TAVRO_FIN.CLIENTE row of the entity inside the detail screen's transaction. Its parts: data,
// lifecycle and saving (u_entidade2_cliente.cpp), the row's defaults and checks before a post
// (regras.cpp), the field bindings and the read-only tabs (campos.cpp), the coded fields
// (campos_codificados.cpp), one file per tab or list in abas/ (the billing address: abas/cobranca.cpp).

#include "entities/kit/lista.h"
#include "entities/cliente/cliente_aberto.h"
#include "entities/kit/tela_papel.h"
#include "framework/c_detail_grid2.h"
#include "platform/db/dataset.h"
#include "platform/ui/dialogs.h"

#include <QColor>
#include <QPointer>
#include <QVariantMap>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;
class TDataSource;
class TField;
class TQuery;
class TUpdateSQL;

namespace tavro::framework {
class TDBGrid;
}

namespace tavro::ui {
class TColumn;
class TDBCheckBox;
class TDBEdit;
class TDBGrid;
class TDBText;
class TPageControl;
class TTabSheet;
}  // namespace tavro::ui

class TF_Entidade2_Cliente : public tavro::entities::TTelaPapel<TF_DetailGrid2> {
    Q_OBJECT
public:
    explicit TF_Entidade2_Cliente(QWidget* owner = nullptr);
    ~TF_Entidade2_Cliente() override;

    // ----- handlers: lifecycle and saving
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormClose(QObject* sender, tavro::ui::TCloseAction& action) override;
    void FormDestroy(QObject* sender) override;
    void B_GravaClick(QObject* sender) override;

private:
    // Reached from outside the class by the open screen's functions its dialogs call
    // (cliente_aberto.h) and by the tests' accessor (kit/tela_papel.h).
    friend TQuery* tavro::entities::cliente::LinhaCliente(TF_Entidade2_Cliente* tela);
    friend TQuery* tavro::entities::cliente::Query(TF_Entidade2_Cliente* tela, tavro::entities::cliente::TLista lista);
    friend TDataSource* tavro::entities::cliente::Fonte(TF_Entidade2_Cliente* tela, tavro::entities::cliente::TLista lista);
    friend QString tavro::entities::cliente::MascaraCnpj(TF_Entidade2_Cliente* tela);
    friend QString tavro::entities::cliente::MascaraCpf(TF_Entidade2_Cliente* tela);
    friend void tavro::entities::cliente::AtualizaFamiliaGrupo(TF_Entidade2_Cliente* tela, int cliente, int familia, int grupo);
    friend bool tavro::entities::cliente::ReativaAgente(TF_Entidade2_Cliente* tela, double cliente, double agente);
    friend int tavro::entities::cliente::NumeroDiaSemana(const QString& texto);
    friend struct tavro::entities::TAcessoTeste<TF_Entidade2_Cliente>;

    // ----- pages
    tavro::ui::TPageControl* PageControl1 = nullptr;
    tavro::ui::TTabSheet* tsDadosPessoais = nullptr;
    tavro::ui::TTabSheet* tsEnderecoCobranca = nullptr;
    tavro::ui::TTabSheet* TbSCredito = nullptr;
    tavro::ui::TTabSheet* tsPreferencias = nullptr;
    tavro::ui::TTabSheet* tabCND = nullptr;
    tavro::ui::TTabSheet* tabSuframa = nullptr;
    tavro::ui::TTabSheet* TabInfoComerciais = nullptr;
    tavro::ui::TTabSheet* TbsContabilidade = nullptr;
    tavro::ui::TTabSheet* tsFamiliaGrupo = nullptr;
    tavro::ui::TTabSheet* TbsCliente_Repres = nullptr;
    tavro::ui::TTabSheet* TabSheet1 = nullptr;
    tavro::ui::TTabSheet* TsDependentes = nullptr;
    tavro::ui::TTabSheet* TsInformacoes = nullptr;
    tavro::ui::TTabSheet* TabPropriedade = nullptr;
    tavro::ui::TTabSheet* TabContatoCliente = nullptr;
    tavro::ui::TTabSheet* TabSecoes = nullptr;
    tavro::ui::TTabSheet* tabECF = nullptr;
    tavro::ui::TPageControl* PageControlPreferencias = nullptr;
    tavro::ui::TTabSheet* tsRede = nullptr;
    tavro::ui::TTabSheet* TsHitorico_Bloqueio = nullptr;
    tavro::ui::TTabSheet* tabObservacoes = nullptr;

    // ----- controls named by the rules (the bound controls are found by name: Controle)
    QToolButton* sbPesquisaRegiao = nullptr;
    QToolButton* sbPesquisaSituacao = nullptr;
    QToolButton* SpeedButton20 = nullptr;  // "&Anexar Arquivo"
    QToolButton* B_SolicitarCredito = nullptr;
    QWidget* panLimiteCredito = nullptr;
    QToolButton* sbPesquisaCEP = nullptr;
    QLabel* Label5 = nullptr;   // the document label
    QLabel* Label13 = nullptr;  // "Situação"
    QLabel* Label40 = nullptr;  // "Insc. Municipal"
    QToolButton* SpeedButton18 = nullptr;
    QWidget* PNL_LimiteCredHidden = nullptr;
    QToolButton* btnPesquisaCEPCobranca = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    tavro::ui::TDBGrid* dbgRede = nullptr;
    tavro::ui::TDBGrid* DBGrid2 = nullptr;
    QGroupBox* gbPrincipal = nullptr;
    QGroupBox* gbCobranca = nullptr;

    // ----- the lists, each a kit list block (grid, buttons, query, data source, update object)
    using TLista = tavro::entities::TBlocoLista<tavro::ui::TDBGrid>;
    TLista LocalEntrega, Ocorrencias, Dependentes;  // delivery places, occurrences, dependants
    TLista EspeciesCobranca, InstrucoesCobranca;    // billing kinds and instructions
    TLista FamiliasGrupos, Agentes;                 // product families and groups, sales agents
    TLista CNAEs, CNDs, Contatos, Propriedades, Secoes;
    TLista Etiquetas, RestricoesSIF;  // label models; the SIF black list of a product line (no grid)
    TLista Limites, Documentos;       // credit: limit requests and credit documents
    TLista TabelasPreco, CategoriasPedido, ContasEmpresa, ContasCategoria;
    // owners, information per supplier, product lines
    tavro::entities::TBlocoLista<tavro::framework::TDBGrid> Proprietarios, Informacoes, Linhas;
    // What lists have beside their block.
    QToolButton* btnArquivo = nullptr;          // occurrences: the attachment
    QToolButton* SpeedButton17 = nullptr;       // sales agents: "Detalhes"
    QToolButton* b_Registrar = nullptr;         // credit documents: "&Registrar"
    tavro::ui::TTabSheet* TabSheet6 = nullptr;  // the CNAE page of the preferences
    TQuery* Q_Entidade2_Fornecedor = nullptr;

    // ----- rural properties, sections, CNAE, CND, contacts, point of sale, switches
    // Leaving a column of the sections grid (0-based) while its row is edited.
    virtual void DBGrid17ColExit(int coluna);
    virtual void rdgTipoMesClick(QObject* sender);
    virtual void edtDiasPermitidosKeyPress(QObject* sender, QChar& key);
    virtual void b_add_propriedadeClick(QObject* sender);
    virtual void b_mod_propriedadeClick(QObject* sender);
    virtual void b_exclui_propriedadeClick(QObject* sender);
    virtual void Q_PropriedadeAfterOpen(TDataSet* dataSet);
    virtual void Q_PropriedadeAfterInsert(TDataSet* dataSet);
    virtual void Q_PropriedadeBeforePost(TDataSet* dataSet);
    virtual void b_add_secaoClick(QObject* sender);
    virtual void b_del_secaoClick(QObject* sender);
    virtual void DBGrid17KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    virtual void Q_SecaoBeforeInsert(TDataSet* dataSet);
    virtual void Q_SecaoAfterInsert(TDataSet* dataSet);
    virtual void Q_SecaoBeforePost(TDataSet* dataSet);
    virtual void Q_SecaoAfterPost(TDataSet* dataSet);
    virtual void B_AddCNAEClick(QObject* sender);
    virtual void B_ExcluiCNAEClick(QObject* sender);
    virtual void Q_CNAEClienteBeforeOpen(TDataSet* dataSet);
    virtual void Q_CNAEClienteAfterInsert(TDataSet* dataSet);
    virtual void btnIncluirCNDClick(QObject* sender);
    virtual void btnAlterarCNDClick(QObject* sender);
    virtual void btnExcluiCNDClick(QObject* sender);
    virtual void qryCNDAfterInsert(TDataSet* dataSet);
    virtual void qryCNDBeforePost(TDataSet* dataSet);
    virtual void SpeedButton27Click(QObject* sender);
    virtual void SpeedButton28Click(QObject* sender);
    virtual void SpeedButton29Click(QObject* sender);
    virtual void DBGrid16KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    virtual void qryContatoClienteBeforeInsert(TDataSet* dataSet);
    virtual void qryContatoClienteAfterInsert(TDataSet* dataSet);
    virtual void qryContatoClienteBeforePost(TDataSet* dataSet);
    virtual void qryContatoClienteAfterPost(TDataSet* dataSet);
    // The discount follows the export switch (editable or locked at 0 for an existing customer).
    void habilitaDesabilitaECF(bool habilitar);
    // Whether the export switch may change now: refused (with the warning) once the customer was
    // integrated. The queued deliveries are cancelled by the save of the change (CancelaEntregasECF).
    bool permiteDesabilitarECF();
    virtual void cbExportarParaModuloPDVClick(QObject* sender);
    virtual void chkDiasFixosClick(QObject* sender);
    virtual void DBCheckBox7Click(QObject* sender);
    virtual void DBCkB_Calcula_Icmsst_AntecipadoClick(QObject* sender);
    virtual void DBCHK_enviaemailClick(QObject* sender);
    void HabilitaLayoutExpedicao(bool habilita);

    // ----- ledger account and the automatic analytic account
    QWidget* Pnl_ContaAnaliticaAutomatica = nullptr;
    QLineEdit* Edt_ContaSintetica = nullptr;
    QToolButton* SpB_ContaSintetica = nullptr;
    QLabel* Lbl_ContaAnalitica = nullptr;
    QToolButton* SpB_ConfirmaContaAnalitica = nullptr;
    QToolButton* b_conta_contabil = nullptr;
    virtual void DBEdit2Exit(QObject* sender);
    virtual void Edt_ContaSinteticaExit(QObject* sender);
    virtual void SpB_ConfirmaContaAnaliticaClick(QObject* sender);
    void VerificaContasCliente(double empresa);
    virtual void b_conta_contabilClick(QObject* sender);
    virtual void SpB_ContaSinteticaClick(QObject* sender);
    bool UsaContaAnaliticaAutomatica(double empresa);
    bool ValidaTipoClassificacao(const QString& tipo, double empresa);
    bool ExisteContaContabilCliente(double empresa, double cliente);
    bool ExisteContaVinculada(double empresa, double cliente);
    void InsereContaAnalitica(double contaSintetica, double empresa, double cliente);
    void CarregaContaCliente(double cliente);
    void AtualizaContaAnalitica();

    // ----- data
    TQuery* qryCliente = nullptr;
    TQuery* qryMatriz = nullptr;
    TQuery* qryFilial = nullptr;
    TQuery* Q_Bloqueio = nullptr;
    // The sub-dialogs made at creation through the screen registry (absent when not registered).
    QPointer<tavro::ui::TForm> F_Dependente, F_Agente, F_Proprietario, F_Informacao, F_CND, F_SolicitacaoCredito;
    // The sub-dialogs made at creation through the screen registry (absent when not registered).
    QPointer<tavro::ui::TForm> F_DocumentoCredito, F_ContaCategoria, F_PropriedadeRural;
    TDataSource* dsCliente = nullptr;
    TUpdateSQL* upd_Cliente = nullptr;
    TDataSource* dsMatriz = nullptr;
    TDataSource* dsFilial = nullptr;
    TDataSource* DS_Bloqueio = nullptr;
    TQuery* qryCEP = nullptr;
    TQuery* qryCidade = nullptr;
    TQuery* Q_ValidaPanel = nullptr;
    TQuery* Q_ParametrosVenda = nullptr;
    TQuery* Q_HorarioRecebimento = nullptr;
    TQuery* Q_ModalidadeFrete = nullptr;
    TDataSource* DS_ModalidadeFrete = nullptr;

    // ----- state
    QString MASK_CPF;
    QString MASK_CNPJ;
    double old_percentual = 0;
    double vIdEspecieCobranca = 0;
    double vIdTipoAtendimentoOld = 0;
    double vCodigoTipoClienteOld = 0;
    bool inserindoNovo = false;

    // ----- the families list read again (cliente_aberto.h), the receiving hours read at the show
    void AtualizaGridFamiliaGrupo(int CCliente, int CFamilia, int CGrupo);
    void P_HorarioRecebimento();

    // ----- handlers: occurrences
    virtual void btnArquivoClick(QObject* sender);
    virtual void SpeedButton14Click(QObject* sender);
    virtual void Q_OcorrenciaAfterInsert(TDataSet* dataSet);
    virtual void Q_OcorrenciaBeforePost(TDataSet* dataSet);

    // ----- handlers: dependants
    // The font colour of a dependant's cell: white when selected (focused grid or bookmark), red for
    // an inactive dependant, else invalid (the grid's own).
    static QColor CorDependente(bool selecionada, bool gradeFocada, bool marcada, double inativo);
    virtual void b_adiciona_dependenteClick(QObject* sender);
    virtual void b_modifica_dependenteClick(QObject* sender);
    virtual void b_exclui_dependenteClick(QObject* sender);
    virtual void Q_DependentesAfterInsert(TDataSet* dataSet);

    // ----- sales agents
    // Reactivates a removed link of the customer and agent while a new link is being inserted.
    bool AtualizaDataExclusaoAgente(double p_codigo_cliente, double p_codigo_representante);
    virtual void SpeedButton1Click(QObject* sender);
    // The week-day number of a text ("Domingo" 1 .. "Sábado" 7); 0 for another text.
    static int NumeroDiaSemana(const QString& texto);
    virtual void SpeedButton8Click(QObject* sender);
    virtual void SpeedButton3Click(QObject* sender);
    virtual void SpeedButton17Click(QObject* sender);
    virtual void Q_ClienteRepresentanteAfterInsert(TDataSet* dataSet);
    virtual void Q_ClienteRepresentanteBeforePost(TDataSet* dataSet);

    // ----- coded fields: the members' own exits
    virtual void edtRotaExit(QObject* sender);
    virtual void DBE_LayoutEtiquetaExit(QObject* sender);
    virtual void DBEdit_LayoutExpedicaoExit(QObject* sender);
    virtual void b_cad_tipo_tabelaClick(QObject* sender);

    // ----- ledger accounts per company
    virtual void SpeedButton21Click(QObject* sender);
    virtual void DBGrid15ColExit(tavro::ui::TColumn* column);
    virtual void SpeedButton22Click(QObject* sender);
    virtual void Q_ParametroContaBeforeInsert(TDataSet* dataSet);
    virtual void Q_ParametroContaAfterInsert(TDataSet* dataSet);
    virtual void Q_ParametroContaBeforePost(TDataSet* dataSet);
    virtual void Q_ParametroContaAfterPost(TDataSet* dataSet);
    virtual void DBGrid15KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    virtual void DS_ParametroContaDataChange(TField* field);

    // ----- handlers: billing address
    virtual void dbeCEPExit(QObject* sender);
    virtual void sbPesquisaCEPClick(QObject* sender);
    // The typed character in a coordinate edit holding texto: the null character when refused.
    static QChar FiltraTeclaCoordenada(const QString& texto, QChar key);
    virtual void dbeCEPKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    virtual void btnPesquisaCEPCobrancaClick(QObject* sender);
    void HabilitaEnderecoCobranca(bool habilita);

    // ----- what lists have beside their block
    TQuery* qryDelGrupoCliente = nullptr;           // families and groups: the delete
    tavro::framework::TDBGrid* DBGrid11 = nullptr;  // information per supplier: the suppliers
    TDataSource* DS_Entidade2_Fornecedor = nullptr;

    // ----- handlers: lifecycle and saving
    virtual void PageControl1Change(QObject* sender);
    virtual void dsClienteDataChange(TField* field);
    virtual void qryClienteAfterOpen(TDataSet* dataSet);
    virtual void qryMatrizAfterOpen(TDataSet* dataSet);
    virtual void qryClienteUpdateError(TDataSet* dataSet, EDatabaseError& e, TUpdateKind kind, TUpdateAction& action);
    virtual void SpeedButton20Click(QObject* sender);

    // ----- handlers: defaults and checks of the row
    virtual void qryClienteAfterInsert(TDataSet* dataSet);
    virtual void qryClienteBeforePost(TDataSet* dataSet);

    // ----- handlers: delivery places
    virtual void sbInsLocalEntregaClick(QObject* sender);
    virtual void sbEditLocalEntregaClick(QObject* sender);
    virtual void sbDelLocalEntregaClick(QObject* sender);
    virtual void qryLocalEntregaAfterInsert(TDataSet* dataSet);
    virtual void qryLocalEntregaAfterOpen(TDataSet* dataSet);

    // ----- handlers: billing kinds and instructions
    virtual void SpeedButton11Click(QObject* sender);
    virtual void SpeedButton7Click(QObject* sender);
    virtual void Q_Especie_CobrancaAfterInsert(TDataSet* dataSet);
    virtual void Q_Especie_CobrancaBeforePost(TDataSet* dataSet);
    virtual void Q_Especie_CobrancaAfterPost(TDataSet* dataSet);
    virtual void Q_Instrucao_ClienteAfterInsert(TDataSet* dataSet);

    // ----- handlers: product families and groups
    virtual void sbInsFamiliaGrupoClick(QObject* sender);
    virtual void sbEditFamiliaGrupoClick(QObject* sender);
    virtual void sbDelFamiliaGrupoClick(QObject* sender);
    virtual void dsGrupoClienteDataChange(TField* field);

    // ----- owners
    virtual void B_ADICIONA2Click(QObject* sender);
    virtual void B_MODIFICA2Click(QObject* sender);
    virtual void B_EXCLUI2Click(QObject* sender);
    virtual void Q_Entidade2_ProprietarioAfterInsert(TDataSet* dataSet);
    virtual void Q_Entidade2_ProprietarioBeforePost(TDataSet* dataSet);

    // ----- information per supplier
    virtual void B_Adiciona_Info_EspecificasClick(QObject* sender);
    virtual void B_modifica_Info_EspecificasClick(QObject* sender);
    virtual void B_Exclui_Info_EspecificasClick(QObject* sender);
    virtual void Q_Entidade2_FornecedorAfterOpen(TDataSet* dataSet);
    virtual void Q_Entidade2_FornecedorAfterScroll(TDataSet* dataSet);
    virtual void Q_Entidade2_InformacaoAfterInsert(TDataSet* dataSet);
    virtual void Q_Entidade2_InformacaoBeforePost(TDataSet* dataSet);
    virtual void Q_Entidade2_InformacaoAfterPost(TDataSet* dataSet);

    // ----- product lines and label models
    virtual void B_Adiciona_linhaClick(QObject* sender);
    virtual void b_modifica_linhaClick(QObject* sender);
    virtual void B_Exclui_LinhaClick(QObject* sender);
    virtual void Q_Cliente_LinhaAfterInsert(TDataSet* dataSet);
    virtual void Q_Cliente_LinhaBeforePost(TDataSet* dataSet);
    virtual void Q_RestricaoSIFClienteAfterInsert(TDataSet* dataSet);
    virtual void Q_RestricaoSIFClienteBeforePost(TDataSet* dataSet);
    virtual void Q_RestricaoSIFClienteAfterPost(TDataSet* dataSet);
    virtual void B_AdicionaEtiquetaClick(QObject* sender);
    virtual void B_ExcluiEtiquetaClick(QObject* sender);
    virtual void Q_Modelo_EtiquetaAfterInsert(TDataSet* dataSet);
    virtual void Q_Modelo_EtiquetaBeforePost(TDataSet* dataSet);

    // ----- credit
    void InsereLimiteCredito(TQuery* AQuery);
    virtual void b_adiciona_solicitacaoClick(QObject* sender);
    virtual void b_modifica_solicitacaoClick(QObject* sender);
    virtual void b_exclui_solicitacaoClick(QObject* sender);
    virtual void Q_LimiteAfterOpen(TDataSet* dataSet);
    virtual void Q_LimiteAfterInsert(TDataSet* dataSet);
    virtual void Q_LimiteBeforePost(TDataSet* dataSet);
    virtual void b_Adiciona_DocumentoClick(QObject* sender);
    virtual void b_Exclui_DocumentoClick(QObject* sender);
    virtual void b_RegistrarClick(QObject* sender);
    virtual void Q_DocumentacaoAfterInsert(TDataSet* dataSet);
    virtual void Q_DocumentacaoAfterScroll(TDataSet* dataSet);
    virtual void B_SolicitarCreditoClick(QObject* sender);

    // ----- commercial information
    TQuery* Q_BuscaCanalVendas = nullptr;
    virtual void edtTipoClienteExit(QObject* sender);
    virtual void edtTipoAtendimentoExit(QObject* sender);
    virtual void edtTamanhoExit(QObject* sender);
    virtual void edtPublicoExit(QObject* sender);
    virtual void edtMetragemExit(QObject* sender);
    virtual void edtFuncionariosExit(QObject* sender);
    virtual void edtNivelExit(QObject* sender);

    // ----- price tables
    virtual void btnAdicionaTabelaPrecoClick(QObject* sender);
    virtual void btnExcluiTabelaPrecoClick(QObject* sender);
    virtual void Q_TabelaPrecoAfterInsert(TDataSet* dataSet);
    virtual void Q_TabelaPrecoBeforePost(TDataSet* dataSet);
    virtual void Q_TabelaPrecoAfterPost(TDataSet* dataSet);

    // ----- order categories
    virtual void B_AdicionaCategoriaClick(QObject* sender);
    virtual void B_ModificaCategoriaClick(QObject* sender);
    virtual void B_ExcluiCategoriaClick(QObject* sender);
    virtual void Q_Categoria_Pedido_ClienteAfterInsert(TDataSet* dataSet);
    virtual void Q_Categoria_Pedido_ClienteBeforePost(TDataSet* dataSet);

    // ----- ledger accounts per order category
    virtual void SpeedButton23Click(QObject* sender);
    virtual void SpeedButton19Click(QObject* sender);
    virtual void Sb_ExcluiContaCategoriaClick(QObject* sender);
    virtual void Q_CategoriaSaidaAfterInsert(TDataSet* dataSet);
    virtual void Q_CategoriaSaidaBeforePost(TDataSet* dataSet);
    virtual void Q_CategoriaSaidaUpdateError(TDataSet* dataSet, EDatabaseError& e, TUpdateKind kind, TUpdateAction& action);
    virtual void DS_CategoriaSaidaDataChange(TField* field);

    // ----- the screen's own steps
    void criaControles();
    void criaDados();
    void criaRede();
    void criaSubDialogos();
    void ligaCobranca();
    void criaLocalEntrega(QWidget* grupo);
    void criaOcorrencias(QWidget* aba);
    void criaDependentes(QWidget* aba);
    void criaCobranca(QWidget* especies, QWidget* instrucoes);
    void criaFamiliaGrupo(QWidget* aba);
    void criaAgentes(QWidget* aba);
    void criaContabilidade(QWidget* aba);
    void criaProprietarios(QWidget* aba);
    void criaInformacoes(QWidget* aba);
    void criaLinhas(QWidget* linhas, QWidget* etiquetas);
    // Title clicks order a list grid by the column (reopening its query).
    void ordenaPorTitulo(tavro::framework::TDBGrid* grade);
    void ordenaPorTitulo(tavro::ui::TDBGrid* grade);
    void criaCredito(QWidget* aba);
    void criaTabelaPreco(QWidget* aba);
    void criaCategoriaPedido(QWidget* aba);
    void criaContaCategoria(QWidget* grupo);
    void criaContaEmpresa(QWidget* aba);
    void criaInfoComerciais(QWidget* aba);
    // The sales channel of the row's customer type and service type (cleared when none).
    void BuscaCanalVendas();
    // The company of the account row: its name into RAZAO_SOCIAL_EMPRESA, or the refusal.
    void VerificaEmpresaConta();
    // The account of the row's company: description and key, or the refusal; soCliente: only
    // accounts open to customers.
    void VerificaContaEmpresa(bool soCliente);
    bool m_insereConta = false;  // an insert of the account rows started by "Adiciona"
    // The credit tab's button states: the newest request and the current document.
    void EstadoBotoesCredito();
    // The coded fields of the row: edit, search button, F3 and the description by the exit.
    void criaCamposCodificados();
    // The region edit and button by the user's staff right (a new customer always); the answer.
    bool PermiteAlterarRegiao();
    // The group dialog through the registry: PreparaDetalhe(cliente, familia, grupo, insere), shown modally.
    void AbreDialogoGrupo(int cliente, int familia, int grupo, bool insere);
    bool ValidaEspeciePadrao();
    // Commits the open transaction, as the blocks that end with a commit do.
    static void ConfirmaTransacao();
    // GravaCliente whose silent refusal answers false.
    bool TentaGravarCliente();
    // Saves a customer being edited before a list changes and puts it back into edit; false when
    // the save failed.
    bool GravaAntesDaLista();
    using TOperacaoLista = tavro::entities::TOperacaoLista;
    // When the customer row is being edited: save it first; Exige goes on only when saved.
    enum class TGravaAntes { Nao, Tenta, Exige };
    // Saves first, then the list's operation on a dialog made through the registry (entities::OperaLista).
    void OperaLista(const QString& dialogo, TQuery* lista, TOperacaoLista operacao, TGravaAntes antes, bool engoleFalhas);
    // Opens (again) a list of the customer by its parameter CODIGO_CLIENTE.
    void AbreLista(TQuery* lista);
    void TravaSituacao(double idEntidade);
    bool ValidaCNPJMatriz();
    bool CEPCadastrado(const QString& cep);
    bool GravaCliente();
    // GravaCliente's steps, run inside its unit.
    bool GravaUnidade();
    // The close's check: the owner and the sales agent the registration type asks for are stored (a
    // warning says which is not).
    bool TemProprietarioEAgente();
    void AjustaRotuloDocumento(bool aoMostrar);
    void HabilitaEdicao(bool habilita);
    bool ServicoCep() const;
    QVariant Config(const char* coluna) const;
    void PreencheCobrancaServico(const QVariantMap& dados);
    // TF_CEP through the registry: 0 found (dados filled), -1 not found, -2 cancelled, other a failure.
    int ServicoCepConsulta(const QString& cep, QVariantMap* dados);
    int ServicoCepPesquisa(QVariantMap* dados);
    void PesquisaCepLocal();
    // CNAE, CND, contacts, point of sale and switches: creation, the show step's part, the save's part.
    void criaAbasComplementares();
    void criaCNAE(QWidget* aba);
    void criaCND(QWidget* aba);
    void criaContatos(QWidget* aba);
    void criaPropriedades(QWidget* aba);
    void criaSecoes(QWidget* aba);
    void TextosSecao(bool secao, bool tabela);
    // The rural-property screen on Propriedades.Query, made when first needed.
    tavro::ui::TForm* TelaPropriedade();
    void ligaPreferencias();
    void MostraAbasComplementares();
    void AtualizaConsumidorFinal();
    // After a change of the activities: the flag, then the stored customer row in edit again.
    void RecarregaCliente();
    bool IntegradoPDV();
    // The stored switch is 1 and the row being saved turns it to 0.
    bool DesligandoPDV();
    void CancelaEntregasECF();
    bool m_desligaPDV = false;
    bool FSolicitouAlteracaoCredito = false;
    QString FGuardaValorCredito;
    bool m_regiaoPermitida = true;

    // The list block of the open screen's functions (cliente_aberto.cpp); Linhas, of another grid
    // kind, is read by them.
    const TLista& Bloco(tavro::entities::cliente::TLista lista) const;
};

extern TF_Entidade2_Cliente* F_Entidade2_Cliente;
