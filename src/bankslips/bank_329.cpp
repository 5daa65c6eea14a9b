// QI Sociedade de Crédito Direto.
#include "bankslips/bank_rules.h"

namespace {

QString GetNomeBanco()
{
    return QStringLiteral("QI SCD");
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira, QString& especie,
                    QString& usoBanco)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    // LarguraCodigoCedente widens the field beyond seven positions for a longer beneficiary code.
    agenciaCodigoCedente = CampoNum(conta.CodigoAgencia, 4) + u'/' +
                           CampoNum(t.Cedente().CodigoCedente, LarguraCodigoCedente(t)) + u'-' + t.Cedente().DigitoCodigoCedente;
    // The same 11 digits as the bar code.
    nossoNumero = CampoNum(t.NossoNumero, 11) + u'-' + DigitoBradesco(t);
    // The wallet is printed with three digits, while DigitoBradesco computes over its two-digit
    // form.
    carteira = CampoNum(t.Carteira, 3);
    especie = QStringLiteral("DM");
    // A blank UsoBanco leaves the caller's text untouched instead of printing a zero-filled field.
    if (!UsoBancoAparado(t).isEmpty())
        usoBanco = CampoNum(conta.UsoBanco, 7);
}

}  // namespace

TgbBancoClasse ClasseBanco329()
{
    return NovaClasseBanco(GetNomeBanco, DigitoBradesco, CampoLivreBradescoConta, FormatarBoleto);
}
