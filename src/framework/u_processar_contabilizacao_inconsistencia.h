#pragma once
// The accounting-inconsistency list: when the online accounting posting fails (its error text holds
// "CTB_ONLINE"), the database records the posting's inconsistencies, the list shows them with a
// printable report, and the list is emptied afterwards.

#include "framework/c_form5.h"
#include "framework/u_relatorio_default.h"

#include <memory>

class QToolButton;
class TDataSource;
class TQuery;

namespace tavro::ui {
class TDBGrid;
}

// The A4 report of the list.
class TRelatorioInconsistencia : public TRelatorioBase {
    Q_OBJECT
public:
    explicit TRelatorioInconsistencia(QObject* owner = nullptr);
    QString pplbEmpresa;
    QString pplbPeriodo;
    std::function<void()> OnBeforePrint;

protected:
    void BeforePrint() override;
};

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);

    QString sEmpresaContabil;
    QString sPeriodoContabil;
    QToolButton* B_Imprime = nullptr;
    TQuery* Q_Inconsistencia = nullptr;
    TDataSource* DS_Inconsistencia = nullptr;
    tavro::ui::TDBGrid* cxGrid1 = nullptr;
    std::unique_ptr<TRelatorioInconsistencia> Relatorio;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    virtual void RelatorioBeforePrint();
    virtual void B_ImprimeClick(QObject* sender);
};

// The road of an error whose text holds "CTB_ONLINE": records the inconsistencies, shows the list
// when there are any, and always empties it afterwards; an error of the list goes on after that.
void ProcessarContabilizacaoInconsistencia();
// Whether an error text takes that road.
bool ErroContabilizacaoOnline(const QString& texto);
