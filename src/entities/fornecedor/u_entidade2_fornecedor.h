#pragma once
// TF_Entidade2_Fornecedor: the supplier role of the entity open on the detail screen. Edits the one
// TAVRO_MAT.FORNECEDOR row of the entity, and the lists kept under the supplier, inside the detail
// screen's transaction. Its files: data, lifecycle, saving and the purchase block
// (u_entidade2_fornecedor.cpp), the controls of the row's tabs (campos.cpp), the coded fields
// (campos_codificados.cpp), the new row's defaults and the checks before a post (regras.cpp), and
// one file per tab or list in abas/: the payment data and Pix key (abas/informacoes.cpp), the
// reception form, models and sanitary fields (abas/recebimento.cpp), the families, groups and
// materials supplied (abas/fornecimento.cpp), the occurrences
// (abas/ocorrencia.cpp), the warehouses (abas/armazem.cpp), the
// bank accounts (abas/contas_bancarias.cpp), the ledger accounts (abas/contabilidade.cpp), the
// accounts per company (abas/parametro_fornecedor.cpp) and per entry category
// (abas/conta_categoria.cpp).

#include "entities/kit/lista.h"
#include "entities/fornecedor/fornecedor_aberto.h"
#include "entities/kit/tela_papel.h"
#include "entities/kit/verificacoes.h"
#include "framework/c_detail_grid2.h"
#include "platform/db/dataset.h"

#include <QColor>
#include <QFont>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TDataSource;
class TField;
class TQuery;
class TUpdateSQL;

namespace tavro::ui {
class TColumn;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TDBRadioGroup;
class TDBText;
class TEdit;
class TPageControl;
class TTabSheet;
struct TCellDraw;
}  // namespace tavro::ui

class TF_Entidade2_Fornecedor : public tavro::entities::TTelaPapel<TF_DetailGrid2> {
    Q_OBJECT
public:
    explicit TF_Entidade2_Fornecedor(QWidget* owner = nullptr);
    ~TF_Entidade2_Fornecedor() override;

