// Bar code of a title, digitable line, Interleaved 2 of 5 pattern and picture.

#include "bankslips/barcode.h"
#include "bankslips/check_digits.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

#include <QColor>

namespace {

// Returns the message of the EBoleto that f throws, or an empty string when f returns normally, so
// empty means nothing was refused. Exceptions of unrelated types pass through.
QString Excecao(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EBoleto& e) {
        return e.Message();
    }
    return {};
}

// Bank 001 with a 7-character agreement: free field "000000" + our number:17 + carteira:2.
std::unique_ptr<TgbTitulo> TituloBB(const QDate& vencimento = QDate(2000, 7, 3), TCurrency valor = CurrencyFromCents(10000))
{
    // The defaults are easy to find in the code: 3 July 2000 has factor 1000, and 10000 cents fill
    // the amount field as 0000010000.
    auto t = std::make_unique<TgbTitulo>();
    t->Cedente().ContaBancaria().Banco.SetCodigo(QStringLiteral("001"));
    t->Cedente().CodigoConvenio = QStringLiteral("1234567");
    // These 17 digits begin with the agreement 1234567. With six zeros before and carteira 18
    // after, the free field has 6 + 17 + 2 = 25 digits.
    t->NossoNumero = QStringLiteral("12345670000000000");
    t->Carteira = QStringLiteral("18");
    t->DataVencimento = DayNumberFromDate(vencimento);
    t->ValorDocumento = valor;
    return t;
}

// Decodes an Interleaved 2 of 5 element text back to its digits.
QString DecodificarI2of5(const QString& padrao)
{
    // A 1 is a wide element and a 0 a narrow one; each digit has two wide elements out of five.
    static const char* const kDigitos[10] = {"00110", "10001", "01001", "11000", "00101",
                                             "10100", "01100", "00011", "10010", "01010"};
    auto digito = [](const QString& p) {
        for (int d = 0; d < 10; ++d)
            if (p == QLatin1String(kDigitos[d]))
                return QChar(u'0' + d);
        return QChar(u'?');
    };
    if (!padrao.startsWith(QLatin1String("0000")) || !padrao.endsWith(QLatin1String("100")))
        return QStringLiteral("?");
    const QString corpo = padrao.mid(4, padrao.size() - 7);
    QString digitos;
    for (qsizetype i = 0; i + 10 <= corpo.size(); i += 10) {
        QString barras, espacos;
        // The first digit of a pair lies in the bars, at even offsets, and the second in the
        // spaces, at odd offsets. The pair 01 mixes 00110 and 10001 into 0100101001.
        for (int k = 0; k < 5; ++k) {
            barras += corpo.at(i + 2 * k);
            espacos += corpo.at(i + 2 * k + 1);
        }
        digitos += digito(barras);
        digitos += digito(espacos);
    }
    return digitos;
}

TEST(CodigoBarra, PublishedLayoutExampleOfBank001)
{
    auto t = TituloBB();
    const auto cb = t->CodigoBarra();
    EXPECT_EQ(cb->Codigo, QStringLiteral("00194100000000100000000001234567000000000018"));
    EXPECT_EQ(cb->LinhaDigitavel(), QStringLiteral("00190.00009 01234.567004 00000.000182 4 10000000010000"));
    // 4 start elements, 22 pairs of 10 elements and 3 stop elements make 227.
    EXPECT_EQ(cb->GetPadraoBarras().size(), 227);
    const QImage img = cb->Imagem();
    // Of the 227 elements 89 are wide and 138 narrow, so the width is 89 * 3 + 138 = 405 pixels.
    EXPECT_EQ(img.width(), 405);
    EXPECT_EQ(img.height(), 50);
}

TEST(CodigoBarra, FieldsOfTheCode)
{
    auto t = TituloBB(QDate(2026, 12, 16), CurrencyFromDouble(1234.56));
    const QString c = t->CodigoBarra()->Codigo;
    ASSERT_EQ(c.size(), 44);
    EXPECT_EQ(c.mid(0, 3), QStringLiteral("001"));
    EXPECT_EQ(c.mid(3, 1), QStringLiteral("9"));
    // 16 December 2026 is 662 days after 22 February 2025, the day on which the factor is 1000
    // again.
    EXPECT_EQ(c.mid(5, 4), QStringLiteral("1662"));  // due today: factor after the 2025 restart
    EXPECT_EQ(c.mid(9, 10), QStringLiteral("0000123456"));
    EXPECT_EQ(c.mid(19), QStringLiteral("0000001234567000000000018"));
    QString semDigito = c.left(4) + c.mid(5);
    QString dv = Modulo11(semDigito, 9, false);
    // Modulo11 answers "0" for remainders 0 and 1, but this position must not hold a zero and
    // takes 1 instead.
    EXPECT_EQ(c.mid(4, 1), dv == QLatin1String("0") ? QStringLiteral("1") : dv);
}

