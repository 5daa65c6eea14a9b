#pragma once
// Pictures of screens for the galleries: a shown widget grabbed as an image, written as
// <name>.png into TAVRO_SCREENSHOT_DIR when it is set (tools/screenshots.sh).

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QSet>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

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

}  // namespace tavro::test
