#pragma once
// TMemo: a multi-line edit of plain text (its lines and its whole text), and TcxTimeEdit: an edit of
// a time of day in hours and minutes. A memo's Tab moves the focus (Shift+Tab back) unless it is
// told to take tabs (WantTabs).

#include <QPlainTextEdit>
#include <QTime>
#include <QTimeEdit>

namespace tavro::ui {

class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* owner = nullptr);

    // The whole text, lines joined by CR LF as the Windows control gives them.
    QString Text() const;
    void SetText(const QString& text);
    // The number of lines: 0 for an empty memo; a final line break starts no line.
    int LinesCount() const;
    bool WantTabs() const { return !tabChangesFocus(); }
    void SetWantTabs(bool want) { setTabChangesFocus(!want); }
};

class TcxTimeEdit : public QTimeEdit {
    Q_OBJECT
public:
    explicit TcxTimeEdit(QWidget* owner = nullptr);

    QTime Time() const { return time(); }
    void SetTime(const QTime& value) { setTime(value); }
    // Midnight, the time of an edit nobody touched.
    bool IsZero() const { return time() == QTime(0, 0); }
};

}  // namespace tavro::ui
