#pragma once
// The standard data grid of the screens over a data source: columns bound to fields (given, or one
// per visible field) and shown in the fields' display formats, the current row following the dataset, title clicks, double click, key down,
// read-only, and the move to the next column that the Enter key rules ask for. Rows are read from
// the dataset as they are painted, so a large result is never copied into the view at once.

#include "platform/db/dataset.h"
#include "platform/ui/application.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <functional>

namespace tavro::framework {

class TDBGrid;

class TColumn {
public:
    QString FieldName;
    QString Title;  // the field's display label when empty
    int Width = 80;
    bool Visible = true;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment TitleAlignment = Qt::AlignLeft | Qt::AlignVCenter;

    TField* Field() const;  // nullptr when the dataset has no such field or is closed
    QString Caption() const;
    TDBGrid* Grid() const { return m_grid; }

private:
    friend class TDBGrid;
    TDBGrid* m_grid = nullptr;
};

class TDBGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDBGridModel(TDBGrid* grid);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void reset();
    void rowChanged(int row);
    // Rows read from the dataset since the last reset (for the benchmark and the tests).
    int RowsRead() const { return m_rowsRead; }

private:
    QString cellText(int row, int column) const;
    QVariant cellData(const QModelIndex& index, int role) const;
    TDBGrid* m_grid;
    ui::TViewQuery m_query;
    mutable QHash<int, QStringList> m_cache;  // row -> the texts of the grid's columns
    mutable int m_rowsRead = 0;
};

class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);
    ~TDBGrid() override;

    TDataSource* DataSource() const { return m_dataSource; }
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const;

    // Columns given by the screen; without them, one per visible field of the open dataset.
    TColumn* AddColumn(const QString& fieldName, const QString& title = {}, int width = 80);
    void ClearColumns();
    int ColumnCount() const { return int(m_columns.size()); }
    TColumn* Columns(int index) const { return m_columns.value(index); }
    bool PersistentColumns() const { return m_persistent; }
    // Applies Visible/Width/Title of the columns to the view.
    void LayoutChanged();

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);

    // Current column (0-based among all columns).
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    // Enter in the grid: next visible column, from the last back to the first.
    Q_INVOKABLE void SelectNextColumn();

    // Events (run under the guard).
    std::function<void(QObject* sender, TColumn* column)> OnTitleClick;
    ui::TNotifyEvent OnDblClick;
    std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)> OnKeyDown;

    TDBGridModel* Model() const { return m_model; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class TDBGridModel;
    void dataSetChanged();
    void dataChanged(TField* field);
    void stateChanged();
    void buildAutomaticColumns();
    void syncCurrentRow();

    QPointer<TDataSource> m_dataSource;
    QList<QMetaObject::Connection> m_connections;
    QList<TColumn*> m_columns;
    bool m_persistent = false;
    bool m_readOnly = false;
    bool m_syncing = false;
    TDBGridModel* m_model;
};

}  // namespace tavro::framework
