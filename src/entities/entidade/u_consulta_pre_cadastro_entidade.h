#pragma once
// TF_ConsultaPreCadastroEntidade: the pending customer pre-registrations the user may handle; turns
// one into an entity (then completed in the detail screen) or cancels it with a reason entered in
// TF_PreCadastroEntidadeMotivoCancelamento.

#include "framework/c_form5.h"

class QComboBox;
class QPlainTextEdit;
class QToolButton;
class TDataSource;
class TQuery;
class TUpdateSQL;

namespace tavro::ui {
class TDBGrid;
class TEdit;
}  // namespace tavro::ui

class TF_ConsultaPreCadastroEntidade : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ConsultaPreCadastroEntidade(QWidget* owner = nullptr);

    TQuery* MainTable = nullptr;
    TDataSource* DS_MainTable = nullptr;
    TUpdateSQL* UPD_MainTable = nullptr;
    tavro::ui::TDBGrid* cxGridPrincipalDBTableView = nullptr;
    QComboBox* cmbCampo = nullptr;
    QComboBox* cmbOperador = nullptr;
    tavro::ui::TEdit* edtConteudo = nullptr;
    QToolButton* B_Localiza = nullptr;
    QToolButton* B_Efetivar = nullptr;
    QToolButton* B_Cancelar = nullptr;
    QString sqlAntiga;
    bool exetutandoLocalizar = false;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    virtual void B_LocalizaClick(QObject* sender);
    virtual void B_EfetivarClick(QObject* sender);
    virtual void B_CancelarClick(QObject* sender);

    // The condition on the upper-case field for an operator, the text bound as :CONTEUDO (the LIKE
    // forms bind the pattern).
    static QString MontaPredicado(const QString& operador, const QString& texto, QString& valor);
};

class TF_PreCadastroEntidadeMotivoCancelamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_PreCadastroEntidadeMotivoCancelamento(QWidget* owner = nullptr);

    QPlainTextEdit* mmMotivoCancelamento = nullptr;
    QToolButton* B_Confirmar = nullptr;
    QAction* Confirmar1 = nullptr;

    void FormShow(QObject* sender) override;
    virtual void B_ConfirmarClick(QObject* sender);
};
