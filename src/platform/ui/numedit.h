#pragma once
// TNumEdit: a single-line edit for numbers. With the focus it holds the plain number with a fixed
// count of decimals and lets only a well-formed number be typed; without the focus it paints the
// number itself, with thousands separators and its alignment. The decimal separator is the one of
// the library's format settings.

#include "platform/ui/application.h"

#include <QLineEdit>

namespace tavro::ui {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* owner = nullptr);

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    int Decimals() const { return m_decimals; }
    void SetDecimals(int decimals);
    bool ShowSeparator() const { return m_showSeparator; }
    void SetShowSeparator(bool show);
    double Value() const;
    void SetValue(double value);
    double MaxValue() const { return m_maxValue; }
    void SetMaxValue(double value) { m_maxValue = value; }
    double MinValue() const { return m_minValue; }
    void SetMinValue(double value) { m_minValue = value; }

    // The texts: plain (while focused) and painted (without the focus).
    QString PlainText(double value) const;
    QString PaintedText() const;
    bool InRange() const;

    TNotifyEvent OnOutOfRange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The key filter; returns the character the edit receives (null: none).
    QChar filterKey(QChar key);
    bool wholeTextSelected() const;

    TAlignment m_alignment = TAlignment::taRightJustify;
    int m_decimals = 2;
    bool m_showSeparator = true;
    double m_maxValue = 0;
    double m_minValue = 0;
    bool m_refocusing = false;
};

}  // namespace tavro::ui
