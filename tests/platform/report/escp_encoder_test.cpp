#include "platform/report/escp_encoder.h"
#include "report_documents.h"

#include <gtest/gtest.h>

using namespace tavro::report;

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

const QByteArray kReset = bytes({0x1B, '@', 0x1B, '(', 't', 3, 0, 1, 3, 0, 0x1B, 't', 1});

TEST(EscpEncoder, SmallPageAtTenCpiSixLpi)
{
    const ReportDocument doc = document(
        {3, 10, 6, Pitch::Cpi10},
        {{{1, 1, QStringLiteral("AB"), 0}, {1, 5, QStringLiteral("C"), Fonte::Negrito}, {3, 2, QStringLiteral("çã€"), 0}}});
    QByteArray expected = kReset;
    expected += bytes({0x1B, '2', 0x1B, 'C', 3});
    expected += bytes({0x1B, '$', 0, 0, 'A', 'B'});
    expected += bytes({0x1B, '$', 24, 0, 0x1B, 'E', 'C'});
    expected += "\r\n\r\n";
    expected += bytes({0x1B, '$', 6, 0, 0x1B, 'F', 0x87, 0xC6, '?'});
    expected += "\r\f";
    EXPECT_EQ(encodeEscp(doc).toHex(' '), expected.toHex(' '));
}

TEST(EscpEncoder, PitchesWidthUnderlineEightLpiAndCopies)
{
    const ReportDocument doc = document({2, 20, 8, Pitch::Cpi20}, {{{1, 3, QStringLiteral("X"), Fonte::Expandido | Fonte::Cpp12}},
                                                                   {{2, 1, QStringLiteral("U"), Fonte::Sublinhado}}});
    QByteArray pages;
    pages += bytes({0x1B, '$', 6, 0, 0x1B, 'M', 0x1B, 'W', 1, 'X', '\r', '\f'});
    pages += bytes({'\r', '\n', 0x1B, '$', 0, 0, 0x0F, 0x1B, 'W', 0, 0x1B, '-', 1, 'U', '\r', '\f'});
    // The second copy starts from the state the first left: 20 cpi underlined.
    QByteArray second;
    second += bytes({0x1B, '$', 6, 0, 0x12, 0x1B, 'W', 1, 0x1B, '-', 0, 'X', '\r', '\f'});
    second += bytes({'\r', '\n', 0x1B, '$', 0, 0, 0x0F, 0x1B, 'W', 0, 0x1B, '-', 1, 'U', '\r', '\f'});
    const QByteArray head = kReset + bytes({0x1B, '0', 0x1B, 'C', 2});
    EXPECT_EQ(encodeEscp(doc).toHex(' '), (head + pages).toHex(' '));
    EXPECT_EQ(encodeEscp(doc, {2}).toHex(' '), (head + pages + second).toHex(' '));
}

struct PitchCase {
    Pitch page;
    int attributes;
    QByteArray switchBytes;
    int position;  // ESC $ units for column 11
};

class EscpPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(EscpPitch, SwitchesFromTheResetState)
{
    const PitchCase& c = GetParam();
    const ReportDocument doc = document({1, 40, 6, c.page}, {{{1, 11, QStringLiteral("Z"), c.attributes}}});
    QByteArray expected = kReset + bytes({0x1B, '2', 0x1B, 'C', 1});
    expected += bytes({0x1B, '$', c.position & 0xFF, c.position >> 8});
    expected += c.switchBytes;
    expected += "Z\r\f";
    EXPECT_EQ(encodeEscp(doc).toHex(' '), expected.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(Table, EscpPitch,
                         ::testing::Values(PitchCase{Pitch::Cpi10, 0, {}, 60}, PitchCase{Pitch::Cpi12, 0, "\x1BM", 50},
                                           PitchCase{Pitch::Cpi15, 0, "\x1Bg", 40}, PitchCase{Pitch::Cpi17, 0, "\x0F", 35},
                                           PitchCase{Pitch::Cpi20, 0, "\x1BM\x0F", 30},
                                           PitchCase{Pitch::Cpi5, 0, QByteArray("\x1BW\x01", 3), 120},
                                           PitchCase{Pitch::Cpi20, Fonte::Cpp10, {}, 30},
                                           PitchCase{Pitch::Cpi10, Fonte::Cpp17 | Fonte::Italico,
                                                     "\x0F\x1B"
                                                     "4",
                                                     60},
                                           PitchCase{Pitch::Cpi10, Fonte::Cpp15, "\x1Bg", 60},
                                           PitchCase{Pitch::Cpi10, Fonte::Cpp20 | Fonte::Negrito,
                                                     "\x1BM\x0F\x1B"
                                                     "E",
                                                     60}));

TEST(EscpEncoder, LongFormsAndEmptyPages)
{
    // Over 127 lines the page length goes in inches; an empty page is a form feed.
    const ReportDocument doc = document({150, 10, 8, Pitch::Cpi10}, {{}, {}});
    const QByteArray expected = kReset + bytes({0x1B, '0', 0x1B, 'C', 0, 19, '\r', '\f', '\r', '\f'});
    EXPECT_EQ(encodeEscp(doc).toHex(' '), expected.toHex(' '));
}

TEST(EscpEncoder, LinesPastTheFormFollowItsLastLine)
{
    const ReportDocument doc = document({2, 10, 6, Pitch::Cpi10}, {{{4, 1, QStringLiteral("P"), 0}}});
    const QByteArray expected =
        kReset + bytes({0x1B, '2', 0x1B, 'C', 2}) + "\r\n\r\n\r\n" + bytes({0x1B, '$', 0, 0, 'P', '\r', '\f'});
    EXPECT_EQ(encodeEscp(doc).toHex(' '), expected.toHex(' '));
}

TEST(EscpEncoder, Pc850Table)
{
    EXPECT_EQ(toPc850(u'A'), 'A');
    EXPECT_EQ(uchar(toPc850(u'Ç')), 0x80);
    EXPECT_EQ(uchar(toPc850(u'õ')), 0xE4);
    EXPECT_EQ(uchar(toPc850(u'Á')), 0xB5);
    EXPECT_EQ(uchar(toPc850(u'º')), 0xA7);
    EXPECT_EQ(toPc850(u'€'), '?');
}

}  // namespace
