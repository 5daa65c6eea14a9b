#pragma once
// What the two generations of detail screens share: the tool bar and menus, the entry operations
// over the caller's cached-update query, the save and delete inside a transaction, the question on
// leaving with unsaved changes, and view mode for a user without the update right.

#include "platform/ui/forms.h"

#include <QPointer>
#include <QVBoxLayout>
#include <vector>

class QAction;
class QMenu;
class QToolButton;
class TQuery;

namespace tavro::framework {
class TColumn;
}

// One control state saved by view mode.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;  // "TSpeedButton", "TMenuItem", "TDBGrid", or the kind of another control
    bool Enabled = true;
    bool ReadOnly = false;
};

class TDetailGridBase : public tavro::ui::TForm {
    Q_OBJECT
public:
    using TCommitHook = void (*)(int);
    using TCancelHook = void (*)();

    QString LogTavro;
    TQuery* MainTable = nullptr;
    int ButtonResult = 0;
    QWidget* FirstTabField = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Called inside the transaction before the commit: 0 after a save, 1 after a delete.
    TCommitHook OnCommit = nullptr;
    TCancelHook OnCancel = nullptr;

    QWidget* ToolBar1 = nullptr;
    QToolButton* B_Novo = nullptr;
    QToolButton* B_Grava = nullptr;
    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Novo1 = nullptr;
    QAction* Grava1 = nullptr;
    QAction* Sair1 = nullptr;
    QMenu* PopupMenu2 = nullptr;  // for the heirs' grids
    QAction* Adiciona1 = nullptr;
    QAction* Modifica1 = nullptr;
    QAction* Exclui1 = nullptr;
    // The form's layout: the tool bar first, heirs add their controls after it.
    QVBoxLayout* FormLayout = nullptr;

    // Entry operations on the caller's query (its current row is the record).
    void NovoRegistro(TQuery* MTable);
    void AlteraRegistro(TQuery* MTable);
    void ConsultaRegistro(TQuery* MTable);

    virtual void Novo();
    void Altera();
    virtual void Grava();
    void Cancela();
    void ExecutaOnExit();

    virtual void B_NovoClick(QObject* sender);
    virtual void B_GravaClick(QObject* sender);
    virtual void B_SairClick(QObject* sender);
    virtual void Sair1Click(QObject* sender);
    virtual void Grava1Click(QObject* sender);
    virtual void Novo1Click(QObject* sender);
    void FormShow(QObject* sender) override;
    void FormKeyPress(QObject* sender, QChar& key) override;
    void FormCreate(QObject* sender) override;
    void FormClose(QObject* sender, tavro::ui::TCloseAction& action) override;
    void FormActivate(QObject* sender) override;

    // View mode state (for heirs and tests).
    bool SaveObjectsNow = false;
    bool ViewMode() const { return m_viewMode; }
    int SavedObjectsCount() const { return int(SavedObjects.size()) + (m_showParked ? 1 : 0); }

protected:
    TDetailGridBase(QWidget* owner, int geracao);
    void showEvent(QShowEvent* event) override;
    // Deletes the current row of MTable in a transaction (the question already answered yes).
    void ExcluiConfirmado(TQuery* MTable);
    QString TextoExcluir() const;
    QString TextoGravar() const;

private:
    void leDireitos();
    void desfazModoVisualizacao();
    void aplicaModoVisualizacao();
    // Runs the write of MainTable with its hook under the transaction rules; rethrows failures.
    void transacao(const std::function<void()>& escrita, int hook);
    // Keeps a new row as the dialog offers it, its defaults written, for the question on leaving.
    void guardaNovo();
    // Whose focus ExecutaOnExit takes: whatever control has it, or only a data-aware edit.
    enum class TFocoSaida { QualquerControle, SoEdicao };
    // What it runs: the edit's text handed to its field and its exit check, or the text alone.
    enum class TChecaSaida { Checa, SoEntrega };
    void executaOnExit(TFocoSaida foco, TChecaSaida checa = TChecaSaida::Checa);
    // executaOnExit of any control at the close, keeping the control whose check met a lost connection.
    void conferSaida();
    // Whether the row shows a change: a new row against what guardaNovo kept, an edited row
    // against the row as read.
    bool registroAlterado() const;

    int m_geracao;
    std::vector<TSavedObject> SavedObjects;
    bool m_showParked = false;
    bool m_viewMode = false;
    QList<QVariant> m_novo;
    bool m_guardouNovo = false;
    QPointer<QWidget> m_saidaPerdida;  // its exit check at the close met a lost connection
};
