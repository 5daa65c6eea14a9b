// The experience contract of an admission: the first period and its extension.

#include "entities/funcionario/u_entidade2_funcionario.h"

namespace tavro::entities {

namespace {

// The most days that the first period and its extension may reach together.
constexpr int kDiasContrato = 90;

// The days of a period; false when empty or no number.
bool dias(const QVariant& v, int& n)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return false;
    // Whole numbers are read directly; other numbers are rounded, so 30.6 gives 31. Text that is
    // no number returns false.
    bool ok = false;
    n = v.toString().trimmed().toInt(&ok);
    if (!ok)
        n = qRound(v.toDouble(&ok));
    return ok;
}

}  // namespace

// Without a first period nothing is changed. Both end days count as contract days, hence the - 1:
// admission on 1 March with 45 days ends on 14 April, and an extension of 45 runs from 15 April to
// 29 May.
void CalculaExperiencia(TExperiencia& e)
{
    int primeiro = 0;
    if (!dias(e.primeiroPeriodo, primeiro))
        return;
    // With no admission date the count starts at the zero date; TabSheet2Show avoids that by
    // testing the field first.
    e.inicio = e.admissao.isValid() ? e.admissao : QDate(1899, 12, 30);
    e.final = e.inicio.addDays(primeiro - 1);
    // Only an empty extension gets the remainder: a first period of 60 gives 30. A typed value is
    // kept and left to the limit in CalculaProrrogacao.
    if (e.prorrogacao.isNull() || e.prorrogacao.toString().trimmed().isEmpty())
        e.prorrogacao = kDiasContrato - primeiro;
    CalculaProrrogacao(e);
}

// Relies on e.final, so the first period must have been worked out before. An extension that is
// empty or no number counts as 0.
void CalculaProrrogacao(TExperiencia& e)
{
    int primeiro = 0, prorrogacao = 0;
    if (!dias(e.primeiroPeriodo, primeiro))
        return;
    dias(e.prorrogacao, prorrogacao);
    if (prorrogacao > 0) {
        // With 45 days first, a typed 60 would make 105 and is cut to 45.
        if (prorrogacao + primeiro > kDiasContrato)
            prorrogacao = kDiasContrato - primeiro;
        e.prorrogacao = prorrogacao;
        e.inicioProrrogacao = e.final.addDays(1);
        e.finalProrrogacao = e.inicioProrrogacao.addDays(prorrogacao - 1);
    }
    // Not an else: the cut above can itself give 0 or less, as with a first period of 90, and the
    // dates just set must then be cleared.
    if (prorrogacao <= 0) {
        e.prorrogacao = 0;
        e.inicioProrrogacao = QDate();
        e.finalProrrogacao = QDate();
    }
}

}  // namespace tavro::entities
