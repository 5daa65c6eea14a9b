/*
 * Pages the records of a dataset over a fixed set of image panels. Refresh is the centre: it works
 * out m_top, the first record of the page holding the current record, and the panels, the
 * highlight and the scroll bar are then set from it. Clicks, keys and the scroll bar go the other
 * way: they move the dataset's RecNo and call Refresh, so the dataset's cursor decides what is
 * shown. Signals of the data source lead to Refresh too, and m_following stops its scroll bar
 * update from coming back as a page change.
 */
#include "platform/ui/dbctrlgrid.h"

#include "platform/ui/dbimage.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavro::ui {

// Counts below 1 are raised to 1, so PanelCount is at least 1 and the page arithmetic below can
// divide by it.
TDBCtrlGrid::TDBCtrlGrid(QWidget* owner, int colCount, int rowCount)
    : QWidget(owner), m_cols(qMax(1, colCount)), m_rows(qMax(1, rowCount))
{
    setFocusPolicy(Qt::StrongFocus);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    outer->addLayout(grid, 1);
    for (int i = 0; i < PanelCount(); ++i) {
        auto* frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        frame->setFrameShape(QFrame::Panel);
        frame->setFrameShadow(QFrame::Raised);
        frame->setLineWidth(2);
        auto* inner = new QVBoxLayout(frame);
        inner->setContentsMargins(4, 4, 4, 4);
        auto* image = new TDBImage(frame);
        image->setObjectName(QStringLiteral("Imagem%1").arg(i + 1));
        image->setFocusPolicy(Qt::ClickFocus);
        inner->addWidget(image);
        frame->installEventFilter(this);
        image->installEventFilter(this);
        // The image reports its own double click here; eventFilter fires OnDblClick for the frame
        // alone, so one double click does not run the handler twice.
        image->OnDblClick = [this](QObject*) { fire(OnDblClick, this); };
        grid->addWidget(frame, i / m_cols, i % m_cols);
        m_frames.push_back(frame);
        m_images.push_back(image);
    }
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("ScrollBar"));
    m_scroll->setPageStep(1);
    outer->addWidget(m_scroll);
    on(m_scroll, &QScrollBar::valueChanged, this, [this](int page) {
        if (!m_following)
            SetPage(page);
    });
    Refresh();
}

TDBCtrlGrid::~TDBCtrlGrid() = default;

TDataSet* TDBCtrlGrid::dataSet() const
{
    TDataSet* ds = m_source ? m_source->DataSet() : nullptr;
    return ds && ds->Active() ? ds : nullptr;
}

// The old source is disconnected before the new one is stored, otherwise its signals would go on
// refreshing this grid. A change naming a single field does not rebuild the page.
void TDBCtrlGrid::SetDataSource(TDataSource* source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    for (TDBImage* image : m_images)
        image->SetDataSource(source);
    // The panels' pictures may be read from the database (rows read on demand, a bytes source).
    if (source) {
        on(source, &TDataSource::dataSetChanged, this, [this] { Refresh(); });
        on(source, &TDataSource::stateChanged, this, [this] { Refresh(); });
        on(source, &TDataSource::dataChanged, this, [this](TField* field) {
            if (!field)
                Refresh();
        });
    }
    Refresh();
}

void TDBCtrlGrid::SetDataField(const QString& name)
{
    m_field = name;
    for (TDBImage* image : m_images)
        image->SetDataField(name);
    Refresh();
}

TDBImage* TDBCtrlGrid::Panel(int index) const
{
    return index >= 0 && index < PanelCount() ? m_images[index] : nullptr;
}

// With 4 panels, m_top 5 and 6 records, panel 1 gives record 6, while panel 2 would be record 7
// and gives 0.
int TDBCtrlGrid::PanelRecord(int index) const
{
    TDataSet* ds = dataSet();
    if (!ds || m_top <= 0 || index < 0 || index >= PanelCount())
        return 0;
    const int record = m_top + index;
    return record <= ds->RecordCount() ? record : 0;
}

int TDBCtrlGrid::PanelIndex() const
{
    TDataSet* ds = dataSet();
    if (!ds || ds->IsEmpty() || m_top <= 0)
        return -1;
    return ds->RecNo() - m_top;
}

