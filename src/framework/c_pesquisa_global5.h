#pragma once
// TF_PesquisaGlobal5: the lookup dialog of the later screens: as TF_PesquisaGlobal2 with an initial
// ordering, a hidden ROWID column, the search button enabled only while there is a word, and an
// automatic accept when a search finds exactly one row.

#include "framework/c_pesquisa_global2.h"  // pgStyle

#include <QVariantMap>

class TDataSet;

class TF_PesquisaGlobal5 : public tavro::framework::TPesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* owner = nullptr);

    QToolButton* B_Localiza = nullptr;
    tavro::framework::TDBGrid* DBGrid1 = nullptr;
    QAction* Localizar1 = nullptr;

    // As TF_PesquisaGlobal2::Open; OrderField orders the rows at first (empty for none).
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField);
    // The same over a statement with named parameters, each bound from Parametros (name -> value).
    QVariant Open(const QString& SQL, const QVariantMap& Parametros, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style, const QString& OrderField);

    virtual void DBGrid1TitleClick(tavro::framework::TColumn* column);
    virtual void B_LocalizaClick(QObject* sender);
    void FormShow(QObject* sender) override;
    virtual void QueryAfterOpen(TDataSet* dataSet);

private:
    bool m_pesquisando = false;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
