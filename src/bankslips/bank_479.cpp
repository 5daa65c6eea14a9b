// BankBoston.
#include "bankslips/bank_rules.h"

namespace {

QString GetNomeBanco()
{
    return QStringLiteral("Bank Boston");
}

QString CalcularDigitoNossoNumero(const TgbTitulo& t)
{
    // The digit is computed over an eight-position number, although the bar code and the slip
    // carry the number in 14.
    return Modulo11(CampoNum(t.NossoNumero, 8), 9, false);
}

QString GetCampoLivreCodigoBarra(const TgbTitulo& t)
{
    // The widths are 9+14+1+1 = 25, which holds only while the check digit is one character.
    return CampoNum(t.Cedente().CodigoCedente, 9) + CampoNum(t.NossoNumero, 14) + CalcularDigitoNossoNumero(t) + u'8';
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira, QString& especie,
                    QString& usoBanco)
{
    // Agency and beneficiary code are printed as stored, with no padding.
    agenciaCodigoCedente = ContaCedente(t).CodigoAgencia + u'/' + t.Cedente().CodigoCedente;
    nossoNumero = CampoNumBranco(t.NossoNumero, 14) + u'-' + CalcularDigitoNossoNumero(t);
    carteira = CampoEsq(t.Carteira, 3, u' ');
    especie = QStringLiteral("DM");
    usoBanco = UsoBancoAparado(t);
}

}  // namespace

TgbBancoClasse ClasseBanco479()
{
    return NovaClasseBanco(GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto);
}
