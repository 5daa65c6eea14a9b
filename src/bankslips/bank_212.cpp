// Banco Original (its name begins with a blank); bank 246 shares its rules.
#include "bankslips/bank_rules.h"

namespace {

// Supplies only the name and the printed fields itself; the check digit and the free field are the
// shared functions passed in ClasseBanco212.
QString GetNomeBanco()
{
    return QStringLiteral(" Banco Original S/A");
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira, QString& especie,
                    QString& usoBanco)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    // The agency takes 5 positions here but 4 in our number below.
    agenciaCodigoCedente =
        CampoNum(conta.CodigoAgencia, 5) + u'/' + CampoNum(t.Cedente().CodigoCedente, 8) + t.Cedente().DigitoCodigoCedente;
    // Agency 1234 with digit 5, carteira 112 and number 1234567890 print as 12345/112/1234567890,
    // a hyphen and the check digit.
    nossoNumero = CampoNum(conta.CodigoAgencia, 4) + CampoNum(conta.DigitoAgencia, 1) + u'/' + CampoNum(t.Carteira, 3) + u'/' +
                  CampoNum(t.NossoNumero, 10) + u'-' + DigitoAgenciaCarteiraNossoNumero(t);
    carteira = CampoNum(t.Carteira, 3);
    especie = QStringLiteral("DM");
    usoBanco = UsoBancoAparado(t);
}

}  // namespace

TgbBancoClasse ClasseBanco212()
{
    return NovaClasseBanco(GetNomeBanco, DigitoAgenciaCarteiraNossoNumero, CampoLivreAgenciaCarteiraConvenio, FormatarBoleto);
}
