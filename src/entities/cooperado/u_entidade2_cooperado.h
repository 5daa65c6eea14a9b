#pragma once
// TF_Entidade2_Cooperado: the cooperative-member role of the entity open on the detail screen:
// admission and leaving, how the member is paid, the ledger account, the capital share and the
// registry book, saved with the role save inside the detail screen's transaction. Its parts:
// data, lifecycle and saving (u_entidade2_cooperado.cpp), the controls and the header
// (campos.cpp), the bank and the ledger account as coded fields (campos_codificados.cpp), the new
// row's defaults, the payment form's bank fields and the ledger-account check (regras.cpp).

#include "entities/kit/tela_papel.h"
#include "framework/c_detail_grid2.h"

class QLabel;
class QToolButton;
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;

namespace tavro::ui {
class TDBEdit;
class TDBRadioGroup;
class TDBText;
class TPageControl;
class TTabSheet;
}  // namespace tavro::ui

class TF_Entidade2_Cooperado : public tavro::entities::TTelaPapel<TF_DetailGrid2> {
    Q_OBJECT
public:
    explicit TF_Entidade2_Cooperado(QWidget* owner = nullptr);
    ~TF_Entidade2_Cooperado() override;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, tavro::ui::TCloseAction& action) override;
    void FormDestroy(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;

private:
    // Reached from outside the class only by the tests' accessor (kit/tela_papel.h).
    friend struct tavro::entities::TAcessoTeste<TF_Entidade2_Cooperado>;

    TQuery* QryCooperado = nullptr;
    TUpdateSQL* UpdQryCooperado = nullptr;
    TDataSource* DsqryCooperado = nullptr;

    tavro::ui::TPageControl* PageControl1 = nullptr;
    tavro::ui::TTabSheet* tsDadosPessoais = nullptr;
    // The header: the entity of the detail screen, and of the entity list (disabled).
    tavro::ui::TDBText* DBTextNome = nullptr;
    tavro::ui::TDBText* DBTextCodigo = nullptr;
    tavro::ui::TDBEdit* DBEditCPF = nullptr;
    tavro::ui::TDBEdit* DBEditInscricao = nullptr;
    tavro::ui::TDBRadioGroup* AdrockDBRadioGroup1 = nullptr;  // "Forma Pagamento"
    tavro::ui::TDBRadioGroup* AdrockDBRadioGroup2 = nullptr;  // "Tipo Pessoa"
    QWidget* pnlBanco = nullptr;                              // the bank fields and their labels
    tavro::ui::TDBEdit* DBEdit2 = nullptr;                    // CODIGO_BANCO
    QToolButton* b_banco = nullptr;
    tavro::ui::TDBEdit* DBEdit19 = nullptr;  // NUMERO_CONTA
    QToolButton* b_conta = nullptr;

    virtual void AdrockDBRadioGroup1Click(QObject* sender);
    virtual void b_bancoClick(QObject* sender);
    virtual void DBEdit2Exit(QObject* sender);
    virtual void b_contaClick(QObject* sender);
    virtual void DBEdit19Exit(QObject* sender);
    virtual void QryCooperadoAfterInsert(TDataSet* dataSet);
    virtual void QryCooperadoBeforePost(TDataSet* dataSet);
    virtual void DsqryCooperadoDataChange();

    void criaDados();
    void criaControles();
    void criaCamposCodificados();
};

extern TF_Entidade2_Cooperado* F_Entidade2_Cooperado;
