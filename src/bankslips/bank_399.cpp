// HSBC: registered collection, and unregistered collection with a Julian date.
#include "bankslips/bank_rules.h"

#include <QDate>

namespace {

bool Correspondente637(const TgbTitulo& t)
{
    return ContaCedente(t).BancoCorrespondente.trimmed() == QLatin1String("637");
}

// Modulo11 is called with 7 here and with 9 for unregistered titles, so the two digits are not
// interchangeable.
QString DigitoRegistrada(const TgbTitulo& t)
{
    return Modulo11(CampoNum(t.NossoNumero, 10), 7, false);
}

QString GetNomeBanco()
{
    return QStringLiteral("HSBC");
}

QString CalcularDigitoNossoNumero(const TgbTitulo& t)
{
    // The unregistered digit is taken over the number exactly as stored, without padding to a
    // fixed width.
    if (t.CobrancaRegistrada() == 0)
        return Modulo11(t.NossoNumero, 9, false);
    return DigitoRegistrada(t);
}

QString GetCampoLivreCodigoBarra(const TgbTitulo& t)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    if (t.CobrancaRegistrada() == 0) {
        const QString& n = t.NossoNumero;
        // The last three characters are dropped before padding: "12345678" leaves "12345". A
        // number of three characters or fewer leaves an empty text.
        const QString numero = n.size() > 3 ? n.left(n.size() - 3) : QString();
        // The widths are 7+13+4+1 = 25. The Julian date needs padding because days before 100 give
        // fewer than four digits.
        return CampoNum(t.Cedente().CodigoCedente, 7) + CampoNum(numero, 13) + CampoNum(t.DataJuliana(), 4) + u'2';
    }
    QString contaCampo;
    // The account part must fill seven positions: 5+2 normally, 6+1 for correspondent 637 with a
    // one-character digit. The last branch appends the digit unpadded, so it needs two characters
    // to reach seven.
    if (!Correspondente637(t))
        contaCampo = CampoNum(conta.NumeroConta, 5) + CampoNum(conta.DigitoConta, 2);
    else if (conta.DigitoConta.size() == 1)
        contaCampo = CampoNum(conta.NumeroConta, 6) + conta.DigitoConta;
    else
        contaCampo = CampoNum(conta.NumeroConta, 5) + conta.DigitoConta;
    return CampoNum(t.NossoNumero, 10) + DigitoRegistrada(t) + CampoNum(conta.CodigoAgencia, 4) + contaCampo +
           QStringLiteral("001");
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& /*carteira*/,
                    QString& especie, QString& usoBanco)
{
    especie.clear();
    // Titles that are not registered leave with especie cleared and the other outputs as the
    // caller passed them.
    if (t.CobrancaRegistrada() != 1)
        return;
    const TgbContaBancaria& conta = ContaCedente(t);
    const QString agencia = CampoNum(conta.CodigoAgencia, 4) + u'/';
    if (Correspondente637(t) && conta.DigitoConta.size() == 1)
        agenciaCodigoCedente = agencia + CampoNum(conta.NumeroConta, 6) + u'-' + conta.DigitoConta;
    else
        agenciaCodigoCedente = agencia + CampoNum(conta.NumeroConta, 5) + u'-' + CampoNum(conta.DigitoConta, 2);
    nossoNumero = CampoNum(t.NossoNumero, 10) + u'-' + CalcularDigitoNossoNumero(t);
    usoBanco = UsoBancoAparado(t);
}

// The Julian date of the unregistered slip as a number: day of the year (001-366) followed by
// the last digit of the year; 0 for an unset date.
int DataJuliano(TDateTime DT)
{
    const QDate data = DateFromDayNumber(DT);
    if (!data.isValid())
        return 0;
    // 5 March 2024 is day 65, so the result is 65 * 10 + 4 = 654, which the free field writes as
    // "0654".
    return data.dayOfYear() * 10 + data.year() % 10;
}

}  // namespace

TgbBancoClasse ClasseBanco399()
{
    TgbBancoClasse c = NovaClasseBanco(GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto);
    // NovaClasseBanco has no parameter for this function, so it is set afterwards.
    c.DataJuliano = DataJuliano;
    return c;
}
