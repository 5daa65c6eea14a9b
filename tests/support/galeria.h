#pragma once
// Pictures of screens for the galleries: a shown widget grabbed as an image, written as
// <name>.png into TAVRO_SCREENSHOT_DIR when it is set (tools/screenshots.sh), with a line
// "<name>\t<class>\t<title>" in the folder's screens.tsv (the demo's index reads it).

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

namespace tavro::test {

std::string layoutFaults(QWidget& widget);

// Shows the widget, grabs it and checks its layout (layoutFaults names what is amiss).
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
        const QString classe = nome.startsWith(QLatin1String("F_"))
                                   ? QLatin1Char('T') + nome
                                   : QString::fromLatin1(widget.window()->metaObject()->className());
        lista.write((name + QLatin1Char('\t') + classe + QLatin1Char('\t') + titulo + QLatin1Char('\n')).toUtf8());
    }
    const std::string faults = layoutFaults(widget);
    EXPECT_TRUE(faults.empty()) << name.toStdString() << ": " << faults;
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

// What a person would find amiss on a shown window, one entry per fault, joined by " | "; empty when
// nothing is:
// - a caption (label, check box, radio button, group title) cut short, starting at the very edge of
//   the widget that holds it, or written over a neighbour;
// - a caption, edit, combo or spin box lower than its text needs;
// - a read-only or disabled edit too narrow for the text it shows (nobody can scroll it);
// - a grid column narrower than its title.
inline std::string layoutFaults(QWidget& widget)
{
    QStringList faults;
    QWidget* window = widget.window();
    auto shown = [window](const QWidget* w) { return w->isVisible() && w->isVisibleTo(window) && w->width() > 0; };
    auto plain = [](const QString& text) {
        QString t = text;
        return t.replace(QLatin1String("&&"), QStringLiteral("\x01"))
            .remove(QLatin1Char('&'))
            .replace(QChar(1), QLatin1Char('&'));
    };
    auto name = [](const QWidget* w, const QString& text) {
        return (text.isEmpty() ? w->objectName() : text) + QStringLiteral(" (") +
               QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(')');
    };
    // The caption's box in its parent: where its text is drawn; its neighbours must stay out of it.
    auto overlapping = [&](QWidget* w, const QRect& box, const QString& text) {
        if (!w->parentWidget())
            return;
        for (QObject* o : w->parentWidget()->children()) {
            auto* other = qobject_cast<QWidget*>(o);
            if (!other || other == w || !shown(other) || other->isWindow())
                continue;
            if (other->geometry().intersects(box))
                faults << name(w, text) + QStringLiteral(" sob ") + name(other, QString());
        }
    };
    // Whether a text starting at x of w's parent touches the nearest border drawn around it: the
    // window's, a group's, a framed panel's or a tab page's.
    auto atTheEdge = [window](QWidget* w, int x) {
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            auto* frame = qobject_cast<QFrame*>(p);
            const bool tabPage = p->parentWidget() && qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget());
            if (p == window || qobject_cast<QGroupBox*>(p) || tabPage || (frame && frame->frameShape() != QFrame::NoFrame))
                return x < 3;
            x += p->x();
        }
        return false;
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!shown(w))
            continue;
        // Captions: the text drawn, from where it starts, against the room the control has.
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const QString text = label->buddy() ? plain(label->text()) : label->text();
            if (text.isEmpty() || label->wordWrap() || Qt::mightBeRichText(text) || !label->pixmap().isNull())
                continue;
            // A data-aware text shows a value, whole or not; it keeps off the edges like a caption.
            const bool caption = label->metaObject() == &QLabel::staticMetaObject;
            const QFontMetrics fm = label->fontMetrics();
            const QRect contents =
                label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
            const int advance = fm.horizontalAdvance(text);
            const int left = (label->alignment() & Qt::AlignRight)     ? contents.right() + 1 - advance
                             : (label->alignment() & Qt::AlignHCenter) ? contents.left() + (contents.width() - advance) / 2
                                                                       : contents.left();
            if (caption && advance > contents.width())
                faults << name(label, text) + QStringLiteral(" cortado");
            if (caption && fm.height() > contents.height() + 1)
                faults << name(label, text) + QStringLiteral(" baixo");
            const QRect box(label->geometry().left() + left, label->geometry().top() + contents.top(), advance, fm.height());
            if (atTheEdge(label, box.left()))
                faults << name(label, text) + QStringLiteral(" na borda");
            if (caption)
                overlapping(label, box.intersected(label->geometry()), text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w);
                   button && (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))) {
            const QString text = plain(button->text());
            const QSize need = button->minimumSizeHint();
            if (!text.isEmpty() && button->width() < need.width())
                faults << name(button, text) + QStringLiteral(" cortado");
            if (button->height() < need.height() - 2)
                faults << name(button, text) + QStringLiteral(" baixo");
            overlapping(button, QRect(button->pos(), QSize(std::min(button->width(), need.width()), button->height())), text);
        } else if (auto* group = qobject_cast<QGroupBox*>(w); group && !group->title().isEmpty()) {
            const QString text = plain(group->title());
            if (group->width() < group->fontMetrics().horizontalAdvance(text) + 8)
                faults << name(group, text) + QStringLiteral(" cortado");
        }
        // Edits: as tall as their font needs; one that cannot be scrolled shows its whole text.
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) {
            if (qobject_cast<QLineEdit*>(w) && qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
                continue;
            if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget()))
                continue;
            if (w->height() < w->fontMetrics().height() + 4)
                faults << name(w, QString()) + QStringLiteral(" baixo (%1 px)").arg(w->height());
            if (auto* edit = qobject_cast<QLineEdit*>(w); edit && (edit->isReadOnly() || !edit->isEnabled())) {
                const QMargins m = edit->textMargins();
                const int room = edit->contentsRect().width() - m.left() - m.right() - 8;
                if (edit->fontMetrics().horizontalAdvance(edit->displayText()) > room)
                    faults << name(edit, edit->displayText()) + QStringLiteral(" estreito");
            }
        }
        // Grids: every column title whole.
        if (auto* grid = qobject_cast<QTableView*>(w); grid && grid->model() && shown(grid->horizontalHeader())) {
            QHeaderView* header = grid->horizontalHeader();
            const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int i = 0; i < header->count(); ++i) {
                if (header->isSectionHidden(i) || header->sectionSize(i) == 0)
                    continue;
                const QString title = grid->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
                const QVariant font = grid->model()->headerData(i, Qt::Horizontal, Qt::FontRole);
                const QFontMetrics fm(font.isValid() ? font.value<QFont>() : header->font());
                if (header->sectionSize(i) < fm.horizontalAdvance(title) + margin)
                    faults
                        << QStringLiteral("coluna %1 de %2 (%3 px)").arg(title, grid->objectName()).arg(header->sectionSize(i));
            }
        }
    }
    return faults.join(QStringLiteral(" | ")).toStdString();
}

}  // namespace tavro::test
