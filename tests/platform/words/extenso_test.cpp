#include "platform/words/extenso.h"

#include "platform/core/exceptions.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct Case {
    double value;
    const char* text;
};

class AmountInWords : public ::testing::TestWithParam<Case> {};

TEST_P(AmountInWords, WritesTheAmount)
{
    const Case& c = GetParam();
    TExtenso extenso;
    extenso.SetValue(c.value);
    EXPECT_EQ(extenso.Text().toStdString(), std::string(c.text)) << "value " << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AmountInWords,
    ::testing::Values(
        Case{1.00, "um real"}, Case{0.01, "um centavo"}, Case{0.10, "dez centavos"}, Case{0.99, "noventa e nove centavos"},
        Case{2.00, "dois reais"}, Case{1.01, "um real e um centavo"}, Case{15.50, "quinze reais e cinquenta centavos"},
        Case{14, "quatorze reais"}, Case{100, "cem reais"}, Case{101, "cento e um reais"}, Case{110, "cento e dez reais"},
        Case{200, "duzentos reais"}, Case{999, "novecentos e noventa e nove reais"}, Case{1000, "mil reais"},
        Case{1001, "mil e um reais"}, Case{1100, "mil e cem reais"}, Case{1101, "mil cento e um reais"},
        Case{1200, "mil e duzentos reais"}, Case{1234.56, "mil duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        Case{2000, "dois mil reais"}, Case{21000, "vinte e um mil reais"}, Case{100000, "cem mil reais"},
        Case{101000, "cento e um mil reais"},
        Case{999999.99, "novecentos e noventa e nove mil novecentos e noventa e nove reais e noventa e nove centavos"},
        Case{1000000, "um milhão de reais"}, Case{2000000, "dois milhões de reais"}, Case{1000001, "um milhão e um reais"},
        Case{1200000, "um milhão e duzentos mil reais"}, Case{1000000.50, "um milhão de reais e cinquenta centavos"},
        Case{2001001.11, "dois milhões, mil e um reais e onze centavos"},
        Case{3456789, "três milhões, quatrocentos e cinquenta e seis mil setecentos e oitenta e nove reais"},
        Case{1000000000, "um bilhão de reais"}, Case{2500000000.0, "dois bilhões e quinhentos milhões de reais"},
        Case{1000000001, "um bilhão e um reais"},
        Case{999999999999.99,
             "novecentos e noventa e nove bilhões, novecentos e noventa e nove milhões, "
             "novecentos e noventa e nove mil novecentos e noventa e nove reais e noventa e "
             "nove centavos"},
        Case{0.005, "um centavo"}, Case{1.999, "dois reais"}, Case{-5.25, "menos cinco reais e vinte e cinco centavos"}));

TEST(Extenso, NewInstanceIsZeroWithEmptyText)
{
    TExtenso extenso;
    EXPECT_EQ(extenso.Value(), 0.0);
    EXPECT_TRUE(extenso.Text().isEmpty());
    extenso.SetValue(0);  // the same value: nothing is recomputed
    EXPECT_TRUE(extenso.Text().isEmpty());
    EXPECT_EQ(extenso.Currency(), TExtenso::DefaultCurrency());
}

TEST(Extenso, OnlyAChangedValueRecomputes)
{
    TExtenso extenso;
    extenso.SetValue(5);
    EXPECT_EQ(extenso.Text(), QStringLiteral("cinco reais"));
    extenso.SetValue(0);
    EXPECT_EQ(extenso.Text(), QStringLiteral("zero reais"));
}

TEST(Extenso, CurrencyWordsRecomputeTheText)
{
    TExtenso extenso;
    extenso.SetValue(1.01);
    extenso.SetCurrency({QStringLiteral("dólar"), QStringLiteral("dólares"), QStringLiteral("cent"), QStringLiteral("cents")});
    EXPECT_EQ(extenso.Text(), QStringLiteral("um dólar e um cent"));
    extenso.SetValue(2000000.02);
    EXPECT_EQ(extenso.Text(), QStringLiteral("dois milhões de dólares e dois cents"));
    EXPECT_THROW(extenso.SetCurrency({QStringLiteral("real")}), Exception);
    EXPECT_EQ(extenso.Text(), QStringLiteral("dois milhões de dólares e dois cents"));
}

TEST(Extenso, RefusesAmountsItCannotWrite)
{
    TExtenso extenso;
    EXPECT_THROW(extenso.SetValue(1e12), Exception);
    EXPECT_THROW(extenso.SetValue(std::numeric_limits<double>::quiet_NaN()), Exception);
    EXPECT_EQ(extenso.Value(), 0.0);  // a refused value is not kept
    EXPECT_TRUE(extenso.Text().isEmpty());
}

}  // namespace
