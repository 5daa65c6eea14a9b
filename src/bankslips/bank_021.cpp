// Banestes: two-digit our-number check and the ASBACE key as free field.
#include "bankslips/bank_rules.h"

namespace {

// Supplies this bank's functions through ClasseBanco021. The free field is a 23-digit key followed
// by two check digits, and the second digit can force a change in the first, so the pair is worked
// out together. The two digits of our number are a separate calculation.
int PrimeiroDigitoASBACE(const QString& chave)
{
    return Modulo10(chave).toInt();
}

int SegundoDigitoASBACE(const QString& chave, int& primeiro)
{
    for (;;) {
        const int r = Modulo11(chave + QString::number(primeiro), 7, true).toInt();
        // Remainder 1 would give 11 - 1 = 10, which is not one digit. With a first digit of 4 it
        // becomes 5, the remainder becomes 3 and the second digit is 8.
        if (r == 1) {
            // Weight 2 on the first digit: one raise always leaves remainder 1.
            primeiro = (primeiro + 1) % 10;
            continue;
        }
        return r == 0 ? 0 : 11 - r;
    }
}

QString DigitosChaveASBACE(const QString& chave)
{
    int primeiro = PrimeiroDigitoASBACE(chave);
    // May raise primeiro through the reference, so the two are joined only afterwards.
    const int segundo = SegundoDigitoASBACE(chave, primeiro);
    return QString::number(primeiro) + QString::number(segundo);
}

QString GetNomeBanco()
{
    return QStringLiteral("BANESTES");
}

QString CalcularDigitoNossoNumero(const TgbTitulo& t)
{
    const QString numero = CampoNum(t.NossoNumero, 8);
    const QString d1 = Modulo11(numero, 9, false);
    // The second digit covers the number with the first digit appended.
    return d1 + Modulo11(numero + d1, 10, false);
}

QString GetCampoLivreCodigoBarra(const TgbTitulo& t)
{
    const TgbContaBancaria& conta = ContaCedente(t);
    // Cut and padded to 11 positions, so the key is 8 + 11 + 4 = 23.
    const QString contaDigito = CampoNum((conta.NumeroConta + conta.DigitoConta).left(11), 11);
    const QString chave = CampoNum(t.NossoNumero, 8) + contaDigito + QStringLiteral("4021");
    return chave + DigitosChaveASBACE(chave);
}

void FormatarBoleto(const TgbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira, QString& especie,
                    QString& usoBanco)
{
    agenciaCodigoCedente = CampoNum(ContaCedente(t).CodigoAgencia, 4) + u'/' + CampoNum(t.Cedente().CodigoCedente, 11) + u'-' +
                           t.Cedente().DigitoCodigoCedente;
    nossoNumero = CampoNum(t.NossoNumero, 8) + u'-' + CalcularDigitoNossoNumero(t);
    carteira = CampoNum(t.Carteira, 2);
    especie = QStringLiteral("DM");
    usoBanco = UsoBancoAparado(t);
}

}  // namespace

TgbBancoClasse ClasseBanco021()
{
    return NovaClasseBanco(GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto);
}
