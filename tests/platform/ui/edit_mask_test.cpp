#include "platform/format/edit_mask.h"
#include "platform/ui/controls.h"
#include "typing.h"

#include <QTest>
#include <gtest/gtest.h>

using tavro::ui::TEdit;

namespace {

// Types the keys one by one into an edit entered from its start; the keys that changed neither the
// text nor the caret are the refused ones (a literal typed after the caret stepped over it too).
QString typeKeys(TEdit& edit, const QString& keys)
{
    QString refused;
    edit.setCursorPosition(0);
    for (const QChar k : keys) {
        const QString before = edit.text();
        const int caret = edit.cursorPosition();
        TypeText(&edit, QString(k));
        if (edit.text() == before && edit.cursorPosition() == caret)
            refused += k;
    }
    return refused;
}

struct MaskCase {
    const char* mask;
    const char* typed;    // keys typed into an empty edit
    const char* refused;  // the keys refused, in order
    const char* display;  // what the edit shows
    const char* stored;   // what the field receives
    bool complete;        // every required position filled
};

class EditMaskTyping : public ::testing::TestWithParam<MaskCase> {};

TEST_P(EditMaskTyping, KeyByKey)
{
    const MaskCase& c = GetParam();
    TEdit edit;
    edit.SetMask(QString::fromUtf8(c.mask));
    EXPECT_EQ(typeKeys(edit, QString::fromUtf8(c.typed)), QString::fromUtf8(c.refused));
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.display));
    EXPECT_EQ(edit.MaskedValue(), QString::fromUtf8(c.stored));
    EXPECT_EQ(edit.Mask().IsComplete(edit.text()), c.complete);
    EXPECT_EQ(edit.Mask().IsCompleteValue(edit.MaskedValue()), c.complete);
    // showing the stored value again gives the same text
    TEdit again;
    again.SetMask(QString::fromUtf8(c.mask));
    again.ShowValue(edit.MaskedValue());
    EXPECT_EQ(again.text(), QString::fromUtf8(c.display));
}

INSTANTIATE_TEST_SUITE_P(
    Masks, EditMaskTyping,
    ::testing::Values(
        // plates: a key that does not fit its position is refused there, nothing moves forward
        MaskCase{"LLL 0A00", "ABC1D23", "", "ABC 1D23", "ABC 1D23", true},
        MaskCase{"LLL 0A00", "AB12345", "12345", "AB_ ____", "AB", false},
        MaskCase{"LLL 0A00", "ABCD123", "D", "ABC 123_", "ABC 123", false},
        MaskCase{"LLL 0A00", "ABC123", "", "ABC 123_", "ABC 123", false},
        MaskCase{"LLL 0A00", "1abc 2x34", "1 ", "abc 2x34", "abc 2x34", true},
        MaskCase{"LLL 000", "ABC1234", "4", "ABC 123", "ABC 123", true},
        MaskCase{"LLL 000", "12ab3c45", "123", "abc 45_", "abc 45", false},
        // CPF and CNPJ without literals; only the digits 0 to 9 fit a digit position
        MaskCase{"000.000.000-00;0;_", "529982247a25", "a", "529.982.247-25", "52998224725", true},
        MaskCase{"000.000.000-00;0;_", "529982\u0661\uff1224725", "\u0661\uff12", "529.982.247-25", "52998224725", true},
        MaskCase{"00.000.000/0000-00;0;_", "11222333000181", "", "11.222.333/0001-81", "11222333000181", true},
        MaskCase{"00.000.000/0000-00;0;_", "112223330001", "", "11.222.333/0001-__", "112223330001", false},
        // postal code with its literal, stepped over after the fifth digit
        MaskCase{"00000\\-000;1;_", "89010-025", "-", "89010-025", "89010-025", true},
        MaskCase{"00000\\-000;1;_", "8901x0025", "x", "89010-025", "89010-025", true},
        MaskCase{"00000\\-000;1;_", "890", "", "890__-___", "890  -", false},
        // phones
        MaskCase{"(99) 9999-9999;0;_", "4733a", "a", "(47) 33__-____", "4733", true},
        // dates: the day and month optional, the year required
        MaskCase{"!99/99/0000;1;_", "01022026", "", "01/02/2026", "01/02/2026", true},
        MaskCase{"!99/99/0000;1;_", "3102202", "", "31/02/202_", "31/02/202", false},
        MaskCase{"!99/99/0000;1;_", "01-02", "-", "01/02/____", "01/02/", false},
        // case conversion and another blank character
        MaskCase{">LL;0;_", "s1c", "1", "SC", "SC", true}, MaskCase{"000-000;0;*", "12", "", "12*-***", "12", false}));

