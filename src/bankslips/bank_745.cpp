// Citibank: 10 digits of the our number printed beside a digit over 11.
#include "bankslips/bank_rules.h"

namespace {

QString GetNomeBanco()
{
    return QStringLiteral("CITIBANK");
}

QString CalcularDigitoNossoNumero(const TgbTitulo& t)
{
    // The 11 digits checked here are the 11 stored in the free field; the slip prints the number
    // in ten positions.
    return Modulo11Base9(CampoNum(t.NossoNumero, 11));
}

QString GetCampoLivreCodigoBarra(const TgbTitulo& t)
{
    // Trimming comes before padding so that surrounding blanks take no positions in the nine-digit
    // code. The widths are 1+3+9+11+1 = 25.
    return u'3' + CampoNum(t.Carteira, 3) + CampoNum(t.Cedente().CodigoConvenio.trimmed(), 9) + CampoNum(t.NossoNumero, 11) +
           CalcularDigitoNossoNumero(t);
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& /*carteira*/,
                    QString& especie, QString& usoBanco)
{
    agenciaCodigoCedente = CampoNum(ContaCedente(t).CodigoAgencia, 4) + u'/' + CampoNum(t.Cedente().CodigoConvenio.trimmed(), 9);
    nossoNumero = CampoNum(t.NossoNumero, 10) + u'-' + CalcularDigitoNossoNumero(t);
    // Only these two kinds set especie; for another kind the caller's text remains. The wallet
    // output is likewise left untouched.
    if (t.EspecieDocumento == edDuplicataMercantil)
        especie = QStringLiteral("DM");
    else if (t.EspecieDocumento == edDuplicataMercantialIndicacao)
        especie = QStringLiteral("DMI");
    usoBanco = UsoBancoAparado(t);
}

}  // namespace

TgbBancoClasse ClasseBanco745()
{
    return NovaClasseBanco(GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto);
}
