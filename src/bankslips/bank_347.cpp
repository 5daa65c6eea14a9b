// Banco Sudameris: the our number printed without a check digit.
#include "bankslips/bank_rules.h"

namespace {

QString AgenciaCedente(const TgbTitulo& t)
{
    return CampoNum(ContaCedente(t).CodigoAgencia, 4) + CampoNum(t.Cedente().CodigoCedente, 7);
}

// Modulo10 over 24 digits, with our number placed before agency and beneficiary. The free field
// stores the parts in the opposite order, so the input cannot be cut straight out of it.
QString DigitoCampoLivre(const TgbTitulo& t)
{
    return Modulo10(CampoNum(t.NossoNumero, 13) + AgenciaCedente(t));
}

QString GetNomeBanco()
{
    return QStringLiteral("SUDAMERIS");
}

// This digit appears in neither the free field nor the slip text; it is reached through the bank's
// class entry.
QString CalcularDigitoNossoNumero(const TgbTitulo& t)
{
    return Modulo11(CampoNum(t.Carteira, 2) + CampoNum(t.NossoNumero, 6), 9, false);
}

QString GetCampoLivreCodigoBarra(const TgbTitulo& t)
{
    // The digit sits between the two groups it covers: 11+1+13 = 25 positions.
    return AgenciaCedente(t) + DigitoCampoLivre(t) + CampoNum(t.NossoNumero, 13);
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira, QString& especie,
                    QString& usoBanco)
{
    // The last group is the free-field digit, so the slip and the bar code show the same value.
    agenciaCodigoCedente =
        CampoNum(ContaCedente(t).CodigoAgencia, 4) + u'.' + CampoNum(t.Cedente().CodigoCedente, 7) + u'.' + DigitoCampoLivre(t);
    nossoNumero = CampoNum(t.NossoNumero, 13);
    carteira = CampoEsq(t.Carteira, 2, u' ');
    especie = EspecieDocumento347(t.EspecieDocumento);
    usoBanco = UsoBancoAparado(t);
}

}  // namespace

TgbBancoClasse ClasseBanco347()
{
    return NovaClasseBanco(GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto);
}
