#pragma once
// TF_Entidade2_Fornecedor_Conta_Categoria: one ledger account (and history) of the supplier per
// entry category, optionally per company: an active last-level supplier account of the row's
// company (the session's when none) or of the company it is a branch of, on a query of its own
// written in the open transaction.

#include "entities/kit/dialogo_linha.h"

class QLabel;
class QToolButton;
class TQuery;
class TUpdateSQL;

namespace tavro::ui {
class TDBEdit;
}

class TF_Entidade2_Fornecedor_Conta_Categoria : public TDialogoLinha<TF_DetailGrid2> {
    Q_OBJECT
public:
    explicit TF_Entidade2_Fornecedor_Conta_Categoria(QWidget* owner = nullptr);

    TQuery* qryContaCategoria = nullptr;
    TUpdateSQL* usqlContaCategoria = nullptr;
    tavro::ui::TDBEdit* DBEdit1 = nullptr;  // company
    tavro::ui::TDBEdit* DBEdit2 = nullptr;  // entry category
    tavro::ui::TDBEdit* DBEdit3 = nullptr;  // account number
    tavro::ui::TDBEdit* DBEdit4 = nullptr;  // history code
    QToolButton* b_pesquisaEmpresa = nullptr;
    QToolButton* SpeedButton1 = nullptr;  // category
    QToolButton* SpeedButton2 = nullptr;  // account
    QToolButton* SpeedButton3 = nullptr;  // history
    QLabel* lblCategoria = nullptr;
    QLabel* lblConta = nullptr;

    TQuery* Item() const override { return qryContaCategoria; }
    Q_INVOKABLE void PreparaDetalhe(int CFornec, int CSequencial, bool Insere);
    // The row's company, or the session's when the row has none.
    double Empresa() const;
    // Informs when no usable supplier account is set up (of the company when one is typed).
    void VerificaContas();
    virtual void DBEdit3Exit(QObject* sender);
    void B_GravaClick(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;
    void FormClose(QObject* sender, tavro::ui::TCloseAction& action) override;

private:
    void antesDoPost();
    void mostraRotulos();
    int m_fornecedor = 0;
};
