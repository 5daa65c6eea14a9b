#include "platform/inscricao/check_documento.h"
#include "platform/inscricao/inscricao_estadual.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* uf;
    const char* inscricao;
    int expected;  // 0 valid, 1 invalid
};

// Published examples of each state's rules (valid), and the same numbers with a wrong check digit,
// a wrong length or a prefix the state never gives (invalid).
const Case kCases[] = {
    {"AC", "01.004.823/001-12", 0},  {"AC", "0100482300113", 1},    {"AC", "0100482300102", 1},  {"AC", "02.004.823/001-12", 1},
    {"AC", "010048230011", 1},       {"AL", "24.000.004-8", 0},     {"AL", "240000047", 1},      {"AL", "241000048", 1},
    {"AL", "250000048", 1},          {"AP", "03.012.345-9", 0},     {"AP", "030123458", 1},      {"AP", "040123459", 1},
    {"AP", "030170011", 0},          {"AP", "030190231", 0},        {"AM", "99.999.999-0", 0},   {"AM", "999999991", 1},
    {"AM", "000000019", 0},          {"AM", "00000001", 1},         {"BA", "123456-63", 0},      {"BA", "12345663", 0},
    {"BA", "123456-64", 1},          {"BA", "612345-57", 0},        {"BA", "61234558", 1},       {"BA", "1234567-48", 0},
    {"BA", "1234567-49", 1},         {"BA", "1623456-51", 0},       {"BA", "162345652", 1},      {"BA", "1234567", 1},
    {"CE", "06000001-5", 0},         {"CE", "060000016", 1},        {"CE", "0600000155", 1},     {"DF", "07.300.001.001-09", 0},
    {"DF", "0730000100108", 1},      {"DF", "0830000100109", 1},    {"ES", "99.999.999-0", 0},   {"ES", "999999991", 1},
    {"ES", "99999999", 1},           {"GO", "10.987.654-7", 0},     {"GO", "109876548", 1},      {"GO", "159876547", 1},
    {"GO", "110944020", 0},          {"GO", "110944021", 0},        {"GO", "110944022", 1},      {"MA", "12.000.038-5", 0},
    {"MA", "120000386", 1},          {"MA", "130000385", 1},        {"MT", "0013000001-9", 0},   {"MT", "130000019", 0},
    {"MT", "00130000018", 1},        {"MT", "001300000190", 1},     {"MS", "28.311.594-7", 0},   {"MS", "283115948", 1},
    {"MS", "293115947", 1},          {"MG", "062.307.904/0081", 0}, {"MG", "0623079040082", 1},  {"MG", "0623079040071", 1},
    {"MG", "062307904008", 1},       {"PA", "15.999.999-5", 0},     {"PA", "159999996", 1},      {"PA", "169999995", 1},
    {"PB", "06.000.001-5", 0},       {"PB", "060000016", 1},        {"PR", "123.45678-50", 0},   {"PR", "1234567851", 1},
    {"PR", "1234567840", 1},         {"PE", "0321418-40", 0},       {"PE", "032141841", 1},      {"PE", "032141850", 1},
    {"PE", "18.1.001.0000004-9", 0}, {"PE", "18100100000048", 1},   {"PI", "19.301.656-7", 0},   {"PI", "193016568", 1},
    {"RJ", "99.999.99-3", 0},        {"RJ", "99999994", 1},         {"RJ", "999999993", 1},      {"RN", "20.040.040-1", 0},
    {"RN", "200400402", 1},          {"RN", "20.0.040.040-0", 0},   {"RN", "2000400401", 1},     {"RN", "210400401", 1},
    {"RS", "224/3658792", 0},        {"RS", "2243658793", 1},       {"RS", "224365879", 1},      {"RO", "101.62521-3", 0},
    {"RO", "101625214", 1},          {"RO", "0000000062521-3", 0},  {"RO", "00000000625214", 1}, {"RR", "24006628-1", 0},
    {"RR", "240066282", 1},          {"RR", "250066281", 1},        {"SC", "251.040.852", 0},    {"SC", "251040853", 1},
    {"SP", "110.042.490.114", 0},    {"SP", "110042490115", 1},     {"SP", "110042491114", 1},   {"SP", "P-01100424.3/002", 0},
    {"SP", "P011004244002", 1},      {"SP", "11004249011", 1},      {"SE", "27123456-3", 0},     {"SE", "271234564", 1},
    {"TO", "29 01 022783 6", 0},     {"TO", "29010227837", 1},      {"TO", "29040227836", 1},    {"TO", "290227836", 0},
    {"TO", "290227837", 1},
};

