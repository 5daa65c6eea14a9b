/*
 * Builds a minimal title for a bank, finds that bank's rule class and runs its free-field or
 * print-text function. Tests fill in the title between Titulo and CampoLivre or Formatar; both
 * look the class up from the title's current bank code, so changing the code on a title switches
 * its rules.
 */
#pragma once
// Titles and calls shared by the bank tests.

#include "bankslips/bank_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace banktest {

inline const char* const kBancos[] = {"001", "004", "021", "033", "104", "212", "224", "237", "246",
                                      "275", "329", "341", "347", "356", "399", "409", "422", "453",
                                      "457", "479", "604", "643", "653", "707", "745", "748", "756"};

// A title of bank `codigo` due today.
inline std::unique_ptr<TgbTitulo> Titulo(const QString& codigo)
{
    auto t = std::make_unique<TgbTitulo>();
    t->Cedente().ContaBancaria().Banco.SetCodigo(codigo);
    // Fixed dates keep the results independent of the clock; bank 409 carries this one in its free
    // field as 261216.
    t->DataVencimento = DayNumberFromDate(QDate(2026, 12, 16));
    t->DataDocumento() = DayNumberFromDate(QDate(2026, 12, 1));
    t->ValorDocumento = CurrencyFromDouble(1500.75);
    return t;
}

inline TgbBancoClasse Classe(const QString& codigo)
{
    std::optional<TgbBancoClasse> c = EncontrarClasseBanco(codigo);
    if (!c)
        throw EBoleto(QStringLiteral("sem classe ") + codigo);
    return *c;
}

inline QString CampoLivre(const TgbTitulo& t)
{
    return Classe(CodigoBancoTitulo(t)).GetCampoLivreCodigoBarra(t);
}

// The markers tell a text the bank never assigned from one it set to empty: a marker that survives
// Formatar was not overwritten.
struct Textos {
    QString agenciaCodigoCedente = QStringLiteral("<ag>");
    QString nossoNumero = QStringLiteral("<nn>");
    QString carteira = QStringLiteral("<cart>");
    QString especie = QStringLiteral("<esp>");
    QString usoBanco = QStringLiteral("<uso>");
};

inline Textos Formatar(const TgbTitulo& t)
{
    Textos x;
    Classe(CodigoBancoTitulo(t)).FormatarBoleto(t, x.agenciaCodigoCedente, x.nossoNumero, x.carteira, x.especie, x.usoBanco);
    return x;
}

}  // namespace banktest
