#pragma once
// TF_PesquisaGlobal2: the lookup dialog that wraps the caller's statement and searches it by a
// column, an operator and a word chosen in its search panel.

#include "framework/pesquisa_comum.h"

#include <QVariant>

namespace tavro::framework {
class TColumn;
class TDBGrid;
}  // namespace tavro::framework

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class TF_PesquisaGlobal2 : public tavro::framework::TPesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);

    QToolButton* B_Pesquisa = nullptr;
    tavro::framework::TDBGrid* DBGrid1 = nullptr;
    QAction* Localizar1 = nullptr;

    // The value of column ResultField (1-based) of the accepted row, or Null. DefaultField and
    // DefaultOperator (1-based) preselect the search panel's column and operator.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    virtual void B_PesquisaClick(QObject* sender);
    virtual void DBGrid1TitleClick(tavro::framework::TColumn* column);
    void FormShow(QObject* sender) override;
    virtual void DBGrid1KeyDown(QObject* sender, int& key);
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
