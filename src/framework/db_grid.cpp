#include "framework/db_grid.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/ui/classname.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/display_format.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tavro::framework {

namespace {
constexpr int kCacheLimit = 4000;

bool numeric(const TField* field)
{
    return field && field->IsNumeric();
}
}  // namespace

TField* TColumn::Field() const
{
    TDataSet* dataSet = m_grid ? m_grid->DataSet() : nullptr;
    return dataSet && dataSet->Active() ? dataSet->FindField(FieldName) : nullptr;
}

QString TColumn::Caption() const
{
    if (!Title.isEmpty())
        return Title;
    if (TField* field = Field())
        return field->DisplayLabel();
    return FieldName;
}

// ---- model

TDBGridModel::TDBGridModel(TDBGrid* grid) : QAbstractTableModel(grid), m_grid(grid), m_query(grid) {}

int TDBGridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    TDataSet* dataSet = m_grid->DataSet();
    return dataSet && dataSet->Active() ? dataSet->RecordCount() : 0;
}

int TDBGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_grid->ColumnCount();
}

QString TDBGridModel::cellText(int row, int column) const
{
    TDataSet* dataSet = m_grid->DataSet();
    if (!dataSet || !dataSet->Active())
        return {};
    if (row == dataSet->RecNo() - 1) {
        TField* field = m_grid->Columns(column)->Field();
        return ui::FieldDisplayText(field);
    }
    auto cached = m_cache.constFind(row);
    if (cached != m_cache.cend())
        return cached->value(column);
    if (row < 0 || row >= dataSet->RecordCount())
        return {};
    if (m_cache.size() > kCacheLimit)
        m_cache.clear();
    // Read from the dataset's buffer: the cursor stays, no scroll events, no notices.
    QStringList texts;
    for (TColumn* c : m_grid->m_columns) {
        TField* field = c->Field();
        texts << ui::RowDisplayText(field, row + 1);
    }
    ++m_rowsRead;
    m_cache.insert(row, texts);
    return texts.value(column);
}

// The rows are read on demand while the view paints: a row that cannot be read shows nothing.
QVariant TDBGridModel::data(const QModelIndex& index, int role) const
{
    return m_query.answer(QVariant(), [&] { return cellData(index, role); });
}

QVariant TDBGridModel::cellData(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    TColumn* column = m_grid->Columns(index.column());
    if (!column)
        return {};
    if (role == Qt::EditRole) {
        // The editor gets the field's text, not its display format.
        TDataSet* dataSet = m_grid->DataSet();
        TField* field = column->Field();
        if (field && dataSet->RecNo() - 1 == index.row())
            return field->Text();
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return cellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return int(column->Alignment);
    return {};
}

QVariant TDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        TColumn* column = m_grid->Columns(section);
        if (!column)
            return {};
        if (role == Qt::DisplayRole)
            return column->Caption();
        if (role == Qt::TextAlignmentRole)
            return int(column->TitleAlignment);
        return {};
    }
    if (role == Qt::DisplayRole) {
        TDataSet* dataSet = m_grid->DataSet();
        return dataSet && section == dataSet->RecNo() - 1 ? QStringLiteral("\u25B6") : QString();
    }
    return {};
}

Qt::ItemFlags TDBGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    TColumn* column = m_grid->Columns(index.column());
    TField* field = column ? column->Field() : nullptr;
    if (!m_grid->ReadOnly() && field && !field->ReadOnly() && m_grid->DataSet()->CanModify())
        f |= Qt::ItemIsEditable;
    return f;
}

bool TDBGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || m_grid->ReadOnly())
        return false;
    return ui::guard(m_grid, [&] {
        TDataSet* dataSet = m_grid->DataSet();
        if (!dataSet || index.row() != dataSet->RecNo() - 1)
            return;
        TField* field = m_grid->Columns(index.column())->Field();
        if (!field)
            return;
        if (dataSet->State() == dsBrowse)
            dataSet->Edit();
        field->SetAsString(value.toString());
    });
}

void TDBGridModel::reset()
{
    m_query.Reset();
    beginResetModel();
    m_cache.clear();
    m_rowsRead = 0;
    endResetModel();
}

void TDBGridModel::rowChanged(int row)
{
    m_cache.remove(row);
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, std::max(0, columnCount() - 1)));
}

// ---- grid

TDBGrid::TDBGrid(QWidget* parent) : QTableView(parent), m_model(new TDBGridModel(this))
{
    ui::SetClassName(this, "TDBGrid");
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(14);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    QFont titleFont = horizontalHeader()->font();
    titleFont.setBold(true);
    horizontalHeader()->setFont(titleFont);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        ui::guard(this, [&] {
            if (OnTitleClick && Columns(section))
                OnTitleClick(this, Columns(section));
        });
    });
}

TDBGrid::~TDBGrid()
{
    for (const auto& c : m_connections)
        disconnect(c);
    qDeleteAll(m_columns);
}

TDataSet* TDBGrid::DataSet() const
{
    return m_dataSource ? m_dataSource->DataSet() : nullptr;
}

void TDBGrid::SetDataSource(TDataSource* source)
{
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_dataSource = source;
    if (source) {
        m_connections << connect(source, &TDataSource::dataSetChanged, this, [this] { dataSetChanged(); });
        m_connections << connect(source, &TDataSource::dataChanged, this, [this](TField* f) { dataChanged(f); });
        m_connections << connect(source, &TDataSource::stateChanged, this, [this] { stateChanged(); });
    }
    dataSetChanged();
}

