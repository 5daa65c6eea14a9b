#pragma once
// TF_Historico_Entidade: the logged field changes of a period for the entity and role tables keyed
// by a customer code, with the customer's entity code. Read-only.

#include "framework/c_entry_grid5.h"

class QComboBox;
class QToolButton;

namespace tavro::ui {
class TDBGrid;
class TEdit;
}  // namespace tavro::ui

class TF_Historico_Entidade : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Historico_Entidade(QWidget* owner = nullptr);

    tavro::ui::TEdit* dtAlteracaoInicial = nullptr;
    tavro::ui::TEdit* dtAlteracaoFinal = nullptr;
    QComboBox* cboTabela = nullptr;
    QToolButton* b_executa = nullptr;
    tavro::ui::TDBGrid* cc = nullptr;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    virtual void b_executaClick(QObject* sender);
    virtual void dtAlteracaoFinalExit(QObject* sender);
    void Sair1Click(QObject* sender) override;

    // The eighteen tables of the log list, after "<<TODAS>>".
    static QStringList Tabelas();

private:
    void ligaParametros(const QDate& inicial, const QDate& final);
};
