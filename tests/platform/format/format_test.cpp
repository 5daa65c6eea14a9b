/*
 * Checks the conversions between values and their text: numbers through masks or in general form,
 * dates and times through masks, and the readings back from what a user types. The default
 * settings are Brazilian, with decimal comma, thousands point, day before month and Portuguese
 * names, and they must not follow the locale of the process. Failed readings come in two ways, a
 * false result from the Try functions and an EConvertError from the others. Apart from the locale
 * test, the tests share no state and can run in any order.
 */
#include "platform/format/convert.h"
#include "platform/format/format_datetime.h"
#include "platform/format/format_float.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <limits>

namespace {

// A 0 in the mask forces a digit and a # shows one only if there is one, so 0 under "###.00" is
// ",00". The mask never cuts the whole part: 1234567 under "000000" keeps its seven digits. A
// comma among the digits turns on grouping by thousands wherever it stands, so ",0" groups as
// "#,##0" does.
struct MaskCase {
    const char* mask;
    // A double is rounded by its decimal reading, halves away from zero: 2.675 is stored slightly
    // below that value and still gives "2,68", and -2.5 under "0" gives "-3".
    double value;
    // With the default separators. A percent sign is plain text and multiplies nothing: 12 under
    // "0%" is "12%".
    const char* expected;
};

// The masks the layouts and screens use, on positive, negative, zero and rounding cases.
const MaskCase kMasks[] = {
    {"000000", 123, "000123"},
    {"000000", 1234567, "1234567"},
    {"000000", 0, "000000"},
    {"000000", -5, "-000005"},
    {"000000", 12.5, "000013"},
    {"000000", 12.4, "000012"},
    {"0", 0.4, "0"},
    {"0", -0.4, "0"},
    {"0", 2.5, "3"},
    {"0", -2.5, "-3"},
    {"00", 5, "05"},
    {"000", 7, "007"},
    {"0000", 12345, "12345"},
    {"00000", 42, "00042"},
    {"00000000000", 52998224725, "52998224725"},
    {"00000000000", 1, "00000000001"},
    {"00000000000000", 123, "00000000000123"},
    {"00000000000000", 11222333000181, "11222333000181"},
    {"#0", 7.5, "8"},
    {"#0", 0, "0"},
    {"#", 0, ""},
    {"#####", 0, ""},
    {"#####", 123, "123"},
    {"#######", 1234567, "1234567"},
    {"######", 0.4, ""},
    {"######", 99.5, "100"},
    {"#######0", 12, "12"},
    {"####", -12, "-12"},
    {"###", 1234, "1234"},
    {"#0.0", 3.25, "3,3"},
    {"#0.0", -3.25, "-3,3"},
    {"#0.00", 1234.567, "1234,57"},
    {"#0.00", 0, "0,00"},
    {"#0.00", -0.5, "-0,50"},
    {"#0.00", 2.675, "2,68"},
    {"#0.00", 1.005, "1,01"},
    {"#0.00", -0.004, "0,00"},
    {"0.00", 0.125, "0,13"},
    {"0.###", 1.5, "1,5"},
    {"0.###", 2, "2"},
    {"0.###", 2.00049, "2"},
    {"0.###", 2.0005, "2,001"},
    {"##0.00", 1234.5, "1234,50"},
    {"##0.00", 0.001, "0,00"},
    {"##0.000#", 1.5, "1,500"},
    {"##0.000#", 1.23456, "1,2346"},
    {"###.00", 0, ",00"},
    {"###.00", 12.345, "12,35"},
    {"###.000", 0.5, ",500"},
    {"###.000", 12.3456, "12,346"},
    {"#####.00", 123456.789, "123456,79"},
    {"#####.0", 0.05, ",1"},
    {"###,###,##0.00", 1234567.891, "1.234.567,89"},
    {"###,###,##0.00", 0, "0,00"},
    {"###,###,##0.00", 0.5, "0,50"},
    {"###,###,##0.00", -1234.5, "-1.234,50"},
    {"###,###,##0.00", 1234567890.12, "1.234.567.890,12"},
    {"###,###,##0.00", 999.995, "1.000,00"},
    {"###,###,##0.00", 100, "100,00"},
    {"###,###,##0.00", 1000, "1.000,00"},
    {"###,###,##0.0000", 1234.56789, "1.234,5679"},
    {"###,###,##0.000", 0.0005, "0,001"},
    {"##,###,##0.00", 12345.6, "12.345,60"},
    {"##,###,##0.00#", 1.2345, "1,235"},
    {"##,###,##0.00#", 1.5, "1,50"},
    {"#,###,##0.00", -0.001, "0,00"},
    {"#,###,##0", 1234567, "1.234.567"},
    {"#,###,###.000", 0, ",000"},
    {"#,###,###.000", 1234.5, "1.234,500"},
    {"##,###.000", 12345.6789, "12.345,679"},
    {"#,##0.000", 1234567.8, "1.234.567,800"},
    {"#,##0.00", 999.999, "1.000,00"},
    {"#,##0.00####", 1.5, "1,50"},
    {"#,##0.00####", 1234.123456789, "1.234,123457"},
    {"#,##0.000000", 0.1, "0,100000"},
    {"#,##0.000000", 1234.0000005, "1.234,000001"},
    {"###,##0.00", 123456.78, "123.456,78"},
    {"###,##0.0000", 0.12345, "0,1235"},
    {"##,##0.00", 50, "50,00"},
    {"#,###,###,##0.00", 1e12, "1.000.000.000.000,00"},
    {",0.00", 1234.5, "1.234,50"},
    {",0.000", 0, "0,000"},
    {",0", 1234567, "1.234.567"},
    {",#0.00", 1234, "1.234,00"},
    {",#,##,0.00", 1234567.5, "1.234.567,50"},
    {",0.00;-,0.00", -1, "-1,00"},
    {",0.00;-,0.00", 1, "1,00"},
    {"#,0.00;0", 1234.5, "1.234,50"},
    {"#,0.00;0", -1234.5, "1235"},
    {"#,0.00;0", 0, "0,00"},
    {"#,0.000;-#,0.000;#,0.000", -1234.5, "-1.234,500"},
    {"#,0.000;-#,0.000;#,0.000", 0, "0,000"},
    {"#,0.000;-#,0.000;'zero'", 0, "zero"},
    {"#,0.000;-#,0.000;'zero'", -0.0001, "zero"},
    {"0.00;(0.00)", -2, "(2,00)"},
    {"0.00;;'nada'", -2, "-2,00"},
    {"0%", 12, "12%"},
    {"0%", 0, "0%"},
    {"##%", 7, "7%"},
    {"##%", 0, "%"},
    {"###%", 0, "%"},
    {"###%", 18, "18%"},
    {"##0.00%", 12.5, "12,50%"},
    {"##0.00%", 0, "0,00%"},
    {"##0.00%", -3, "-3,00%"},
    {"0.00, %;-0.00, %", 5, "5,00 %"},
    {"0.00, %;-0.00, %", -5, "-5,00 %"},
    {"00#.###", 5.5, "005,5"},
    {"00#.###", 1234.5678, "1234,568"},
    {"00#.###", 0, "000"},
    {"00#.###", 12.0005, "012,001"},
    {"000#.###", 5, "0005"},
    {"Total:,0", 1234, "Total:1.234"},
    {"'R$ '#,##0.00", -5, "R$ -5,00"},
    {"\"Qtd: \"0", 3, "Qtd: 3"},
    {"00-00", 1234, "12-34"},
    {"", 1234.5, "1234,5"},
    {"", -0.25, "-0,25"},
};

class MaskTest : public ::testing::TestWithParam<MaskCase> {};

// Sections after a semicolon serve negatives, then zero. A negative section writes its own sign or
// none, so -1234.5 under "#,0.00;0" is "1235"; an empty one falls back to the first with a minus.
// The value is judged after rounding: -0.0001 with three decimals takes the zero section, and
// -0.004 under "#0.00" loses its minus.
TEST_P(MaskTest, FormatsAsTheLayoutsExpect)
{
    const MaskCase& c = GetParam();
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected))
        << "mask " << c.mask << " value " << c.value;
}

