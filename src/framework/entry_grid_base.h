#pragma once
// What the two generations of browse screens share: the tool bar and its menu, the user's rights,
// the printed listing of the screen's grid and the Enter key.

#include "platform/ui/forms.h"

#include <QVBoxLayout>

class QAction;
class QMenu;
class QToolButton;
class TQuery;

namespace tavro::framework {
class TDBGrid;
}
namespace tavro::ui {
class TDBGrid;
}

class TEntryGridBase : public tavro::ui::TForm {
    Q_OBJECT
public:
    QToolButton* B_Novo = nullptr;
    QToolButton* B_Altera = nullptr;
    QToolButton* B_Exclui = nullptr;
    QToolButton* B_Localiza = nullptr;            // generation 5
    QToolButton* B_Pesquisa_Principal = nullptr;  // generation 5, hidden
    QToolButton* B_Filtro = nullptr;
    QToolButton* B_Print = nullptr;
    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Novo1 = nullptr;
    QAction* Altera1 = nullptr;
    QAction* Exclui1 = nullptr;
    QAction* Filtro1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* Sair1 = nullptr;
    QAction* Permisses1 = nullptr;  // generation 2
    QVBoxLayout* FormLayout = nullptr;

    QObject* Report = nullptr;  // not used by the base
    // What B_PrintClick lists, in this order of preference.
    tavro::framework::TDBGrid* Grid = nullptr;
    tavro::ui::TDBGrid* cxGridTV = nullptr;
    tavro::ui::TDBGrid* cxGridBandTV = nullptr;
    QObject* ReportFields = nullptr;  // not used by the base
    QString Log_Tavro;

    virtual void B_SairClick(QObject* sender);
    virtual void B_PrintClick(QObject* sender);
    virtual void B_FiltroClick(QObject* sender) = 0;
    virtual void B_AlteraClick(QObject* sender);
    virtual void B_ExcluiClick(QObject* sender);
    virtual void Novo1Click(QObject* sender);
    virtual void Altera1Click(QObject* sender);
    virtual void Exclui1Click(QObject* sender);
    virtual void Filtro1Click(QObject* sender);
    virtual void Imprime1Click(QObject* sender);
    virtual void Sair1Click(QObject* sender);
    void FormCreate(QObject* sender) override;

protected:
    TEntryGridBase(QWidget* owner, int geracao);
    // The listing's title before the form's caption.
    virtual QString TituloListagem() const = 0;
    void leDireitos(bool& noInsert, bool& noUpdate, bool& noDelete);
    int m_geracao;
};