struct VencimentoCase {
    QDate vencimento;
    const char* fator;
};

TEST(CodigoBarra, DueDateFactorAroundTheRestart)
{
    // After 9999 the factor returns to 1000, so it repeats every 9000 days: 22 February 2025 and
    // 14 October 2049 share 1000. The 0001 case shows the padding to four digits.
    const VencimentoCase cases[] = {
        {QDate(2000, 7, 3), "1000"},  {QDate(2025, 2, 21), "9999"}, {QDate(2025, 2, 22), "1000"},
        {QDate(2025, 2, 23), "1001"}, {QDate(1997, 10, 8), "0001"}, {QDate(2049, 10, 14), "1000"},
    };
    for (const VencimentoCase& c : cases)
        EXPECT_EQ(TituloBB(c.vencimento)->CodigoBarra()->Codigo.mid(5, 4), QString::fromLatin1(c.fator))
            << c.vencimento.toString(Qt::ISODate).toStdString();
}

TEST(CodigoBarra, AmountsRoundToTheNearestCentAndStayWithinTenDigits)
{
    struct Caso {
        TCurrency valor;
        const char* campo;
    };
    // Plain numbers here are ten-thousandths, so 50 is half a cent and 49 just under it.
    const Caso cases[] = {
        {0, "0000000000"},
        {50, "0000000001"},  // 0.0050 rounds up
        {49, "0000000000"},
        {CurrencyFromDouble(99999999.99), "9999999999"},
        {CurrencyFromDouble(1234.5678), "0000123457"},
    };
    for (const Caso& c : cases)
        EXPECT_EQ(TituloBB(QDate(2026, 12, 16), c.valor)->CodigoBarra()->Codigo.mid(9, 10), QString::fromLatin1(c.campo));
}

TEST(CodigoBarra, UnencodableValuesAreRefused)
{
    auto grande = TituloBB(QDate(2026, 12, 16), CurrencyFromDouble(100000000.00));
    EXPECT_TRUE(Excecao([&] { grande->CodigoBarra(); }).contains(QStringLiteral("excede 99.999.999,99")));
    // Below the limit as written, but rounding to cents gives 100000000.00, which needs eleven
    // digits. The limit has to hold for the rounded amount.
    auto arredonda = TituloBB(QDate(2026, 12, 16), CurrencyFromDouble(99999999.995));
    EXPECT_FALSE(Excecao([&] { arredonda->CodigoBarra(); }).isEmpty());
    auto negativo = TituloBB(QDate(2026, 12, 16), CurrencyFromDouble(-1));
    EXPECT_TRUE(Excecao([&] { negativo->CodigoBarra(); }).contains(QStringLiteral("negativo")));
    auto semVencimento = TituloBB();
    // Day number 0 stands for no date.
    semVencimento->DataVencimento = 0;
    EXPECT_TRUE(Excecao([&] { semVencimento->CodigoBarra(); }).contains(QStringLiteral("não tem data de vencimento")));
    // The factor of this day is 0; the next day, with factor 1, is accepted above.
    auto antigo = TituloBB(QDate(1997, 10, 7));
    EXPECT_TRUE(Excecao([&] { antigo->CodigoBarra(); }).contains(QStringLiteral("07/10/1997")));
}

TEST(CodigoBarra, AFreeFieldThatIsNotTwentyFiveDigitsIsRefused)
{
    // HSBC with correspondent 637 and a three-character account digit: 26 positions.
    TgbTitulo t;
    t.Cedente().ContaBancaria().Banco.SetCodigo(QStringLiteral("399"));
    t.Cedente().ContaBancaria().BancoCorrespondente = QStringLiteral("637");
    t.Cedente().ContaBancaria().NumeroConta = QStringLiteral("12345");
    t.Cedente().ContaBancaria().DigitoConta = QStringLiteral("678");
    t.NossoNumero = QStringLiteral("1");
    t.DataVencimento = DayNumberFromDate(QDate(2026, 12, 16));
    // A marker value: the refused call must leave the key as it was.
    t.ChaveASBACE() = QStringLiteral("antes");
    EXPECT_TRUE(Excecao([&] { t.CodigoBarra(); }).contains(QStringLiteral("não tem 25 dígitos")));
    EXPECT_EQ(t.ChaveASBACE(), QStringLiteral("antes"));
}

