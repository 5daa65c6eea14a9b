// Field formats of the remittance writers and the checked readers of the return files.

#include "fixtures.h"

#include "bankslips/cnab.h"

using namespace filetest;

TEST(CnabCampos, AmountsInWholeCents)
{
    // Amounts are rounded to the nearest cent, not cut, with a half going up: 1234.5678 gives
    // 123457 cents, 0.005 gives 1 and 0.0049 gives 0. The largest case fills the thirteen digits
    // exactly.
    const std::pair<TCurrency, const char*> casos[] = {
        {CurrencyFromDouble(1234.5678), "0000000123457"},
        {CurrencyFromDouble(1234.50), "0000000123450"},
        {CurrencyFromDouble(0.005), "0000000000001"},
        {CurrencyFromDouble(0.0049), "0000000000000"},
        {0, "0000000000000"},
        {CurrencyFromCents(9999999999999), "9999999999999"},
    };
    for (const auto& [valor, esperado] : casos)
        EXPECT_EQ(CnabValor(valor, 13, QStringLiteral("Valor")), QLatin1String(esperado));
    // One cent above the widest value needs fourteen digits. It has to throw, since dropping a
    // digit would write a different amount; a negative amount is refused too, as the field has no
    // place for a sign.
    EXPECT_THROW(CnabValor(CurrencyFromCents(10000000000000), 13, QStringLiteral("Valor")), EBoleto);
    EXPECT_THROW(CnabValor(-1, 13, QStringLiteral("Valor")), EBoleto);
}

TEST(CnabCampos, DatesAndTheirRange)
{
    EXPECT_EQ(CnabData(dia(2026, 12, 16), false, QStringLiteral("D")), QStringLiteral("161226"));
    EXPECT_EQ(CnabData(dia(2026, 12, 16), true, QStringLiteral("D")), QStringLiteral("16122026"));
    // Day 0 means no date. It becomes zeros only when the caller allows it with the last argument;
    // without that, the next line throws.
    EXPECT_EQ(CnabData(0, true, QStringLiteral("D"), nullptr, true), QStringLiteral("00000000"));
    EXPECT_THROW(CnabData(0, false, QStringLiteral("D")), EBoleto);
    EXPECT_THROW(CnabData(dia(2070, 1, 1), false, QStringLiteral("D")), EBoleto) << "would read back as 1970";
    // The other end of the range: 69 reads back as 2069, so two-digit years cover 1970 to 2069.
    EXPECT_THROW(CnabData(dia(1969, 12, 31), false, QStringLiteral("D")), EBoleto);
    EXPECT_EQ(CnabHora(DayNumberFromDateTime(QDateTime(QDate(2024, 2, 16), QTime(14, 5, 9)))), QStringLiteral("140509"));
}

TEST(CnabCampos, NumericIdentifiersAreNeverCut)
{
    EXPECT_EQ(CnabNum(QStringLiteral(" 123 "), 5, QStringLiteral("N")), QStringLiteral("00123"));
    // Ten characters fit in five columns because only leading zeros are dropped. Six significant
    // digits, as in the case below, cannot fit and throw.
    EXPECT_EQ(CnabNum(QStringLiteral("0000000123"), 5, QStringLiteral("N")), QStringLiteral("00123"));
    EXPECT_EQ(CnabNum(QString(), 3, QStringLiteral("N")), QStringLiteral("000"));
    EXPECT_THROW(CnabNum(QStringLiteral("123456"), 5, QStringLiteral("N")), EBoleto);
    // Punctuation is refused, not stripped: 1234 would be another number.
    EXPECT_THROW(CnabNum(QStringLiteral("12.34"), 5, QStringLiteral("N")), EBoleto);
    EXPECT_THROW(CnabNum(-1, 5, QStringLiteral("N")), EBoleto);
    // Text, unlike numbers, is adapted to the field: trimmed, put in capitals, stripped of
    // accents, and filled with blanks on the right up to twelve columns.
    EXPECT_EQ(CnabAlfa(QStringLiteral("  São Paulo?"), 12), QStringLiteral("SAO PAULO   "));
}

