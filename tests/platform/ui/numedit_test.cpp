#include "platform/ui/numedit.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using tavro::ui::TNumEdit;

namespace {

// A window with the control and a second edit to move the focus to.
struct NumEditFixture : ::testing::Test {
    QWidget window;
    TNumEdit* num = new TNumEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    int beeps = 0;

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(num);
        layout->addWidget(other);
        tavro::ui::SetBeepHandler([this] { ++beeps; });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override { tavro::ui::SetBeepHandler(nullptr); }

    void focusNum()
    {
        num->setFocus();
        QApplication::processEvents();
    }
    void leave()
    {
        other->setFocus();
        QApplication::processEvents();
    }
    // Puts text in the focused control with the caret at pos, nothing selected.
    void caretAt(const QString& text, int pos)
    {
        num->setText(text);
        num->deselect();
        num->setCursorPosition(pos);
    }
};

TEST_F(NumEditFixture, NewControlShowsZeroFocusedAndPainted)
{
    EXPECT_EQ(num->PaintedText(), QStringLiteral("0,00"));
    EXPECT_EQ(num->Alignment(), tavro::ui::TAlignment::taRightJustify);
    focusNum();
    EXPECT_EQ(num->text(), QStringLiteral("0,00"));
    EXPECT_EQ(num->selectedText(), QStringLiteral("0,00"));
}

TEST_F(NumEditFixture, TypedNumberIsPaintedWithOrWithoutSeparators)
{
    focusNum();
    QTest::keyClicks(num, QStringLiteral("1234,5"));
    leave();
    EXPECT_DOUBLE_EQ(num->Value(), 1234.5);
    EXPECT_EQ(num->PaintedText(), QStringLiteral("1.234,50"));
    num->SetShowSeparator(false);
    EXPECT_EQ(num->PaintedText(), QStringLiteral("1234,50"));
    EXPECT_EQ(beeps, 0);
}

TEST_F(NumEditFixture, PointBecomesTheDecimalSeparator)
{
    focusNum();
    QTest::keyClicks(num, QStringLiteral("7.5"));
    EXPECT_EQ(num->text(), QStringLiteral("7,5"));
}

TEST_F(NumEditFixture, NoDecimalSeparatorWithZeroDecimals)
{
    num->SetDecimals(0);
    focusNum();
    QTest::keyClicks(num, QStringLiteral("12,"));
    EXPECT_EQ(num->text(), QStringLiteral("12"));
    EXPECT_EQ(beeps, 1);
}

TEST_F(NumEditFixture, LettersAreRefusedWithABeep)
{
    focusNum();
    QTest::keyClicks(num, QStringLiteral("1a"));
    EXPECT_EQ(num->text(), QStringLiteral("1"));
    EXPECT_EQ(beeps, 1);
}

TEST_F(NumEditFixture, MinusTogglesTheSign)
{
    focusNum();
    caretAt(QStringLiteral("12,00"), 1);
    QTest::keyClick(num, Qt::Key_Minus);
    EXPECT_EQ(num->text(), QStringLiteral("-12,00"));
    EXPECT_EQ(num->cursorPosition(), 2);
    QTest::keyClick(num, Qt::Key_Minus);
    EXPECT_EQ(num->text(), QStringLiteral("12,00"));
    EXPECT_EQ(num->cursorPosition(), 1);
    // zero stays as it is
    caretAt(QStringLiteral("0,00"), 1);
    QTest::keyClick(num, Qt::Key_Minus);
    EXPECT_EQ(num->text(), QStringLiteral("0,00"));
    // nothing may be typed before the minus sign
    caretAt(QStringLiteral("-5,00"), 0);
    QTest::keyClick(num, Qt::Key_3);
    EXPECT_EQ(num->text(), QStringLiteral("-5,00"));
    EXPECT_EQ(beeps, 1);
}

TEST_F(NumEditFixture, DigitsAfterFullDecimals)
{
    focusNum();
    struct Case {
        int caret;
        const char* expected;
        int beeps;
    };
    for (const Case& c : {Case{4, "1,25", 1}, Case{2, "1,72", 0}, Case{1, "17,25", 0}}) {
        beeps = 0;
        caretAt(QStringLiteral("1,25"), c.caret);
        QTest::keyClick(num, Qt::Key_7);
        EXPECT_EQ(num->text(), QString::fromLatin1(c.expected)) << "caret " << c.caret;
        EXPECT_EQ(beeps, c.beeps) << "caret " << c.caret;
    }
}

TEST_F(NumEditFixture, SecondSeparatorJumpsAfterTheFirstAndSeparatorCutsExtraDigits)
{
    focusNum();
    caretAt(QStringLiteral("12,50"), 0);
    QTest::keyClick(num, Qt::Key_Comma);
    EXPECT_EQ(num->text(), QStringLiteral("12,50"));
    EXPECT_EQ(num->cursorPosition(), 3);
    caretAt(QStringLiteral("12345"), 1);
    QTest::keyClick(num, Qt::Key_Comma);
    EXPECT_EQ(num->text(), QStringLiteral("1,23"));
}

TEST_F(NumEditFixture, BackspaceWorksAmongFullDecimals)
{
    focusNum();
    caretAt(QStringLiteral("1,25"), 3);
    QTest::keyClick(num, Qt::Key_Backspace);
    EXPECT_EQ(num->text(), QStringLiteral("1,5"));
}

TEST_F(NumEditFixture, OutOfRangeKeepsTheFocus)
{
    num->SetMinValue(1);
    num->SetMaxValue(10);
    int outOfRange = 0;
    focusNum();
    QTest::keyClicks(num, QStringLiteral("11"));
    leave();
    QApplication::processEvents();
    EXPECT_TRUE(num->hasFocus());
    EXPECT_EQ(num->selectedText(), num->text());
    EXPECT_EQ(beeps, 1);
    num->OnOutOfRange = [&](QObject* sender) {
        EXPECT_EQ(sender, num);
        ++outOfRange;
    };
    leave();
    QApplication::processEvents();
    EXPECT_TRUE(num->hasFocus());
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(beeps, 1);
    QTest::keyClicks(num, QStringLiteral("5"));
    leave();
    QApplication::processEvents();
    EXPECT_TRUE(other->hasFocus());
}

TEST(NumEditValue, TextsReadAsNumbers)
{
    TNumEdit num;
    struct Case {
        const char* text;
        double value;
    };
    for (const Case& c : {Case{"1a2", 12}, Case{"-5", -5}, Case{"5-", 5}, Case{"", 0}, Case{"-", 0}, Case{"1,2,3", 1.23},
                          Case{"1.234,5", 1234.5}}) {
        num.setText(QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(num.Value(), c.value) << c.text;
    }
    num.SetDecimals(3);
    num.SetValue(2.5);
    EXPECT_EQ(num.text(), QStringLiteral("2,500"));
    num.SetValue(-1234567.891);
    EXPECT_EQ(num.PaintedText(), QStringLiteral("-1.234.567,891"));
}

}  // namespace
