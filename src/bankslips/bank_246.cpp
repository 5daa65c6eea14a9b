// Banco ABC do Brasil: the rules of bank 212 under its own name.
#include "bankslips/bank_rules.h"

namespace {

QString GetNomeBanco()
{
    return QStringLiteral("ABC do Brasil");
}

}  // namespace

TgbBancoClasse ClasseBanco246()
{
    TgbBancoClasse c = ClasseBanco212();
    c.GetNomeBanco = GetNomeBanco;
    return c;
}
