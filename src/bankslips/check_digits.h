#pragma once
// Check digits, the due-date factor and the fixed-width text routines of the bank-slip engine.
// Check-digit routines take digit strings and raise EBoletoConversao on any other character.

#include "bankslips/model.h"

#include <QString>

#include <span>

// Weights 2, 1, 2, 1 ... from the right, digits of the products summed; 10 - sum mod 10 ("0" for 10).
QString Modulo10(const QString& numero);
// Weights 2 .. pesoMaximo cycling from the right; r = sum mod 11. restoPuro: r itself ("0".."10");
// otherwise 11 - r with 10 and 11 written as "0".
QString Modulo11(const QString& numero, int pesoMaximo = 9, bool restoPuro = false);
QString Modulo11Base9(const QString& numero);
// As Modulo11, but r = 0 gives "1" and r = 1 gives "0".
QString Modulo11ZeroUm(const QString& numero, int pesoMaximo = 9, bool restoPuro = false);
// Weights "019731973197319731973" from the left; plain sum mod 10. At most 21 digits.
QString Modulo10Pesos(const QString& numero);

// Sum of the digits times the weights taken from the left, cycling through `pesos`.
int SomaPonderadaEsquerda(const QString& numero, std::span<const int> pesos);

// Days from 1997-10-07 to the date; from 2025-02-22 on the factor restarts at 1000 every 9000 days
// (2025-02-21 gives "9999", 2025-02-22 "1000"). Dates before 1997-10-08 give 0 or a negative number.
QString CalcularFatorVencimento(TDateTime data);
// The same as a number.
long long FatorVencimento(TDateTime data);

// Fixed-width field: upper case, trimmed, accents mapped to plain letters and other unusual
// characters to blanks; the text on the left (cut at its right end) or on the right (keeping its
// rightmost characters), filled with `preenchimento` (a blank when it is not a letter or digit).
QString FormatarTexto(const QString& texto, int tamanho, bool textoEsquerda, QChar preenchimento);
// Edit mask "pattern;0; " with "0"/"9"/"#" positions, "\" literals and a leading "!" (right-aligned).
QString FormatarMascara(const QString& mascara, const QString& valor);
// The text from its first "-" or digit 1-9 to its end.
QString RemoverZerosEsquerda(const QString& texto);

// Shorthands of the field notation: X:n (right, "0"), X:n blank, X:n left.
inline QString CampoNum(const QString& texto, int tamanho)
{
    return FormatarTexto(texto, tamanho, false, u'0');
}
inline QString CampoNumBranco(const QString& texto, int tamanho)
{
    return FormatarTexto(texto, tamanho, false, u' ');
}
inline QString CampoEsq(const QString& texto, int tamanho, QChar preenchimento = u'0')
{
    return FormatarTexto(texto, tamanho, true, preenchimento);
}
