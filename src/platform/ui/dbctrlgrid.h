#pragma once
// TDBCtrlGrid: a control grid of ColCount by RowCount panels over a data source, one record per
// panel in record order across then down, each panel holding an image editor (TDBImage) on the
// grid's blob field. A page shows the panels' worth of records that holds the current record;
// the scroll bar and Page Up / Page Down move by a page (the current record becomes the page's
// first), the arrow keys by a record; a click on a panel makes its record current, a double click
// also runs OnDblClick. Panels past the last record stay empty.

#include "platform/db/dataset.h"
#include "platform/ui/application.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class QFrame;
class QScrollBar;

namespace tavro::ui {

class TDBImage;

class TDBCtrlGrid : public QWidget {
    Q_OBJECT
public:
    explicit TDBCtrlGrid(QWidget* owner = nullptr, int colCount = 2, int rowCount = 2);
    ~TDBCtrlGrid() override;

    TDataSource* DataSource() const { return m_source; }
    void SetDataSource(TDataSource* source);
    // The blob field of every panel's image editor.
    const QString& DataField() const { return m_field; }
    void SetDataField(const QString& name);

    int ColCount() const { return m_cols; }
    int RowCount() const { return m_rows; }
    int PanelCount() const { return m_cols * m_rows; }
    // The image editor of a panel (0-based, across then down).
    TDBImage* Panel(int index) const;
    // The record a panel shows (1-based; 0 for an empty panel or a closed dataset).
    int PanelRecord(int index) const;
    // The panel of the current record (-1 without one); the page's first record (0 without one).
    int PanelIndex() const;
    int TopRecord() const { return m_top; }
    int PageCount() const;
    int Page() const;  // 0-based

    // Makes the page current (its first record the current record).
    void SetPage(int page);
    // The panels follow the dataset again.
    void Refresh();

    TNotifyEvent OnDblClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void panelPressed(int index);
    TDataSet* dataSet() const;

    QPointer<TDataSource> m_source;
    QString m_field;
    int m_cols;
    int m_rows;
    int m_top = 0;
    bool m_following = false;
    std::vector<QFrame*> m_frames;
    std::vector<TDBImage*> m_images;
    QScrollBar* m_scroll = nullptr;
};

}  // namespace tavro::ui
