// Banco Itaú.
#include "bankslips/bank_rules.h"

namespace {

// Nine digits, agency 4 and account 5, shared by the our number digit and the free field so that
// both use the same widths.
QString AgenciaConta(const TgbTitulo& t)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    return CampoNum(conta.CodigoAgencia, 4) + CampoNum(conta.NumeroConta, 5);
}

QString GetNomeBanco()
{
    return QStringLiteral("Banco Itaú S.A.");
}

// Modulo10 runs over 20 digits: agency and account 9, wallet 3, our number 8.
QString CalcularDigitoNossoNumero(const TgbTitulo& t)
{
    return Modulo10(AgenciaConta(t) + CampoNum(t.Carteira, 3) + CampoNum(t.NossoNumero, 8));
}

QString GetCampoLivreCodigoBarra(const TgbTitulo& t)
{
    // Two check digits sit in this field: one after our number, one over agency and account alone.
    // The widths are 3+8+1+9+1+3 = 25, so changing one means adjusting another.
    return CampoNum(t.Carteira, 3) + CampoNum(t.NossoNumero, 8) + CalcularDigitoNossoNumero(t) + AgenciaConta(t) +
           Modulo10(AgenciaConta(t)) + QStringLiteral("000");
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira, QString& especie,
                    QString& usoBanco)
{
    // The slip shows the beneficiary code, whereas the bar code carries the account number.
    agenciaCodigoCedente = CampoNum(ContaCedente(t).CodigoAgencia, 4) + u'/' + CampoNum(t.Cedente().CodigoCedente, 5) + u'-' +
                           t.Cedente().DigitoCodigoCedente;
    nossoNumero = CampoNum(t.Carteira, 3) + u'/' + CampoNum(t.NossoNumero, 8) + u'-' + CalcularDigitoNossoNumero(t);
    carteira = CampoNum(t.Carteira, 3);
    especie = QStringLiteral("DM");
    usoBanco = UsoBancoAparado(t);
}

}  // namespace

TgbBancoClasse ClasseBanco341()
{
    return NovaClasseBanco(GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto);
}
