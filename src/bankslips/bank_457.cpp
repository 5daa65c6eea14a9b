// UY3 Sociedade de Crédito Direto.
#include "bankslips/bank_rules.h"

namespace {

QString GetNomeBanco()
{
    return QStringLiteral("UY3");
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira, QString& especie,
                    QString& usoBanco)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    // The beneficiary code takes at least seven positions and more when it is longer.
    agenciaCodigoCedente = CampoNum(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + u'/' +
                           CampoNum(t.Cedente().CodigoCedente, LarguraCodigoCedente(t)) + u'-' + t.Cedente().DigitoCodigoCedente;
    // Wallet and number are printed in the same 2 and 11 positions that DigitoBradesco checks.
    nossoNumero = CampoNum(t.Carteira, 2) + u'/' + CampoNum(t.NossoNumero, 11) + u'-' + DigitoBradesco(t);
    carteira = CampoNum(t.Carteira, 2);
    especie = QStringLiteral("DM");
    // The text is copied as stored, without trimming.
    usoBanco = conta.UsoBanco;
}

}  // namespace

TgbBancoClasse ClasseBanco457()
{
    // The digit and the free field come from the shared Bradesco helpers; the name and slip text
    // are this bank's own.
    return NovaClasseBanco(GetNomeBanco, DigitoBradesco, CampoLivreBradescoConta, FormatarBoleto);
}
