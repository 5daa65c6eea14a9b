#pragma once
// TF_Entidade2_Cliente_Anexo: the customer's attachments (files kept in the database), each edited
// in TF_Entidade2_Cliente_Anexo_Detalhe and opened through the safe attachment opener.

#include "entities/kit/dialogo_linha.h"
#include "framework/c_entry_grid5.h"

class QToolButton;

namespace tavro::ui {
class TDBEdit;
}

class TF_Entidade2_Cliente_Anexo : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Entidade2_Cliente_Anexo(QWidget* owner = nullptr);

    tavro::ui::TDBGrid* cxGrid = nullptr;
    QToolButton* SpeedButton1 = nullptr;  // "&Abrir"

    void FormShow(QObject* sender) override;
    virtual void B_NovoClick(QObject* sender);
    virtual void MainTableAfterInsert(TDataSet* dataSet);
    virtual void SpeedButton1Click(QObject* sender);

private:
    void Atualiza();
};

class TF_Entidade2_Cliente_Anexo_Detalhe : public TDialogoLinha<TF_DetailGrid5> {
    Q_OBJECT
public:
    TF_Entidade2_Cliente_Anexo_Detalhe(QWidget* owner, TDataSource* fonte);

    tavro::ui::TDBEdit* edtNomeAnexo = nullptr;
    tavro::ui::TDBEdit* edtObservacao = nullptr;
    QToolButton* SpeedButton1 = nullptr;  // "&Anexar Arquivo"

    virtual void SpeedButton1Click(QObject* sender);
    void FormClose(QObject* sender, tavro::ui::TCloseAction& action) override;
};
