/*
 * Shows a dataset as a table whose current cell and the dataset's current record follow each
 * other. The model reads rows by number without moving the cursor, the delegate adds combo editors
 * and custom drawing, and the grid ties both to the data source's signals. Changes of the dataset
 * come in through rebuild, refreshCurrent and followDataSet; the user's moves go out through
 * currentChanged, and edits through the model's setData. While followDataSet sets the cell,
 * m_following keeps currentChanged from moving the dataset in return. View rows are 0-based and
 * shifted by one when the new item row is shown, whereas RecNo is 1-based, so conversions must go
 * through offset or viewRowOf.
 */
#include "platform/ui/dbgrid.h"

#include "platform/format/convert.h"
#include "platform/format/format_float.h"
#include "platform/i18n/localizer.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/display_format.h"
#include "platform/format/edit_mask.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace tavro::ui {

QString TColumn::SortOrderText() const
{
    switch (SortOrder) {
    case TSortOrder::soAscending: return QStringLiteral("ASC");
    case TSortOrder::soDescending: return QStringLiteral("DESC");
    case TSortOrder::soNone: break;
    }
    return QString();
}

// ----- the model: the dataset's buffered rows, read on demand without moving its cursor

class TDataSetModel : public QAbstractTableModel {
public:
    explicit TDataSetModel(TDBGrid* grid) : QAbstractTableModel(grid), m_grid(grid), m_query(grid) {}

    TDataSet* dataSet() const { return m_grid->m_source ? m_grid->m_source->DataSet() : nullptr; }
    // The new item row takes view row 0, so a data row sits at its own number plus this offset.
    int offset() const { return m_grid->m_newItemRow ? 1 : 0; }
    // The row count last announced to the view (a reset follows each change of the dataset's).
    int dataRows() const { return m_rows; }
    bool isNewItemRow(const QModelIndex& index) const { return m_grid->m_newItemRow && index.row() == 0; }

