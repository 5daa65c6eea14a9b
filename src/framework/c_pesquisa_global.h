#pragma once
// TF_PesquisaGlobal: the lookup dialog over a caller's statement that carries its own search
// condition on the parameter :wordsearch; and OrdenaPorColuna, the title-click ordering of a free
// statement without clause markers.

#include "framework/pesquisa_comum.h"

#include <QVariant>
#include <QVector>

class QLabel;

namespace tavro::framework {
class TColumn;
class TDBGrid;
}  // namespace tavro::framework
namespace tavro::ui {
class TColumn;
class TDBGrid;
}  // namespace tavro::ui

// Orders the grid's query by the clicked column (ascending, then descending on the next click),
// keeping its condition and parameters; a statement the server refuses is put back ("Erro no
// filtro!") and the click ends silently. A grid whose data set is not a query is left alone.
void OrdenaPorColuna(tavro::framework::TDBGrid& grid, tavro::framework::TColumn* column);
// The same over the grid of the UI layer.
void OrdenaPorColuna(tavro::ui::TDBGrid& grid, tavro::ui::TColumn* column);

class TF_PesquisaGlobal : public tavro::framework::TPesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* owner = nullptr);

    QLabel* Label1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;  // "Conteúdo"
    QRadioButton* RadioButton2 = nullptr;  // "Iniciado por"
    QRadioButton* RadioButton3 = nullptr;  // "Finalizado por"
    QToolButton* B_Pesquisa = nullptr;
    tavro::framework::TDBGrid* DBGrid1 = nullptr;
    QAction* Pesquisar2 = nullptr;

    // Shows the dialog; the value of column ResultField of the accepted row, or Null.
    QVariant Open();
    // Column index (1-based) of the row accepted by the last Open; Null when none.
    QVariant GetResults(int index) const;

    virtual void B_PesquisaClick(QObject* sender);
    void FormShow(QObject* sender) override;
    virtual void DBGrid1TitleClick(tavro::framework::TColumn* column);

private:
    // The parameter :wordsearch from the search word and mode.
    void DefineWordSearch();
    QVector<QVariant> Results;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
