#include "platform/ui/edit_mask.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using tavro::ui::TEditMask;

namespace {

struct MaskCase {
    const char* mask;
    const char* typed;    // keys typed into an empty edit
    const char* display;  // what the edit shows
    const char* stored;   // what the field receives
};

class EditMaskTyping : public ::testing::TestWithParam<MaskCase> {};

TEST_P(EditMaskTyping, TypedTextStoresWithOrWithoutLiterals)
{
    const MaskCase& c = GetParam();
    const TEditMask mask(QString::fromUtf8(c.mask));
    QLineEdit edit;
    mask.ApplyTo(&edit);
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, QString::fromUtf8(c.typed));
    EXPECT_EQ(edit.displayText(), QString::fromUtf8(c.display));
    EXPECT_EQ(mask.ValueOf(&edit), QString::fromUtf8(c.stored));
    // showing the stored value again gives the same text
    QLineEdit again;
    mask.ApplyTo(&again);
    mask.Show(&again, mask.ValueOf(&edit));
    EXPECT_EQ(again.displayText(), QString::fromUtf8(c.display));
}

INSTANTIATE_TEST_SUITE_P(
    Masks, EditMaskTyping,
    ::testing::Values(
        // postal code without literals, then with them
        MaskCase{"00000-000;0;_", "89010025", "89010-025", "89010025"},
        MaskCase{"00000-000;1;_", "89010025", "89010-025", "89010-025"},
        // CNPJ without literals
        MaskCase{"00.000.000/0000-00;0;_", "12345678000195", "12.345.678/0001-95", "12345678000195"},
        // a date keeps its separators
        MaskCase{"!99/99/0000;1;_", "01022026", "01/02/2026", "01/02/2026"},
        // partly typed: empty positions store blanks, trailing blanks are dropped
        MaskCase{"00000-000;1;_", "890", "890__-___", "890  -"},
        MaskCase{"00000-000;0;_", "890", "890__-___", "890"},
        MaskCase{"(99) 9999-9999;0;_", "4733", "(47) 33__-____", "4733"},
        // upper case and letters
        MaskCase{">LL;0;_", "sc", "SC", "SC"},
        // another blank character
        MaskCase{"000-000;0;*", "12", "12*-***", "12"}));

TEST(EditMask, NothingTypedStoresEmpty)
{
    const TEditMask mask(QStringLiteral("00000-000;1;_"));
    QLineEdit edit;
    mask.ApplyTo(&edit);
    EXPECT_EQ(edit.displayText(), QStringLiteral("_____-___"));
    EXPECT_EQ(mask.ValueOf(&edit), QString());
    EXPECT_FALSE(mask.IsComplete(edit.displayText()));
}

TEST(EditMask, FieldsAndQtMask)
{
    EXPECT_EQ(TEditMask(QStringLiteral("00000-000;0;_")).QtInputMask(), QStringLiteral("99999-999;_"));
    EXPECT_EQ(TEditMask(QStringLiteral("99/99/0000")).QtInputMask(), QStringLiteral("00/00/9999;_"));
    EXPECT_TRUE(TEditMask(QStringLiteral("99/99/0000")).KeepLiterals());
    EXPECT_FALSE(TEditMask(QStringLiteral("00.000;0;_")).KeepLiterals());
    EXPECT_EQ(TEditMask(QStringLiteral("\\A00;1;_")).QtInputMask(), QStringLiteral("\\A99;_"));
    EXPECT_FALSE(TEditMask(QString()).IsMasked());
}

TEST(EditMask, StoredValueWithLiteralsShownInPlace)
{
    const TEditMask mask(QStringLiteral("00.000.000/0000-00;1;_"));
    EXPECT_EQ(mask.EditText(QStringLiteral("12.345.678/0001-95")), QStringLiteral("12.345.678/0001-95"));
    const TEditMask plain(QStringLiteral("00.000.000/0000-00;0;_"));
    EXPECT_EQ(plain.EditText(QStringLiteral("123")), QStringLiteral("12.3__.___/____-__"));
}

}  // namespace