    // A table has no child rows, so a valid parent gives 0.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : dataRows() + offset(); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_grid->m_columns.size());
    }

    // The field is looked up by name at each use, so no pointer is kept across a closing of the
    // dataset. It is null when the dataset is closed or has no such field, and callers must test
    // for that.
    TField* field(const TColumn* column) const
    {
        TDataSet* ds = dataSet();
        return ds && ds->Active() ? ds->FindField(column->FieldName) : nullptr;
    }

    // RecNo turned into a 0-based data row, without the new item row's offset; -1 when there is no
    // current record.
    int currentRow() const
    {
        TDataSet* ds = dataSet();
        return ds && ds->Active() && !ds->IsEmpty() ? ds->RecNo() - 1 : -1;
    }

    // The value of a field in a row of the view (0-based); Null outside the dataset's rows.
    QVariant rowValue(int row, const TField* f) const
    {
        TDataSet* ds = dataSet();
        // Both counts are checked because they can differ: dataRows is what the view was last
        // told, and the dataset may have lost rows since then.
        if (!f || !ds || row < 0 || row >= dataRows() || row >= ds->RecordCount())
            return QVariant();
        return ds->RowValue(row + 1, f->Index());
    }

    QVariant value(int row, int column) const
    {
        if (column < 0 || column >= columnCount())
            return QVariant();
        return rowValue(row, field(m_grid->m_columns[size_t(column)].get()));
    }

    QVariant valueByField(int row, const QString& fieldName) const
    {
        TDataSet* ds = dataSet();
        return rowValue(row, ds && ds->Active() ? ds->FindField(fieldName) : nullptr);
    }

    // Finds the list row whose KeyField equals the key and gives its ListField as text. A closed
    // list or a Null key gives an empty text.
    QString lookupText(const TColumn* column, const QVariant& key) const
    {
        TDataSet* list = column->ListSource ? column->ListSource->DataSet() : nullptr;
        if (!list || !list->Active() || key.isNull())
            return QString();
        const QVariant text = list->Lookup(column->KeyField, key, column->ListField);
        return VarToStr(text);
    }

    // The first format that applies wins: the column's DisplayFormat, then the field's, then the
    // edit mask of a string field, then the plain value. Lookup columns skip formats and show the
    // list's text; a check box has no text because its state comes through Qt::CheckStateRole.
    QString text(int row, int column) const
    {
        const TColumn* c = m_grid->m_columns[size_t(column)].get();
        const QVariant v = value(row, column);
        switch (c->Kind) {
        case TColumnKind::ckCheckBox: return QString();
        case TColumnKind::ckLookup: return lookupText(c, v);
        default: break;
        }
        if (v.isNull())
            return QString();
        if (!c->DisplayFormat.isEmpty())
            return FormatDisplay(c->DisplayFormat, v);
        TField* f = field(c);
        if (f && !f->DisplayFormat().isEmpty())
            return FormatDisplay(f->DisplayFormat(), v);
        // A string field shows its value through its edit mask.
        if (f && !f->EditMask().isEmpty() && dynamic_cast<const TStringField*>(f))
            return mask(f->EditMask()).DisplayText(VarToStr(v));
        return VarToStr(v);
    }

    // Parses each mask once and keeps the result by its text. The reference points into the hash,
    // where a later insert may move entries, so use it before asking for another mask.
    const TEditMask& mask(const QString& editMask) const
    {
        auto it = m_masks.find(editMask);
        if (it == m_masks.end())
            it = m_masks.insert(editMask, TEditMask(editMask));
        return *it;
    }

    // Case is ignored, so a stored "s" matches a ValueChecked of "S". An empty or Null value
    // counts as unchecked whatever ValueChecked holds.
    bool checked(int row, int column) const
    {
        const TColumn* c = m_grid->m_columns[size_t(column)].get();
        const QString v = VarToStr(value(row, column));
        return !v.isEmpty() && v.compare(c->ValueChecked, Qt::CaseInsensitive) == 0;
    }

    // Rows read on demand and lookups read the database while the view paints.
    QVariant data(const QModelIndex& index, int role) const override
    {
        return m_query.answer(QVariant(), [&] { return cellData(index, role); });
    }

    // Works on view rows and takes off the offset itself. CellText calls it directly, without
    // going through m_query as painting does.
    QVariant cellData(const QModelIndex& index, int role) const
    {
        if (!index.isValid())
            return QVariant();
        // The prompt is given for column 0 alone; ColumnsChanged spans that cell over the whole
        // row when there are several columns.
        if (isNewItemRow(index)) {
            if (role == Qt::DisplayRole && index.column() == 0)
                return NewItemRowText();
            if (role == Qt::ForegroundRole)
                return QColor(Qt::gray);
            return QVariant();
        }
        const int row = index.row() - offset();
        const TColumn* c = m_grid->m_columns[size_t(index.column())].get();
        switch (role) {
        case Qt::DisplayRole: return text(row, index.column());
        case Qt::EditRole:
            // The editor starts from the raw value, not the formatted text: a lookup gets its key
            // to find the matching item, other kinds get the value as plain text.
            return c->Kind == TColumnKind::ckLookup ? value(row, index.column()) : QVariant(VarToStr(value(row, index.column())));
        case Qt::CheckStateRole:
            if (c->Kind == TColumnKind::ckCheckBox)
                return checked(row, index.column()) ? Qt::Checked : Qt::Unchecked;
            return QVariant();
        case Qt::TextAlignmentRole: {
            Qt::Alignment a = c->Alignment;
            // No flag set means the column leaves the choice to the field: numbers shown as text
            // go right, the rest left. A lookup on a numeric key stays left because what it shows
            // is the list's text.
            if (!a) {
                TField* f = field(c);
                a = f && f->IsNumeric() && c->Kind == TColumnKind::ckText ? Qt::AlignRight : Qt::AlignLeft;
            }
            return QVariant::fromValue(int(a | Qt::AlignVCenter));
        }
        case Qt::ForegroundRole: return c->FontColor.isValid() ? QVariant(c->FontColor) : QVariant();
        case Qt::FontRole:
            if (c->FontUnderline) {
                QFont font = m_grid->font();
                font.setUnderline(true);
                return font;
            }
            return QVariant();
        default: return QVariant();
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
            return QAbstractTableModel::headerData(section, orientation, role);
        const TColumn* c = m_grid->m_columns[size_t(section)].get();
        switch (role) {
        case Qt::DisplayRole: {
            if (!c->Title.isEmpty())
                return c->Title;
            // Without a title the field's label is used, and the bare field name when the dataset
            // is closed or lacks the field.
            TField* f = field(c);
            return f ? f->DisplayLabel() : c->FieldName;
        }
        case Qt::TextAlignmentRole:
            // With bands the title goes to the bottom, since the band captions cover the upper
            // half of the header.
            return QVariant::fromValue(int(c->TitleAlignment | (m_grid->m_bands.isEmpty() ? Qt::AlignVCenter : Qt::AlignBottom)));
        case Qt::FontRole:
            if (m_titleBold) {
                QFont font = m_grid->font();
                font.setBold(true);
                return font;
            }
            return QVariant();
        default: return QVariant();
        }
    }

    // A check box column is made checkable instead of editable, so it toggles in place and opens
    // no editor. Grid, column, field and dataset must all allow the change.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (isNewItemRow(index))
            return f;
        const TColumn* c = m_grid->m_columns[size_t(index.column())].get();
        TField* fld = field(c);
        const bool editable = !m_grid->m_readOnly && !c->ReadOnly && fld && !fld->ReadOnly() && dataSet()->CanModify();
        if (editable)
            f |= c->Kind == TColumnKind::ckCheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
        return f;
    }

    // Stores an edited cell: moves the dataset to the cell's record, validates, puts it in edit,
    // writes the field and posts if the column asks for it. All of this runs in one guard, so the
    // first step that raises skips the rest and the result is false.
    bool setData(const QModelIndex& index, const QVariant& newValue, int role) override
    {
        if (!index.isValid() || isNewItemRow(index))
            return false;
        TColumn* c = m_grid->m_columns[size_t(index.column())].get();
        TDataSet* ds = dataSet();
        TField* f = field(c);
        if (!ds || !f)
            return false;
        QVariant v = newValue;
        if (c->Kind == TColumnKind::ckCheckBox) {
            if (role != Qt::CheckStateRole)
                return false;
            v = newValue.toInt() == Qt::Checked ? c->ValueChecked : c->ValueUnchecked;
        } else if (role != Qt::EditRole) {
            return false;
        }
        // With the new item row shown, view row 3 is 3 - 1 + 1 = record 3; without it, view row 2
        // is the same record.
        const int recNo = index.row() - offset() + 1;
        const bool ok = guard(m_grid, [&] {
            if (ds->RecNo() != recNo)
                ds->SetRecNo(recNo);
            // Validation comes before Edit and the write, so a value it refuses by raising does
            // not reach the field.
            if (c->OnValidate)
                c->OnValidate(c, v);
            ds->Edit();
            // A lookup writes the key as the variant it came as; other kinds hand over text for
            // the field to convert.
            if (c->Kind == TColumnKind::ckLookup)
                f->SetValue(v);
            else
                f->SetAsString(v.toString());
            if (c->ImmediatePost)
                ds->Post();
        });
        // The whole row is announced, also after a failure, so the view reads back what the
        // dataset really holds, other columns of the row included.
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
        return ok;
    }

    // The one place where m_rows changes. Qt requires the row count to change inside a model
    // reset, and the reset drops the view's current cell, so callers run followDataSet or
    // ColumnsChanged afterwards.
    void rebuild()
    {
        m_query.Reset();
        beginResetModel();
        TDataSet* ds = dataSet();
        m_rows = ds && ds->Active() ? ds->RecordCount() : 0;
        endResetModel();
    }

    void refreshCurrent()
    {
        const int row = currentRow();
        // The current record may be a row not yet announced to the view, which has no index to
        // repaint until the next rebuild.
        if (row < 0 || row >= dataRows())
            return;
        emit dataChanged(index(row + offset(), 0), index(row + offset(), std::max(0, columnCount() - 1)));
    }

    void setTitleBold(bool bold)
    {
        m_titleBold = bold;
        emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
    }

    void columnsChanged()
    {
        beginResetModel();
        endResetModel();
        rebuild();
    }

