#pragma once
// TF_Solicita_Alteracao_Limite_Credito: the credit-limit change requests of a period (optionally of
// one customer), open only to users the sales parameters allow; its detail raises or changes one
// request beside the customer's credit situation, and serves the customer screen (DadosCliente).

#include "framework/c_detail_grid5.h"
#include "framework/c_entry_grid5.h"

#include <QColor>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class TDataSet;

namespace tavro::ui {
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TDBNumEdit;
class TDBText;
struct TCellDraw;
}  // namespace tavro::ui

class TF_Solicita_Alteracao_Limite_Credito;

class TF_Solicita_Alteracao_Limite_Credito_Detalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Solicita_Alteracao_Limite_Credito_Detalhe(QWidget* owner, TF_Solicita_Alteracao_Limite_Credito* lista);

    // A new request of origin AOrigem for the customer, shown modally (the customer cannot change).
    void DadosCliente(const QString& AOrigem, double ACodigoCliente);

    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, tavro::ui::TCloseAction& action) override;
    virtual void B_ProcuraClienteClick(QObject* sender);
    virtual void DBE_CodigoExit(QObject* sender);
    void B_GravaClick(QObject* sender) override;
    virtual void Q_Situacao_ClienteAfterOpen(TDataSet* dataSet);
    void ConfiguraMascaraValorSolicitado();

    TF_Solicita_Alteracao_Limite_Credito* Lista;
    TQuery* Q_Situacao_Cliente = nullptr;
    TDataSource* DS_Situacao_Cliente = nullptr;
    tavro::ui::TDBEdit* DBE_Codigo = nullptr;
    QToolButton* B_ProcuraCliente = nullptr;
    QLabel* LBL_CNPJ = nullptr;
    tavro::ui::TDBText* DBT_CNPJ = nullptr;
    QLabel* LBL_RazaoSocial = nullptr;
    tavro::ui::TDBText* DBT_RazaoSocial = nullptr;
    tavro::ui::TDBText* DBT_NomeFantasia = nullptr;
    tavro::ui::TDBNumEdit* DBE_LimiteSolicitado = nullptr;
    tavro::ui::TDBMemo* DBM_Motivo = nullptr;
    QGroupBox* GBX_EstaSolicitacao = nullptr;
    tavro::ui::TDBText* DBT_Situacao = nullptr;
    tavro::ui::TDBText* DBT_User = nullptr;
    tavro::ui::TDBText* DBT_DataUser = nullptr;
    tavro::ui::TDBText* DBT_AprovadoPor = nullptr;
    tavro::ui::TDBText* DBT_Origem = nullptr;
    QGroupBox* GBX_SituacaoCliente = nullptr;
    QLabel* DBT_Dias = nullptr;
    QLabel* LBL_Rede = nullptr;
    // Customer and network ("Rede") columns of the credit situation: limit, credit, tolerance, debt,
    // pending orders, available.
    QList<QLabel*> ColunaCliente;
    QList<QLabel*> ColunaRede;

private:
    void ConfiguraTipoPessoa(const QString& tipo);
    void ExibeColunaRede(bool exibe);
};

class TF_Solicita_Alteracao_Limite_Credito : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Solicita_Alteracao_Limite_Credito(QWidget* owner = nullptr);
    ~TF_Solicita_Alteracao_Limite_Credito() override;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, tavro::ui::TCloseAction& action) override;
    virtual void B_NovoClick(QObject* sender);
    void B_AlteraClick(QObject* sender) override;
    void B_ExcluiClick(QObject* sender) override;
    void B_LocalizaClick(QObject* sender) override;
    void B_PrintClick(QObject* sender) override;
    virtual void B_ClienteSolicitaLimiteClick(QObject* sender);
    virtual void edtClienteExit(QObject* sender);
    virtual void MainTableAfterInsert(TDataSet* dataSet);
    void MainTableAfterOpen(TDataSet* dataSet) override;

    // The permission check of the sales parameters; false (after its message) when refused.
    bool ValidaPermissaoCredito();
    // Reopens MainTable with the period and the customer of the edits.
    void AbreSolicitacoes();

    QDateEdit* edtDataInicial = nullptr;
    QDateEdit* edtDataFinal = nullptr;
    QSpinBox* edtCliente = nullptr;
    QToolButton* B_ClienteSolicitaLimite = nullptr;
    QLabel* lblCliente = nullptr;
    tavro::ui::TDBGrid* gridManutencaoCreditoDBBandedTableView1 = nullptr;
    TQuery* Q_ValidaUsuario = nullptr;
    TF_Solicita_Alteracao_Limite_Credito_Detalhe* Detalhe = nullptr;
};

// The colours of a row of the request list: red text for a pending request, white on navy
// (6956042) when selected.
void EstiloLinhaSolicitacao(tavro::ui::TCellDraw& cell);

extern TF_Solicita_Alteracao_Limite_Credito_Detalhe* F_Solicita_Alteracao_Limite_Credito_Detalhe;