TEST(CnabCampos, ReturnFieldReaders)
{
    // Columns 1 to 6 hold 42 among blanks, 7 to 12 hold 00123x, and four six-digit dates follow
    // from 13, 19, 25 and 31. The 9 is the line number quoted in errors.
    const CnabLinha l(QStringLiteral("  42  00123x") + QStringLiteral("010169290225280224000000"), 9);
    EXPECT_EQ(l.Inteiro(1, 6, QStringLiteral("n")), 42);
    EXPECT_EQ(l.Valor(7, 11, QStringLiteral("v")), CurrencyFromCents(123));
    EXPECT_EQ(l.Data(13, 18, QStringLiteral("d")), dia(2069, 1, 1));
    EXPECT_EQ(l.Data(31, 36, QStringLiteral("d")), 0) << "all zeros is no date";
    try {
        // One column more than the read that worked above takes in the x. The message must name
        // line, field and columns, so that the bad value can be found in the file.
        l.Valor(7, 12, QStringLiteral("valor pago"));
        ADD_FAILURE();
    } catch (const EBoletoConversao& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Arquivo de retorno, linha 9: o campo valor pago (posições 7 a 12) não "
                                              "contém um valor: \"00123x\""));
    }
    EXPECT_THROW(l.Inteiro(1, 2, QStringLiteral("n")), EBoletoConversao) << "blanks are no number";
    EXPECT_THROW(l.Data(19, 24, QStringLiteral("d")), EBoletoConversao) << "29/02/25 does not exist";
    EXPECT_EQ(l.Data(25, 30, QStringLiteral("d")), dia(2024, 2, 28));
}

// Texts read together share one buffer with the texts of the lines read after: each reads as
// Campo gives it, ends in a zero, and a change to one, or the loss of the others, of the line and
// of the buffer, leaves every other as it was.
TEST(CnabCampos, TextsReadTogetherStandAlone)
{
    QString seu, nosso, nome;
    std::vector<QString> outros(3 * 400);  // enough lines to fill several buffers
    {
        // The inner block ends the life of the buffers' owner and of the lines before anything is
        // compared below, so the strings have to keep their characters alive themselves.
        CnabTextos textos;
        const CnabLinha l(QStringLiteral("SEU-123   NOSSO-45JOSÉ DA SILVA   "), 3);
        l.Campos(textos, {{1, 10, &seu}, {11, 18, &nosso}, {19, 34, &nome}});
        EXPECT_EQ(seu, l.Campo(1, 10));
        EXPECT_EQ(nosso, l.Campo(11, 18));
        EXPECT_EQ(nome, l.Campo(19, 34));
        for (std::size_t i = 0; i < outros.size(); i += 3) {
            // For i = 3 the line is 00003-AB3, cut into 00003, - and AB3. The remainder of 7 keeps
            // the last part at one digit and the line at nine columns.
            const CnabLinha o(QStringLiteral("%1-AB%2").arg(i, 5, 10, QLatin1Char('0')).arg(i % 7), 4);
            o.Campos(textos, {{1, 5, &outros[i]}, {6, 6, &outros[i + 1]}, {7, 9, &outros[i + 2]}});
        }
    }
    for (std::size_t i = 0; i < outros.size(); i += 3) {
        SCOPED_TRACE(i);
        EXPECT_EQ(outros[i], QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')));
        EXPECT_EQ(outros[i + 1], QStringLiteral("-"));
        EXPECT_EQ(outros[i + 2], QStringLiteral("AB%1").arg(i % 7));
    }
    for (const QString* t : {&seu, &nosso, &nome, &outros[0], &outros.back()})
        EXPECT_EQ(t->utf16()[t->size()], u'\0');

    // Taken before the changes, so that it shares its characters with nosso and shows whether an
    // edit leaks into a copy.
    QString copia = nosso;
    nosso.append(QStringLiteral("!!!!"));  // writes where the next text would follow
    seu[0] = u'X';
    EXPECT_EQ(seu, QStringLiteral("XEU-123   "));
    EXPECT_EQ(nosso, QStringLiteral("NOSSO-45!!!!"));
    EXPECT_EQ(copia, QStringLiteral("NOSSO-45"));
    EXPECT_EQ(nome, QStringLiteral("JOSÉ DA SILVA   "));

    // The last holder of a buffer may change it in place.
    QString so;
    {
        CnabTextos textos;
        QString a, b;
        CnabLinha(QStringLiteral("AAAABBBBCCCC"), 1).Campos(textos, {{1, 4, &a}, {5, 8, &so}, {9, 12, &b}});
    }
    // The text had four characters on either side in the buffer, and ten are added at each end, so
    // growth in both directions goes beyond the places its neighbours held.
    so.prepend(QStringLiteral("0123456789"));
    so.append(QStringLiteral("0123456789"));
    EXPECT_EQ(so, QStringLiteral("0123456789BBBB0123456789"));
}
