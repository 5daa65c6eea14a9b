// Banco Rural: contract-based our number with the 0-1-9-7-3 weights.
#include "bankslips/bank_rules.h"

namespace {

// Ten digits, type 2, number 7 and digit 1, used unchanged by both the check digit and the free
// field.
QString Contrato(const TgbTitulo& t)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    return CampoNum(conta.TipoContrato, 2) + CampoNum(conta.NumeroContrato, 7) + CampoNum(conta.DigitoContrato, 1);
}

QString GetNomeBanco()
{
    return QStringLiteral("BANCO RURAL");
}

QString CalcularDigitoNossoNumero(const TgbTitulo& t)
{
    // The weighted sum runs over 21 digits: agency 4, contract 10, our number 7.
    const int k = Modulo10Pesos(CampoNum(ContaCedente(t).CodigoAgencia, 4) + Contrato(t) + CampoNum(t.NossoNumero, 7)).toInt();
    // The digit is the complement to ten: k = 3 gives 7. Zero is handled apart because 10 - 0
    // would add a second digit.
    return QString::number(k == 0 ? 0 : 10 - k);
}

QString GetCampoLivreCodigoBarra(const TgbTitulo& t)
{
    // The agency has three positions here against four in the check digit; the total is
    // 1+3+10+7+1+3 = 25.
    return u'0' + CampoNum(ContaCedente(t).CodigoAgencia, 3) + Contrato(t) + CampoNum(t.NossoNumero, 7) +
           CampoNum(CalcularDigitoNossoNumero(t), 1) + QStringLiteral("000");
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira, QString& especie,
                    QString& usoBanco)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    agenciaCodigoCedente = CampoNum(conta.CodigoAgencia, 4) + u' ' + CampoNum(conta.TipoConta, 2) + u'.' +
                           CampoNum(conta.NumeroConta, 7) + u'-' + conta.DigitoConta;
    nossoNumero = CampoNum(t.NossoNumero, 7) + u'-' + CalcularDigitoNossoNumero(t);
    carteira = QStringLiteral("CV");
    especie = QStringLiteral("DM");
    // The field is formatted to ten positions with no test for a blank UsoBanco.
    usoBanco = CampoNum(conta.UsoBanco, 10);
}

}  // namespace

TgbBancoClasse ClasseBanco453()
{
    return NovaClasseBanco(GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto);
}
