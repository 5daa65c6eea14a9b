#pragma once
// TF_PesquisaGlobal5Report: the lookup dialog with multiple selection (a check-box column SEL,
// select all, none, invert) and a filter on an active-flag column; it returns the chosen values as
// a list of strings.

#include "framework/c_pesquisa_global2.h"  // pgStyle
#include "framework/pesquisa_comum.h"
#include "platform/db/strings.h"
#include "platform/ui/forms.h"

#include <QVariant>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;
class TDataSource;
class TQuery;
class TUpdateSQL;

namespace tavro::ui {
class TColumn;
class TDBGrid;
struct TCellDraw;
}  // namespace tavro::ui

struct TParametrosPesquisa {
    QString Sql;
    QVariant ResultField = 1;
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public tavro::framework::TPesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* owner = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    QToolButton* B_Localiza = nullptr;
    QWidget* pnlAtivo = nullptr;
    QCheckBox* chkAtivos = nullptr;
    QCheckBox* chkInativos = nullptr;
    QWidget* pnlMultiplasSelecao = nullptr;
    QToolButton* b_SelecionarTodos = nullptr;
    QToolButton* b_DesmarcarTodos = nullptr;
    QToolButton* b_InverterSelecao = nullptr;
    tavro::ui::TDBGrid* cxGrid1 = nullptr;
    TUpdateSQL* UPD_Query = nullptr;
    QAction* Localizar1 = nullptr;

    // The chosen values, or nullptr when cancelled (the caller owns the list).
    std::unique_ptr<TStrings> Open();

    virtual void B_LocalizaClick(QObject* sender);
    void FormShow(QObject* sender) override;
    virtual void cxGrid1DBTableView1DblClick(QObject* sender);
    virtual void b_SelecionarTodosClick(QObject* sender);
    virtual void b_DesmarcarTodosClick(QObject* sender);
    virtual void b_InverterSelecaoClick(QObject* sender);
    void FormCreate(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    virtual void chkInativosClick(QObject* sender);
    virtual void chkAtivosClick(QObject* sender);
    virtual void cxGrid1DBTableView1CustomDrawCell(tavro::ui::TDBGrid* sender, tavro::ui::TCellDraw& cell);

private:
    void montaSql();
    // The search of B_Localiza without the automatic accept; false when refused.
    bool pesquisa();
    void colunas();
    // Sets SEL on every row by rule (the old value in, the new one out).
    void marca(const std::function<int(int)>& regra);

    bool m_multipla = false;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
