// Sicredi: agency, post and beneficiary code; our number printed NN/NNNNNN-D.
#include "bankslips/bank_rules.h"

namespace {

QString Cedente(const TgbTitulo& t)
{
    return CampoNum(t.Cedente().CodigoCedente, 5);
}

// Agency:4 + post:2 + the beneficiary code, or the account when that code is zero.
QString AgenciaPostoCedente(const TgbTitulo& t)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    // The comparison works on the padded code, so the zero test is against five zeros whatever the
    // stored length. The result has 4+2+5 = 11 digits.
    const QString cedente = Cedente(t);
    return CampoNum(conta.CodigoAgencia, 4) + CampoNum(conta.PostoAgencia, 2) +
           (cedente != QLatin1String("00000") ? cedente : CampoNum(conta.NumeroConta, 5));
}

QString GetNomeBanco()
{
    return QStringLiteral("SICREDI");
}

QString CalcularDigitoNossoNumero(const TgbTitulo& t)
{
    // The digit covers 19 digits, the 11 of agency, post and beneficiary before the eight of our
    // number.
    return Modulo11(AgenciaPostoCedente(t) + CampoNum(t.NossoNumero, 8), 9, false);
}

QString GetCampoLivreCodigoBarra(const TgbTitulo& t)
{
    // Our number and its digit are joined before being fitted to nine positions: "24200001" with
    // digit 5 gives "242000015". The text then has 1+1+9+11+2 = 24 positions.
    const QString s = QString(t.CobrancaRegistrada() == 1 ? u'1' : u'3') + CampoNum(t.Carteira, 1) +
                      CampoNum(t.NossoNumero + CalcularDigitoNossoNumero(t), 9) + AgenciaPostoCedente(t) + QStringLiteral("10");
    // The closing digit covers the 24 positions before it and brings the field to 25.
    return s + Modulo11(s, 9, false);
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira, QString& especie,
                    QString& usoBanco)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    agenciaCodigoCedente = CampoNum(conta.CodigoAgencia, 4) + u'.' + conta.PostoAgencia + u'.' + Cedente(t);
    // The number is split by position, so it should be stored with its eight digits: "24200001"
    // with digit 5 prints "24/200001-5".
    nossoNumero =
        CampoNum(t.NossoNumero.left(2), 2) + u'/' + CampoNum(t.NossoNumero.mid(2, 6), 6) + u'-' + CalcularDigitoNossoNumero(t);
    carteira = CampoNum(t.Carteira, 3);
    especie = QStringLiteral("DM");
    // A blank UsoBanco leaves the caller's value in place.
    if (!UsoBancoAparado(t).isEmpty())
        usoBanco = CampoNum(conta.UsoBanco, 7);
}

}  // namespace

TgbBancoClasse ClasseBanco748()
{
    return NovaClasseBanco(GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto);
}
