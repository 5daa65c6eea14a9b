// Caixa Econômica Federal: 17-digit our number spread over the free field (SIGCB shape).
#include "bankslips/bank_rules.h"

namespace {

// Supplies this bank's functions through ClasseBanco104. CodigoCedente yields 7 positions either
// way, as a 7-digit code or as 6 digits plus the check digit, which the free field relies on for
// its length.
QString CodigoCedente(const TgbTitulo& t)
{
    const TgbCedente& c = t.Cedente();
    return c.Cedente7posicoes ? CampoNum(c.CodigoCedente, 7) : CampoNum(c.CodigoCedente, 6) + CampoNum(c.DigitoCodigoCedente, 1);
}

QString GetNomeBanco()
{
    return QStringLiteral("Caixa Econ. Federal");
}

QString CalcularDigitoNossoNumero(const TgbTitulo& t)
{
    return Modulo11(CampoNum(t.NossoNumero, 17), 9, false);
}

QString GetCampoLivreCodigoBarra(const TgbTitulo& t)
{
    const QString n = CampoNum(t.NossoNumero, 17);
    // All 17 digits are used once, reordered: 12345678901234567 becomes 345, 1, 678, 2, 901234567.
    // With the 7 of the code that makes 24, and the check digit over them is the 25th.
    const QString campo = CodigoCedente(t) + n.mid(2, 3) + n.mid(0, 1) + n.mid(5, 3) + n.mid(1, 1) + n.mid(8, 9);
    return campo + Modulo11(campo, 9, false);
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira, QString& especie,
                    QString& usoBanco)
{
    const TgbCedente& c = t.Cedente();
    agenciaCodigoCedente = CampoNum(ContaCedente(t).CodigoAgencia, 4) + u'/' +
                           CampoNum(c.CodigoCedente, c.Cedente7posicoes ? 7 : 6) + u'-' + c.DigitoCodigoCedente;
    nossoNumero = CampoNum(t.NossoNumero, 17) + u'-' + CalcularDigitoNossoNumero(t);
    carteira = CampoEsq(t.Carteira, 2, u' ');
    // The kind is derived from the title's own document kind.
    especie = EspecieDocumento104(t.EspecieDocumento);
    usoBanco = UsoBancoAparado(t);
}

}  // namespace

TgbBancoClasse ClasseBanco104()
{
    return NovaClasseBanco(GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto);
}
