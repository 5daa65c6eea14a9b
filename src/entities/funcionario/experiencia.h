#pragma once
// The experience contract of an admission: a first period from the admission date and an
// extension right after it, never more than 90 days in all.

#include <QDate>
#include <QVariant>

namespace tavro::entities {

struct TExperiencia {
    QDate admissao;            // invalid: the zero date (30/12/1899)
    QVariant primeiroPeriodo;  // days; Null or empty: nothing is computed
    QVariant prorrogacao;      // days; Null: what the first period leaves of the 90
    QDate inicio;
    QDate final;
    QDate inicioProrrogacao;   // invalid: none
    QDate finalProrrogacao;
};

// The first period's dates from the admission, the extension's default, then the extension.
void CalculaExperiencia(TExperiencia& e);
// The extension alone, after the first period's end: cut to the 90 days; none when 0 or less.
void CalculaProrrogacao(TExperiencia& e);

}  // namespace tavro::entities
