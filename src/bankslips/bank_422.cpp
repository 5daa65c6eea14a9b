// Banco Safra.
#include "bankslips/bank_rules.h"

namespace {

QString GetNomeBanco()
{
    return QStringLiteral("Banco Safra");
}

// Correspondent 422 of bank 237 computes its inner digit with the same call over the same eight
// digits, so a change here concerns that layout too.
QString CalcularDigitoNossoNumero(const TgbTitulo& t)
{
    return Modulo11ZeroUm(CampoNum(t.NossoNumero, 8), 9, false);
}

QString GetCampoLivreCodigoBarra(const TgbTitulo& t)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    // The widths are 1+5+8+1+8+1+1 = 25. The account number is followed by the digit of the
    // beneficiary code, not by conta.DigitoConta.
    return u'7' + CampoNum(conta.CodigoAgencia, 5) + CampoNum(conta.NumeroConta, 8) +
           CampoNum(t.Cedente().DigitoCodigoCedente, 1) + CampoNum(t.NossoNumero, 8) + CampoNum(CalcularDigitoNossoNumero(t), 1) +
           u'2';
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira, QString& especie,
                    QString& usoBanco)
{
    // The slip shows the beneficiary code in eight positions, where the bar code has the account
    // number.
    agenciaCodigoCedente = CampoNum(ContaCedente(t).CodigoAgencia, 5) + u'/' + CampoNum(t.Cedente().CodigoCedente, 8) + u'-' +
                           CampoNum(t.Cedente().DigitoCodigoCedente, 1);
    nossoNumero = CampoNum(t.NossoNumero, 8) + u'-' + CalcularDigitoNossoNumero(t);
    carteira = CampoNum(t.Carteira, 2);
    especie = QStringLiteral("DM");
    usoBanco = UsoBancoAparado(t);
}

}  // namespace

TgbBancoClasse ClasseBanco422()
{
    return NovaClasseBanco(GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto);
}