private:
    TDBGrid* m_grid;
    TViewQuery m_query;
    int m_rows = 0;
    bool m_titleBold = false;
    mutable QHash<QString, TEditMask> m_masks;  // parsed edit masks of the fields shown
};

// ----- the delegate: combo and lookup editors, custom drawing

class TGridDelegate : public QStyledItemDelegate {
public:
    explicit TGridDelegate(TDBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    TColumn* column(const QModelIndex& index) const { return m_grid->Columns(index.column()); }

    // Builds a combo for fixed items and for lookups; other kinds get Qt's standard editor. A
    // lookup item carries the list row's text as its caption and the key as its data, which
    // setEditorData and setModelData rely on.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        TColumn* c = column(index);
        if (c && c->Kind == TColumnKind::ckComboBox) {
            auto* combo = new QComboBox(parent);
            combo->addItems(c->Items);
            return combo;
        }
        if (c && c->Kind == TColumnKind::ckLookup) {
            auto* combo = new QComboBox(parent);
            TDataSet* list = c->ListSource ? c->ListSource->DataSet() : nullptr;
            TField* key = list && list->Active() ? list->FindField(c->KeyField) : nullptr;
            TField* text = list && list->Active() ? list->FindField(c->ListField) : nullptr;
            // The list's rows may be read on demand: a failure leaves the rows read so far.
            if (key && text)
                guard(m_grid, [&] {
                    for (int r = 1; r <= list->RecordCount(); ++r)
                        combo->addItem(RowDisplayText(text, r), list->RowValue(r, key->Index()));
                });
            return combo;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    // Keys are compared as text, so a key of 5 matches a stored "5". Without a match the index
    // stays -1 and the combo shows no item selected.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        TColumn* c = column(index);
        if (auto* combo = qobject_cast<QComboBox*>(editor); combo && c) {
            const QVariant v = index.data(Qt::EditRole);
            int i = -1;
            for (int k = 0; k < combo->count(); ++k)
                if ((c->Kind == TColumnKind::ckLookup ? VarToStr(combo->itemData(k)) : combo->itemText(k)) == VarToStr(v))
                    i = k;
            combo->setCurrentIndex(i);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        TColumn* c = column(index);
        if (auto* combo = qobject_cast<QComboBox*>(editor); combo && c) {
            // Nothing selected means nothing to write, so a value that is absent from the list
            // stays in the field when the editor closes.
            if (combo->currentIndex() < 0)
                return;
            model->setData(index, c->Kind == TColumnKind::ckLookup ? combo->currentData() : QVariant(combo->currentText()),
                           Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    // With OnCustomDrawCell set, the cell is first described in a TCellDraw holding the standard
    // text and font, the handler alters it, and the result is drawn. A handler that sets Done has
    // painted the cell itself. The new item row is drawn the standard way.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* model = m_grid->m_model;
        if (!m_grid->OnCustomDrawCell || model->isNewItemRow(index)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        TCellDraw cell;
        cell.Row = index.row() - model->offset();
        cell.Column = column(index);
        cell.Selected = option.state & QStyle::State_Selected;
        cell.Focused = option.state & QStyle::State_HasFocus;
        cell.Text = opt.text;
        cell.Font = opt.font;
        const int row = cell.Row;
        // Lets the handler colour a cell by other fields of the same row, read without moving the
        // dataset's cursor.
        cell.Value = [model, row](const QString& fieldName) { return model->valueByField(row, fieldName); };
        cell.Painter = painter;
        cell.Rect = option.rect;
        guard(m_grid, [&] { m_grid->OnCustomDrawCell(m_grid, cell); });
        if (cell.Done)
            return;
        if (cell.Background.isValid()) {
            painter->fillRect(option.rect, cell.Background);
            // The selected state is removed, otherwise the style would paint the selection over
            // the handler's background.
            opt.state &= ~QStyle::State_Selected;
            opt.backgroundBrush = cell.Background;
        }
        if (cell.TextColor.isValid()) {
            // Both roles are set because a style takes HighlightedText for selected cells and Text
            // for the others.
            opt.palette.setColor(QPalette::Text, cell.TextColor);
            opt.palette.setColor(QPalette::HighlightedText, cell.TextColor);
        }
        opt.font = cell.Font;
        opt.text = cell.Text;
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        // The style is called directly because QStyledItemDelegate::paint would fill the option
        // from the model again and lose the handler's text and font.
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }

private:
    TDBGrid* m_grid;
};

// ----- band header

namespace {
// Paints one box per band, from the left edge of its leftmost shown column to the right edge of
// its rightmost. It holds no positions of its own but asks the header at each paint, so it has to
// be updated when sections are resized or scrolled.
class BandHeader : public QWidget {
public:
    explicit BandHeader(TDBGrid* grid) : QWidget(grid), m_grid(grid) {}
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        QHeaderView* header = m_grid->horizontalHeader();
        int b = 0;
        for (const TBand& band : m_grid->Bands()) {
            // Start values that any column replaces: columns at 0 and 80 with widths 80 and 60
            // give 0 to 140. A band with no shown column keeps left above right and is skipped.
            int left = INT_MAX, right = INT_MIN;
            for (int c = 0; c < m_grid->ColumnCount(); ++c) {
                if (m_grid->Columns(c)->Band != b || header->isSectionHidden(c))
                    continue;
                const int x = header->sectionViewportPosition(c);
                left = std::min(left, x);
                right = std::max(right, x + header->sectionSize(c));
            }
            // Counted before the skip below, so b stays in step with the band list when a band is
            // hidden.
            ++b;
            if (!band.Visible || left > right)
                continue;
            const QRect r(left, 0, right - left, height());
            // drawRect with a one-pixel pen reaches one pixel beyond the given size, so the box is
            // shrunk to keep its right and bottom lines inside.
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.drawText(r, Qt::AlignCenter, band.Caption);
        }
    }

private:
    TDBGrid* m_grid;
};
}  // namespace

// ----- the grid

TDBGrid::TDBGrid(QWidget* owner) : QTableView(owner), m_model(new TDataSetModel(this))
{
    setModel(m_model);
    setItemDelegate(new TGridDelegate(this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TDBGrid::titleClicked);
    connect(this, &QAbstractItemView::clicked, this, &TDBGrid::cellClicked);
    m_footer = new QLabel(this);
    m_footer->hide();
    m_bandHeader = new BandHeader(this);
    // As a child of the header it is placed in the header's coordinates, the same ones
    // sectionViewportPosition gives when it paints.
    m_bandHeader->setParent(horizontalHeader());
    m_bandHeader->hide();
    connect(horizontalHeader(), &QHeaderView::sectionResized, m_bandHeader, [this] { m_bandHeader->update(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_bandHeader, [this] { m_bandHeader->update(); });
}

TDBGrid::~TDBGrid() = default;

// A change of the dataset resets the model, a change of data repaints the current row, and a
// change of state looks for rows added or removed. Each reset is followed by setting the current
// cell again, which the reset has dropped.
void TDBGrid::SetDataSource(TDataSource* source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &TDataSource::dataSetChanged, this, [this] {
            m_model->rebuild();
            layoutExtras();
            followDataSet();
        });
        connect(source, &TDataSource::dataChanged, this, [this](TField* field) {
            m_model->refreshCurrent();
            if (!field)
                followDataSet();
        });
        connect(source, &TDataSource::stateChanged, this, [this] {
            TDataSet* ds = m_source->DataSet();
            // Back in browse, a differing count means rows came or went: 10 announced against 11
            // recorded after a posted insert resets the model. During an edit or insert the view
            // is not reset here.
            if (ds && ds->State() == dsBrowse && m_model->dataRows() != ds->RecordCount())
                m_model->rebuild();
            followDataSet();
        });
    }
    m_model->rebuild();
    ColumnsChanged();
}

// The grid owns the column; the pointer returned stays good while more are added and ends with
// ClearColumns. Changes made to Visible or Width afterwards take effect at the next
// ColumnsChanged.
TColumn* TDBGrid::AddColumn(const QString& fieldName, const QString& title, int width)
{
    auto column = std::make_unique<TColumn>();
    column->FieldName = fieldName;
    column->Title = title;
    column->Width = width;
    column->m_index = int(m_columns.size());
    m_columns.push_back(std::move(column));
    ColumnsChanged();
    return m_columns.back().get();
}

TColumn* TDBGrid::Columns(int index) const
{
    return index >= 0 && index < ColumnCount() ? m_columns[size_t(index)].get() : nullptr;
}

TColumn* TDBGrid::ColumnByField(const QString& fieldName) const
{
    for (const auto& c : m_columns)
        if (c->FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

void TDBGrid::ClearColumns()
{
    m_columns.clear();
    ColumnsChanged();
}

// Applies the column list to the view. The model is reset first so that the header has a section
// for each column before widths and hiding are set; followDataSet comes last because the reset
// lost the current cell.
void TDBGrid::ColumnsChanged()
{
    m_model->columnsChanged();
    for (int i = 0; i < ColumnCount(); ++i) {
        TColumn* c = m_columns[size_t(i)].get();
        c->m_index = i;
        setColumnHidden(i, !c->Visible);
        // A set width is raised to fit the title: 40 becomes 62 when the title needs 62. Zero or
        // less is passed on unchanged.
        setColumnWidth(i, c->Width > 0 ? std::max(c->Width, WholeTitleWidth(this, i)) : c->Width);
    }
    clearSpans();
    if (m_newItemRow && ColumnCount() > 1)
        setSpan(0, 0, 1, ColumnCount());
    layoutExtras();
    followDataSet();
}

// Measures the title in the font the model gives for it, bold when titles are bold, else in the
// header's own font. A header margin of 4 adds 2 * 4 + 2 = 10 pixels to the text.
int WholeTitleWidth(const QTableView* view, int column)
{
    const QAbstractItemModel* model = view->model();
    const QVariant font = model->headerData(column, Qt::Horizontal, Qt::FontRole);
    const QFontMetrics fm(font.isValid() ? font.value<QFont>() : view->horizontalHeader()->font());
    const int margin = 2 * view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view->horizontalHeader()) + 2;
    return fm.horizontalAdvance(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()) + margin;
}

void TDBGrid::BandsChanged()
{
    layoutExtras();
}

void TDBGrid::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // Read-only shows in the model's flags, so the view is reset to ask for them again.
    m_model->columnsChanged();
    followDataSet();
}

void TDBGrid::SetRowSelect(bool rowSelect)
{
    m_rowSelect = rowSelect;
    setSelectionBehavior(rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void TDBGrid::SetNewItemRow(bool on)
{
    m_newItemRow = on;
    ColumnsChanged();
}

void TDBGrid::SetTitleBold(bool bold)
{
    m_model->setTitleBold(bold);
}

void TDBGrid::SetColumnAutoWidth(bool on)
{
    horizontalHeader()->setSectionResizeMode(on ? QHeaderView::Stretch : QHeaderView::Interactive);
}

void TDBGrid::ApplyBestFit()
{
    resizeColumnsToContents();
    // The fitted widths are stored in the columns, otherwise the next ColumnsChanged would bring
    // the old ones back.
    for (int i = 0; i < ColumnCount(); ++i)
        m_columns[size_t(i)]->Width = columnWidth(i);
}

int TDBGrid::SelectedIndex() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : 0;
}

// Keeps the current row, or takes the dataset's when no cell is current; with no record either,
// row 0 is used. The flag makes this a move from code: OnColExit does not run and the dataset
// stays where it is.
void TDBGrid::SetSelectedIndex(int index)
{
    if (index < 0 || index >= ColumnCount())
        return;
    const QModelIndex cur = currentIndex();
    const int row = cur.isValid() ? cur.row() : viewRowOf(m_model->currentRow() + 1);
    m_following = true;
    setCurrentIndex(m_model->index(std::max(row, 0), index));
    m_following = false;
}

// Moves right past hidden columns and wraps at the end: with column 1 of three hidden, 0 goes to 2
// and 2 goes to 0. The loop is bounded, so with all columns hidden it ends where it began.
void TDBGrid::SelectNextColumn()
{
    if (ColumnCount() == 0)
        return;
    int next = SelectedIndex();
    for (int n = 0; n < ColumnCount(); ++n) {
        next = (next + 1) % ColumnCount();
        if (!isColumnHidden(next))
            break;
    }
    SetSelectedIndex(next);
}

int TDBGrid::RowCount() const
{
    return m_model->dataRows();
}

QVariant TDBGrid::RowValue(int row, const QString& fieldName) const
{
    return m_model->valueByField(row, fieldName);
}

QString TDBGrid::CellText(int row, int column) const
{
    return m_model->cellData(m_model->index(row + m_model->offset(), column), Qt::DisplayRole).toString();
}

// Moves the dataset rather than the view's cell. The row is 0-based without the new item row, and
// a row out of range is ignored.
void TDBGrid::FocusRow(int row)
{
    TDataSet* ds = m_model->dataSet();
    if (ds && row >= 0 && row < RowCount())
        ds->SetRecNo(row + 1);
}

QString TDBGrid::FooterText(int column) const
{
    const TColumn* c = Columns(column);
    if (!c || c->FooterCountFormat.isEmpty())
        return QString();
    return FormatFloat(c->FooterCountFormat, RowCount());
}

// Record 1 is view row 0, or 1 when the new item row is shown; currentChanged does the reverse.
int TDBGrid::viewRowOf(int recNo) const
{
    return recNo - 1 + m_model->offset();
}

// Puts the current cell on the dataset's record, keeping the column. It also renews the footer,
// whose counts change with the rows.
void TDBGrid::followDataSet()
{
    const int row = m_model->currentRow();
    m_following = true;
    if (row < 0) {
        // With no records the new item row may still be where the user stands, so its cell is
        // kept.
        if (!m_newItemRow)
            setCurrentIndex(QModelIndex());
    } else {
        const QModelIndex cur = currentIndex();
        const int column = cur.isValid() ? cur.column() : 0;
        if (!cur.isValid() || cur.row() != viewRowOf(row + 1))
            setCurrentIndex(m_model->index(viewRowOf(row + 1), column));
    }
    m_following = false;
    if (m_footer->isVisible()) {
        QStringList parts;
        for (int i = 0; i < ColumnCount(); ++i)
            if (!FooterText(i).isEmpty())
                parts << FooterText(i);
        m_footer->setText(parts.join(QStringLiteral("   ")));
    }
}

// Carries the user's move to the dataset. Leaving a column comes first, since OnColExit can refuse
// it, and then the record changes. A move within the same row leaves the dataset alone.
void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (OnColExit && !m_following && !m_leavingColumn && previous.isValid() && current.isValid() &&
        previous.column() != current.column()) {
        // Returning to the previous cell calls this method again; the flag keeps OnColExit from
        // running a second time for that return.
        const QScopedValueRollback leaving(m_leavingColumn, true);
        if (!guard(this, [&] { OnColExit(this, Columns(previous.column())); })) {
            setCurrentIndex(previous);
            return;
        }
    }
    if (m_following || !current.isValid() || (previous.isValid() && current.row() == previous.row()))
        return;
    TDataSet* ds = m_model->dataSet();
    if (!ds || !ds->Active())
        return;
    if (m_model->isNewItemRow(current)) {
        // Entering the new item row appends a record, and OnNewItem runs if the append succeeded.
        // followDataSet then moves to the dataset's current record, which in a read-only grid is
        // the one it was on.
        if (!m_readOnly && guard(this, [&] { ds->Append(); }))
            guard(this, [&] { fire(OnNewItem, this); });
        followDataSet();
        return;
    }
    const int recNo = current.row() - m_model->offset() + 1;
    // When the dataset refuses to leave its record, the view goes back to that record so that both
    // still agree.
    if (ds->RecNo() != recNo && !guard(this, [&] { ds->SetRecNo(recNo); }))
        followDataSet();
}

// Marks the clicked column and clears the others, so at most one carries a sort order. The first
// click gives ascending and further clicks alternate. No rows are sorted here; OnTitleClick
// receives the column with its new order.
void TDBGrid::titleClicked(int section)
{
    TColumn* c = Columns(section);
    if (!c)
        return;
    c->SortOrder = c->SortOrder == TSortOrder::soAscending ? TSortOrder::soDescending : TSortOrder::soAscending;
    for (const auto& other : m_columns)
        if (other.get() != c)
            other->SortOrder = TSortOrder::soNone;
    if (OnTitleClick)
        guard(this, [&] { OnTitleClick(this, c); });
}

void TDBGrid::cellClicked(const QModelIndex& index)
{
    if (!OnCellClick || !index.isValid() || m_model->isNewItemRow(index))
        return;
    guard(this, [&] { OnCellClick(this, Columns(index.column())); });
}

void TDBGrid::keyPressEvent(QKeyEvent* event)
{
    if (OnKeyDown) {
        int key = event->key();
        // A handler swallows the key by setting it to 0, and one that raises swallows it too. Any
        // other value put there has no effect, as the base class gets the original event.
        if (!guard(this, [&] { OnKeyDown(this, key, event->modifiers()); }) || key == 0) {
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class goes first, so the double click may already have opened the cell's editor
    // when OnDblClick runs.
    QTableView::mouseDoubleClickEvent(event);
    if (OnDblClick)
        guard(this, [&] { OnDblClick(this); });
}

void TDBGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    layoutExtras();
}

// Makes room for the bands and the footer and places them. The footer lies in a margin below the
// viewport, the bands inside the header.
void TDBGrid::layoutExtras()
{
    bool footer = false;
    for (const auto& c : m_columns)
        footer = footer || !c->FooterCountFormat.isEmpty();
    const bool bands = !m_bands.isEmpty();
    const int lineHeight = fontMetrics().height() + 6;
    const int top = bands ? lineHeight : 0;
    const int bottom = footer ? lineHeight : 0;
    const QMargins m = viewportMargins();
    // Changing the margins resizes the viewport, which leads back here through resizeEvent;
    // setting them when they differ ends that loop.
    if (m.bottom() != bottom)
        setViewportMargins(m.left(), m.top(), m.right(), bottom);
    const QRect vg = viewport()->geometry();
    // Bands take the upper half of a header twice as high.
    if (bands) {
        // With a line height of 22 the header becomes 44 high, the bands take the first 22 and the
        // titles sit at the bottom.
        horizontalHeader()->setFixedHeight(2 * lineHeight);
        horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        m_bandHeader->setGeometry(0, 0, horizontalHeader()->width(), top);
        m_bandHeader->show();
        m_bandHeader->raise();
        m_bandHeader->update();
    } else {
        m_bandHeader->hide();
    }
    m_footer->setVisible(footer);
    // QRect's bottom is its last row of pixels: a viewport at 24 with height 200 ends at 223, so
    // the footer starts at 224.
    if (footer)
        m_footer->setGeometry(vg.left(), vg.bottom() + 1, vg.width(), bottom);
    if (footer) {
        QStringList parts;
        for (int i = 0; i < ColumnCount(); ++i)
            if (!FooterText(i).isEmpty())
                parts << FooterText(i);
        // Set here as well because followDataSet skips a footer that is not visible, as it is
        // while the grid itself has not been shown.
        m_footer->setText(parts.join(QStringLiteral("   ")));
    }
}

}  // namespace tavro::ui
