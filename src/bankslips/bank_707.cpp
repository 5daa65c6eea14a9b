// Banco Daycoval.
#include "bankslips/bank_rules.h"

namespace {

QString GetNomeBanco()
{
    return QStringLiteral("DAYCOVAL");
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira, QString& especie,
                    QString& usoBanco)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    agenciaCodigoCedente = CampoNum(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + u'/' +
                           CampoNum(t.Cedente().CodigoCedente, 7) + u'-' + t.Cedente().DigitoCodigoCedente;
    // The agency digit is printed as stored right after the agency, yet it does not enter the
    // check digit, which covers agency 4, wallet 3 and number 10.
    nossoNumero = CampoNum(conta.CodigoAgencia, 4) + conta.DigitoAgencia + u'/' + CampoNum(t.Carteira, 3) + u'/' +
                  CampoNum(t.NossoNumero, 10) + u'-' + DigitoAgenciaCarteiraNossoNumero(t);
    carteira = CampoNum(t.Carteira, 3);
    especie = QStringLiteral("DM");
    usoBanco = conta.UsoBanco;
}

}  // namespace

TgbBancoClasse ClasseBanco707()
{
    // Both shared helpers build on the same agency, wallet and number widths, so the digit in the
    // bar code equals the printed one.
    return NovaClasseBanco(GetNomeBanco, DigitoAgenciaCarteiraNossoNumero, CampoLivreAgenciaCarteiraConvenio, FormatarBoleto);
}
