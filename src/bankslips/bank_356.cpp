// Banco Real ABN AMRO: a Mod-10 digit over our number, agency and account in the free field.
#include "bankslips/bank_rules.h"

namespace {

// Agency 4 and account 7, the 11 digits that close each Modulo10 input in this bank and also open
// the free field.
QString AgenciaConta(const TgbTitulo& t)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    return CampoNum(conta.CodigoAgencia, 4) + CampoNum(conta.NumeroConta, 7);
}

QString GetNomeBanco()
{
    return QStringLiteral("Banco Real ABN AMRO");
}

// This digit uses our number in 15 positions; the free field and the slip compute their own digits
// over 13 and 7 positions.
QString CalcularDigitoNossoNumero(const TgbTitulo& t)
{
    return Modulo10(CampoNum(t.NossoNumero, 15) + AgenciaConta(t));
}

QString GetCampoLivreCodigoBarra(const TgbTitulo& t)
{
    const QString nossoNumero = CampoNum(t.NossoNumero, 13);
    // The same 13-digit text is both checked and stored, giving 11+1+13 = 25 positions.
    return AgenciaConta(t) + Modulo10(nossoNumero + AgenciaConta(t)) + nossoNumero;
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira, QString& especie,
                    QString& usoBanco)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    // The digit after the account is computed from our number, agency and account;
    // conta.DigitoConta is not used.
    agenciaCodigoCedente = CampoNum(conta.CodigoAgencia, 4) + u'/' + CampoNum(conta.NumeroConta, 7) + u'-' +
                           Modulo10(CampoNum(t.NossoNumero, 7) + AgenciaConta(t));
    nossoNumero = CampoNum(t.NossoNumero, 7);
    carteira = CampoNum(t.Carteira, 2);
    especie = QStringLiteral("DM");
    usoBanco = UsoBancoAparado(t);
}

}  // namespace

TgbBancoClasse ClasseBanco356()
{
    return NovaClasseBanco(GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto);
}
