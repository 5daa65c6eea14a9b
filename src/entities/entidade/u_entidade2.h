#pragma once
// TF_Entidade2: the entity list. Lists the entities by role and status, searches and sorts them,
// opens the detail screen for a new or the current entity, deletes, prints the list and opens the
// pending pre-registrations. TF_Pesquisa_Entidade2: the role filter dialog of the list.

#include "entities/entidade/entidade.h"
#include "framework/c_entry_grid2.h"
#include "framework/c_filter.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
class TDataSource;
class TQuery;

namespace tavro::framework {
class TColumn;
class TDBGrid;
}  // namespace tavro::framework
namespace tavro::ui {
class TEdit;
}

class TF_Entidade2 : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Entidade2(QWidget* owner = nullptr);
    ~TF_Entidade2() override;

    tavro::framework::TDBGrid* ListaEntidades = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    tavro::ui::TEdit* Word_Search = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* Pesquisar1 = nullptr;
    QToolButton* B_Pesquisa = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    QGroupBox* cxRGAtivas = nullptr;
    QRadioButton* rbAtivas = nullptr;
    QRadioButton* rbInativas = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* ckTodas = nullptr;
    // CheckBox1 .. CheckBox8 and cbxTerceiro, in the order of the roles (the statement's tipo1, tipo2, ...).
    std::array<QCheckBox*, tavro::entities::kPapeis> CheckBoxes{};
    QToolButton* B_PreCadastro = nullptr;
    QWidget* ToolButton1 = nullptr;
    QAction* PrCadastros1 = nullptr;

    TQuery* qryEntidades = nullptr;
    TDataSource* dsEntidades = nullptr;
    TQuery* Q_Tipo_Entidade = nullptr;
    TQuery* Q_PermissaoUsuario = nullptr;
    TQuery* qryExcluiEntidade = nullptr;

    bool alterandoCliente = false;
    bool isNovoCliente = false;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormDestroy(QObject* sender) override;
    virtual void ListaEntidadesDblClick(QObject* sender);
    virtual void B_NovoClick(QObject* sender);
    void B_AlteraClick(QObject* sender) override;
    void B_ExcluiClick(QObject* sender) override;
    virtual void B_PesquisaClick(QObject* sender);
    virtual void CheckBoxClick(QObject* sender);  // CheckBox1Click .. CheckBox8Click, cbxTerceiroClick
    virtual void ckTodasClick(QObject* sender);
    virtual void cxRGAtivasClick(QObject* sender);
    void B_PrintClick(QObject* sender) override;
    virtual void ListaEntidadesTitleClick(tavro::framework::TColumn* Column);
    virtual void B_PreCadastroClick(QObject* sender);

    // The condition after the column for an operator of ComboBox2, the value bound as :WORD_SEARCH;
    // parametro receives the value to bind (the pattern for the LIKE forms).
    static QString Predicado(const QString& operador, const QString& valor, QVariant* parametro = nullptr);
    void Atualiza_Grid();

    // The statement as the form holds it.
    static QStringList SqlInicial();
    // Left position of a role box (0-based, in CheckBoxes order) in a slot (0-based).
    int PosicaoCaixa(int caixa, int slot) const;

private:
    void ligaParametros();
    void dispoeCaixas();

    QString m_sqlInicial;
    bool m_montando = false;
};

extern TF_Entidade2* F_Entidade2;

// TF_Pesquisa_Entidade2: chooses which roles the list shows (no control of the list opens it).
class TF_Pesquisa_Entidade2 : public TFilter {
    Q_OBJECT
public:
    explicit TF_Pesquisa_Entidade2(QWidget* owner = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    std::array<QCheckBox*, tavro::entities::kPapeis> CheckBoxes{};  // CheckBox1 .. CheckBox9
    TQuery* Q_Tipo_Entidade = nullptr;

    void FormCreate(QObject* sender) override;
    void B_OKClick(QObject* sender) override;
};

extern TF_Pesquisa_Entidade2* F_Pesquisa_Entidade2;

namespace tavro::entities {
// ex_entidade2: the list, modal after the clock check, or shown without waiting.
void ExEntidade2(bool modal);
// Whether the server's and the computer's clocks differ by more than three hours.
bool RelogioDivergente(const QDateTime& servidor, const QDateTime& local);
// Lists shown without waiting that are still open (LibExit frees them).
int ListasAbertas();
void LiberaListasAbertas();
}  // namespace tavro::entities
