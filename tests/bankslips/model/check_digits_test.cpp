// Check digits, due-date factor and the fixed-width text routines.

#include "bankslips/check_digits.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

#include <QLocale>

namespace {

struct DigitCase {
    const char* numero;
    const char* esperado;
};

TEST(CheckDigits, Modulo10)
{
    // The check digit lifts the digit sum to the next multiple of ten: 16 needs 4, and a sum
    // already there gives 0.
    const DigitCase cases[] = {
        {"261533", "4"},  // products 6, 3, 10, 1, 12, 2: digit sum 16
        {"", "0"},
        {"0", "0"},
        {"19", "0"},                 // 9*2 = 18 -> 1 + 8, plus 1: a digit sum of 10
        {"00011210016086074", "1"},  // published example of the Ag+Cart+NN rule
    };
    for (const DigitCase& c : cases)
        EXPECT_EQ(Modulo10(QString::fromLatin1(c.numero)), QString::fromLatin1(c.esperado)) << c.numero;
}

TEST(CheckDigits, Modulo11WeightsAndResults)
{
    // 0000000000002 with weights 2..7: r = 4 (2*2), the digit 7.
    EXPECT_EQ(Modulo11(QStringLiteral("2"), 7, true), QStringLiteral("4"));
    EXPECT_EQ(Modulo11(QStringLiteral("2"), 7, false), QStringLiteral("7"));
    // Remainder 10 is a bare "10", and "0" as a digit.
    EXPECT_EQ(Modulo11(QStringLiteral("5"), 9, true), QStringLiteral("10"));
    // 5 * 2 = 10, so the digit is 11 - 10 = 1.
    EXPECT_EQ(Modulo11(QStringLiteral("5"), 9, false), QStringLiteral("1"));
    // Remainders 0 and 1 both give "0".
    EXPECT_EQ(Modulo11(QStringLiteral("0"), 9, false), QStringLiteral("0"));
    // 6 * 2 = 12 leaves 1. As 11 - 1 = 10 would take two characters, the digit form is "0".
    EXPECT_EQ(Modulo11(QStringLiteral("6"), 9, true), QStringLiteral("1"));
    EXPECT_EQ(Modulo11(QStringLiteral("6"), 9, false), QStringLiteral("0"));
    // Weights cycle: "100000000" takes weight 2 again at the ninth digit for weight 9, 3 for 10.
    EXPECT_EQ(Modulo11(QStringLiteral("100000000"), 9, true), QStringLiteral("2"));
    // A maximum of 10 gives nine weights, 2 to 10, so the ninth digit takes 10 before the cycle
    // starts again.
    EXPECT_EQ(Modulo11(QStringLiteral("100000000"), 10, true), QStringLiteral("10"));
    // A maximum weight below 3 weighs every digit 2.
    EXPECT_EQ(Modulo11(QStringLiteral("111"), 1, true), QStringLiteral("6"));
    EXPECT_EQ(Modulo11Base9(QStringLiteral("100000000")), QStringLiteral("9"));
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(Modulo11(QString::number(i), 9, false).size(), 1);
}

TEST(CheckDigits, Modulo11ZeroUmDiffersOnlyForRemainderZero)
{
    EXPECT_EQ(Modulo11ZeroUm(QStringLiteral("0"), 9, false), QStringLiteral("1"));
    EXPECT_EQ(Modulo11(QStringLiteral("0"), 9, false), QStringLiteral("0"));
    EXPECT_EQ(Modulo11ZeroUm(QStringLiteral("6"), 9, false), QStringLiteral("0"));
    // From the right the products are 16, 21, 24, 25, 24, 21, 16 and 9. Their sum 156 leaves 2,
    // and 11 - 2 = 9.
    EXPECT_EQ(Modulo11ZeroUm(QStringLiteral("12345678"), 9, false), QStringLiteral("9"));
    EXPECT_EQ(Modulo11ZeroUm(QStringLiteral("5"), 9, true), QStringLiteral("10"));
    for (int i = 1; i < 500; ++i) {
        const QString n = QString::number(i * 7919);
        // Remainder 0 is left out because the two routines differ there: "1" from Modulo11ZeroUm,
        // "0" from Modulo11.
        if (Modulo11(n, 9, true) != QLatin1String("0")) {
            EXPECT_EQ(Modulo11ZeroUm(n, 9, false), Modulo11(n, 9, false)) << n.toStdString();
        }
    }
}

TEST(CheckDigits, Modulo10PesosWeighsFromTheLeft)
{
    EXPECT_EQ(Modulo10Pesos(QStringLiteral("7")), QStringLiteral("0"));
    EXPECT_EQ(Modulo10Pesos(QStringLiteral("123401123456781234567")), QStringLiteral("4"));
    EXPECT_EQ(Modulo10Pesos(QStringLiteral("01")), QStringLiteral("1"));
    EXPECT_EQ(Modulo10Pesos(QStringLiteral("011")), QStringLiteral("0"));  // 1 + 9
    // The 21 digits above are accepted, so one digit more is already too long.
    EXPECT_THROW(Modulo10Pesos(QString(22, u'1')), EBoleto);
}

TEST(CheckDigits, NonDigitsAreConversionErrors)
{
    for (const QString& s : {QStringLiteral("12A4"), QStringLiteral(" 1"), QStringLiteral("1-2")}) {
        EXPECT_THROW(Modulo10(s), EBoletoConversao);
        EXPECT_THROW(Modulo11(s, 9, false), EBoletoConversao);
        EXPECT_THROW(Modulo11Base9(s), EBoletoConversao);
        EXPECT_THROW(Modulo11ZeroUm(s, 9, false), EBoletoConversao);
        EXPECT_THROW(Modulo10Pesos(s), EBoletoConversao);
    }
    // EXPECT_THROW does not look at the message, so the call is repeated to read it. That it
    // throws at all is settled by the loop, which includes the same text.
    try {
        Modulo10(QStringLiteral("12A4"));
    } catch (const EBoletoConversao& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'12A4' não é um valor inteiro válido"));
    }
}

struct FatorCase {
    QDate data;
    const char* fator;
};

TEST(DueDateFactor, FollowsTheStandardAcrossTheRestart)
{
    // With d days since 7 October 1997 the factor is d up to 9999, then runs in cycles of 9000
    // starting at 1000. On 14 October 2049 d is 19000, and 1000 + (19000 - 10000) % 9000 = 1000.
    // Days before the base give negative numbers.
    const FatorCase cases[] = {
        {QDate(1997, 10, 7), "0"},    {QDate(1997, 10, 8), "1"},     {QDate(2000, 7, 3), "1000"},   {QDate(2000, 7, 4), "1001"},
        {QDate(2012, 4, 27), "5316"}, {QDate(2025, 2, 20), "9998"},  {QDate(2025, 2, 21), "9999"},  {QDate(2025, 2, 22), "1000"},
        {QDate(2025, 2, 23), "1001"}, {QDate(2049, 10, 13), "9999"}, {QDate(2049, 10, 14), "1000"}, {QDate(1997, 10, 6), "-1"},
    };
    for (const FatorCase& c : cases)
        EXPECT_EQ(CalcularFatorVencimento(DayNumberFromDate(c.data)), QString::fromLatin1(c.fator))
            << c.data.toString(Qt::ISODate).toStdString();
    // Today's due date: 2026-12-16 is 671 days after the restart.
    EXPECT_EQ(CalcularFatorVencimento(DayNumberFromDate(QDate(2026, 12, 16))), QStringLiteral("1662"));
    // The time of day does not count; one and a half days before the base gives -1.
    EXPECT_EQ(CalcularFatorVencimento(DayNumberFromDate(QDate(2000, 7, 3)) + 0.99), QStringLiteral("1000"));
    // The fraction is dropped from the difference, toward zero: 35708.5 - 35710 = -1.5 gives -1.
    // Cutting the date first would give 35708 - 35710 = -2.
    EXPECT_EQ(CalcularFatorVencimento(35710.0 - 1.5), QStringLiteral("-1"));
}

struct TextoCase {
    const char* texto;
    // The exact length of the result; zero or a negative width gives an empty string.
    int tamanho;
    // True keeps the start of the text and fills on the right; false keeps the end and fills on
    // the left. In width 3, 12345 becomes 123 or 345.
    bool esquerda;
    char16_t fill;
    const char* esperado;
};

TEST(FormatarTexto, WidthsAlignmentFillAndCharacters)
{
    // Outer blanks are trimmed before padding and accented letters lose their marks. A character
    // without an accepted form becomes one space, so the columns after it keep their place.
    const TextoCase cases[] = {
        {"são paulo", 12, true, u' ', "SAO PAULO   "},
        {"são paulo", 12, false, u'0', "000SAO PAULO"},
        {"12345", 3, false, u'0', "345"},
        {"12345", 3, true, u'0', "123"},
        {"12", 5, false, u'-', "   12"},
        {"12", 5, true, u'x', "12XXX"},
        {"AB-12/.,;:", 10, true, u' ', "AB-12/.,;:"},
        {"A?B", 3, true, u' ', "A B"},
        {"  \t pad \n", 5, true, u'0', "PAD00"},
        {"çÇÑñüÅæøß€", 10, true, u' ', "CCNNU     "},
        {"áéíóú àèìòù âêîôû ãõ äëïöü", 26, true, u' ', "AEIOU AEIOU AEIOU AO AEIOU"},
        {"abc", 0, true, u' ', ""},
        {"abc", -2, true, u' ', ""},
        {"", 3, false, u'0', "000"},
    };
    for (const TextoCase& c : cases)
        EXPECT_EQ(FormatarTexto(QString::fromUtf8(c.texto), c.tamanho, c.esquerda, QChar(c.fill)), QString::fromUtf8(c.esperado))
            << c.texto;
}

struct MascaraCase {
    const char* mascara;
    const char* valor;
    const char* esperado;
};

TEST(FormatarMascara, LiteralsPositionsAndRightAlignment)
{
    // A backslash makes the next character a literal. A leading ! aligns the value to the right:
    // missing digits leave spaces at the front, and extra ones go before the first position, as in
    // 1234.567. Without it the value fills from the left, so a short one leaves its spaces at the
    // end. The ;0; tail does not reach the result.
    const MascaraCase cases[] = {
        {"!##\\.###\\.###\\/####\\-##;0; ", "12345678000195", "12.345.678/0001-95"},
        {"!###\\.###\\.###\\.###\\-##;0; ", "12345678909", "   .123.456.789-09"},
        {"#####\\-##;0; ", "12345678", "12345-678"},
        {"!000\\.000\\.000\\-00;0; ", "12345678909", "123.456.789-09"},
        {"!00\\.000\\.000\\/0000\\-00;0; ", "12345678000195", "12.345.678/0001-95"},
        {"00000-000;0; ", "01310100", "01310-100"},
        {"00000-000;0; ", "0131", "0131 -   "},
        {"!00\\.000;0; ", "123", "  .123"},
        {"!00\\.000;0; ", "1234567", "1234.567"},
    };
    for (const MascaraCase& c : cases)
        EXPECT_EQ(FormatarMascara(QString::fromLatin1(c.mascara), QString::fromLatin1(c.valor)), QString::fromLatin1(c.esperado))
            << c.mascara << " " << c.valor;
}

TEST(TextRoutines, RemoverZerosEsquerda)
{
    EXPECT_EQ(RemoverZerosEsquerda(QStringLiteral("000120")), QStringLiteral("120"));
    EXPECT_EQ(RemoverZerosEsquerda(QStringLiteral("-00012")), QStringLiteral("-00012"));
    // No last zero is kept: a text of zeros becomes empty.
    EXPECT_EQ(RemoverZerosEsquerda(QStringLiteral("0")), QString());
    EXPECT_EQ(RemoverZerosEsquerda(QStringLiteral("000")), QString());
    EXPECT_EQ(RemoverZerosEsquerda(QStringLiteral("A0B05")), QStringLiteral("5"));
}

// ModuloHsbc reads and writes numbers in the default QLocale, so the fixture sets the Brazilian
// format, with a decimal comma, and the results do not depend on the machine.
class ModuloHsbcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QLocale() copies the current default, so it must be read before setDefault changes it.
        m_anterior = QLocale();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    // The default locale belongs to the whole process; left unrestored, it would change the number
    // format for later tests.
    void TearDown() override { QLocale::setDefault(m_anterior); }

private:
    QLocale m_anterior;
};