TEST(EditMask, ARefusedKeyLeavesTheCaretAndTheSelection)
{
    TEdit edit;
    edit.SetMask(QStringLiteral("LLL 0A00"));
    QTest::keyClicks(&edit, QStringLiteral("AB"));
    ASSERT_EQ(edit.cursorPosition(), 2);
    QTest::keyClicks(&edit, QStringLiteral("1"));
    EXPECT_EQ(edit.cursorPosition(), 2);
    EXPECT_EQ(edit.text(), QStringLiteral("AB_ ____"));
    edit.setSelection(0, 2);
    QTest::keyClicks(&edit, QStringLiteral("9"));
    EXPECT_EQ(edit.selectedText(), QStringLiteral("AB"));
    EXPECT_EQ(edit.text(), QStringLiteral("AB_ ____"));
    // a key that fits replaces the selection from its start
    QTest::keyClicks(&edit, QStringLiteral("X"));
    EXPECT_EQ(edit.text(), QStringLiteral("X__ ____"));
    EXPECT_EQ(edit.cursorPosition(), 1);
}

TEST(EditMask, BackspaceAndDeleteEmptyPositionsWithoutShifting)
{
    TEdit edit;
    edit.SetMask(QStringLiteral("LLL 0A00"));
    edit.ShowValue(QStringLiteral("ABC 1D23"));
    edit.setCursorPosition(4);
    QTest::keyClick(&edit, Qt::Key_Backspace);  // over the literal to the C
    EXPECT_EQ(edit.text(), QStringLiteral("AB_ 1D23"));
    EXPECT_EQ(edit.cursorPosition(), 2);
    QTest::keyClick(&edit, Qt::Key_Delete);  // the empty position at the caret
    EXPECT_EQ(edit.text(), QStringLiteral("AB_ 1D23"));
    edit.setCursorPosition(5);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), QStringLiteral("AB_ 1_23"));
    EXPECT_EQ(edit.cursorPosition(), 5);
    edit.setSelection(0, 8);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("___ ____"));
    EXPECT_EQ(edit.MaskedValue(), QString());
}

TEST(EditMask, TextSetByCodeIsLaidOverTheMask)
{
    TEdit edit;
    edit.SetMask(QStringLiteral("00000\\-000;1;_"));
    edit.setText(QStringLiteral("89010025"));
    EXPECT_EQ(edit.text(), QStringLiteral("89010-025"));
    edit.clear();
    EXPECT_EQ(edit.text(), QStringLiteral("_____-___"));
    EXPECT_EQ(edit.MaskedValue(), QString());
    // a new mask keeps the value
    edit.ShowValue(QStringLiteral("89010-025"));
    edit.SetMask(QString());
    EXPECT_EQ(edit.text(), QStringLiteral("89010-025"));
}

TEST(EditMask, CompleteStoredValues)
{
    const TEditMask plate(QStringLiteral("LLL 0A00"));
    EXPECT_TRUE(plate.IsCompleteValue(QStringLiteral("ABC 1D23")));
    EXPECT_FALSE(plate.IsCompleteValue(QStringLiteral("ABC 123")));
    EXPECT_FALSE(plate.IsCompleteValue(QStringLiteral("AB  1234")));  // a blank in a letter's place
    EXPECT_FALSE(plate.IsCompleteValue(QStringLiteral("12AB3C45")));  // characters out of place
    EXPECT_FALSE(plate.IsCompleteValue(QString()));
    const TEditMask cpf(QStringLiteral("000.000.000-00;0;_"));
    EXPECT_TRUE(cpf.IsCompleteValue(QStringLiteral("52998224725")));
    EXPECT_FALSE(cpf.IsCompleteValue(QStringLiteral("5299822472")));
    // a value written with the literals fits a mask that does not keep them
    EXPECT_TRUE(cpf.IsCompleteValue(QStringLiteral("529.982.247-25")));
    EXPECT_EQ(cpf.EditText(QStringLiteral("529.982.247-25")), QStringLiteral("529.982.247-25"));
    EXPECT_FALSE(cpf.IsCompleteValue(QString::fromUtf8("\u0665\u0662\u0669\u0669\u0668\u0662\u0662\u0664\u0667\u0662\u0665")));
    // optional positions only: anything that fits is complete
    EXPECT_TRUE(TEditMask(QStringLiteral("999.99999.99-9;0;_")).IsCompleteValue(QStringLiteral("12")));
}

TEST(EditMask, StoredValueWithLiteralsShownInPlace)
{
    const TEditMask mask(QStringLiteral("00.000.000/0000-00;1;_"));
    EXPECT_EQ(mask.EditText(QStringLiteral("12.345.678/0001-95")), QStringLiteral("12.345.678/0001-95"));
    const TEditMask plain(QStringLiteral("00.000.000/0000-00;0;_"));
    EXPECT_EQ(plain.EditText(QStringLiteral("123")), QStringLiteral("12.3__.___/____-__"));
    EXPECT_TRUE(TEditMask(QStringLiteral("99/99/0000")).KeepLiterals());
    EXPECT_FALSE(TEditMask(QStringLiteral("00.000;0;_")).KeepLiterals());
    EXPECT_FALSE(TEditMask(QString()).IsMasked());
}

}  // namespace
