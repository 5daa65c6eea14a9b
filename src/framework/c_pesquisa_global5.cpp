#include "framework/c_pesquisa_global5.h"

#include "framework/db_grid.h"
#include "framework/fw_controls.h"
#include "framework/sql_markers.h"
#include "platform/db/query.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

using namespace tavro;
using namespace tavro::framework;

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner)
    : TPesquisaBase(owner, ModeloPesquisa{"F_PesquisaGlobal5", 540, 438, true, OperadoresGeracao5(), 54, "&Localizar",
                                          "Localizar1", "Localizar"})
{
    m_toolBar->parentWidget()->setObjectName(QStringLiteral("ToolBar2"));
    B_Localiza = m_botaoPesquisa;
    Localizar1 = m_item2;
    Query->AfterOpen = [this](TDataSet* ds) { QueryAfterOpen(ds); };
    DBGrid1 = NovaGrade([this](TColumn* c) { DBGrid1TitleClick(c); });
    AttachPopupMenu(this, PopupMenu1);
    AttachPopupMenu(Word_Search, PopupMenu2);

    ui::on(B_Localiza, &QToolButton::clicked, this, [this](bool) { B_LocalizaClick(B_Localiza); });
    ui::on(Word_Search, &QLineEdit::textChanged, this, [this](const QString&) { Word_SearchChange(Word_Search); });
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                                  const QString& OrderField)
{
    return Open(SQL, QVariantMap(), ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, const QVariantMap& Parametros, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style, const QString& OrderField)
{
    MontaSqlPesquisa(*Query, QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(") X"));
    // The values stay bound through every search (the statement keeps their names).
    for (auto it = Parametros.cbegin(); it != Parametros.cend(); ++it)
        Query->ParamByName(it.key()).SetValue(it.value());
    if (!OrderField.trimmed().isEmpty())
        Query->SQL().Add(QStringLiteral("ORDER BY ") + ColunaSql(nullptr, OrderField.trimmed()));
    Query->Open();
    m_pesquisando = Style == pgWordSearch;
    MostraPesquisa(m_pesquisando);
    if (m_pesquisando) {
        PreencheColunas(*Query, ComboBox1);
        SelecionaItem(ComboBox1, DefaultField - 1);
        for (int i = ComboBox1->count() - 1; i >= 0; --i) {
            if (ComboBox1->itemText(i).toUpper() == QLatin1String("ROWID")) {
                ComboBox1->removeItem(i);
                break;
            }
        }
        SelecionaItem(ComboBox2, DefaultOperator - 1);
    }
    return Resultado(ResultField);
}

void TF_PesquisaGlobal5::QueryAfterOpen(TDataSet*)
{
    for (int i = 0; i < DBGrid1->ColumnCount(); ++i) {
        if (DBGrid1->Columns(i)->FieldName.toUpper() == QLatin1String("ROWID"))
            DBGrid1->Columns(i)->Visible = false;
    }
    DBGrid1->LayoutChanged();
}

void TF_PesquisaGlobal5::FormShow(QObject*)
{
    if (m_pesquisando) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject*)
{
    {
        ui::HourGlass hourGlass;
        AplicaPesquisa(*Query, m_painel);
        Query->Open();
    }
    aceitaUnico();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(TColumn* column)
{
    OrdenaPorMarcador(*Query, ColunaSql(Query, column->FieldName), QString(), false);
}
