/*
 * Builds sample titles that differ only by bank and a running number, so a batch gives distinct
 * but predictable records. The caller owns the title and passes it in to be filled, with dates
 * going through dia to become the model's day numbers. Fields that are not assigned here keep the
 * value they had before.
 */
#pragma once
// A title with every field the remittance and return layouts write, for the file tests and benchmark.

#include "bankslips/model.h"

#include <QDate>

namespace filetest {

inline TDateTime dia(int y, int m, int d)
{
    return DayNumberFromDate(QDate(y, m, d));
}

// A title of `banco` with every field the layouts write.
inline void preencherTitulo(TgbTitulo& t, const QString& banco, int n)
{
    t.Cedente().Nome = QStringLiteral("Frigorífico Tavro Ltda");
    t.Cedente().TipoInscricao = tiPessoaJuridica;
    t.Cedente().NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente().CodigoCedente = QStringLiteral("123456");
    t.Cedente().DigitoCodigoCedente = QStringLiteral("7");
    TgbContaBancaria& c = t.Cedente().ContaBancaria();
    c.Banco.SetCodigo(banco);
    c.CodigoAgencia = QStringLiteral("0123");
    c.DigitoAgencia = QStringLiteral("4");
    c.NumeroConta = QStringLiteral("4567");
    c.DigitoConta = QStringLiteral("8");
    t.SeuNumero = QStringLiteral("NF%1").arg(n);
    // Eight digits for n from 0 to 89999999. With n = 5 the title gets NF5, 10000005, DOC5 and
    // 1234.61.
    t.NossoNumero = QString::number(10000000 + n);
    t.Carteira = QStringLiteral("109");
    t.NumeroDocumento() = QStringLiteral("DOC%1").arg(n);
    t.DataVencimento = dia(2026, 12, 16);
    t.DataDocumento() = dia(2026, 12, 1);
    t.ValorDocumento = CurrencyFromCents(123456 + n);
    t.EspecieDocumento = edDuplicataMercantil;
    t.Sacado.TipoInscricao = tiPessoaFisica;
    // Punctuated, while the beneficiary's number above is bare digits, so both spellings occur in
    // one title.
    t.Sacado.NumeroCPFCGC = QStringLiteral("123.456.789-09");
    t.Sacado.Nome = QStringLiteral("José da Silva %1").arg(n);
    t.Sacado.Endereco().Rua = QStringLiteral("Rua das Flores");
    t.Sacado.Endereco().Numero = QStringLiteral("10");
    t.Sacado.Endereco().Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco().SetCEP(QStringLiteral("89010-000"));
    t.Sacado.Endereco().Cidade = QStringLiteral("Blumenau");
    t.Sacado.Endereco().SetEstado(QStringLiteral("SC"));
}

}  // namespace filetest