INSTANTIATE_TEST_SUITE_P(Masks, MaskTest, ::testing::ValuesIn(kMasks));

// In a mask the point and the comma mark roles, not the characters written: the mask that gives
// "1.234.567,89" by default gives "1,234,567.89" here.
TEST(FormatFloat, UsesTheGivenSeparators)
{
    TFormatSettings us = TFormatSettings::Brazilian();
    us.DecimalSeparator = QLatin1Char('.');
    us.ThousandSeparator = QLatin1Char(',');
    EXPECT_EQ(FormatFloat(QStringLiteral("###,###,##0.00"), 1234567.891, us), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(FloatToStr(2.5, us), QStringLiteral("2.5"));
}

TEST(FormatFloat, SpecialValues)
{
    // Values that are no finite number pass the mask by; an infinity keeps its sign.
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NAN"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), -std::numeric_limits<double>::infinity()), QStringLiteral("-INF"));
    // Too large for a mask: the general text.
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), 1e20), QStringLiteral("1E20"));
}

// At most fifteen significant digits, which hides the binary tail: 0.1 + 0.2 is "0,3". The
// exponent form begins where fifteen digits cannot hold the whole part, or below 0,00001: fifteen
// whole digits stay plain, sixteen become "1,23456789012346E15".
TEST(FloatToStr, GeneralText)
{
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {10.0, "10"},
        {0, "0"},
        {0.1, "0,1"},
        {-2.5, "-2,5"},
        {1234567.125, "1234567,125"},
        {1.0 / 3.0, "0,333333333333333"},
        {0.00001, "0,00001"},
        {0.000001, "1E-6"},
        {1.5e-7, "1,5E-7"},
        {1e20, "1E20"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1,23456789012346E15"},
        {0.1 + 0.2, "0,3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value), QString::fromUtf8(c.expected)) << c.value;
}

TEST(StrToFloat, DecimalCommaWhateverTheProcessLocale)
{
    // The library's settings are its own: a C or English process locale changes nothing.
    std::setlocale(LC_ALL, "C");
    // The default QLocale belongs to the whole process, so it is kept here and put back at the end
    // for the tests that run after.
    const QLocale previous;
    // An American locale would read "12.5" as a number; the table expects it refused, which shows
    // the locale is not consulted.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // A thousands point is refused even where it is well placed, as in "1.234,56": masked output
    // cannot be read back as it stands. A side of the comma may be empty, as in ",5" and "5,", but
    // a lone sign or an exponent without digits is no number.
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"12,5", true, 12.5},   {"  -3,25 ", true, -3.25}, {"+7", true, 7},      {",5", true, 0.5},
        {"5,", true, 5},        {"1,5E3", true, 1500},     {"1234", true, 1234}, {"12.5", false, 0},
        {"1.234,56", false, 0}, {"1,2,3", false, 0},       {"", false, 0},       {" ", false, 0},
        {"-", false, 0},        {"1E", false, 0},          {"abc", false, 0},    {"12a", false, 0},
    };
    for (const auto& c : cases) {
        // A start value that no row expects, so a success that wrote nothing would show.
        double v = -99;
        EXPECT_EQ(TryStrToFloat(QString::fromUtf8(c.text), v), c.ok) << c.text;
        // After a failure only the result is checked; what the variable then holds is left open.
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
    QLocale::setDefault(previous);
}

TEST(StrToFloat, RaisesTheConversionError)
{
    try {
        StrToFloat(QStringLiteral("abc"));
        // Reached only if nothing was thrown; an error of another type is not caught here and
        // fails the test too.
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        // The message quotes the text as typed, so a change of its wording or accents breaks this
        // check.
        EXPECT_EQ(e.Message(), QStringLiteral("'abc' não é um número válido"));
    }
    EXPECT_THROW(StrToFloat(QString()), EConvertError);
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("2,25")), 2.25);
}