TEST_F(ModuloHsbcTest, AddsThreeDecimalsInTheProcessFormat)
{
    TgbTitulo t;
    EXPECT_EQ(t.ModuloHsbc(QStringLiteral("1,5"), QStringLiteral("2"), QStringLiteral("0,25")), QStringLiteral("3,75"));
    // The fourth decimal survives: the sum is not rounded to three places.
    EXPECT_EQ(t.ModuloHsbc(QStringLiteral("0,001"), QStringLiteral("0,0002"), QStringLiteral("0")), QStringLiteral("0,0012"));
    EXPECT_EQ(t.ModuloHsbc(QStringLiteral("-1"), QStringLiteral("1"), QStringLiteral("0")), QStringLiteral("0"));
    // The decimal point is refused, as this locale uses the comma for decimals.
    EXPECT_THROW(t.ModuloHsbc(QStringLiteral("1.5"), QStringLiteral("1"), QStringLiteral("1")), EBoletoConversao);
    EXPECT_THROW(t.ModuloHsbc(QStringLiteral("abc"), QStringLiteral("1"), QStringLiteral("1")), EBoletoConversao);
    EXPECT_THROW(t.ModuloHsbc(QString(), QStringLiteral("1"), QStringLiteral("1")), EBoletoConversao);
}

}  // namespace
