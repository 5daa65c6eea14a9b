#pragma once
// TF_Entidade2_Cliente: the customer role of the entity open on the detail screen. Edits the one
// TAVRO_FIN.CLIENTE row of the entity inside the detail screen's transaction. Its parts: data,
// lifecycle and saving (u_entidade2_cliente.cpp), the row's defaults and checks before a post
// (_registro.cpp), the billing address (_cobranca.cpp), the field bindings and the read-only tabs
// (_campos.cpp).

#include "entities/entidade/entidade.h"
#include "framework/c_detail_grid2.h"
#include "platform/db/dataset.h"
#include "platform/ui/dialogs.h"

#include <QColor>
#include <QPointer>
#include <QVariantMap>

class QGroupBox;
class QLabel;
class QToolButton;
class QWidget;
class TDataSource;
class TField;
class TQuery;
class TUpdateSQL;

namespace tavro::ui {
class TDBCheckBox;
class TDBEdit;
class TDBGrid;
class TDBText;
class TPageControl;
class TTabSheet;
}  // namespace tavro::ui

class TF_Entidade2_Cliente : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Entidade2_Cliente(QWidget* owner = nullptr);
    ~TF_Entidade2_Cliente() override;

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
    tavro::ui::TTabSheet* tsRede = nullptr;
    tavro::ui::TTabSheet* tsFamiliaGrupo = nullptr;
    tavro::ui::TTabSheet* TbsCliente_Repres = nullptr;
    tavro::ui::TTabSheet* TsHitorico_Bloqueio = nullptr;
    tavro::ui::TTabSheet* TabSheet1 = nullptr;
    tavro::ui::TTabSheet* TsDependentes = nullptr;
    tavro::ui::TTabSheet* TsInformacoes = nullptr;
    tavro::ui::TTabSheet* TabPropriedade = nullptr;
    tavro::ui::TTabSheet* TabContatoCliente = nullptr;
    tavro::ui::TTabSheet* TabSecoes = nullptr;
    tavro::ui::TTabSheet* tabECF = nullptr;
    tavro::ui::TTabSheet* tabObservacoes = nullptr;
    tavro::ui::TPageControl* PageControlPreferencias = nullptr;

    // ----- controls named by the rules (the bound controls are found by name, see Controle)
    QLabel* Label5 = nullptr;    // the document label
    QLabel* Label13 = nullptr;   // "Situação"
    QLabel* Label40 = nullptr;   // "Insc. Municipal"
    QToolButton* sbPesquisaRegiao = nullptr;
    QToolButton* sbPesquisaSituacao = nullptr;
    QToolButton* SpeedButton18 = nullptr;
    QToolButton* SpeedButton20 = nullptr;  // "&Anexar Arquivo"
    QToolButton* B_SolicitarCredito = nullptr;
    QWidget* panLimiteCredito = nullptr;
    QWidget* PNL_LimiteCredHidden = nullptr;
    QToolButton* btnPesquisaCEPCobranca = nullptr;
    QToolButton* sbPesquisaCEP = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    tavro::ui::TDBGrid* dbgRede = nullptr;
    tavro::ui::TDBGrid* DBGrid2 = nullptr;
    QGroupBox* gbPrincipal = nullptr;
    QGroupBox* gbCobranca = nullptr;

    // ----- delivery places
    tavro::ui::TDBGrid* DBGrid3 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    TQuery* qryLocalEntrega = nullptr;
    TDataSource* dsLocalEntrega = nullptr;
    TUpdateSQL* Upd_LocalEntrega = nullptr;

    // ----- occurrences
    tavro::ui::TDBGrid* DBGrid8 = nullptr;
    QToolButton* SpeedButton14 = nullptr;
    QToolButton* SpeedButton15 = nullptr;
    QToolButton* SpeedButton16 = nullptr;
    QToolButton* btnArquivo = nullptr;
    TQuery* Q_Ocorrencia = nullptr;
    TDataSource* DS_Ocorrencia = nullptr;
    TUpdateSQL* Upd_Ocorrencia = nullptr;

    // ----- dependants
    tavro::ui::TDBGrid* DBGrid9 = nullptr;
    QToolButton* b_adiciona_dependente = nullptr;
    QToolButton* b_modifica_dependente = nullptr;
    QToolButton* b_exclui_dependente = nullptr;
    TQuery* Q_Dependentes = nullptr;
    TDataSource* DS_Dependentes = nullptr;
    TUpdateSQL* Upd_Dependentes = nullptr;

    // ----- billing kinds and instructions
    tavro::ui::TDBGrid* DBGrid7 = nullptr;
    QToolButton* SpeedButton11 = nullptr;
    QToolButton* SpeedButton12 = nullptr;
    QToolButton* SpeedButton13 = nullptr;
    TQuery* Q_Especie_Cobranca = nullptr;
    TDataSource* DS_Especie_Cobranca = nullptr;
    TUpdateSQL* Upd_Especie_Cobranca = nullptr;
    tavro::ui::TDBGrid* DBGrid6 = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QToolButton* SpeedButton9 = nullptr;
    QToolButton* SpeedButton10 = nullptr;
    TQuery* Q_Instrucao_Cliente = nullptr;
    TDataSource* DS_Instrucao_Cliente = nullptr;
    TUpdateSQL* UPD_Instrucao_Cliente = nullptr;

    // ----- product families and groups
    tavro::ui::TDBGrid* dbgGrupoCliente = nullptr;
    QToolButton* sbInsFamiliaGrupo = nullptr;
    QToolButton* sbEditFamiliaGrupo = nullptr;
    QToolButton* sbDelFamiliaGrupo = nullptr;
    TQuery* qryGrupoCliente = nullptr;
    TDataSource* dsGrupoCliente = nullptr;
    TUpdateSQL* Upd_FamiliaGrupo = nullptr;
    TQuery* qryDelGrupoCliente = nullptr;

    // ----- economic activities (CNAE), certificates (CND), contacts, point of sale, switches
    tavro::ui::TTabSheet* TabSheet6 = nullptr;
    tavro::ui::TDBGrid* CXG_CNAE = nullptr;
    QToolButton* B_AddCNAE = nullptr;
    QToolButton* B_ExcluiCNAE = nullptr;
    TQuery* Q_CNAECliente = nullptr;
    TDataSource* DS_CNAECliente = nullptr;
    TUpdateSQL* UPD_CNAECliente = nullptr;
    tavro::ui::TDBGrid* grdCND = nullptr;
    QToolButton* btnIncluirCND = nullptr;
    QToolButton* btnAlterarCND = nullptr;
    QToolButton* btnExcluiCND = nullptr;
    TQuery* qryCND = nullptr;
    TDataSource* dsCND = nullptr;
    TUpdateSQL* updCND = nullptr;
    tavro::ui::TDBGrid* DBGrid16 = nullptr;
    QToolButton* SpeedButton27 = nullptr;
    QToolButton* SpeedButton28 = nullptr;
    QToolButton* SpeedButton29 = nullptr;
    TQuery* qryContatoCliente = nullptr;
    TDataSource* dsContatoCliente = nullptr;
    TUpdateSQL* updtContatoCliente = nullptr;
    tavro::ui::TDBGrid* DBGrid13 = nullptr;
    QToolButton* b_add_propriedade = nullptr;
    QToolButton* b_mod_propriedade = nullptr;
    QToolButton* b_exclui_propriedade = nullptr;
    TQuery* Q_Propriedade = nullptr;
    TDataSource* DS_Propriedade = nullptr;
    virtual void b_add_propriedadeClick(QObject* sender);
    virtual void b_mod_propriedadeClick(QObject* sender);
    virtual void b_exclui_propriedadeClick(QObject* sender);
    virtual void Q_PropriedadeAfterOpen(TDataSet* dataSet);
    virtual void Q_PropriedadeAfterInsert(TDataSet* dataSet);
    virtual void Q_PropriedadeBeforePost(TDataSet* dataSet);
    tavro::ui::TDBGrid* DBGrid17 = nullptr;
    QToolButton* b_add_secao = nullptr;
    QToolButton* b_del_secao = nullptr;
    TQuery* Q_Secao = nullptr;
    TDataSource* DS_Secao = nullptr;
    TUpdateSQL* Upd_Secao = nullptr;
    virtual void b_add_secaoClick(QObject* sender);
    virtual void b_del_secaoClick(QObject* sender);
    virtual void DBGrid17KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    // Leaving a column of the sections grid (0-based) while its row is edited.
    virtual void DBGrid17ColExit(int coluna);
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
    virtual void rdgTipoMesClick(QObject* sender);
    virtual void edtDiasPermitidosKeyPress(QObject* sender, QChar& key);
    virtual void DBCheckBox7Click(QObject* sender);
    virtual void DBCkB_Calcula_Icmsst_AntecipadoClick(QObject* sender);
    virtual void DBCHK_enviaemailClick(QObject* sender);
    void HabilitaLayoutExpedicao(bool habilita);

    // ----- data
    TQuery* qryCliente = nullptr;
    TDataSource* dsCliente = nullptr;
    TUpdateSQL* upd_Cliente = nullptr;
    TQuery* qryMatriz = nullptr;
    TDataSource* dsMatriz = nullptr;
    TQuery* qryFilial = nullptr;
    TDataSource* dsFilial = nullptr;
    TQuery* Q_Bloqueio = nullptr;
    TDataSource* DS_Bloqueio = nullptr;
    TQuery* qryCEP = nullptr;
    TQuery* qryCidade = nullptr;
    TQuery* qryRelacEntidade = nullptr;
    TQuery* qryInsRelacEntidade = nullptr;
    TQuery* qryProxIdRelacEntidade = nullptr;
    TQuery* Q_ValidaPanel = nullptr;
    TQuery* Q_ParametrosVenda = nullptr;
    TQuery* Q_HorarioRecebimento = nullptr;
    TQuery* Q_ModalidadeFrete = nullptr;
    TDataSource* DS_ModalidadeFrete = nullptr;

    // The sub-dialogs made at creation through the screen registry (absent when not registered).
    QPointer<tavro::ui::TForm> F_Dependente, F_Agente, F_Proprietario, F_Informacao, F_CND, F_SolicitacaoCredito,
        F_DocumentoCredito, F_ContaCategoria, F_PropriedadeRural;

    // ----- state
    double vIdEspecieCobranca = 0;
    double vIdTipoAtendimentoOld = 0;
    double vCodigoTipoClienteOld = 0;
    bool inserindoNovo = false;
    QString MASK_CPF;
    QString MASK_CNPJ;
    double old_percentual = 0;
    bool SolicitouAlteracaoCredito() const { return FSolicitouAlteracaoCredito; }
    void SetSolicitouAlteracaoCredito(bool v) { FSolicitouAlteracaoCredito = v; }
    QString GuardaValorCredito() const { return FGuardaValorCredito; }
    void SetGuardaValorCredito(const QString& v) { FGuardaValorCredito = v; }

    // ----- public operations
    void PreparaDetalhe(char16_t FormaJuridica, const QString& CNPJ);
    void P_HorarioRecebimento();
    void AtualizaGridLocalEntrega(int CCliente, int CLocal);
    void AtualizaGridFamiliaGrupo(int CCliente, int CFamilia, int CGrupo);
    // The bound control of the screen by its name (the field-binding table).
    QWidget* Controle(const QString& nome) const;

    // ----- handlers: lifecycle and saving
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormClose(QObject* sender, tavro::ui::TCloseAction& action) override;
    void FormDestroy(QObject* sender) override;
    void B_GravaClick(QObject* sender) override;
    void B_SairClick(QObject* sender) override;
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

    // ----- handlers: occurrences
    virtual void SpeedButton14Click(QObject* sender);
    virtual void btnArquivoClick(QObject* sender);
    virtual void Q_OcorrenciaAfterInsert(TDataSet* dataSet);
    virtual void Q_OcorrenciaBeforePost(TDataSet* dataSet);

    // ----- handlers: dependants
    virtual void b_adiciona_dependenteClick(QObject* sender);
    virtual void b_modifica_dependenteClick(QObject* sender);
    virtual void b_exclui_dependenteClick(QObject* sender);
    virtual void Q_DependentesAfterInsert(TDataSet* dataSet);
    // The font colour of a dependant's cell: white when selected (focused grid or bookmark), red for
    // an inactive dependant, else invalid (the grid's own).
    static QColor CorDependente(bool selecionada, bool gradeFocada, bool marcada, double inativo);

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

    // ----- handlers: billing address
    virtual void dbeCEPExit(QObject* sender);
    virtual void dbeCEPKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    virtual void btnPesquisaCEPCobrancaClick(QObject* sender);
    virtual void sbPesquisaCEPClick(QObject* sender);
    void HabilitaEnderecoCobranca(bool habilita);

    // The typed character in a coordinate edit holding texto: the null character when refused.
    static QChar FiltraTeclaCoordenada(const QString& texto, QChar key);