    // ----- handlers: lifecycle and saving
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormClose(QObject* sender, tavro::ui::TCloseAction& action) override;
    void FormDestroy(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;
    void B_GravaClick(QObject* sender) override;

private:
    // Reached from outside the class by the open screen's functions its dialogs call
    // (fornecedor_aberto.h) and by the tests' accessor (kit/tela_papel.h).
    friend TDataSource* tavro::entities::fornecedor::FonteDaLista(tavro::entities::fornecedor::TListaAberta lista);
    friend double tavro::entities::fornecedor::CodigoFornecedor();
    friend bool tavro::entities::fornecedor::Modifica();
    friend void tavro::entities::fornecedor::AtualizaContabilidade(int fornecedor);
    friend void tavro::entities::fornecedor::AtualizaFamiliaGrupo(int fornecedor, int familia, int grupo);
    friend void tavro::entities::fornecedor::AtualizaMaterial(int fornecedor, int material);
    friend struct tavro::entities::TAcessoTeste<TF_Entidade2_Fornecedor>;

    // ----- pages, in their order
    tavro::ui::TPageControl* PageControl1 = nullptr;
    tavro::ui::TTabSheet* tsInformacoes = nullptr;
    tavro::ui::TTabSheet* tbsRecebimento = nullptr;
    tavro::ui::TTabSheet* tsFornecimento = nullptr;
    tavro::ui::TTabSheet* tsContabilidade = nullptr;
    tavro::ui::TTabSheet* tsOcorrencia = nullptr;
    tavro::ui::TTabSheet* tsArmazem = nullptr;
    tavro::ui::TTabSheet* TabSheet1 = nullptr;  // "Contas Bancárias"
    tavro::ui::TTabSheet* TabFiscal = nullptr;
    tavro::ui::TTabSheet* tsDesenpenho = nullptr;
    tavro::ui::TTabSheet* tsHistBloqueio = nullptr;

    // ----- controls named by the rules (the bound controls are found by name)
    QToolButton* b_bloquear = nullptr;
    QWidget* Panel8 = nullptr;     // RG issuer and INSS number
    QGroupBox* gbSEFIP = nullptr;  // "SEFIP"
    tavro::ui::TDBRadioGroup* rdgTipoChavePix = nullptr;
    tavro::ui::TDBMemo* memChavePix = nullptr;
    tavro::ui::TDBGrid* DBGrid2 = nullptr;  // the block history

    // ----- data
    TQuery* qryFornecedor = nullptr;
    TQuery* qryBloqueio = nullptr;
    TUpdateSQL* usqlFornecedor = nullptr;
    TDataSource* dsFornecedor = nullptr;
    TDataSource* dsBloqueio = nullptr;
    TQuery* Q_Verifica = nullptr;
    TQuery* Q_Bloquear = nullptr;
    TQuery* Q_NaturezaEstabelecimento = nullptr;
    TDataSource* dsNaturezaEstabelecimento = nullptr;
    TQuery* Q_Orgao_Sanitario = nullptr;  // the sanitary authorities
    TDataSource* dsOrgaoSanitario = nullptr;
    TQuery* Qry_FormaRecepcao = nullptr;  // the reception forms
    TDataSource* dsFormaRecepcao = nullptr;

    // ----- the lists, each a kit list block
    using TLista = tavro::entities::TBlocoLista<tavro::ui::TDBGrid>;
    TLista ContasEmpresa;    // Q_ParametroConta on DBGrid3: the accounts per company
    TLista ContasCategoria;  // qryContaCategoria on dbeContabilidade: the accounts per entry category
    TLista ContasBancarias;  // Q_ContaCorrenteEntidade on DBGrid4: the entity's bank accounts
    TLista Ocorrencias;      // Q_Ocorrencia on DBGrid1: the supplier's occurrences
    TLista Armazens;         // qryArmazem on DBGridArmazem: the supplier's warehouses
    TLista Grupos;           // qryGrupoFornecedor on dbgGrupoFornecedor: the families and groups supplied
    TLista Materiais;        // qryFornecimento on DBGrid5: the supplier's materials of the current group
    QToolButton* sbAdicionaTodosGrupoFornecedor = nullptr;
    QComboBox* cbPesqFornecimento = nullptr;  // the column searched in the family/group list
    tavro::ui::TEdit* edtPesqFornecimento = nullptr;
    QComboBox* cbPesqMatFornecimento = nullptr;  // the column searched in the material list
    tavro::ui::TEdit* edtPesqMatFornecimento = nullptr;

    // ----- the automatic analytic account
    QWidget* Pnl_ContaAnaliticaAutomatica = nullptr;
    QLineEdit* Edt_ContaSintetica = nullptr;
    QToolButton* SpB_ContaSintetica = nullptr;
    QLabel* Lbl_ContaAnalitica = nullptr;
    QToolButton* SpB_ConfirmaContaAnalitica = nullptr;

    // ----- state
    // An existing row's material or account-category dialog is open (the dialogs read it).
    bool modifica = false;
    QString MASK_CNPJ;
    // The Pix key's maximum length, set by its type (0: none yet).
    int MaxChavePix = 0;

    // ----- public operations
    // Reopens the account-category list (it follows the supplier row; the code is not used).
    void AtualizaGridContabilidade(int CFornec);
    // The supply lists read again, on the row with the codes given (the last row when none).
    Q_INVOKABLE void AtualizaGridFamiliaGrupo(int CFornec, int CFamilia, int CGrupo);
    Q_INVOKABLE void AtualizaGridMaterial(int CFornec, int CMaterial);
    // The rule of a Pix key type (TIPO_CHAVE) before a post: the refusal's text, empty when the key
    // passes (a random key, or an unknown type, always passes).
    static QString RegraChavePix(const QString& tipo, const QString& chave);
    // How a bank account row is drawn: inactive accounts in italics, menu-bar text on dark shadow.
    static void EstiloConta(const QVariant& ativa, QFont& fonte, QColor& texto, QColor& fundo);

    // ----- handlers: the coded fields of the row
    virtual void dbeBancoExit(QObject* sender);
    virtual void dbeContaContabilExit(QObject* sender);
    virtual void DBEdit3Exit(QObject* sender);
    virtual void b_layoutClick(QObject* sender);
    virtual void DBEdit26Exit(QObject* sender);
    virtual void b_TipoClick(QObject* sender);
    virtual void DBEdit31Exit(QObject* sender);
    virtual void sbPesquisaBancoClick(QObject* sender);
    virtual void sbPesquisaContaContabilClick(QObject* sender);
    virtual void PesquisaHistoricoClick(QObject* sender);

    // ----- handlers: receiving
    virtual void DBE_RecModeloArquivoFornecedorExit(QObject* sender);
    virtual void DBE_RecModeloEtiquetaFornecedorExit(QObject* sender);
    // Clears the models the row's reception form does not use (row in edit or insert only).
    void AplicaFormaRecepcao();
    virtual void DBLkpCb_FormaRecepProdMatClick(QObject* sender);
    // The inspection number and the sanitary authority: open to raw-material suppliers only.
    void HabilitaCamposSanitarios();

    // ----- handlers: supply
    virtual void sbDelGrupoFornecedorClick(QObject* sender);
    virtual void sbInsMaterialFornecedorClick(QObject* sender);
    virtual void sbDelMaterialFornecedorClick(QObject* sender);
    virtual void sbInsGrupoFornecedorClick(QObject* sender);
    virtual void sbEditGrupoFornecedorClick(QObject* sender);
    virtual void sbAdicionaTodosGrupoFornecedorClick(QObject* sender);
    virtual void sbEditMaterialFornecedorClick(QObject* sender);
    virtual void DBGrid5DblClick(QObject* sender);
    virtual void qryGrupoFornecedorAfterScroll(TDataSet* dataSet);
    virtual void dsGrupoFornecedorDataChange(TField* field);
    virtual void dsFornecimentoDataChange(TField* field);
    virtual void dbgGrupoFornecedorTitleClick(tavro::ui::TColumn* column);
    virtual void DBGrid5TitleClick(tavro::ui::TColumn* column);
    virtual void cbPesqFornecimentoChange(QObject* sender);
    virtual void cbPesqMatFornecimentoChange(QObject* sender);
    virtual void cbPesqFornecimentoKeyPress(QObject* sender, QChar& key);
    virtual void cbPesqMatFornecimentoKeyPress(QObject* sender, QChar& key);
    virtual void edtPesqFornecimentoChange(QObject* sender);
    virtual void edtPesqMatFornecimentoChange(QObject* sender);
    virtual void edtPesqFornecimentoKeyPress(QObject* sender, QChar& key);
    virtual void edtPesqMatFornecimentoKeyPress(QObject* sender, QChar& key);
    virtual void tsFornecimentoShow(QObject* sender);

    // ----- handlers: ledger accounts
    virtual void Edt_ContaSinteticaExit(QObject* sender);
    virtual void SpB_ConfirmaContaAnaliticaClick(QObject* sender);
    virtual void SpeedButton2Click(QObject* sender);
    virtual void SpeedButton3Click(QObject* sender);
    virtual void DBGrid3ColExit(tavro::ui::TColumn* column);
    virtual void DBGrid3KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    virtual void SpB_ContaSinteticaClick(QObject* sender);
    virtual void Q_ParametroContaBeforeInsert(TDataSet* dataSet);
    virtual void Q_ParametroContaAfterInsert(TDataSet* dataSet);
    virtual void Q_ParametroContaBeforePost(TDataSet* dataSet);
    virtual void Q_ParametroContaAfterPost(TDataSet* dataSet);
    virtual void DBGrid3Exit(QObject* sender);
    virtual void sbInsCtaCategClick(QObject* sender);
    virtual void SpeedButton8Click(QObject* sender);
    virtual void sbDelCtaCategClick(QObject* sender);
    virtual void dsContaCategoriaDataChange(TField* field);

    // ----- the lists
    TQuery* Q_ExisteMaterial = nullptr;  // the group's materials the supplier has not yet
    TQuery* qryDelGrupoFornecedor = nullptr;
    TQuery* qryDelContaCategoria = nullptr;

    // ----- operations
    // The store step of the list buttons: a supplier dataset without a row gets one (the new-row
    // defaults run); a row in edit or insert is stored (GravaDados). A refusal propagates.
    bool GravaAntesDaLista();

    // ----- handlers: lifecycle and saving
    virtual void dsFornecedorDataChange(TField* field);
    virtual void qryFornecedorNewRecord(TDataSet* dataSet);
    virtual void qryFornecedorAfterInsert(TDataSet* dataSet);
    virtual void qryFornecedorAfterOpen(TDataSet* dataSet);
    virtual void qryFornecedorAfterScroll(TDataSet* dataSet);
    virtual void qryFornecedorBeforePost(TDataSet* dataSet);
    virtual void qryFornecedorUpdateError(TDataSet* dataSet, EDatabaseError& e, TUpdateKind kind, TUpdateAction& action);
    virtual void b_bloquearClick(QObject* sender);
    virtual void PageControl1Change(QObject* sender);

    // ----- handlers: payment data and Pix key
    virtual void rdgTipoChavePixPropertiesChange(QObject* sender);
    virtual void memChavePixKeyPress(QObject* sender, QChar& key);
    virtual void memChavePixExit(QObject* sender);

    // ----- handlers: occurrences
    virtual void SpeedButton1Click(QObject* sender);
    virtual void b_modifica_ocorrenciaClick(QObject* sender);
    virtual void SpeedButton5Click(QObject* sender);
    virtual void Q_OcorrenciaAfterInsert(TDataSet* dataSet);

    // ----- handlers: warehouses
    virtual void btnAddArmazemClick(QObject* sender);
    virtual void btnModificaArmazemClick(QObject* sender);
    virtual void btnExcluiArmazemClick(QObject* sender);
    virtual void qryArmazemAfterInsert(TDataSet* dataSet);

    // ----- handlers: bank accounts
    virtual void SpeedButton4Click(QObject* sender);
    virtual void SpeedButton6Click(QObject* sender);
    virtual void SpeedButton7Click(QObject* sender);
    virtual void DBGrid4DrawColumnCell(tavro::ui::TCellDraw& cell);
    virtual void Q_ContaCorrenteEntidadeAfterInsert(TDataSet* dataSet);
    virtual void Q_ContaCorrenteEntidadeBeforePost(TDataSet* dataSet);
    virtual void Q_ContaCorrenteEntidadeAfterPost(TDataSet* dataSet);
    virtual void Q_ContaCorrenteEntidadeBeforeDelete(TDataSet* dataSet);

    // ----- the ledger routines
    bool UtilizaContaAnaliticaAutomatica(double empresa);
    bool ExisteContaContabilFornecedor(double empresa, double fornecedor);
    bool ExisteContaVinculada(double empresa, double fornecedor);
    bool ValidaTipoContaSintetica(const QString& tipo, double empresa);
    void InsereContaAnalitica(double contaSintetica, double empresa, double fornecedor);
    void AtualizaContaContabilFornecedor(double fornecedor);
    void PreparaContaAnalitica();
    void VerificaPermissaoContas(double empresa);
    void criaDados();
    void criaControles();
    void criaInformacoes(QWidget* aba);
    void criaFiscal(QWidget* aba);
    void criaRecebimento(QWidget* aba);
    void criaDesempenho(QWidget* aba);
    void criaHistorico(QWidget* aba);
    void criaCamposCodificados();
    void criaPagamento();
    void criaContasBancarias(QWidget* aba);
    void criaFornecimento(QWidget* aba);
    void criaOcorrencia(QWidget* aba);
    void criaArmazem(QWidget* aba);
    void criaContabilidade(QWidget* aba);
    void criaContaEmpresa(QWidget* aba);
    void criaContaCategoria(QWidget* aba);
    // The supply buttons that follow the two lists' rows (and the entity's activity).
    void HabilitaBotoesFornecimento();
    // The material list of the current family/group row, opened again.
    void AbreMateriais();
    double Codigo() const;  // the supplier's code (0 when not stored)
    // Opens (again) a list by its parameter from the supplier row's column.
    void AbreLista(TQuery* lista, const char* parametro, const char* coluna);
    void AtualizaBloqueio();
    // The account of the row's company with the number, among the supplier accounts: its
    // description and key, or the refusal.
    void VerificaContaEmpresa();
    // The dialog of the account categories through the registry, prepared and shown.
    void AbreContaCategoria(int fornecedor, int sequencial, bool insere);

    // ----- the checks before a post (regras.cpp)
    static const tavro::entities::TVerificacao<TF_Entidade2_Fornecedor> kVerificacoes[];
    // The refusal of the row's Pix key by its type; empty when it passes.
    static QString RecusaChavePix(TF_Entidade2_Fornecedor& t);
};

extern TF_Entidade2_Fornecedor* F_Entidade2_Fornecedor;
