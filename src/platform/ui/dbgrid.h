#pragma once
// Grids over a dataset: TDBGrid, a table view whose columns show fields of the rows of a data
// source's dataset (title, width, alignment, visibility, display format, a string field's edit
// mask), with the standard grid's events (title click, double click, key down), whole-row
// selection and read-only mode, and the toolkit grid's column kinds (check box storing "1"/"0",
// combo with fixed items, lookup into another dataset), the new-item row, cell validation, custom
// cell drawing, a footer summary and bands. Sorting is done by the screens (they rewrite the
// query); a title click only toggles the column's sort order for them to read.

#include "platform/db/dataset.h"
#include "platform/ui/application.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QTableView>
#include <functional>
#include <memory>
#include <vector>

class QLabel;

namespace tavro::ui {

class TDBGrid;

enum class TColumnKind { ckText, ckCheckBox, ckComboBox, ckLookup };
enum class TSortOrder { soNone, soAscending, soDescending };

class TColumn {
public:
    QString FieldName;
    QString Title;
    int Width = 64;
    bool Visible = true;
    // Unset (0): numbers to the right, the rest to the left.
    Qt::Alignment Alignment = {};
    Qt::Alignment TitleAlignment = Qt::AlignLeft;
    bool ReadOnly = false;
    // Overrides the field's display format.
    QString DisplayFormat;
    // The cells' text colour (invalid: the grid's) and underline.
    QColor FontColor;
    bool FontUnderline = false;

    TColumnKind Kind = TColumnKind::ckText;
    QString ValueChecked = QStringLiteral("1");
    QString ValueUnchecked = QStringLiteral("0");
    // A changed cell posts its row at once.
    bool ImmediatePost = false;
    QStringList Items;                 // combo box
    QPointer<TDataSource> ListSource;  // lookup
    QString KeyField;
    QString ListField;

    // Raised errors refuse the value (the cell keeps the field's value).
    std::function<void(TColumn* column, const QVariant& value)> OnValidate;

    // A footer summary: the count of rows in this format ("Total:,0"); empty: none.
    QString FooterCountFormat;

    int Band = -1;  // index of the band, banded views only
    TSortOrder SortOrder = TSortOrder::soNone;
    // "ASC", "DESC", or empty.
    QString SortOrderText() const;
    int Index() const { return m_index; }

private:
    friend class TDBGrid;
    int m_index = -1;
};

struct TBand {
    QString Caption;
    bool Visible = true;
};

// What a custom cell drawing handler gets and may change.
struct TCellDraw {
    int Row = 0;  // 0-based row of the view (the new-item row excluded)
    TColumn* Column = nullptr;
    bool Selected = false;
    bool Focused = false;
    QString Text;
    QColor Background;
    QColor TextColor;
    QFont Font;
    // The value of another column (by field name) in the same row.
    std::function<QVariant(const QString& fieldName)> Value;
    // A handler that paints the cell itself sets Done and uses Painter and Rect.
    QPainter* Painter = nullptr;
    QRect Rect;
    bool Done = false;
};

class TDataSetModel;

// The width that shows the column's whole title (font of its header, the style's margins). A grid
// column is never set narrower; a zero width still hides it.
int WholeTitleWidth(const QTableView* view, int column);

class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* owner = nullptr);
    ~TDBGrid() override;

    TDataSource* DataSource() const { return m_source; }
    void SetDataSource(TDataSource* source);

    TColumn* AddColumn(const QString& fieldName, const QString& title = QString(), int width = 64);
    int ColumnCount() const { return int(m_columns.size()); }
    TColumn* Columns(int index) const;
    TColumn* ColumnByField(const QString& fieldName) const;
    void ClearColumns();
    // Columns changed by the screen take effect.
    void ColumnsChanged();

    QList<TBand>& Bands() { return m_bands; }
    void BandsChanged();

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    bool RowSelect() const { return m_rowSelect; }
    void SetRowSelect(bool rowSelect);
    void SetNewItemRow(bool on);
    bool NewItemRow() const { return m_newItemRow; }
    void SetTitleBold(bool bold);
    void SetColumnAutoWidth(bool on);
    // Fits the columns to their contents.
    void ApplyBestFit();

    // The column of the focused cell (0-based among the columns); moving it keeps the row.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    Q_INVOKABLE void SelectNextColumn();

    // Rows in the view's order (the new-item row excluded).
    int RowCount() const;
    QVariant RowValue(int row, const QString& fieldName) const;
    QString CellText(int row, int column) const;
    // Makes the row the dataset's current row.
    void FocusRow(int row);
    QString FooterText(int column) const;

    std::function<void(TDBGrid* sender, TColumn* column)> OnTitleClick;
    TNotifyEvent OnDblClick;
    std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)> OnKeyDown;
    std::function<void(TDBGrid* sender, TCellDraw& cell)> OnCustomDrawCell;
    // A single click on a cell of a data row (the row already current): its column.
    std::function<void(TDBGrid* sender, TColumn* column)> OnCellClick;
    // The new-item row was used: a new row was appended.
    TNotifyEvent OnNewItem;
    // The focus leaves a column (column: the one left); raising keeps the focus in it.
    std::function<void(TDBGrid* sender, TColumn* column)> OnColExit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TDataSetModel;
    friend class TGridDelegate;
    void titleClicked(int section);
    void cellClicked(const QModelIndex& index);
    void layoutExtras();
    void followDataSet();
    int viewRowOf(int recNo) const;

    QPointer<TDataSource> m_source;
    std::vector<std::unique_ptr<TColumn>> m_columns;
    QList<TBand> m_bands;
    TDataSetModel* m_model;
    QWidget* m_bandHeader = nullptr;
    QLabel* m_footer = nullptr;
    bool m_readOnly = false;
    bool m_rowSelect = false;
    bool m_newItemRow = false;
    bool m_following = false;
    bool m_leavingColumn = false;
};

}  // namespace tavro::ui