// Rounds up: 9 records on 4 panels give (9 + 3) / 4 = 3 pages, and no records give 0.
int TDBCtrlGrid::PageCount() const
{
    TDataSet* ds = dataSet();
    const int count = ds ? ds->RecordCount() : 0;
    return (count + PanelCount() - 1) / PanelCount();
}

int TDBCtrlGrid::Page() const
{
    return m_top > 0 ? (m_top - 1) / PanelCount() : 0;
}

void TDBCtrlGrid::SetPage(int page)
{
    TDataSet* ds = dataSet();
    if (!ds || ds->IsEmpty())
        return;
    // An out-of-range page is clamped, so Page Down on the last page goes to that page's first
    // record. Page 2 of 4 panels starts at record 2 * 4 + 1 = 9.
    page = qBound(0, page, PageCount() - 1);
    ds->SetRecNo(page * PanelCount() + 1);
    Refresh();
}

void TDBCtrlGrid::Refresh()
{
    TDataSet* ds = dataSet();
    const int recNo = ds && !ds->IsEmpty() ? ds->RecNo() : 0;
    // Integer division finds the page start: record 7 with 4 panels gives (6 / 4) * 4 + 1 = 5.
    // Zero means there is no record to show.
    m_top = recNo > 0 ? ((recNo - 1) / PanelCount()) * PanelCount() + 1 : 0;
    for (int i = 0; i < PanelCount(); ++i) {
        const int record = PanelRecord(i);
        m_images[i]->SetRecord(record > 0 ? record : -1);
        m_images[i]->setEnabled(record > 0);
        const bool current = record > 0 && record == recNo;
        m_frames[i]->setFrameShadow(current ? QFrame::Sunken : QFrame::Raised);
        // The rule selects the frame by its object name, so the image inside does not inherit the
        // border.
        m_frames[i]->setStyleSheet(
            current ? QStringLiteral("QFrame#%1 { border: 2px solid palette(highlight); }").arg(m_frames[i]->objectName())
                    : QString());
    }
    // Setting the range or the value can emit valueChanged; without the flag SetPage would run and
    // move the current record to the first of its page.
    m_following = true;
    m_scroll->setRange(0, qMax(0, PageCount() - 1));
    m_scroll->setValue(Page());
    m_scroll->setEnabled(PageCount() > 1);
    m_following = false;
}

void TDBCtrlGrid::panelPressed(int index)
{
    TDataSet* ds = dataSet();
    const int record = PanelRecord(index);
    if (!ds || record <= 0 || record == ds->RecNo())
        return;
    ds->SetRecNo(record);
    Refresh();
}

// The filter watches presses on frames and images and then lets the event go on, so the image
// still handles its own mouse input.
bool TDBCtrlGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < PanelCount(); ++i)
            if (watched == m_frames[i] || watched == m_images[i]) {
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                    guard(this, [&] { panelPressed(i); });
                if (event->type() == QEvent::MouseButtonDblClick && watched == m_frames[i] && PanelRecord(i) > 0)
                    guard(this, [&] { fire(OnDblClick, this); });
                break;
            }
    }
    return QWidget::eventFilter(watched, event);
}

void TDBCtrlGrid::keyPressEvent(QKeyEvent* event)
{
    TDataSet* ds = dataSet();
    if (!ds || ds->IsEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    guard(this, [&] {
        switch (event->key()) {
        case Qt::Key_PageDown: SetPage(Page() + 1); break;
        case Qt::Key_PageUp: SetPage(Page() - 1); break;
        case Qt::Key_Right:
        case Qt::Key_Left:
        case Qt::Key_Down:
        case Qt::Key_Up: {
            const int step = event->key() == Qt::Key_Right  ? 1
                             : event->key() == Qt::Key_Left ? -1
                             : event->key() == Qt::Key_Down ? m_cols
                                                            : -m_cols;
            // Steps are clamped to the existing records: with 2 columns, Up from record 2 gives 0
            // and lands on record 1.
            ds->SetRecNo(qBound(1, ds->RecNo() + step, ds->RecordCount()));
            Refresh();
            break;
        }
        default: QWidget::keyPressEvent(event);
        }
    });
}

}  // namespace tavro::ui
