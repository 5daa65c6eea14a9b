#pragma once
// TF_Entidade2_Pecuarista: the cattle-rancher role of the entity open on the detail screen: the
// rancher's document with the mask of its legal form and country, a second CNPJ, FUNRURAL, person
// type, social-security indicator and reserved slaughter lots, saved with the role save inside the
// detail screen's transaction; on further tabs the signature cards, the monitoring documents and the
// tax-suspension processes. Creation alone prepares the row, so the detail screen can save it unseen.
// Its parts: data, lifecycle and saving (u_entidade2_pecuarista.cpp), the controls (campos.cpp),
// the defaults, masks, checks and FUNRURAL rule (regras.cpp), one file per tab in abas/ (the cards:
// abas/cartao_assinatura.cpp), the document dialog (dialogos/u_entidade_pecuarista_documentos.cpp).

#include "entities/kit/tela_papel.h"
#include "entities/kit/verificacoes.h"
#include "entities/pecuarista/pecuarista_aberto.h"
#include "framework/c_detail_grid5.h"

#include <QPointer>

class QLabel;
class QToolButton;
class QWidget;
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;

namespace tavro::framework {
class TColumn;
class TDBGrid;
}  // namespace tavro::framework

namespace tavro::ui {
class TColumn;
class TDBCheckBox;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBNumEdit;
class TDBRadioGroup;
class TDBText;
class TPageControl;
class TTabSheet;
}  // namespace tavro::ui

class TF_Entidade2_Pecuarista : public tavro::entities::TTelaPapel<TF_DetailGrid5> {
    Q_OBJECT
public:
    explicit TF_Entidade2_Pecuarista(QWidget* owner = nullptr);
    ~TF_Entidade2_Pecuarista() override;

    // ----- lifecycle and saving
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormDestroy(QObject* sender) override;

private:
    // Reached from outside the class by the open screen's functions its dialogs call
    // (pecuarista_aberto.h) and by the tests' accessor (kit/tela_papel.h).
    friend TDataSource* tavro::entities::pecuarista::FonteDocumentos(QWidget* dono);
    friend struct tavro::entities::TAcessoTeste<TF_Entidade2_Pecuarista>;

    // ----- data
    TQuery* Q_Pecuarista = nullptr;
    // The lists: tax-suspension processes, signature cards, documents.
    TQuery* Q_Processos = nullptr;
    TQuery* Q_CartaoAssinatura = nullptr;
    TQuery* Q_Documentos = nullptr;
    TDataSource* dtsDocumentos = nullptr;
    // The document dialog (TF_EntidadePecuaristaDocumentos), made with the screen.
    QPointer<tavro::ui::TForm> F_EntidadePecuaristaDocumentos;
    TUpdateSQL* Upd_Pecuarista = nullptr;
    TDataSource* DS_Pecuarista = nullptr;
    TQuery* Q_Previdencia = nullptr;
    TDataSource* DS_Previdencia = nullptr;
    TUpdateSQL* upd_Processos = nullptr;
    TDataSource* DS_Processos = nullptr;
    TUpdateSQL* UpdateSQLCartaoAssinatura = nullptr;
    TDataSource* DS_CartaoAssinatura = nullptr;
    TUpdateSQL* updDocumentos = nullptr;

