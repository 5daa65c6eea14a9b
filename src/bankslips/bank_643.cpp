// Banco Pine.
#include "bankslips/bank_rules.h"

namespace {

QString GetNomeBanco()
{
    return QStringLiteral("Banco Pine S/A");
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira, QString& especie,
                    QString& usoBanco)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    agenciaCodigoCedente = CampoNum(conta.CodigoAgencia, 4) + u'/' + CampoNum(t.Cedente().CodigoCedente, 7);
    // The check digit follows the ten-digit number with no hyphen, so the last group prints as 11
    // characters. Its widths match the input of the digit helper.
    nossoNumero = CampoNum(conta.CodigoAgencia, 4) + u'/' + CampoNum(t.Carteira, 3) + u'/' + CampoNum(t.NossoNumero, 10) +
                  DigitoAgenciaCarteiraNossoNumero(t);
    carteira = CampoNum(t.Carteira, 3);
    especie = QStringLiteral("DM");
    usoBanco = conta.UsoBanco;
}

}  // namespace

TgbBancoClasse ClasseBanco643()
{
    // The free field identifies the beneficiary by CodigoConvenio, while the slip prints
    // CodigoCedente.
    return NovaClasseBanco(GetNomeBanco, DigitoAgenciaCarteiraNossoNumero, CampoLivreAgenciaCarteiraConvenio, FormatarBoleto);
}