TEST(StrToInt, WholeNumbersOnly)
{
    EXPECT_EQ(StrToInt(QStringLiteral(" 42 ")), 42);
    EXPECT_EQ(StrToInt(QStringLiteral("-7")), -7);
    EXPECT_THROW(StrToInt(QStringLiteral("4,2")), EConvertError);
    EXPECT_THROW(StrToInt(QString()), EConvertError);
    // Twenty digits exceed even 64 bits: the overflow must raise the error, not wrap round to some
    // other number.
    EXPECT_THROW(StrToInt(QStringLiteral("99999999999999999999")), EConvertError);
}

TEST(VarToStr, TextOfEachKind)
{
    // No value and a null text both give empty text, not a word for null.
    EXPECT_EQ(VarToStr(QVariant()), QString());
    EXPECT_EQ(VarToStr(QVariant(QMetaType(QMetaType::QString))), QString());
    EXPECT_EQ(VarToStr(QVariant(10.0)), QStringLiteral("10"));
    EXPECT_EQ(VarToStr(QVariant(12.5)), QStringLiteral("12,5"));
    EXPECT_EQ(VarToStr(QVariant(7)), QStringLiteral("7"));
    // This is 2^53 + 1, the first whole number a double cannot hold: passed through one it would
    // end in 992.
    EXPECT_EQ(VarToStr(QVariant(qint64(9007199254740993))), QStringLiteral("9007199254740993"));
    EXPECT_EQ(VarToStr(QVariant(true)), QStringLiteral("True"));
    EXPECT_EQ(VarToStr(QVariant(QStringLiteral("abc"))), QStringLiteral("abc"));
    EXPECT_EQ(VarToStr(QVariant(QDate(2026, 3, 5))), QStringLiteral("05/03/2026"));
    // A time of exactly midnight is left out, so a date kept as a date and time reads as a plain
    // date.
    EXPECT_EQ(VarToStr(QVariant(QDateTime(QDate(2026, 3, 5), QTime(0, 0)))), QStringLiteral("05/03/2026"));
    EXPECT_EQ(VarToStr(QVariant(QDateTime(QDate(2026, 3, 5), QTime(8, 4, 2)))), QStringLiteral("05/03/2026 08:04:02"));
}

