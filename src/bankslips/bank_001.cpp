// Banco do Brasil: 17-digit our number for 7-character agreements, 11 digits otherwise.
#include "bankslips/bank_rules.h"

namespace {

// Supplies the name, check digit, free field and printed fields for this bank, handed over as four
// functions in ClasseBanco001. The length of the agreement code picks between two layouts, and
// Convenio7 makes that choice for the number and the free field alike.
bool Convenio7(const TgbTitulo& t)
{
    return t.Cedente().CodigoConvenio.size() == 7;
}

QString NossoNumero(const TgbTitulo& t)
{
    // The check digit and the printed number both start from this width; the free field repeats 17
    // and 11 itself, so change them together.
    return CampoNum(t.NossoNumero, Convenio7(t) ? 17 : 11);
}

QString GetNomeBanco()
{
    return QStringLiteral("Banco do Brasil SA");
}

QString CalcularDigitoNossoNumero(const TgbTitulo& t)
{
    return Modulo11(NossoNumero(t), 9, false);
}

QString GetCampoLivreCodigoBarra(const TgbTitulo& t)
{
    // Both layouts ask for 25 positions: 6 + 17 + 2 here, 11 + 4 + 8 + 2 below.
    if (Convenio7(t))
        return QStringLiteral("000000") + CampoNum(t.NossoNumero, 17) + CampoNum(t.Carteira, 2);
    return CampoNum(t.NossoNumero, 11) + CampoNum(ContaCedente(t).CodigoAgencia, 4) + CampoNum(t.Cedente().CodigoCedente, 8) +
           CampoNum(t.Carteira, 2);
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira, QString& especie,
                    QString& usoBanco)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    agenciaCodigoCedente = CampoNum(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + u'/' +
                           CampoNum(t.Cedente().CodigoCedente, 8) + u'-' + t.Cedente().DigitoCodigoCedente;
    nossoNumero = NossoNumero(t);
    // The digit is printed only when the account's setting is exactly 1.
    if (conta.ImprimirDigitoBoleto == 1)
        nossoNumero += u'-' + CalcularDigitoNossoNumero(t);
    carteira = CampoNum(t.Carteira, 2);
    especie = QStringLiteral("DM");
    usoBanco = UsoBancoAparado(t);
}

}  // namespace

TgbBancoClasse ClasseBanco001()
{
    return NovaClasseBanco(GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto);
}
