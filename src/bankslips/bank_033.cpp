// Santander: a 12-digit our number when the stored one is longer than 7 characters.
#include "bankslips/bank_rules.h"

namespace {

// Supplies this bank's functions through ClasseBanco033. The stored length of our number, before
// any padding, decides its width: 7 characters stay at 7 digits, 8 go to 12. The check digit and
// the slip use that width as it is.
bool NossoNumeroLongo(const TgbTitulo& t)
{
    return t.NossoNumero.size() > 7;
}

QString NossoNumero(const TgbTitulo& t)
{
    return CampoNum(t.NossoNumero, NossoNumeroLongo(t) ? 12 : 7);
}

QString GetNomeBanco()
{
    return QStringLiteral("Santander");
}

QString CalcularDigitoNossoNumero(const TgbTitulo& t)
{
    return Modulo11(NossoNumero(t), 9, false);
}

QString GetCampoLivreCodigoBarra(const TgbTitulo& t)
{
    // Five zeros bring the short form to 12, so the free field is 1 + 7 + 12 + 1 + 1 + 3 = 25 in
    // both cases.
    const QString nossoNumero = NossoNumeroLongo(t) ? NossoNumero(t) : QStringLiteral("00000") + NossoNumero(t);
    return u'9' + CampoNum(t.Cedente().CodigoCedente, 7) + nossoNumero + CalcularDigitoNossoNumero(t) + u'0' +
           CampoNum(t.Carteira, 3);
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira, QString& especie,
                    QString& usoBanco)
{
    const QString& codigo = t.Cedente().CodigoCedente;
    // A code of 8 characters is printed in 9 positions, one of 7 or fewer in 7.
    agenciaCodigoCedente = CampoNum(ContaCedente(t).CodigoAgencia, 4) + u'/' + CampoNum(codigo, codigo.size() > 7 ? 9 : 7);
    nossoNumero = NossoNumero(t) + u'-' + CalcularDigitoNossoNumero(t);
    carteira = CampoNum(t.Carteira, 3);
    especie = QStringLiteral("DM");
    usoBanco = UsoBancoAparado(t);
}

}  // namespace

TgbBancoClasse ClasseBanco033()
{
    return NovaClasseBanco(GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto);
}
