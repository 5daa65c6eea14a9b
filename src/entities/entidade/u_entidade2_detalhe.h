#pragma once
// TF_Entidade2_Detalhe: the entity detail screen. Edits one entity row, its e-mail and phone lists
// and its roles, inside one database transaction that lasts until a commit point (closing, the next
// new entity, a role screen closed). Its parts: lifecycle and saving (u_entidade2_detalhe.cpp),
// identity and address rules (_regras.cpp), the role panel (_tipos.cpp), the taxpayer-registry fill
// and the active status (_sefaz.cpp), phones and e-mails (_contatos.cpp).

#include "entities/entidade/entidade.h"
#include "entities/kit/linha_atual.h"
#include "framework/c_detail_grid2.h"
#include "platform/db/dataset.h"

#include <QPointer>
#include <array>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;
class TDataSource;
class TField;
class TQuery;
class TUpdateSQL;

namespace tavro::ui {
class TDBCheckBox;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TDBRadioGroup;
class TDBText;
class TPageControl;
class TTabSheet;
}  // namespace tavro::ui

class TF_CEP;
class TF_Historico_Entidade;
class TF_SEFAZ;

namespace tavro::entities {
template <class Tela> struct TAcessoTeste;
}

// The mode of a taxpayer-registry call.
enum TTipoConsulta { Cadastro = 0, Consulta = 1, Pesquisa = 2, ConsultaParcial = 3 };

class TF_Entidade2_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
    friend struct tavro::entities::TAcessoTeste<TF_Entidade2_Detalhe>;

