// Banco Industrial do Brasil.
#include "bankslips/bank_rules.h"

namespace {

QString GetNomeBanco()
{
    return QStringLiteral("BANCO INDUSTRIAL DO BRASIL");
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira, QString& especie,
                    QString& usoBanco)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    // The agency digit is part of both printed codes, but the check digit and the free field use
    // the four-digit agency without it.
    const QString agencia = CampoNum(conta.CodigoAgencia, 4) + CampoNum(conta.DigitoAgencia, 1);
    agenciaCodigoCedente = agencia + u'/' + CampoNum(t.Cedente().CodigoCedente, 8) + CampoNum(t.Cedente().DigitoCodigoCedente, 1);
    // Agency, wallet and number keep the widths 4, 3 and 10 that the shared digit helper uses, so
    // the printed digit can be checked against them.
    nossoNumero = agencia + u'/' + CampoNum(t.Carteira, 3) + u'/' + CampoNum(t.NossoNumero, 10) + u'-' +
                  DigitoAgenciaCarteiraNossoNumero(t);
    carteira = CampoNum(t.Carteira, 3);
    especie = QStringLiteral("DM");
    usoBanco = UsoBancoAparado(t);
}

}  // namespace

TgbBancoClasse ClasseBanco604()
{
    return NovaClasseBanco(GetNomeBanco, DigitoAgenciaCarteiraNossoNumero, CampoLivreAgenciaCarteiraConvenio, FormatarBoleto);
}