    // ----- controls
    tavro::ui::TPageControl* PageControl1 = nullptr;
    tavro::ui::TTabSheet* tsDados = nullptr;
    tavro::ui::TTabSheet* tsCartaoAssinatura = nullptr;
    tavro::ui::TTabSheet* tsDocumentos = nullptr;
    tavro::ui::TTabSheet* tsProcessos = nullptr;
    tavro::ui::TDBText* DBText1 = nullptr;                // the entity: code and name
    QLabel* lblCPF_CNPJ = nullptr;                        // the document's label
    tavro::ui::TDBEdit* DBEdit1 = nullptr;                // CPF_CNPJ
    tavro::ui::TDBEdit* DBEdit2 = nullptr;                // CNPJ
    tavro::ui::TDBCheckBox* DBCheckBox1 = nullptr;        // "Destaca Funrural"
    tavro::ui::TDBRadioGroup* cxDBRGpFunrural = nullptr;  // the incidence
    tavro::ui::TDBNumEdit* edtAliquotaFunrural = nullptr;
    tavro::ui::TDBRadioGroup* rgTipoPessoa = nullptr;
    QWidget* pnlLotes = nullptr;  // "Lotes Abates Reservados"
    tavro::framework::TDBGrid* grdCartaoAssinatura = nullptr;
    tavro::ui::TDBGrid* grdDocumentos = nullptr;
    QToolButton* SpeedButton1 = nullptr;  // processes: add
    QToolButton* SpeedButton2 = nullptr;  // processes: remove
    QToolButton* btnIncluirCartaoAssinatura = nullptr;
    QToolButton* btnExcluiCartaoAssinatura = nullptr;
    QToolButton* btnArquivo = nullptr;  // shows the current card
    QToolButton* btnInserirDocumento = nullptr;
    QToolButton* btnAlterarDocumentos = nullptr;
    tavro::ui::TDBLookupComboBox* cbPrevidencia = nullptr;
    tavro::framework::TDBGrid* grdProcessos = nullptr;
    QToolButton* btnExcluirDocumento = nullptr;

    // ----- the row's rules (regras.cpp)
    virtual void DBCheckBox1Click(QObject* sender);
    virtual void Q_PecuaristaAfterInsert(TDataSet* dataSet);
    virtual void Q_PecuaristaAfterOpen(TDataSet* dataSet);
    virtual void Q_PecuaristaBeforePost(TDataSet* dataSet);
    virtual void cxDBRGpFunruralClick(QObject* sender);
    void habilitaFunrural(bool status);

    // ----- processes (abas/processos.cpp)
    virtual void SpeedButton1Click(QObject* sender);
    virtual void SpeedButton2Click(QObject* sender);
    virtual void Q_ProcessosAfterInsert(TDataSet* dataSet);
    virtual void Q_ProcessosBeforePost(TDataSet* dataSet);

    // ----- signature cards (abas/cartao_assinatura.cpp)
    virtual void btnIncluirCartaoAssinaturaClick(QObject* sender);
    virtual void btnArquivoClick(QObject* sender);
    virtual void grdCartaoAssinaturaTitleClick(tavro::framework::TColumn* column);
    virtual void btnExcluiCartaoAssinaturaClick(QObject* sender);

    // ----- documents (abas/documentos.cpp)
    virtual void btnExcluirDocumentoClick(QObject* sender);
    // A click on the return-file link of the current document: fetched and opened.
    virtual void grdDocumentosDBTableView1Column5PropertiesChange(QObject* sender);
    // The rancher's id (ID_PECUARISTA of the row).
    double IdPecuarista() const;
    virtual void btnInserirDocumentoClick(QObject* sender);
    virtual void btnAlterarDocumentosClick(QObject* sender);
    virtual void grdDocumentosDBTableView1DblClick(QObject* sender);
    virtual void Q_DocumentosAfterInsert(TDataSet* dataSet);
    virtual void Q_DocumentosBeforePost(TDataSet* dataSet);
    virtual void Q_DocumentosAfterPost(TDataSet* dataSet);
    void criaDados();
    void criaControles();
    void criaProcessos(QWidget* aba);
    void criaCartoes(QWidget* aba);
    void criaDocumentos(QWidget* aba);
    // The store step before a list needs the rancher row: post and apply, back into edit.
    void GravaPecuarista();

    // ----- lifecycle and saving
    virtual void DS_PecuaristaDataChange();

    // ----- the checks before a post (regras.cpp)
    static const std::vector<tavro::entities::TGrupoVerificacoes<TF_Entidade2_Pecuarista>>& Verificacoes();
};

extern TF_Entidade2_Pecuarista* F_Entidade2_Pecuarista;
