// The small base screens: OK/cancel results, the Enter key rules, and the browse screens' listing.

#include "fixture.h"

#include "framework/c_detail_form.h"
#include "framework/c_entry_grid2.h"
#include "framework/c_filter.h"
#include "framework/c_filter5.h"
#include "framework/c_form5.h"
#include "framework/db_grid.h"
#include "platform/ui/dbcontrols.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace fwtest;
using tavro::ui::TForm;

namespace {
class BasesTest : public FrameworkTest {};

void pressEnter(QWidget* w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &press);
}
void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}
}  // namespace

TEST_F(BasesTest, OkAndCancelResults)
{
    TFilter filter;
    dialogs.expectForm(QStringLiteral("Filter"), [&](TForm&) { filter.B_OK->click(); });
    EXPECT_EQ(filter.ShowModal(), tavro::ui::mrCancel);  // heirs report their own accept

    TFilter5 filter5;
    dialogs.expectForm(QStringLiteral("Filter5"), [&](TForm&) { filter5.SpeedButton2->click(); });
    EXPECT_EQ(filter5.ShowModal(), tavro::ui::mrOk);
    dialogs.expectForm(QStringLiteral("Filter5"), [&](TForm&) { filter5.SpeedButton1->click(); });
    EXPECT_EQ(filter5.ShowModal(), tavro::ui::mrCancel);

    TDetail_Form detail;
    dialogs.expectForm(QStringLiteral("Detail_Form"), [&](TForm&) { detail.B_Sair->click(); });
    EXPECT_EQ(detail.ShowModal(), tavro::ui::mrCancel);
}

TEST_F(BasesTest, Filter5HandsTheFocusedEditsTextToItsFieldBeforeClosing)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT codigo, nome FROM tavro.cidade ORDER BY codigo"));
    q.SetCachedUpdates(true);
    q.Open();
    TDataSource ds;
    ds.SetDataSet(&q);
    TFilter5 filter5;
    auto* edit = new tavro::ui::TDBEdit(&filter5);
    edit->SetDataSource(&ds);
    edit->SetDataField(QStringLiteral("NOME"));
    filter5.FormLayout->addWidget(edit);
    dialogs.expectForm(QStringLiteral("Filter5"), [&](TForm&) {
        edit->setFocus();
        edit->selectAll();
        typeText(edit, QStringLiteral("Digitado"));
        filter5.SpeedButton2->click();
    });
    EXPECT_EQ(filter5.ShowModal(), tavro::ui::mrOk);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Digitado"));
}

TEST_F(BasesTest, EnterKeyRules)
{
    TFilter filter;
    auto* first = new QLineEdit(&filter);
    auto* last = new QLineEdit(&filter);
    filter.FormLayout->addWidget(first);
    filter.FormLayout->addWidget(last);
    dialogs.expectForm(QStringLiteral("Filter"), [&](TForm&) {
        last->setFocus();
        pressEnter(last);
        EXPECT_NE(QApplication::focusWidget(), last);  // moved on in tab order
        filter.B_Cancela->click();
    });
    filter.ShowModal();

    TF_Single_Form5 single;
    auto* memo = new QPlainTextEdit(&single);
    single.FormLayout->addWidget(memo);
    TFilter5 filter5;
    auto* memo5 = new QPlainTextEdit(&filter5);
    auto* after5 = new QLineEdit(&filter5);
    filter5.FormLayout->addWidget(memo5);
    filter5.FormLayout->addWidget(after5);
    dialogs.expectForm(QStringLiteral("F_Single_Form5"), [&](TForm&) {
        memo->setFocus();
        pressEnter(memo);
        EXPECT_EQ(QApplication::focusWidget(), memo);
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("\n"));  // rule A: the memo takes the line break
        single.B_Sair->click();
    });
    single.ShowModal();
    dialogs.expectForm(QStringLiteral("Filter5"), [&](TForm&) {
        memo5->setFocus();
        pressEnter(memo5);
        EXPECT_TRUE(memo5->toPlainText().isEmpty());  // rule B: the memo moves on
        EXPECT_NE(QApplication::focusWidget(), memo5);
        filter5.SpeedButton1->click();
    });
    filter5.ShowModal();
}

TEST_F(BasesTest, BrowsePrintsItsGridThroughThePreview)
{
    TF_EntryGrid2 screen;
    screen.SetCaption(QStringLiteral("Cidades"));
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT codigo, nome FROM tavro.cidade"));
    TDataSource ds;
    ds.SetDataSet(&q);
    screen.MainTable = &q;
    screen.Grid = new tavro::framework::TDBGrid(&screen);
    screen.Grid->SetDataSource(&ds);
    screen.FormShow(&screen);
    EXPECT_FALSE(screen.B_Print->isEnabled());  // generation 2: heirs enable it
    screen.B_Print->setEnabled(true);
    dialogs.expectForm(QStringLiteral("F_Preview"), [&](TForm& preview) {
        EXPECT_EQ(preview.Caption(), QStringLiteral("Listagem Cidades"));
        preview.Close();
    });
    screen.B_Print->click();
}