TEST(CodigoBarra, MissingBankAndBank229)
{
    TgbTitulo semBanco;
    semBanco.DataVencimento = DayNumberFromDate(QDate(2026, 12, 16));
    EXPECT_EQ(Excecao([&] { semBanco.CodigoBarra(); }), QStringLiteral("Os boletos para o banco 000 não estão disponíveis"));
    EXPECT_EQ(Excecao([&] { semBanco.CalcularDigitoNossoNumero(); }),
              QStringLiteral("Os boletos para o banco 000 não estão disponíveis"));

    TgbTitulo t229;
    t229.Cedente().ContaBancaria().Banco.SetCodigo(QStringLiteral("229"));
    t229.Carteira = QStringLiteral("09");
    t229.NossoNumero = QStringLiteral("2");
    t229.DataVencimento = DayNumberFromDate(QDate(2026, 12, 16));
    TgbTitulo t237;
    // The two titles differ only in the bank code, so equal bar codes show that 229 is encoded
    // under the number and rules of 237.
    t237.Assign(t229);
    t237.Cedente().ContaBancaria().Banco.SetCodigo(QStringLiteral("237"));
    EXPECT_TRUE(t229.CodigoBarra()->Codigo.startsWith(QLatin1String("237")));
    EXPECT_EQ(t229.CodigoBarra()->Codigo, t237.CodigoBarra()->Codigo);
    EXPECT_EQ(t229.CalcularDigitoNossoNumero(), QStringLiteral("P"));
    EXPECT_EQ(t229.DigitoNossoNumero(), QStringLiteral("P"));
}

TEST(CodigoBarra, ChaveAsbaceIsSetForBank021AndClearedForOthers)
{
    TgbTitulo t;
    t.Cedente().ContaBancaria().Banco.SetCodigo(QStringLiteral("021"));
    t.Cedente().ContaBancaria().NumeroConta = QStringLiteral("1234567");
    t.Cedente().ContaBancaria().DigitoConta = QStringLiteral("8");
    t.NossoNumero = QStringLiteral("12345678");
    t.DataVencimento = DayNumberFromDate(QDate(2026, 12, 16));
    // CodigoBarra sets ChaveASBACE as a side effect, so it has to run before the key is read.
    const QString codigo = t.CodigoBarra()->Codigo;
    EXPECT_EQ(t.ChaveASBACE(), QStringLiteral("1234567800012345678402103"));
    EXPECT_EQ(codigo.mid(19), t.ChaveASBACE());

    // Without the clearing, the key computed for 021 would stay on a title of another bank.
    t.Cedente().ContaBancaria().Banco.SetCodigo(QStringLiteral("001"));
    t.CodigoBarra();
    EXPECT_TRUE(t.ChaveASBACE().isEmpty());
}

TEST(CodigoBarra, GeneralCheckDigitIsNeverZero)
{
    int substituidos = 0;
    for (int centavos = 1; centavos < 400; ++centavos) {
        auto t = TituloBB(QDate(2026, 12, 16), CurrencyFromCents(centavos));
        const QString c = t->CodigoBarra()->Codigo;
        // Asks for the bare remainder, 0 to 10, to see how the digit came about. Remainders 0 and
        // 1 have their "0" replaced by 1; remainder 10 gives 11 - 10 = 1 directly.
        const int r = Modulo11(c.left(4) + c.mid(5), 9, true).toInt();
        EXPECT_NE(c.at(4), u'0');
        if (r == 0 || r == 1 || r == 10) {
            EXPECT_EQ(c.at(4), u'1') << c.toStdString();
            ++substituidos;
        }
    }
    // If no amount reached the branch above, its check would have proved nothing.
    EXPECT_GT(substituidos, 0);
}

TEST(CodigoBarra, NothingIsCachedBetweenReads)
{
    auto t = TituloBB();
    const QString primeiro = t->CodigoBarra()->Codigo;
    t->ValorDocumento = CurrencyFromCents(20000);
    EXPECT_NE(t->CodigoBarra()->Codigo, primeiro);
}

