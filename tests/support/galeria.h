#pragma once
// Pictures of screens for the galleries: a shown widget grabbed as an image, written as
// <name>.png into TAVRO_SCREENSHOT_DIR when it is set (tools/screenshots.sh), with a line
// "<name>\t<class>\t<title>" in the folder's screens.tsv (the demo's index reads it).

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

namespace tavro::test {

inline QImage shoot(QWidget& widget, const QString& name)
{
    widget.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QApplication::processEvents();
    const QImage image = widget.grab().toImage();
    const QString dir = qEnvironmentVariable("TAVRO_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        EXPECT_TRUE(image.save(QDir(dir).filePath(name + QStringLiteral(".png"))));
        QFile lista(QDir(dir).filePath(QStringLiteral("screens.tsv")));
        EXPECT_TRUE(lista.open(QIODevice::Append | QIODevice::Text));
        const QString titulo = widget.window()->windowTitle().simplified();
        // A form's class by its name (F_X is of class TF_X: also a class declared in its unit only).
        const QString nome = widget.window()->objectName();
        const QString classe = nome.startsWith(QLatin1String("F_")) ? QLatin1Char('T') + nome
                                                                     : QString::fromLatin1(widget.window()->metaObject()->className());
        lista.write((name + QLatin1Char('\t') + classe + QLatin1Char('\t') + titulo +
                     QLatin1Char('\n'))
                        .toUtf8());
    }
    return image;
}

// The number of distinct colours (every second pixel): a blank picture has one or two.
inline int colours(const QImage& image)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            seen.insert(image.pixel(x, y));
    return int(seen.size());
}

// The captions of the shown widget's form and grid layouts whose text reaches to within 3 pixels of
// the field beside it, joined by " | "; empty when none does.
inline std::string captionsTouchingTheirFields(QWidget& widget)
{
    QStringList touching;
    auto check = [&touching](QLayoutItem* caption, QLayoutItem* field) {
        auto* label = caption ? qobject_cast<QLabel*>(caption->widget()) : nullptr;
        if (!label || !field || label->text().isEmpty() || !label->isVisible())
            return;
        if (field->widget() && !field->widget()->isVisible())
            return;
        const QRect box = label->contentsRect().translated(label->geometry().topLeft());
        const int end = (label->alignment() & Qt::AlignRight)
                            ? box.right() + 1 - label->margin()
                            : box.left() + label->margin() + label->fontMetrics().horizontalAdvance(label->text());
        if (end + 3 > field->geometry().left())
            touching << label->text();
    };
    for (QFormLayout* form : widget.findChildren<QFormLayout*>())
        for (int row = 0; row < form->rowCount(); ++row)
            check(form->itemAt(row, QFormLayout::LabelRole), form->itemAt(row, QFormLayout::FieldRole));
    for (QGridLayout* grid : widget.findChildren<QGridLayout*>()) {
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            if (QLayoutItem* next = grid->itemAtPosition(row, column + columns))
                check(grid->itemAt(i), next);
        }
    }
    return touching.join(QStringLiteral(" | ")).toStdString();
}

}  // namespace tavro::test