TColumn* TDBGrid::AddColumn(const QString& fieldName, const QString& title, int width)
{
    if (!m_persistent) {
        qDeleteAll(m_columns);
        m_columns.clear();
        m_persistent = true;
    }
    auto* column = new TColumn;
    column->FieldName = fieldName;
    column->Title = title;
    column->Width = width;
    column->m_grid = this;
    m_columns << column;
    m_model->reset();
    LayoutChanged();
    return column;
}

void TDBGrid::ClearColumns()
{
    qDeleteAll(m_columns);
    m_columns.clear();
    m_persistent = false;
    buildAutomaticColumns();
    m_model->reset();
    LayoutChanged();
}

void TDBGrid::buildAutomaticColumns()
{
    if (m_persistent)
        return;
    qDeleteAll(m_columns);
    m_columns.clear();
    TDataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->Active())
        return;
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        TField* field = dataSet->Fields(i);
        if (!field->Visible())
            continue;
        auto* column = new TColumn;
        column->FieldName = field->FieldName();
        column->m_grid = this;
        const int chars = field->DisplayWidth() > 0 ? field->DisplayWidth()
                          : field->Size() > 0       ? std::min(field->Size(), 40)
                                                    : 10;
        column->Width = std::max(chars, int(field->FieldName().size())) * fontMetrics().averageCharWidth() + 12;
        if (numeric(field))
            column->Alignment = Qt::AlignRight | Qt::AlignVCenter;
        m_columns << column;
    }
}

void TDBGrid::LayoutChanged()
{
    for (int i = 0; i < m_columns.size(); ++i) {
        setColumnHidden(i, !m_columns[i]->Visible);
        const int width = m_columns[i]->Width;
        setColumnWidth(i, width > 0 ? std::max(width, ui::WholeTitleWidth(this, i)) : width);
    }
    m_model->headerDataChanged(Qt::Horizontal, 0, std::max(0, int(m_columns.size()) - 1));
}

void TDBGrid::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

int TDBGrid::SelectedIndex() const
{
    return currentIndex().isValid() ? currentIndex().column() : 0;
}

void TDBGrid::SetSelectedIndex(int index)
{
    TDataSet* dataSet = DataSet();
    const int row = dataSet && dataSet->Active() ? std::max(0, dataSet->RecNo() - 1) : 0;
    m_syncing = true;
    setCurrentIndex(m_model->index(row, index));
    m_syncing = false;
}

void TDBGrid::SelectNextColumn()
{
    const int n = ColumnCount();
    if (n == 0)
        return;
    int next = SelectedIndex();
    for (int step = 0; step < n; ++step) {
        next = (next + 1) % n;
        if (m_columns[next]->Visible)
            break;
    }
    SetSelectedIndex(next);
}

void TDBGrid::dataSetChanged()
{
    if (m_syncing)
        return;
    buildAutomaticColumns();
    m_model->reset();
    LayoutChanged();
    syncCurrentRow();
}

void TDBGrid::dataChanged(TField* field)
{
    if (m_syncing)
        return;
    TDataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->Active())
        return;
    if (m_model->rowCount() != dataSet->RecordCount()) {
        dataSetChanged();
        return;
    }
    m_model->rowChanged(dataSet->RecNo() - 1);
    if (!field)
        syncCurrentRow();
}

void TDBGrid::stateChanged()
{
    if (m_syncing)
        return;
    TDataSet* dataSet = DataSet();
    if (dataSet && dataSet->Active() && m_model->rowCount() != dataSet->RecordCount())
        dataSetChanged();
    else if (dataSet && dataSet->Active())
        m_model->rowChanged(dataSet->RecNo() - 1);
}

void TDBGrid::syncCurrentRow()
{
    TDataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->Active() || dataSet->IsEmpty())
        return;
    const int row = dataSet->RecNo() - 1;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    m_syncing = true;
    setCurrentIndex(m_model->index(row, column));
    m_syncing = false;
    m_model->headerDataChanged(Qt::Vertical, 0, std::max(0, m_model->rowCount() - 1));
}

void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (m_syncing || !current.isValid())
        return;
    TDataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->Active() || current.row() == dataSet->RecNo() - 1)
        return;
    const int previousRow = dataSet->RecNo() - 1;
    ui::guard(this, [&] {
        m_syncing = true;
        try {
            dataSet->SetRecNo(current.row() + 1);
        } catch (...) {
            m_syncing = false;
            throw;
        }
        m_syncing = false;
    });
    m_model->rowChanged(previousRow);
    m_model->rowChanged(dataSet->RecNo() - 1);
    if (dataSet->RecNo() - 1 != current.row())
        syncCurrentRow();  // the move was refused (a post failed)
    m_model->headerDataChanged(Qt::Vertical, 0, std::max(0, m_model->rowCount() - 1));
}

void TDBGrid::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    bool handled = false;
    ui::guard(this, [&] {
        if (OnKeyDown) {
            OnKeyDown(this, key, event->modifiers());
            handled = key == 0;
        }
    });
    if (handled)
        return;
    QTableView::keyPressEvent(event);
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    ui::guard(this, [&] { ui::fire(OnDblClick, this); });
}

}  // namespace tavro::framework