TEST(LinhaDigitavel, FieldsCarryTheirOwnCheckDigitsAndRebuildTheCode)
{
    auto t = TituloBB(QDate(2026, 12, 16), CurrencyFromDouble(4321.09));
    const QString c = t->CodigoBarra()->Codigo;
    // Only Codigo is set, so the digitable line has to come from the 44 digits alone.
    TgbCobCodBar cb;
    cb.Codigo = c;
    const QString linha = cb.LinhaDigitavel();
    ASSERT_EQ(linha.size(), 54);
    const QStringList campos = linha.split(u' ');
    ASSERT_EQ(campos.size(), 5);
    for (int i = 0; i < 3; ++i) {
        // Modulo10 refuses non-digits, so the dot goes first. For 001900000 the sum is 9 + 1 * 2 =
        // 11 and the digit 9.
        const QString campo = QString(campos[i]).remove(u'.');
        EXPECT_EQ(campo.right(1), Modulo10(campo.chopped(1)));
    }
    const QString f1 = QString(campos[0]).remove(u'.'), f2 = QString(campos[1]).remove(u'.'),
                  f3 = QString(campos[2]).remove(u'.');
    // Puts the groups back in bar code order: the first four digits, the general check digit,
    // factor and amount, then the free field as 5 + 10 + 10 digits. The last digit of the first
    // three groups is left out, as the bar code does not carry it.
    const QString reconstruido = f1.left(4) + campos[3] + campos[4] + f1.mid(4, 5) + f2.left(10) + f3.left(10);
    EXPECT_EQ(reconstruido, c);
}

TEST(LinhaDigitavel, NonDigitInAFieldFails)
{
    TgbCobCodBar cb;
    cb.Codigo = QStringLiteral("0019410000000010000000000123456700000000001X");
    EXPECT_THROW(cb.LinhaDigitavel(), EBoletoConversao);
}

TEST(PadraoBarras, InterleavedTwoOfFive)
{
    TgbCobCodBar cb;
    cb.Codigo = QStringLiteral("00194100000000100000000001234567000000000018");
    const QString padrao = cb.GetPadraoBarras();
    EXPECT_EQ(DecodificarI2of5(padrao), cb.Codigo);
    EXPECT_EQ(padrao.count(u'1'), 2 * 44 + 1);

    // Digits are encoded in pairs, so an odd count gets a leading zero: 123 becomes 0123, four
    // digits of five elements plus 7.
    cb.Codigo = QStringLiteral("123");
    EXPECT_EQ(cb.GetPadraoBarras().size(), 4 * 5 + 7);
    EXPECT_EQ(DecodificarI2of5(cb.GetPadraoBarras()), QStringLiteral("0123"));

    cb.Codigo.clear();
    EXPECT_EQ(cb.GetPadraoBarras(), QStringLiteral("0000100"));
    // Start and stop alone: six narrow elements and one wide, 6 + 3 = 9 pixels.
    EXPECT_EQ(cb.Imagem().width(), 9);

    cb.Codigo = QStringLiteral("12A4");
    // A non-digit gives the text "Erro" and an image of width 0 here, not an exception as in
    // LinhaDigitavel.
    EXPECT_EQ(cb.GetPadraoBarras(), QStringLiteral("Erro"));
    EXPECT_EQ(cb.Imagem().width(), 0);
}

TEST(PadraoBarras, ImageColumnsFollowThePattern)
{
    TgbCobCodBar cb;
    cb.Codigo = QStringLiteral("00194100000000100000000001234567000000000018");
    const QString padrao = cb.GetPadraoBarras();
    const QImage img = cb.Imagem();
    int x = 0;
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        const int w = padrao.at(i) == u'1' ? 3 : 1;
        // The pattern begins with a bar, so even elements are black and odd ones white.
        const QColor esperado = i % 2 == 0 ? QColor(Qt::black) : QColor(Qt::white);
        for (int k = 0; k < w; ++k) {
            EXPECT_EQ(img.pixelColor(x + k, 0), esperado) << "column " << x + k;
            EXPECT_EQ(img.pixelColor(x + k, 49), esperado) << "column " << x + k;
        }
        x += w;
    }
    // The elements use up the whole width, with no margin on either side.
    EXPECT_EQ(x, img.width());
}

}  // namespace
