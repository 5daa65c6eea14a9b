// Unibanco: the due date in the free field and two check digits of the our number.
#include "bankslips/bank_rules.h"

#include <QDate>

namespace {

QString GetNomeBanco()
{
    return QStringLiteral("UNIBANCO");
}

// First digit, over the ten-digit number alone; the second one depends on it and must be computed
// later.
QString CalcularDigitoNossoNumero(const TgbTitulo& t)
{
    return Modulo11(CampoNum(t.NossoNumero, 10), 9, false);
}

QString SegundoDigito(const TgbTitulo& t, const QString& primeiro)
{
    // The input is 12 digits: a fixed 1, the ten-digit number and the first digit. The 1 matches
    // the "1/" printed before our number.
    return Modulo11(u'1' + CampoNum(t.NossoNumero, 10) + primeiro, 9, false);
}

QString GetCampoLivreCodigoBarra(const TgbTitulo& t)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    const QString d1 = CalcularDigitoNossoNumero(t);
    // The widths are 2+6+4+1+10+1+1 = 25. Due date 5 March 2024 is written "240305"; an invalid
    // QDate formats as an empty text and would leave the field six positions short, so a valid due
    // date is required.
    return QStringLiteral("04") + DateFromDayNumber(t.DataVencimento).toString(QStringLiteral("yyMMdd")) +
           CampoNum(conta.CodigoAgencia, 4) + CampoNum(conta.DigitoAgencia, 1) + CampoNum(t.NossoNumero, 10) + d1 +
           SegundoDigito(t, d1);
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira, QString& especie,
                    QString& usoBanco)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    agenciaCodigoCedente = CampoNumBranco(conta.CodigoAgencia, 4) + u'-' + CampoNum(conta.DigitoAgencia, 1) + u'/' +
                           CampoNum(t.Cedente().CodigoCedente, 6) + u'-' + CampoNum(t.Cedente().DigitoCodigoCedente, 1);
    const QString dv = CalcularDigitoNossoNumero(t);
    // The first digit follows the number directly and the second comes after a slash.
    nossoNumero = QStringLiteral("1/") + CampoNum(t.NossoNumero, 10) + dv + u'/' + SegundoDigito(t, dv);
    carteira = CampoEsq(t.Carteira, 3, u' ');
    especie = QStringLiteral("DM");
    usoBanco = UsoBancoAparado(t);
}

}  // namespace

TgbBancoClasse ClasseBanco409()
{
    return NovaClasseBanco(GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto);
}
