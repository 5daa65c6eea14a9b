// Banco Real: the account digit in the free field.
#include "bankslips/bank_rules.h"

namespace {

QString GetNomeBanco()
{
    return QStringLiteral("Banco Real S.A.");
}

// The Modulo10 input is 26 digits in a fixed order: our number 15, agency 4, account 7. The digit
// is printed on the slip but is not part of the free field.
QString CalcularDigitoNossoNumero(const TgbTitulo& t)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    return Modulo10(CampoNum(t.NossoNumero, 15) + CampoNum(conta.CodigoAgencia, 4) + CampoNum(conta.NumeroConta, 7));
}

QString GetCampoLivreCodigoBarra(const TgbTitulo& t)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    // Widths add up to the 25 positions of a free field: 4+7+1+13. Our number has 13 positions
    // here against 15 on the slip and in the check digit.
    return CampoNum(conta.CodigoAgencia, 4) + CampoNum(conta.NumeroConta, 7) + CampoNum(conta.DigitoConta, 1) +
           CampoNum(t.NossoNumero, 13);
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira, QString& especie,
                    QString& usoBanco)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    agenciaCodigoCedente = CampoNum(conta.CodigoAgencia, 4) + u'/' + CampoNum(conta.NumeroConta, 7) + u'-' + conta.DigitoConta;
    nossoNumero = CampoNum(t.NossoNumero, 15) + u'-' + CalcularDigitoNossoNumero(t);
    carteira = CampoNum(t.Carteira, 1);
    // Clearing replaces whatever document kind the caller passed in, so the slip shows none.
    especie.clear();
    usoBanco = UsoBancoAparado(t);
}

}  // namespace

TgbBancoClasse ClasseBanco275()
{
    return NovaClasseBanco(GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto);
}