class StateRegistration : public ::testing::TestWithParam<Case> {};

TEST_P(StateRegistration, CheckDigitsOfTheState)
{
    const Case& c = GetParam();
    EXPECT_EQ(ConsisteInscricaoEstadual(QString::fromUtf8(c.inscricao), QString::fromUtf8(c.uf)), c.expected)
        << c.uf << " " << c.inscricao;
}

INSTANTIATE_TEST_SUITE_P(States, StateRegistration, ::testing::ValuesIn(kCases));

TEST(StateRegistration, EveryStateHasARule)
{
    const char* states[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                            "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    for (const char* uf : states) {
        EXPECT_EQ(ConsisteInscricaoEstadual(QStringLiteral("ISENTO"), QString::fromUtf8(uf)), 0) << uf;
        // A valid number of another state's shape is refused: no state accepts everything.
        EXPECT_EQ(ConsisteInscricaoEstadual(QStringLiteral("1"), QString::fromUtf8(uf)), 1) << uf;
    }
    int covered = 0;
    for (const char* uf : states)
        for (const Case& c : kCases)
            if (QByteArray(c.uf) == uf && c.expected == 0) {
                ++covered;
                break;
            }
    EXPECT_EQ(covered, 27);
}

TEST(StateRegistration, InputForms)
{
    EXPECT_EQ(ConsisteInscricaoEstadual(QStringLiteral(" isento "), QStringLiteral("SP")), 0);
    EXPECT_EQ(ConsisteInscricaoEstadual(QStringLiteral("110042490114"), QStringLiteral("sp")), 0);
    EXPECT_EQ(ConsisteInscricaoEstadual(QStringLiteral("110042490114"), QStringLiteral("XX")), 1);
    EXPECT_EQ(ConsisteInscricaoEstadual(QStringLiteral("110042490114"), QString()), 1);
    EXPECT_EQ(ConsisteInscricaoEstadual(QString(), QStringLiteral("SP")), 1);
    EXPECT_EQ(ConsisteInscricaoEstadual(QStringLiteral("..."), QStringLiteral("SP")), 1);
    EXPECT_EQ(ConsisteInscricaoEstadual(QStringLiteral("11004249011A"), QStringLiteral("SP")), 1);
    // The rural producer's letter belongs to São Paulo only.
    EXPECT_EQ(ConsisteInscricaoEstadual(QStringLiteral("P0130000019"), QStringLiteral("MT")), 1);
}

TEST(CheckCPF, PublishedRule)
{
    const TCheckCPF check;
    const struct {
        const char* documento;
        bool valid;
    } cases[] = {
        {"529.982.247-25", true},
        {"52998224725", true},
        {"529 982 247 25", true},
        {"52998224726", false},
        {"52998224715", false},
        {"5299822472", false},
        {"529982247250", false},
        {"11111111111", true},
        {"00000000000", true},
        {"12345678909", true},
        {"12345678900", false},
        {"529.982.247/25", false},
        {"", false},
        {"abc", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(check.Check(QString::fromUtf8(c.documento)), c.valid) << c.documento;
}

TEST(CheckCGC, PublishedRule)
{
    const TCheckCGC check;
    const struct {
        const char* documento;
        bool valid;
    } cases[] = {
        {"11.222.333/0001-81", true}, {"11222333000181", true},   {"11222333000182", false},    {"11222333000191", false},
        {"1122233300018", false},     {"112223330001810", false}, {"12.ABC.345/01DE-35", true}, {"12ABC34501DE36", false},
        {"12abc34501de35", false},    {"12ABC34501DE3A", false},  {"00000000000000", true},     {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(check.Check(QString::fromUtf8(c.documento)), c.valid) << c.documento;
}

}  // namespace
