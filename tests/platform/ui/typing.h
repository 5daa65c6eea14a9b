#pragma once
// Typing a text into a widget key by key, characters beyond ASCII included (QTest's key clicks
// know ASCII only).

#include <QString>
#include <QTest>

inline void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClicks(widget, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
