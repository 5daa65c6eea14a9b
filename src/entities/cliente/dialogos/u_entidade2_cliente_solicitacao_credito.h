#pragma once
// TF_Entidade2_Cliente_Solicitacao_Credito: one credit-limit request of the customer screen's
// request list: the value, the situation asked for and a remark; the crop credit simulator for an
// agricultural company.

#include "entities/kit/dialogo_linha.h"

class QLabel;
class QToolButton;

namespace tavro::ui {
class TDBEdit;
class TDBMemo;
class TDBText;
}  // namespace tavro::ui

class TF_Entidade2_Cliente_Solicitacao_Credito : public TDialogoLinha<TF_DetailGrid2> {
    Q_OBJECT
public:
    explicit TF_Entidade2_Cliente_Solicitacao_Credito(QWidget* owner = nullptr);
    ~TF_Entidade2_Cliente_Solicitacao_Credito() override;

    tavro::ui::TDBText* DBText1 = nullptr;  // DATA
    tavro::ui::TDBText* DBText2 = nullptr;  // USUARIO
    tavro::ui::TDBEdit* DBEdit1 = nullptr;  // VALOR_SOLICITADO
    tavro::ui::TDBEdit* DBEdit2 = nullptr;  // CODIGO_SITUACAO
    QToolButton* sbPesquisaSituacao = nullptr;
    QLabel* Label6 = nullptr;
    tavro::ui::TDBMemo* DBMemo1 = nullptr;  // OBSERVACAO
    QToolButton* b_simulador = nullptr;

    void FormShow(QObject* sender) override;
    virtual void sbPesquisaSituacaoClick(QObject* sender);
    virtual void DBEdit2Exit(QObject* sender);
    virtual void b_simuladorClick(QObject* sender);
};

extern TF_Entidade2_Cliente_Solicitacao_Credito* F_Entidade2_Cliente_Solicitacao_Credito;