TEST(FormatDateTime, MasksOfTheLayouts)
{
    // Day, month and minute are all one digit and all different, so a missing zero or a minute
    // taken for the month shows up.
    const QDateTime t(QDate(2026, 3, 5), QTime(14, 7, 9, 45));
    // The letters mm are the month, except after an hour, where they are minutes: "MM" gives 03
    // but "hh:mm" gives 14:07; nn gives the minutes without that dependence. Capitals change
    // nothing in the date and time letters. An am/pm or A/P mark turns the hour to twelve-hour
    // form, 14 to 2, and its own case is kept in the output. Quoted text is copied as it is, so
    // the T in 'T' is not read as a time.
    const struct {
        const char* mask;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy", "05/03/2026"},
        {"hh:nn:ss", "14:07:09"},
        {"HH:MM:SS", "14:07:09"},
        {"hh:mm", "14:07"},
        {"DD", "05"},
        {"MM", "03"},
        {"YYYY", "2026"},
        {"YY", "26"},
        {"ddmmyy", "050326"},
        {"ddmmyyyy", "05032026"},
        {"DDMMYYYY", "05032026"},
        {"YYMMDD", "260305"},
        {"hhmmss", "140709"},
        {"d/m/yy", "5/3/26"},
        {"mmm", "mar"},
        {"mmmm", "março"},
        {"ddd", "qui"},
        {"dddd", "quinta-feira"},
        {"ddddd", "05/03/2026"},
        {"dddddd", "quinta-feira, 5 de março de 2026"},
        {"c", "05/03/2026 14:07:09"},
        {"t", "14:07"},
        {"tt", "14:07:09"},
        {"zzz", "045"},
        {"yyyy-mm-dd'T'hh:nn", "2026-03-05T14:07"},
        {"\"dia\" d", "dia 5"},
        {"h:nn am/pm", "2:07 pm"},
        {"h:nn A/P", "2:07 P"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.mask), t), QString::fromUtf8(c.expected)) << c.mask;
}

