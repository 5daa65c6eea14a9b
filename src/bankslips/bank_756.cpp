// Sicoob: check digit with the weights 3, 1, 9, 7 from the left; the installment in the free field.
#include "bankslips/bank_rules.h"

namespace {

QString CalcularDigitoSicoob(const QString& agencia, const QString& codigo, const QString& numero)
{
    static const int kPesos[4] = {3, 1, 9, 7};
    // The widths are fixed at 4+10+7 = 21 because the weights run from the left, where a shorter
    // field would shift the weights of the digits after it.
    const int soma = SomaPonderadaEsquerda(CampoNum(agencia, 4) + CampoNum(codigo, 10) + CampoNum(numero, 7), kPesos);
    const int r = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit one position, so both become 0. A
    // sum of 105 leaves 6 and gives digit 5.
    return QString::number(r <= 1 ? 0 : 11 - r);
}

// The beneficiary code without its leading zeros, in six positions.
QString Cedente(const TgbTitulo& t)
{
    // Removing zeros first lets a code stored as "000012345" fit as "012345".
    return CampoNum(RemoverZerosEsquerda(t.Cedente().CodigoCedente), 6);
}

QString GetNomeBanco()
{
    return QStringLiteral("SICOOB");
}

QString CalcularDigitoNossoNumero(const TgbTitulo& t)
{
    // The ten-position code is the nine-digit beneficiary code plus its own digit, not the
    // six-digit form used in the bar code.
    return CalcularDigitoSicoob(CampoNum(ContaCedente(t).CodigoAgencia, 4),
                                CampoNum(t.Cedente().CodigoCedente, 9) + CampoNum(t.Cedente().DigitoCodigoCedente, 1),
                                CampoNum(t.NossoNumero, 7));
}

// The wallet appears twice, in one and in two positions. The widths are 1+4+2+6+1+7+1+3 = 25.
QString GetCampoLivreCodigoBarra(const TgbTitulo& t)
{
    // The installment is a three-digit number ("001" for installment 1).
    return CampoNum(t.Carteira, 1) + CampoNum(ContaCedente(t).CodigoAgencia, 4) + CampoNum(t.Carteira, 2) + Cedente(t) +
           CampoNum(t.Cedente().DigitoCodigoCedente, 1) + CampoNum(t.NossoNumero, 7) + CampoNum(CalcularDigitoNossoNumero(t), 1) +
           CampoNum(t.Parcela(), 3);
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira, QString& especie,
                    QString& usoBanco)
{
    agenciaCodigoCedente = CampoNum(ContaCedente(t).CodigoAgencia, 4) + u'/' + Cedente(t) + t.Cedente().DigitoCodigoCedente;
    nossoNumero = CampoNum(t.NossoNumero, 7);
    // The account setting affects only the printed text; the bar code carries the digit in either
    // case.
    if (ContaCedente(t).ImprimirDigitoBoleto == 1)
        nossoNumero += u'-' + CalcularDigitoNossoNumero(t);
    carteira = CampoNum(t.Carteira, 1);
    especie = QStringLiteral("DM");
    usoBanco = UsoBancoAparado(t);
}

}  // namespace

TgbBancoClasse ClasseBanco756()
{
    return NovaClasseBanco(GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto);
}