public:
    explicit TF_Entidade2_Detalhe(QWidget* owner = nullptr);
    ~TF_Entidade2_Detalhe() override;

    // ----- toolbar and pages
    QToolButton* B_Historico = nullptr;
    QToolButton* B_Bloquear = nullptr;
    QLabel* PnlEntidadeBloqueada = nullptr;
    tavro::ui::TPageControl* PageControl1 = nullptr;
    tavro::ui::TTabSheet* TabSheet1 = nullptr;
    tavro::ui::TTabSheet* TabSheet2 = nullptr;
    tavro::ui::TTabSheet* TabSheet3 = nullptr;

    // ----- identity and address (bound to qryEntidade)
    tavro::ui::TDBRadioGroup* dbrgFormaJuridica = nullptr;
    tavro::ui::TDBEdit* dbeEntidade = nullptr;
    QLabel* Label13 = nullptr;
    tavro::ui::TDBEdit* dbeCPF_CNPJ = nullptr;
    QToolButton* sbPesquisaCPF_CNPJ = nullptr;
    tavro::ui::TDBCheckBox* CB_DocumentoTemporario = nullptr;
    QWidget* Panel4 = nullptr;
    tavro::ui::TDBEdit* DBERG = nullptr;
    QLabel* Label14 = nullptr;
    tavro::ui::TDBEdit* dbeRG_IE = nullptr;
    tavro::ui::TDBEdit* DBIE_MUNI = nullptr;
    QLabel* Label2 = nullptr;
    tavro::ui::TDBEdit* dbeRazaoSocial = nullptr;
    tavro::ui::TDBEdit* dbeNomeFantasia = nullptr;
    tavro::ui::TDBEdit* dbeCEP = nullptr;
    QToolButton* sbPesquisaCEP = nullptr;
    QToolButton* sbCadastroCep = nullptr;
    tavro::ui::TDBEdit* dbeEndereco = nullptr;
    tavro::ui::TDBEdit* DBENUMERO = nullptr;
    QLabel* Label21 = nullptr;
    tavro::ui::TDBEdit* DBECOMPLEMENTOENDERECO = nullptr;
    tavro::ui::TDBEdit* dbeBairro = nullptr;
    tavro::ui::TDBEdit* dbeCidade = nullptr;
    tavro::ui::TDBEdit* dbeUF = nullptr;
    tavro::ui::TDBEdit* DBEPais = nullptr;
    QToolButton* b_pais = nullptr;
    tavro::ui::TDBText* DBText2 = nullptr;
    tavro::ui::TDBEdit* dbeCaixaPostal = nullptr;
    tavro::ui::TDBEdit* dbeEMail = nullptr;
    tavro::ui::TDBEdit* dbeObservacoes = nullptr;
    tavro::ui::TDBMemo* DBContato = nullptr;
    tavro::ui::TDBEdit* DBCodigoIntegracao = nullptr;
    tavro::ui::TDBText* DBText1 = nullptr;
    QLabel* Label11 = nullptr;
    tavro::ui::TDBEdit* dbeTelefone = nullptr;
    QLabel* Label12 = nullptr;
    tavro::ui::TDBEdit* dbeFAX = nullptr;
    QLabel* Label18 = nullptr;
    tavro::ui::TDBEdit* DBEdit1 = nullptr;
    QGroupBox* GrbDadosAdicionais = nullptr;
    QWidget* PnlDadosAddF = nullptr;
    tavro::ui::TDBDateEdit* DBDateEdit1 = nullptr;
    QWidget* PnlDadosAddJ = nullptr;
    tavro::ui::TDBCheckBox* CkSimplesNacional = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QWidget* pnlDados = nullptr;
    tavro::ui::TDBCheckBox* chkParteRelacional = nullptr;
    tavro::ui::TDBCheckBox* CB_NaoContribuenteICMS = nullptr;
    QWidget* pnlRegimeEspecial = nullptr;
    tavro::ui::TDBCheckBox* chkRegimeEspecial = nullptr;
    tavro::ui::TDBEdit* dbeCNAE = nullptr;
    QLabel* PnlSefaz = nullptr;

    // ----- role panel
    QGroupBox* gbTiposEntidade = nullptr;
    std::array<QCheckBox*, tavro::entities::kPapeis> cbTipos{};     // cbAssessorPecuario ...
    std::array<QRadioButton*, tavro::entities::kPapeis> rbTipos{};  // rbAssessorPecuario ...
    QToolButton* bbEditTipoEntidade = nullptr;
    QToolButton* bbDelTipoEntidade = nullptr;

    // ----- phones and e-mails
    tavro::ui::TDBGrid* cc = nullptr;
    QToolButton* B_Adiciona = nullptr;
    QToolButton* B_Exclui = nullptr;
    tavro::ui::TDBGrid* cxGrid1 = nullptr;
    QToolButton* SpeedButton24 = nullptr;
    QToolButton* SpeedButton25 = nullptr;

    // ----- data
    TQuery* qryEntidade = nullptr;
    TDataSource* dsEntidade = nullptr;
    TUpdateSQL* usqlEntidade = nullptr;
    TQuery* qryProximoIdEntidade = nullptr;
    TQuery* Q_Parametro_Setup = nullptr;
    TQuery* Q_ConfigTavro = nullptr;
    std::array<TQuery*, tavro::entities::kPapeis> qryTipos{};  // qryAssessorPecuario ...
    TQuery* qrySetupEntidade = nullptr;
    TQuery* qryCPF_CNPJ = nullptr;
    TQuery* qryCEP = nullptr;
    TQuery* qryCidade = nullptr;
    TQuery* Q_Proprietario = nullptr;
    TQuery* qryLocalizaEnderecoClientes = nullptr;
    TDataSource* dsLocalizaEnderecoClientes = nullptr;
    TQuery* Q_Email = nullptr;
    TDataSource* Ds_emails = nullptr;
    TUpdateSQL* Upd_Email = nullptr;
    TQuery* Q_TipoEmail = nullptr;
    TDataSource* Ds_TipoEmail = nullptr;
    TQuery* Q_Telefones = nullptr;
    TDataSource* DTS_Telefones = nullptr;
    TUpdateSQL* Upd_Telefones = nullptr;

    // ----- state
    QString cnpj;
    QString MASK_CPF;
    QString MASK_CNPJ;
    QString situacao;  // "N" new, "A" alteration; set by the caller
    QString cidade;
    QString endereco;
    bool cadastraEnderecoCliente = false;

    // ----- public operations
    void PreparaDetalhe(int IDEnt, bool Insere);
    void PegaDadosEntidade(TEntidade& Entidade);
    bool Verifica_Permissao_Manutencao_Agente();
    void ConsultarDadosSefaz(const QString& CNPJ, const QString& UF, double codigoEmpresa, double codigoCliente,
                             TTipoConsulta tipo);
    bool TipoMarcado(tavro::entities::Papel papel) const;
    // The role save of papel stored linha's current row in the entity's open transaction: kept
    // until the role panel's commit ends, so that a commit that stores nothing leaves it typed; one
    // whose answer the lost connection took keeps it until the server says it stored it.
    void NotaPapelGravado(tavro::entities::Papel papel, TDataSet& linha);
    // A role screen shown on linha, read as the database now holds it: the row its save stored in a
    // transaction the role panel's commit then lost or had refused is put back on the row of its
    // key, only the columns the clerk changed written over it; a column another user changed too
    // shows the clerk's value and one box names what that user stored. A new row is inserted; an
    // existing one removed meanwhile is said and inserted only when the clerk confirms. True when
    // one was put back.
    bool RetomaPapelRetido(tavro::entities::Papel papel, TDataSet& linha);
    // The entity's row, pending again after a transaction that took its write was lost, written
    // into the open one (a role row refers to it).
    void GravaEntidadePendente();

    // ----- handlers: lifecycle and saving
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormClose(QObject* sender, tavro::ui::TCloseAction& action) override;
    void FormDestroy(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;
    void B_GravaClick(QObject* sender) override;
    void B_SairClick(QObject* sender) override;
    virtual void B_HistoricoClick(QObject* sender);
    virtual void dsEntidadeDataChange(TField* field);
    virtual void dsEntidadeStateChange();
    virtual void qryEntidadeNewRecord(TDataSet* dataSet);
    virtual void qryEntidadeAfterInsert(TDataSet* dataSet);
    virtual void qryEntidadeAfterPost(TDataSet* dataSet);
    virtual void qryEntidadeUpdateRecord(TDataSet* dataSet, TUpdateKind kind, TUpdateAction& action);
    virtual void qryEntidadeUpdateError(TDataSet* dataSet, EDatabaseError& e, TUpdateKind kind, TUpdateAction& action);

    // ----- handlers: identity and address rules
    virtual void dbrgFormaJuridicaClick(QObject* sender);
    virtual void dbrgFormaJuridicaExit(QObject* sender);
    virtual void qryEntidadeAfterOpen(TDataSet* dataSet);
    virtual void dbeCPF_CNPJExit(QObject* sender);
    virtual void sbPesquisaCPF_CNPJClick(QObject* sender);
    virtual void dbeRG_IEExit(QObject* sender);
    virtual void dbeRG_IEKeyPress(QObject* sender, QChar& key);
    virtual void dbeRazaoSocialExit(QObject* sender);
    virtual void dbeCEPExit(QObject* sender);
    virtual void sbPesquisaCEPClick(QObject* sender);
    virtual void sbCadastroCepClick(QObject* sender);
    virtual void b_paisClick(QObject* sender);
    virtual void DBEPaisExit(QObject* sender);
    virtual void qryEntidadeBeforePost(TDataSet* dataSet);

    // ----- handlers: role panel
    virtual void rbAssessorPecuarioClick(QObject* sender);
    virtual void bbEditTipoEntidadeClick(QObject* sender);
    virtual void bbDelTipoEntidadeClick(QObject* sender);
    virtual void qryClienteNewRecord(TDataSet* dataSet);

    // ----- handlers: registry fill and active status
    virtual void SpeedButton1Click(QObject* sender);
    virtual void B_BloquearClick(QObject* sender);

    // ----- handlers: phones and e-mails
    virtual void dbeTelefoneExit(QObject* sender);
    virtual void dbeFAXExit(QObject* sender);
    virtual void DBEdit1Exit(QObject* sender);
    virtual void B_AdicionaClick(QObject* sender);
    virtual void B_ExcluiClick(QObject* sender);
    virtual void SpeedButton24Click(QObject* sender);
    virtual void SpeedButton25Click(QObject* sender);

    // The screen's own registry and postal-code screens (application-owned, made on first use);
    // their XMLCadastro and Dados keep the last answer between calls.
    QPointer<TF_SEFAZ> SefazTela;
    QPointer<TF_CEP> CepTela;

private:
    void criaControles();
    void criaDados();
    void criaPainelTipos(QWidget* parent);
    void criaContatos();

    // Lifecycle and saving.
    bool GravaEntidade();
    void AjustaIdentidade();
    // The row back into edit after a save or commit that failed, with what it holds.
    void RetomaEdicao();
    // The next write of the row after a failed save first puts the typing on the row as the server
    // holds it now (RetomaSobreAtual): false when the clerk is to check it first (a column another
    // user changed too, said in its box) or did not insert again a row removed meanwhile.
    bool EntidadeSobreAtual();
    // The edit RetomaEdicao put back holds nothing to save: the server stored the commit after all
    // (its answer lost with the connection) and nothing was typed since.
    bool RetomadaSemNada() const;
    // Commits the open transaction. A failure is rolled back and said (AvisaDescarte), then a silent
    // abort. retem: what the transaction held of the entity and its lists, pending again, stays for
    // the next save: the row goes back into edit, a refusal says it is kept and a lost connection is
    // raised as it is; a loss with nothing of it held says that nothing typed here is left unsaved.
    void CommitOuDescarta(bool retem = false);
    // What became of the changes a failed commit held, as its box says.
    enum class Desfecho {
        Descartadas,  // gone with the transaction
        Retidas,      // refused, still on the screen for the next save
        SemDigitado,  // the connection lost while the screen held nothing typed
    };
    // The box of changes that a commit did not store, by what became of them: with the cause
    // beneath it, or, with nothing typed, the loss in words of its own.
    void AvisaDescarte(const std::exception& causa, Desfecho desfecho = Desfecho::Descartadas);
    // Opens the entity's next transaction after a commit, as PreparaDetalhe does: the role screens
    // always run inside one.
    void ProximaTransacao();
    void RegraEmailFaturamento();
    void PostaEmailPendente();
    // Both, as leaving the screen runs them: a lost connection leaves nothing to save or check, so
    // the loss is said once (by the transaction's report when it held work) and leaving goes on.
    void EmailsAoSair();
    bool EmEdicaoEntidade() const;
    bool Brasil() const;
    QVariant Config(const char* coluna) const;

    // SefazTela and CepTela, created through the screen registry when first needed: an unregistered
    // class raises the registry's error, a registered screen of another class a clear one.
    TF_SEFAZ& TelaSefaz();
    TF_CEP& TelaCep();
    // Identity and address rules.
    bool ValidaCPFCNPJ();
    bool ValidaCPFCNPJDuplicado();
    bool ExisteCEP(const QString& cep);
    QString ListaCodigosTipos();
    void AplicaPermissaoDocumento();
    QString TextoDocumento() const;
    void AtualizaPecuarista();

    // Role panel.
    void AbreConsultasTipos(bool Abre);
    void CarregaPermissoesTipos();
    void AtualizaTiposEntidade();
    void HabilitaTiposEntidade();
    int PapelSelecionado() const;
    void AbreTelaPapel(const QString& classe);
    // The reload after a role screen: the entity read again, but for a row whose own write the open
    // transaction holds, which stays as written (so that a commit that stores nothing leaves it
    // pending again); the role queries and their boxes read again.
    void RecarregaAposPapel(int id);
    // The commit after a role screen, when a role box is ticked; the next transaction begins.
    void ConfirmaPainel();
    // The reload or the commit after a role screen failed (dita: its loss was shown to the clerk in
    // this action): the transaction is given up, never stored; what it held of the entity, its lists
    // and the role screen's row stays to be saved again, said in one box with what became of the
    // commit (not stored, or to be asked of the server once the connection is back) and a failure of
    // the rollback, then a silent abort.
    [[noreturn]] void RetemAposFalha(const std::exception& causa, bool dita);

    // A role row stored by its screen's save: the role, the entity, every column's value as typed
    // and as read, whether the row was new, and which save it was.
    struct TPapelGravado {
        tavro::entities::Papel papel;
        int entidade = 0;
        QList<tavro::entities::TValorDigitado> valores;
        bool nova = false;
        quint64 vez = 0;
    };
    std::optional<TPapelGravado> m_papelGravado;  // by the role screen open now, until the commit
    std::optional<TPapelGravado> m_papelRetido;   // left by a commit that stored nothing, or in doubt
    quint64 m_papeisGravados = 0;                 // the role saves noted
    bool m_entidadeNaTransacao = false;           // the entity's own write is in the open transaction
    bool m_postandoEntidade = false;              // a role save run by the entity's own post

    // Phones and e-mails.
    void ValidaTelefone(int origem, const QString& numero, QChar tipo);
    void ReabreContatos();
    // Rows of the lists, written at once, that a transaction the screen saw fail or lost left
    // pending again: noted when it ends (m_contatosRetidos), written by the next save of the entity.
    void NotaContatosRetidos();
    void GravaContatosRetidos();
    void LayoutTelefones();

    std::array<bool, tavro::entities::kPapeis> TiposPermitidos{};
    QString m_cpfAntigo;  // the document when the row was read
    QString m_cidadeCarregada, m_ufCarregada;
    TEntidade m_entidade;
    QPointer<TF_Historico_Entidade> m_historico;
    bool m_contatosRetidos = false;
    // The last save met the loss of the entity's transaction and its box said so.
    bool m_perdaDita = false;
    bool m_edicaoRetomada = false;     // the row's edit is RetomaEdicao's
    bool m_aposFalha = false;          // the last save of the row stored nothing
    bool m_entidadeAConferir = false;  // put on the server's row, a column another user changed too said
};

extern TF_Entidade2_Detalhe* F_Entidade2_Detalhe;

// The opening contract: create (owned by owner), store in F_Entidade2_Detalhe, PreparaDetalhe, set
// situacao, show modally, release (also when the show fails).
void AbreDetalheEntidade(QWidget* owner, int idEntidade, bool insere, const QString& situacao);