TEST(FormatDateTime, DateAndTimeTexts)
{
    EXPECT_EQ(DateToStr(QDate(2026, 12, 16)), QStringLiteral("16/12/2026"));
    EXPECT_EQ(TimeToStr(QTime(5, 6, 7)), QStringLiteral("05:06:07"));
    EXPECT_EQ(DateTimeToStr(QDateTime(QDate(2026, 12, 16), QTime(0, 0))), QStringLiteral("16/12/2026"));
    // One second past midnight is enough for the time to be written.
    EXPECT_EQ(DateTimeToStr(QDateTime(QDate(2026, 12, 16), QTime(0, 0, 1))), QStringLiteral("16/12/2026 00:00:01"));
    // The half hour after midnight is 12:30 in twelve-hour form, not 0:30.
    EXPECT_EQ(FormatDateTime(QStringLiteral("h:nn am/pm"), QDateTime(QDate(2026, 1, 1), QTime(0, 30))),
              QStringLiteral("12:30 am"));
}

TEST(StrToDate, ShortDateOrder)
{
    // Day first: "1/2/2027" is the first of February. The date must exist, so 29/02 passes in
    // 2024, a leap year, and fails in 2025; it does not roll over into March. The ISO order is
    // refused.
    const struct {
        const char* text;
        bool ok;
        QDate date;
    } cases[] = {
        {"16/12/2026", true, QDate(2026, 12, 16)},
        {" 1/2/2027 ", true, QDate(2027, 2, 1)},
        {"29/02/2024", true, QDate(2024, 2, 29)},
        {"29/02/2025", false, QDate()},
        {"31/04/2026", false, QDate()},
        {"12/2026", false, QDate()},
        {"2026-12-16", false, QDate()},
        {"aa/bb/cccc", false, QDate()},
        {"", false, QDate()},
    };
    for (const auto& c : cases) {
        QDate d;
        const bool ok = TryStrToDate(QString::fromUtf8(c.text), d);
        EXPECT_EQ(ok, c.ok) << c.text;
        if (c.ok) {
            // The date is compared only after a success; a failure promises nothing about it.
            EXPECT_EQ(d, c.date) << c.text;
        }
    }
    QDate d;
    // Two-digit years fall in either century: 26 is 2026 and 99 is 1999. The year where one turns
    // into the other is not fixed here.
    ASSERT_TRUE(TryStrToDate(QStringLiteral("05/03/26"), d));
    EXPECT_EQ(d, QDate(2026, 3, 5));
    ASSERT_TRUE(TryStrToDate(QStringLiteral("05/03/99"), d));
    EXPECT_EQ(d, QDate(1999, 3, 5));
    // Day and month alone take the current year, which is why the expected date is built from
    // today's.
    ASSERT_TRUE(TryStrToDate(QStringLiteral("05/03"), d));
    EXPECT_EQ(d, QDate(QDate::currentDate().year(), 3, 5));
    EXPECT_THROW(StrToDate(QStringLiteral("32/01/2026")), EConvertError);
}

}  // namespace
