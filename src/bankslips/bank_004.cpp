// Banco do Nordeste.
#include "bankslips/bank_rules.h"

namespace {

// Supplies the name, check digit, free field and printed fields for this bank through
// ClasseBanco004. Our number is taken at 7 digits throughout: in the check digit, the free field
// and the slip, so the three stay consistent only if that width changes everywhere.
QString GetNomeBanco()
{
    return QStringLiteral("BANCO DO NORDESTE");
}

QString CalcularDigitoNossoNumero(const TgbTitulo& t)
{
    return Modulo11(CampoNum(t.NossoNumero, 7), 9, false);
}

QString GetCampoLivreCodigoBarra(const TgbTitulo& t)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    // The widths add up to 25: 4 + 7 + 1 + 7 + 1 + 2 and three zeros. The account number goes in
    // here, while the slip prints the CodigoCedente.
    return CampoNum(conta.CodigoAgencia, 4) + CampoNum(conta.NumeroConta, 7) + CampoNum(conta.DigitoConta, 1) +
           CampoNum(t.NossoNumero, 7) + CampoNum(CalcularDigitoNossoNumero(t), 1) + CampoNum(t.Carteira, 2) +
           QStringLiteral("000");
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira, QString& especie,
                    QString& usoBanco)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    agenciaCodigoCedente = CampoNum(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + u'/' +
                           CampoNum(t.Cedente().CodigoCedente, 7) + u'-' + t.Cedente().DigitoCodigoCedente;
    nossoNumero = CampoNum(t.NossoNumero, 7) + u'-' + CalcularDigitoNossoNumero(t);
    carteira = CampoNum(t.Carteira, 2);
    especie = QStringLiteral("DM");
    usoBanco = UsoBancoAparado(t);
}

}  // namespace

TgbBancoClasse ClasseBanco004()
{
    return NovaClasseBanco(GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto);
}
