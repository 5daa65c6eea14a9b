// Bradesco, with the variants of its correspondent banks (320, 422, 229, 707).
#include "bankslips/bank_rules.h"

#include <QDate>

namespace {

// The result selects the digit, free-field and slip layouts below; an empty result means the
// bank's own collection, which 422 and the other codes must not match.
QString Correspondente(const TgbTitulo& t)
{
    return ContaCedente(t).BancoCorrespondente.trimmed();
}

// Two-digit year of the title under correspondent 422: the year of its document date (else of its
// processing date, else the current one), so a reprint in another year gives the same number.
QString Ano422(const TgbTitulo& t)
{
    // DataDocumento has priority because the year becomes part of the printed number and of the
    // bar code.
    QDate data = DateFromDayNumber(t.DataDocumento());
    if (!data.isValid())
        data = DateFromDayNumber(t.DataProcessamento());
    if (!data.isValid())
        data = QDate::currentDate();
    // Zero padding keeps the year at two digits, so 2005 gives "05" and the whole number stays at
    // 11 digits.
    return QStringLiteral("%1").arg(data.year() % 100, 2, 10, QLatin1Char('0'));
}

// Year + NossoNumero:8 + its Modulo11ZeroUm digit (11 digits, correspondent 422).
QString NossoNumero422(const TgbTitulo& t)
{
    // The check digit covers the eight digits alone, not the year: 12345678 in 2024 gives "24",
    // then "12345678", then the digit of 12345678.
    const QString numero = CampoNum(t.NossoNumero, 8);
    return Ano422(t) + numero + Modulo11ZeroUm(numero, 9, false);
}

QString GetNomeBanco()
{
    return QStringLiteral("BRADESCO S.A.");
}

// Each branch feeds DigitoRegraP 13 digits: 2+2+9 for 320, 2+11 for 422 and 2+11 in
// DigitoBradesco. The result can be the letter "P", so callers must treat it as text.
QString CalcularDigitoNossoNumero(const TgbTitulo& t)
{
    const QString correspondente = Correspondente(t);
    if (correspondente == QLatin1String("320"))
        return DigitoRegraP(CampoNum(t.Carteira, 2) + CampoNum(ContaCedente(t).CodigoAgenciaCorrespondente, 2) +
                            CampoNum(t.NossoNumero, 9));
    if (correspondente == QLatin1String("422"))
        return DigitoRegraP(CampoNum(t.Carteira, 2) + NossoNumero422(t));
    return DigitoBradesco(t);
}

QString GetCampoLivreCodigoBarra(const TgbTitulo& t)
{
    const QString correspondente = Correspondente(t);
    // These two correspondents put the beneficiary code in the last seven-digit field, where the
    // other branches put an account number.
    if (correspondente == QLatin1String("229") || correspondente == QLatin1String("707"))
        return CampoLivreBradesco(t, CampoNum(t.NossoNumero, 11), CampoNum(t.Cedente().CodigoCedente, 7));
    // NossoNumero422 already has 11 digits, the same width as the plain number, so the free field
    // stays at 4+2+11+7+1 = 25.
    if (correspondente == QLatin1String("422"))
        return CampoLivreBradesco(t, NossoNumero422(t), CampoNum(ContaCedente(t).NumeroConta, 7));
    return CampoLivreBradescoConta(t);
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira, QString& especie,
                    QString& usoBanco)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    const QString correspondente = Correspondente(t);
    agenciaCodigoCedente = CampoNum(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + u'/' +
                           CampoNum(t.Cedente().CodigoCedente, LarguraCodigoCedente(t)) + u'-' + t.Cedente().DigitoCodigoCedente;
    especie = QStringLiteral("DM");
    const QString dv = CalcularDigitoNossoNumero(t);
    // The three-digit wallet layout needs both an empty correspondent and rule 1. The digit still
    // comes from the two-digit wallet, since dv was computed before this choice.
    if (correspondente.isEmpty() && conta.NossoNumeroRegraPadrao == 1) {
        // The 11-digit our number split 4 + 7.
        const QString numero = CampoNum(t.NossoNumero, 11);
        nossoNumero = CampoNum(t.Carteira, 3) + u'/' + numero.left(4) + u'/' + numero.mid(4) + u'-' + dv;
        carteira = CampoNum(t.Carteira, 3);
        // With a blank UsoBanco the caller's usoBanco stays as it was passed in.
        if (!UsoBancoAparado(t).isEmpty())
            usoBanco = CampoNum(conta.UsoBanco, 7);
    } else if (correspondente == QLatin1String("422")) {
        nossoNumero = CampoNum(t.Carteira, 2) + u'/' + NossoNumero422(t) + u'-' + dv;
        carteira = CampoNum(t.Carteira, 2);
        // Correspondent 422 prints CIP130 when the account has no text of its own.
        usoBanco = UsoBancoAparado(t).isEmpty() ? QStringLiteral("CIP130") : UsoBancoAparado(t);
    } else {
        // Correspondents 320, 229 and 707 also end here, as does the bank's own collection under
        // another number rule.
        nossoNumero = CampoNum(t.Carteira, 2) + u'/' + CampoNum(t.NossoNumero, 11) + u'-' + dv;
        carteira = CampoNum(t.Carteira, 2);
        usoBanco = conta.UsoBanco;
    }
}

}  // namespace

TgbBancoClasse ClasseBanco237()
{
    return NovaClasseBanco(GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto);
}