private:
    void criaControles();
    void criaDados();
    void criaDadosPessoais();
    void criaEnderecos();
    void criaPreferencias();
    void criaOutrasAbas();
    void criaRede();
    void criaSubDialogos();
    void ligaCobranca();
    void criaLocalEntrega(QWidget* grupo);
    void criaOcorrencias(QWidget* aba);
    void criaDependentes(QWidget* aba);
    void criaCobranca(QWidget* especies, QWidget* instrucoes);
    void criaFamiliaGrupo(QWidget* aba);
    // The group dialog through the registry: PreparaDetalhe(cliente, familia, grupo, insere), shown modally.
    void AbreDialogoGrupo(int cliente, int familia, int grupo, bool insere);
    bool ValidaEspeciePadrao();
    // Asks "Deseja excluir registro?" and on yes deletes the current row of lista and writes it at once.
    void ExcluiJa(TQuery* lista);
    // GravaCliente whose silent refusal answers false.
    bool TentaGravarCliente();
    // Saves a customer being edited before a list changes and puts it back into edit; false when
    // the save failed.
    bool GravaAntesDaLista();
    // A list grid's buttons: the column beside the grid, the pop-up menu and the double click.
    void botoesLista(tavro::ui::TDBGrid* grade, QWidget* pai, const char* menu, QToolButton*& adiciona, const char* nAdiciona,
                     QToolButton*& modifica, const char* nModifica, QToolButton*& exclui, const char* nExclui,
                     const char* const itens[3]);

    // What the lists share: the operation a list button runs on its dialog.
    enum class TOperacaoLista { Novo, Altera, Exclui };
    // When the customer row is being edited: save it first; Exige goes on only when saved.
    enum class TGravaAntes { Nao, Tenta, Exige };
    // Saves first, creates the dialog through the registry, runs the operation on the list and
    // releases the dialog (also on failure); engoleFalhas: a failure inside ends silently.
    void OperaLista(const QString& dialogo, TQuery* lista, TOperacaoLista operacao, TGravaAntes antes, bool engoleFalhas);
    // Runs the operation on a dialog already made (nullptr: the class is not registered).
    void OperaDialogo(tavro::ui::TForm* dialogo, const QString& classe, TQuery* lista, TOperacaoLista operacao);
    // Opens (again) a list of the customer by its parameter CODIGO_CLIENTE.
    void AbreLista(TQuery* lista);

    void TravaSituacao(double idEntidade);
    bool ValidaCNPJMatriz();
    bool CEPCadastrado(const QString& cep);
    bool GravaCliente();
    void AplicaEConfirma();
    void AjustaRotuloDocumento(bool aoMostrar);
    void HabilitaEdicao(bool habilita);
    void RecusaPost(const QString& texto, tavro::ui::MsgKind tipo);
    void AbreCliente();
    bool EmEdicao() const;
    bool ServicoCep() const;
    QVariant Config(const char* coluna) const;
    QVariant Entidade(const char* coluna) const;
    TField* Campo(const char* nome) const;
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
    // The rural-property screen on Q_Propriedade, made when first needed.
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
    // Writes the cached changes of a list at once; on failure they are dropped and the error goes on.
    static void GravaJa(TQuery* lista);
    bool m_desligaPDV = false;

    bool FSolicitouAlteracaoCredito = false;
    QString FGuardaValorCredito;
    TEntidade m_entidade;
    bool m_regiaoPermitida = true;
};

extern TF_Entidade2_Cliente* F_Entidade2_Cliente;
