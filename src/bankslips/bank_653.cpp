// Banco Indusval: the company code at the bank in the free field.
#include "bankslips/bank_rules.h"

namespace {

QString GetNomeBanco()
{
    return QStringLiteral("Banco Indusval S. A. - Voiter");
}

// This digit is reached only through the class entry: the slip prints our number without it and
// the free field has no position for it.
QString CalcularDigitoNossoNumero(const TgbTitulo& t)
{
    return Modulo10(CampoNum(t.NossoNumero, 8));
}

QString GetCampoLivreCodigoBarra(const TgbTitulo& t)
{
    // The constants at both ends are needed to fill the field: 5+8+8+4 = 25. The company code
    // stands here, whereas the slip shows CodigoCedente in nine positions.
    return QStringLiteral("30000") + CampoNum(t.NossoNumero, 8) + CampoNum(t.Cedente().CodigoEmpresaBanco, 8) +
           QStringLiteral("0000");
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira, QString& especie,
                    QString& usoBanco)
{
    agenciaCodigoCedente = CampoNum(ContaCedente(t).CodigoAgencia, 4) + u'/' + CampoNum(t.Cedente().CodigoCedente, 9) + u'-' +
                           t.Cedente().DigitoCodigoCedente;
    nossoNumero = CampoNum(t.NossoNumero, 8);
    carteira = CampoNum(t.Carteira, 3);
    especie = QStringLiteral("DM");
    usoBanco = UsoBancoAparado(t);
}

}  // namespace

TgbBancoClasse ClasseBanco653()
{
    return NovaClasseBanco(GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto);
}
